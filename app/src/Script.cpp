/*
 * Turns the text of a headless script into a list of commands and a list of error messages, one
 * line at a time. The first word picks a branch, which reads and range-checks its arguments and
 * fills a fresh command; the command joins the list only at the loop's end. A bad line adds an
 * error and parsing goes on, so one pass reports every bad line, and an empty source gives two
 * empty lists.
 */
#include "app/src/Script.h"

#include <cmath>
#include <sstream>

namespace tinyvale::program {
namespace {

// Succeeds only if the rest of the line is exactly `count` finite numbers. std::stof stops at the
// first character it can't use, so `used` catches "3x"; it throws on "abc" or "1e99", and it
// accepts "nan" and "inf", which isfinite then turns away. After a failure `out` may be partly
// written.
bool ReadFloats(std::istringstream& in, int count, float* out) {
    for (int i = 0; i < count; ++i) {
        std::string word;
        if (!(in >> word)) return false;
        try {
            size_t used = 0;
            out[i] = std::stof(word, &used);
            if (used != word.size() || !std::isfinite(out[i])) return false;
        } catch (...) {
            return false;
        }
    }
    std::string extra;
    return !(in >> extra);
}

bool InUnit(float v) { return v >= 0.f && v <= 1.f; }
bool InDuration(float v) { return v >= 0.f && v <= kMaxScriptSeconds; }
const std::string kSecondsRange = "SECONDS in 0.." + std::to_string(static_cast<int>(kMaxScriptSeconds));

} // namespace

ParsedScript ParseScript(const std::string& source) {
    ParsedScript out;
    std::istringstream lines(source);
    std::string raw;
    int number = 0;
    while (std::getline(lines, raw)) {
        // Counted before blank lines and comments are skipped, so the number matches what an
        // editor shows.
        ++number;
        // With Windows line ends a '\r' would otherwise stay at the end of a file or game name,
        // since the trim below removes only spaces and tabs.
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        std::istringstream in(raw);
        std::string verb;
        if (!(in >> verb) || verb[0] == '#') continue;
        ScriptCommand c;
        c.line = number;
        auto fail = [&](const std::string& why) { out.errors.push_back("line " + std::to_string(number) + ": " + why); };
        float v[5];
        if (verb == "wait") {
            if (!ReadFloats(in, 1, v) || !InDuration(v[0])) { fail("wait needs " + kSecondsRange); continue; }
            c.kind = ScriptCommand::Kind::Wait;
            c.seconds = v[0];
        } else if (verb == "tap") {
            if (!ReadFloats(in, 2, v) || !InUnit(v[0]) || !InUnit(v[1])) { fail("tap needs X Y in 0..1"); continue; }
            c.kind = ScriptCommand::Kind::Tap;
            c.x1 = v[0];
            c.y1 = v[1];
        } else if (verb == "drag") {
            if (!ReadFloats(in, 5, v) || !InUnit(v[0]) || !InUnit(v[1]) || !InUnit(v[2]) || !InUnit(v[3]) || !InDuration(v[4])) {
                fail("drag needs X1 Y1 X2 Y2 in 0..1 and " + kSecondsRange);
                continue;
            }
            c.kind = ScriptCommand::Kind::Drag;
            c.x1 = v[0]; c.y1 = v[1]; c.x2 = v[2]; c.y2 = v[3]; c.seconds = v[4];
        } else if (verb == "tilt") {
            auto inG = [](float g) { return std::fabs(g) <= kMaxScriptTiltG; };
            if (!ReadFloats(in, 3, v) || !inG(v[0]) || !inG(v[1]) || !inG(v[2])) { fail("tilt needs X Y Z in g, each within 4"); continue; }
            c.kind = ScriptCommand::Kind::Tilt;
            c.x1 = v[0]; c.y1 = v[1]; c.x2 = v[2];
        } else if (verb == "shake") {
            if (!ReadFloats(in, 1, v) || !InDuration(v[0])) { fail("shake needs " + kSecondsRange); continue; }
            c.kind = ScriptCommand::Kind::Shake;
            c.seconds = v[0];
        } else if (verb == "open-scene") {
            // The range is checked before the cast to int, and floor rejects fractions: 4 passes,
            // 4.5 fails because its floor is 4.
            if (!ReadFloats(in, 1, v) || v[0] < 0 || v[0] > 1000 || v[0] != std::floor(v[0])) { fail("open-scene needs a scene number"); continue; }
            c.kind = ScriptCommand::Kind::OpenScene;
            c.scene = static_cast<int>(v[0]);
        } else if (verb == "back" || verb == "quit") {
            std::string extra;
            if (in >> extra) { fail(verb + " takes no arguments"); continue; }
            c.kind = verb == "back" ? ScriptCommand::Kind::Back : ScriptCommand::Kind::Quit;
        } else if (verb == "screenshot" || verb == "open-game" || verb == "open-category") {
            std::string rest;
            std::getline(in, rest);
            // Trims the ends but keeps inner spaces: "  my shot.png " gives "my shot.png". If `b`
            // is found, `e` is too.
            size_t b = rest.find_first_not_of(" \t"), e = rest.find_last_not_of(" \t");
            if (b == std::string::npos) { fail(verb + " needs an argument"); continue; }
            c.text = rest.substr(b, e - b + 1);
            c.kind = verb == "screenshot"  ? ScriptCommand::Kind::Screenshot
                     : verb == "open-game" ? ScriptCommand::Kind::OpenGame
                                           : ScriptCommand::Kind::OpenCategory;
        } else {
            fail("unknown command '" + verb + "'");
            continue;
        }
        out.commands.push_back(std::move(c));
    }
    return out;
}

} // namespace tinyvale::program
