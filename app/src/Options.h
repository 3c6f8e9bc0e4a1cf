#pragma once
#include <optional>
#include <string>

namespace tinyvale::program {

struct Options {
    bool headless = false;
    bool logJson = false;
    bool help = false;
    bool demo = false; // the engine demo scene instead of the app
    bool adsDemo = false; // asks for interstitials and reports the ads on screen
    bool skipSplashWaits = false; // the splash hands over at once (start-up measurements)
    std::string dataDir;
    std::string scriptPath;
    unsigned seed = 12345;
    int frames = -1; // -1: as long as the script (or 600 frames with no script)
    int width = 1280, height = 720;
    int drawEvery = 1;          // headless: one frame in this many is drawn, the logic steps every frame
    int monkeyEvents = 0;       // --monkey: pseudo-random events sent headless, with watchers
    double frameBudgetMs = 250; // CPU time a monkey-run frame may take
};

// Returns nothing and sets `error` on a bad command line.
std::optional<Options> ParseOptions(int argc, const char* const* argv, std::string& error);
const char* UsageText();

} // namespace tinyvale::program
