#pragma once
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace tinyvale::program {

enum class MonkeyEventKind { Tap, Drag, LongPress, MultiTouch, Back, FocusLoss, Tilt, Shake };
const char* MonkeyEventKindName(MonkeyEventKind kind);

// One finger of an event: where it lands and lifts (screen pixels, origin bottom-left) and when,
// in frames from the event's start.
struct MonkeyFinger {
    engine::Vec2 from{}, to{};
    int downFrame = 0;
    int upFrame = 1;
};

// One pseudo-random user action. Focus loss keeps the app away for `awayFrames`; tilt holds
// `tilt` (in g) from then on; a shake shakes the device for `shakeFrames`.
struct MonkeyEvent {
    MonkeyEventKind kind = MonkeyEventKind::Tap;
    std::vector<MonkeyFinger> fingers;
    bool aimed = false; // the first finger lands on one of the screen's targets
    int awayFrames = 0;
    int shakeFrames = 0;
    engine::Vec3 tilt{};
    int waitFrames = 0; // idle frames after the action
    std::string Describe() const;
};

// What the generator may know of the screen: its size, whether several fingers are seen, and
// points worth hitting (buttons, colliders).
struct MonkeyScreen {
    int width = 640, height = 360;
    bool multiTouch = false;
    std::vector<engine::Vec2> targets;
};

// Reproducible by seed: the same seed and the same screens give the same events.
class MonkeyEventGenerator {
public:
    explicit MonkeyEventGenerator(uint32_t seed) : gen_(seed) {}
    MonkeyEvent Next(const MonkeyScreen& screen);

private:
    float Uniform(float lo, float hi);
    int Between(int lo, int hiInclusive);
    engine::Vec2 AnyPoint(const MonkeyScreen& screen);
    engine::Vec2 StartPoint(const MonkeyScreen& screen, bool& aimed);
    engine::Vec2 Near(const MonkeyScreen& screen, engine::Vec2 p, float reach);

    std::mt19937 gen_;
};

} // namespace tinyvale::program
