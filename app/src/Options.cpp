/*
 * Turns the command line into an Options value, or into a one-line error and no value.
 * ParseOptions walks the arguments once, and an option that takes a value consumes the next
 * argument as well. ParseInt checks numbers against a range before they are narrowed to the
 * field's type. Rules that span several options wait until the walk is over, so the order of the
 * options doesn't matter.
 */
#include "app/src/Options.h"

#include <cstdlib>
#include <string_view>

namespace tinyvale::program {
namespace {
// Accepts a number only when strtol used the whole text: "12x" stops at 'x' and fails. The empty
// string is refused first, since strtol would end at its terminator and give 0. `out` keeps its
// old value on failure.
bool ParseInt(const std::string& s, long lo, long hi, long& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    long v = std::strtol(s.c_str(), &end, 10);
    if (*end != '\0' || v < lo || v > hi) return false;
    out = v;
    return true;
}
} // namespace

// The list is kept by hand, so an option added to ParseOptions has to be added here too.
const char* UsageText() {
    return "usage: tinyvale [--headless] [--demo] [--ads-demo] [--data-dir DIR] [--seed N] [--frames N] [--script FILE] [--log-json] [--size WxH] [--skip-splash-waits] [--draw-every N]\n"
           "       tinyvale --headless --monkey N [--seed S] [--frame-budget-ms MS] [--size WxH] [--data-dir DIR]\n";
}

std::optional<Options> ParseOptions(int argc, const char* const* argv, std::string& error) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        // Moves `i` on to the value, so the loop doesn't read it as an option.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = std::string(a) + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        long n = 0;
        auto number = [&](long lo, long hi, const char* why) {
            if (value(v) && ParseInt(v, lo, hi, n)) return true;
            // Keeps the "needs a value" message when that was the trouble. This relies on the
            // caller passing in an empty `error`.
            if (error.empty()) error = why;
            return false;
        };
        if (a == "--headless") o.headless = true;
        else if (a == "--log-json") o.logJson = true;
        else if (a == "--demo") o.demo = true;
        else if (a == "--ads-demo") o.adsDemo = true;
        else if (a == "--skip-splash-waits") o.skipSplashWaits = true;
        else if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--data-dir") {
            if (!value(o.dataDir)) return std::nullopt;
        } else if (a == "--script") {
            if (!value(o.scriptPath)) return std::nullopt;
        } else if (a == "--seed") {
            if (!value(v) || !ParseInt(v, 0, 4294967295L, n)) {
                if (error.empty()) error = "--seed needs a number";
                return std::nullopt;
            }
            o.seed = static_cast<unsigned>(n);
        } else if (a == "--frames") {
            // 0 is a real request for no frames; the default of -1 can't be typed, as the range
            // starts at 0.
            if (!value(v) || !ParseInt(v, 0, 100000000L, n)) {
                if (error.empty()) error = "--frames needs a number >= 0";
                return std::nullopt;
            }
            o.frames = static_cast<int>(n);
        } else if (a == "--monkey") {
            if (!number(1, 100000000L, "--monkey needs a number of events >= 1")) return std::nullopt;
            o.monkeyEvents = static_cast<int>(n);
        } else if (a == "--frame-budget-ms") {
            if (!number(1, 600000L, "--frame-budget-ms needs a number of milliseconds >= 1")) return std::nullopt;
            o.frameBudgetMs = double(n);
        } else if (a == "--draw-every") {
            if (!number(1, 100000L, "--draw-every needs a number of frames >= 1")) return std::nullopt;
            o.drawEvery = static_cast<int>(n);
        } else if (a == "--size") {
            if (!value(v)) return std::nullopt;
            size_t x = v.find('x');
            long w = 0, h = 0;
            // For "1280x720" the 'x' is at 4, giving "1280" and "720". "1280x" leaves an empty
            // height, which ParseInt refuses.
            if (x == std::string::npos || !ParseInt(v.substr(0, x), 64, 8192, w) || !ParseInt(v.substr(x + 1), 64, 8192, h)) {
                error = "--size needs WxH, e.g. 1280x720";
                return std::nullopt;
            }
            o.width = static_cast<int>(w);
            o.height = static_cast<int>(h);
        } else {
            error = "unknown option " + std::string(a);
            return std::nullopt;
        }
    }
    if (o.monkeyEvents > 0 && !o.headless) {
        error = "--monkey runs only with --headless";
        return std::nullopt;
    }
    return o;
}

} // namespace tinyvale::program
