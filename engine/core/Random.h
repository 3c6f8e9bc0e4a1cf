#pragma once
#include <cstdint>
#include <random>

namespace engine {

// The engine's one app-wide generator, seeded by the program (--seed).
class Random {
public:
    static void InitState(uint32_t seed) { Gen().seed(seed); }
    // Integers: min inclusive, max exclusive; min when the range is empty.
    static int Range(int min, int max);
    // Floats: both ends inclusive.
    static float Range(float min, float max);
    static float value() { return Range(0.f, 1.f); }
    static std::mt19937& Gen();
};

// A self-seeded generator object for code that wants its own stream.
class SystemRandom {
public:
    SystemRandom();
    explicit SystemRandom(uint32_t seed) : gen_(seed) {}
    int Next() { return static_cast<int>(gen_() & 0x7fffffff); }
    int Next(int maxExclusive) { return maxExclusive <= 0 ? 0 : static_cast<int>(gen_() % static_cast<uint32_t>(maxExclusive)); }
    int Next(int min, int maxExclusive) { return maxExclusive <= min ? min : min + Next(maxExclusive - min); }
    double NextDouble() { return std::uniform_real_distribution<double>(0.0, 1.0)(gen_); }

private:
    std::mt19937 gen_;
};

} // namespace engine
