#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "app/src/MonkeyWatchers.h"

namespace engine {
class Engine;
}

namespace tinyvale::program {

struct MonkeyOptions {
    int events = 0;
    uint32_t seed = 12345;
    double frameBudgetMs = 250;
    float frameStep = 1.f / 30.f;
    // Events spent on one screen or game before the next jump.
    int eventsPerStop = 50;
    // Events between two read-backs of the stored settings.
    int settingsEvery = 250;
    // One frame in this many is drawn: drawing dominates the cost of a frame headless.
    int drawEvery = 20;
    // A frame still running after this many seconds of real time is a hang: the run is ended with
    // the event it hung in.
    int hangSeconds = 120;
};

// A place the monkey jumps to, the way a user reaches it: a screen by scene number, or a game.
struct MonkeyStop {
    int scene = -1;
    std::string game; // a game's template name; set for games
    std::string Name() const;
};

// Every registered screen but the first scene (it holds the app object and loads once) and the
// game screen (reached through its games), then every built game.
std::vector<MonkeyStop> DiscoverMonkeyStops();

struct MonkeyReport {
    MonkeyTally tally;
    std::map<std::string, int> eventsByScreen;
    std::map<std::string, int> eventsByGame; // games that were loaded and played
    std::map<std::string, int> eventsByKind;
    std::vector<MonkeyStop> stops;
};

// Sends the pseudo-random events to the running app (the first scene already loaded), jumping
// between the stops so each gets its share. Prints failures as they happen, which screens and games
// were visited, and the summary line "N passed, M failed".
MonkeyReport RunMonkey(engine::Engine& engine, const MonkeyOptions& options);

} // namespace tinyvale::program
