#include <algorithm>
#include <cmath>

#include "engine/audio/SynthRecipes.h"

// Toy sounds of the pop-it games: the hum under a tracing finger and the calls of toy vehicles.
namespace engine::synth {

namespace {

// A soft, bright hum that loops without a seam: whole cycles of every partial fit the loop.
Wave TraceHum() {
    const double seconds = 1.0;
    Wave w(static_cast<size_t>(Frames(seconds)));
    const double base = 330; // whole cycles in one second
    for (size_t i = 0; i < w.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        double wobble = 1 + 0.25 * std::cos(kTwoPi * 4 * t); // four shimmers a second; cosines, so the seam sits where the wave is flattest
        double v = 0.55 * std::cos(kTwoPi * base * t) + 0.25 * std::cos(kTwoPi * base * 2 * t) +
                   0.12 * std::cos(kTwoPi * base * 3 * t) + 0.08 * std::cos(kTwoPi * 660.0 * 1.5 * t);
        w[i] = static_cast<float>(v * wobble);
    }
    Normalize(w, 0.35f);
    return w;
}

// Two short square-ish beeps a third apart: a toy car's horn.
Wave CarHorn() {
    Wave w;
    auto beep = [&](double start, double len) {
        int off = Frames(start), n = Frames(len);
        if (w.size() < static_cast<size_t>(off + n)) w.resize(static_cast<size_t>(off + n), 0.f);
        for (int i = 0; i < n; ++i) {
            double t = i / kRate;
            double env = std::min(1.0, t / 0.01) * std::min(1.0, (len - t) / 0.03);
            double v = 0;
            for (double hz : {392.0, 494.0})
                for (int k = 1; k <= 7; k += 2) v += std::sin(kTwoPi * hz * k * t) / k;
            w[static_cast<size_t>(off + i)] += static_cast<float>(0.3 * env * v);
        }
    };
    beep(0, 0.16);
    beep(0.22, 0.3);
    Normalize(w, 0.7f);
    return w;
}

// A steam whistle: a breathy chord that swells and fades, twice.
Wave TrainWhistle(Rng& rng) {
    Wave w(static_cast<size_t>(Frames(1.3)), 0.f);
    Biquad breath(Biquad::Type::BandPass, 1800, 2);
    for (size_t i = 0; i < w.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        double part = t < 0.55 ? t / 0.55 : (t - 0.6) / 0.7;
        double env = t > 0.55 && t < 0.6 ? 0 : std::sin(3.14159265 * std::clamp(part, 0.0, 1.0));
        double v = 0;
        for (double hz : {587.0, 740.0, 880.0}) v += std::sin(kTwoPi * hz * t);
        v = v / 3 + 0.3 * breath.Process(rng.Bipolar());
        w[i] = static_cast<float>(env * v);
    }
    Normalize(w, 0.65f);
    return w;
}

// A ship's low horn.
Wave BoatHorn() {
    Wave w(static_cast<size_t>(Frames(1.0)), 0.f);
    for (size_t i = 0; i < w.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        double env = std::min(1.0, t / 0.08) * std::min(1.0, (1.0 - t) / 0.25);
        double v = 0;
        for (int k = 1; k <= 6; ++k) v += std::sin(kTwoPi * 110.0 * k * t) / (k * k * 0.6 + 0.4);
        w[i] = static_cast<float>(env * v);
    }
    Normalize(w, 0.7f);
    return w;
}

} // namespace

Wave ToyEffect(std::string_view name) {
    Rng rng(HashName(name));
    if (name == "trace_hum") return TraceHum();
    Wave w;
    if (name == "car_horn") w = CarHorn();
    else if (name == "train_whistle") w = TrainWhistle(rng);
    else if (name == "boat_horn") w = BoatHorn();
    else return {};
    FadeEdges(w, 0.002, 0.02);
    return w;
}

} // namespace engine::synth
