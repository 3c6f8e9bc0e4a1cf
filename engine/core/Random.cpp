/*
 * Draws from one shared generator that starts from a fixed seed, and seeds separate generators
 * from the clock.
 */
#include "engine/core/Random.h"

#include <atomic>
#include <chrono>

namespace engine {

std::mt19937& Random::Gen() {
    static std::mt19937 g(12345);
    return g;
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    return std::uniform_int_distribution<int>(min, max - 1)(Gen());
}

float Random::Range(float min, float max) {
    if (max <= min) return min;
    // 24 bits fit a float exactly, so the largest draw gives exactly 1.
    float t = float(Gen()() >> 8) / float((1u << 24) - 1); // 0..1 inclusive
    return min + (max - min) * t;
}

SystemRandom::SystemRandom() {
    static std::atomic<uint32_t> counter{0};
    auto now = static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    // The counter separates generators made within one clock tick.
    gen_.seed(now ^ (counter.fetch_add(1) * 2654435761u));
}

} // namespace engine
