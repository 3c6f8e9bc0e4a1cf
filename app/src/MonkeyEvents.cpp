/*
 * Draws pseudo-random user actions from one seeded generator and renders them as short text. Next
 * picks a kind by weight, then fills in the fields that kind uses: finger paths for touches, frame
 * counts for focus loss and shakes, a vector for tilt. Each draw advances gen_, so adding,
 * removing or reordering one changes the events that follow for the same seed.
 */
#include "app/src/MonkeyEvents.h"

#include <algorithm>
#include <cstdio>

namespace tinyvale::program {

const char* MonkeyEventKindName(MonkeyEventKind kind) {
    switch (kind) {
    case MonkeyEventKind::Tap: return "tap";
    case MonkeyEventKind::Drag: return "drag";
    case MonkeyEventKind::LongPress: return "long-press";
    case MonkeyEventKind::MultiTouch: return "multi-touch";
    case MonkeyEventKind::Back: return "back";
    case MonkeyEventKind::FocusLoss: return "focus-loss";
    case MonkeyEventKind::Tilt: return "tilt";
    case MonkeyEventKind::Shake: return "shake";
    }
    // Reached only by a value outside the enumerators. Leaving out a default case lets compilers
    // warn when a new kind has no name here.
    return "?";
}

// A tap held for three frames on a target reads "tap (12,40)->(12,40)@0-3 aimed". Coordinates are
// rounded to whole pixels, and waitFrames is not part of the text.
std::string MonkeyEvent::Describe() const {
    std::string out = MonkeyEventKindName(kind);
    char buf[96];
    for (const auto& f : fingers) {
        std::snprintf(buf, sizeof buf, " (%.0f,%.0f)->(%.0f,%.0f)@%d-%d", f.from.x, f.from.y, f.to.x, f.to.y, f.downFrame,
                      f.upFrame);
        out += buf;
    }
    if (aimed) out += " aimed";
    if (kind == MonkeyEventKind::FocusLoss) out += " away " + std::to_string(awayFrames) + " frames";
    if (kind == MonkeyEventKind::Shake) out += " for " + std::to_string(shakeFrames) + " frames";
    if (kind == MonkeyEventKind::Tilt) {
        std::snprintf(buf, sizeof buf, " (%.2f,%.2f,%.2f)", tilt.x, tilt.y, tilt.z);
        out += buf;
    }
    return out;
}

float MonkeyEventGenerator::Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(gen_); }

int MonkeyEventGenerator::Between(int lo, int hiInclusive) {
    return std::uniform_int_distribution<int>(lo, hiInclusive)(gen_);
}

// Braced lists evaluate left to right, so x is drawn before y; the order is part of what a seed
// reproduces. Width and height must be at least 1, or the range turns upside down.
engine::Vec2 MonkeyEventGenerator::AnyPoint(const MonkeyScreen& s) {
    return {Uniform(0.f, float(s.width - 1)), Uniform(0.f, float(s.height - 1))};
}

// Half the time a target, when the screen has any: random points alone seldom hit small buttons.
engine::Vec2 MonkeyEventGenerator::StartPoint(const MonkeyScreen& s, bool& aimed) {
    // With no targets the && stops early and the coin is not drawn, so the target list also
    // affects the random sequence.
    aimed = !s.targets.empty() && Between(0, 1) == 0;
    if (!aimed) return AnyPoint(s);
    return s.targets[static_cast<size_t>(Between(0, static_cast<int>(s.targets.size()) - 1))];
}

// Moves p by up to reach on each axis separately, then clamps to the screen, so a point near an
// edge often ends exactly on it.
engine::Vec2 MonkeyEventGenerator::Near(const MonkeyScreen& s, engine::Vec2 p, float reach) {
    engine::Vec2 q{p.x + Uniform(-reach, reach), p.y + Uniform(-reach, reach)};
    return {std::clamp(q.x, 0.f, float(s.width - 1)), std::clamp(q.y, 0.f, float(s.height - 1))};
}

MonkeyEvent MonkeyEventGenerator::Next(const MonkeyScreen& screen) {
    // Weights of tap, drag, long press, multi-touch, back, focus loss, tilt, shake. Back and focus
    // loss are rarer: each ends most of what a child was doing.
    std::vector<int> weights{40, 22, 8, 10, 6, 3, 6, 3};
    // The position of a weight is the enum value it stands for, so both lists must keep the same
    // order. The weights sum to 98, giving a tap about 41% of the draws; without multi-touch they
    // sum to 88 and a tap gets about 45%.
    if (!screen.multiTouch) weights[3] = 0;
    std::discrete_distribution<int> pick(weights.begin(), weights.end());
    MonkeyEvent e;
    e.kind = static_cast<MonkeyEventKind>(pick(gen_));
    const float span = float(std::max(screen.width, screen.height));
    switch (e.kind) {
    case MonkeyEventKind::Tap: {
        engine::Vec2 p = StartPoint(screen, e.aimed);
        e.fingers.push_back({p, p, 0, Between(1, 4)});
        break;
    }
    case MonkeyEventKind::LongPress: {
        engine::Vec2 p = StartPoint(screen, e.aimed);
        e.fingers.push_back({p, Near(screen, p, 3.f), 0, Between(20, 60)});
        break;
    }
    case MonkeyEventKind::Drag: {
        engine::Vec2 p = StartPoint(screen, e.aimed);
        // One drag in three may end anywhere; the others stay within a quarter of the longer side,
        // 160 pixels per axis on a 640x360 screen.
        engine::Vec2 to = Between(0, 2) == 0 ? AnyPoint(screen) : Near(screen, p, span * 0.25f);
        e.fingers.push_back({p, to, 0, Between(3, 30)});
        break;
    }
    case MonkeyEventKind::MultiTouch: {
        int count = Between(2, 4);
        for (int i = 0; i < count; ++i) {
            bool aimed = false;
            // Only the first finger sets e.aimed; the local flag takes the result for the others
            // and is dropped.
            engine::Vec2 p = i == 0 ? StartPoint(screen, e.aimed) : StartPoint(screen, aimed);
            int down = i == 0 ? 0 : Between(0, 6);
            e.fingers.push_back({p, Near(screen, p, span * 0.15f), down, down + Between(2, 30)});
        }
        break;
    }
    case MonkeyEventKind::Back: break;
    case MonkeyEventKind::FocusLoss: e.awayFrames = Between(1, 90); break;
    case MonkeyEventKind::Tilt: e.tilt = {Uniform(-1.f, 1.f), Uniform(-1.f, 1.f), Uniform(-1.f, 0.f)}; break;
    // From a flick to a long rattle that crosses several shake cool-downs.
    case MonkeyEventKind::Shake: e.shakeFrames = Between(0, 3) == 0 ? Between(60, 150) : Between(6, 24); break;
    }
    // Mostly quick succession, sometimes a pause long enough for things on screen to finish.
    e.waitFrames = Between(0, 11) == 0 ? Between(15, 60) : Between(0, 6);
    return e;
}

} // namespace tinyvale::program
