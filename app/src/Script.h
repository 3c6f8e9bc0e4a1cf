#pragma once
#include <string>
#include <vector>

namespace tinyvale::program {

// One line of a headless script. Positions are screen fractions 0..1 from the top-left corner,
// as they appear in screenshots.
struct ScriptCommand {
    enum class Kind { Wait, Tap, Drag, Back, Screenshot, OpenGame, OpenScene, OpenCategory, Quit, Tilt, Shake };
    Kind kind = Kind::Wait;
    float seconds = 0;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0; // a tilt's x, y, z (in g) are x1, y1, x2
    std::string text;
    int scene = 0;
    int line = 0;
};

struct ParsedScript {
    std::vector<ScriptCommand> commands;
    std::vector<std::string> errors; // "line N: why"
};

// The longest wait or drag a line may ask for, in seconds: ten minutes of simulated time is far more
// than any screen needs, and a typo such as 3e7 would otherwise run for days.
inline constexpr float kMaxScriptSeconds = 600.f;
// A tilt reads at most 1 g on a resting device; a script may ask a little more, never a value that no
// hand could make.
inline constexpr float kMaxScriptTiltG = 4.f;

// Blank lines and lines starting with '#' are skipped; a bad line is reported and left out. The
// program runs no script that has a bad line.
ParsedScript ParseScript(const std::string& source);

} // namespace tinyvale::program
