/*
 * Keeps all clock values in one static TimeState, which the getters read as stored. The main loop
 * writes it through Mutable(), so a value holds still until the loop changes it.
 */
#pragma once
#include <cstdint>

namespace engine {

struct TimeState {
    float delta = 0, unscaledDelta = 0, time = 0, unscaledTime = 0;
    float fixedDelta = 0.02f, fixedTime = 0, timeScale = 1, maximumDelta = 1.f / 3.f;
    int64_t frame = 0;
    bool inFixed = false;
};

// The engine clock. Headless, the caller steps it, so every wait is testable without sleeping.
class Time {
public:
    static float deltaTime() { return s_.delta; }
    static float unscaledDeltaTime() { return s_.unscaledDelta; }
    static float time() { return s_.time; }
    static float unscaledTime() { return s_.unscaledTime; }
    static float fixedDeltaTime() { return s_.fixedDelta; }
    static float fixedTime() { return s_.fixedTime; }
    static float timeScale() { return s_.timeScale; }
    // A negative scale is stored as 0, so time can stop but not run backwards.
    static void SetTimeScale(float scale) { s_.timeScale = scale < 0 ? 0 : scale; }
    static float maximumDeltaTime() { return s_.maximumDelta; }
    static int64_t frameCount() { return s_.frame; }
    // The same stored value as unscaledTime(), not a fresh clock reading.
    static float realtimeSinceStartup() { return s_.unscaledTime; }
    static bool inFixedStep() { return s_.inFixed; }

    // For the main loop only.
    static TimeState& Mutable() { return s_; }
    // Also puts the time scale and the fixed step back to their defaults.
    static void Reset() { s_ = TimeState{}; }

private:
    static inline TimeState s_{};
};

} // namespace engine
