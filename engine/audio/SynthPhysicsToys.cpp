#include <algorithm>
#include <cmath>

#include "engine/audio/SynthRecipes.h"

// Sounds of the physics toys: a hollow knock on a pinata, a soft thud of a ball landing, wings flapping.
namespace engine::synth {

namespace {

// A papier-mache knock: a short low body tone and a burst of band-passed noise, dying fast.
Wave Knock(Rng& rng) {
    Wave w(static_cast<size_t>(Frames(0.22)), 0.f);
    Biquad body(Biquad::Type::BandPass, 420, 3);
    for (size_t i = 0; i < w.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        double tone = std::sin(kTwoPi * (180 + 120 * std::exp(-t / 0.01)) * t) * Decay(t, 0.001, 0.05);
        double noise = body.Process(rng.Bipolar()) * Decay(t, 0.0005, 0.02);
        w[i] = static_cast<float>(0.7 * tone + 1.6 * noise);
    }
    Normalize(w, 0.7f);
    return w;
}

// A ball landing: a dull low drop in pitch with a little grit.
Wave Thud(Rng& rng) {
    Wave w(static_cast<size_t>(Frames(0.25)), 0.f);
    Biquad grit(Biquad::Type::LowPass, 600, 0.8);
    for (size_t i = 0; i < w.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        double hz = 70 + 90 * std::exp(-t / 0.03);
        double v = std::sin(kTwoPi * hz * t) * Decay(t, 0.002, 0.07) + 0.5 * grit.Process(rng.Bipolar()) * Decay(t, 0.001, 0.015);
        w[i] = static_cast<float>(v);
    }
    Normalize(w, 0.7f);
    return w;
}

// Three quick wing beats: airy noise puffs rising and falling in brightness.
Wave Flap(Rng& rng) {
    Wave w(static_cast<size_t>(Frames(0.42)), 0.f);
    for (int beat = 0; beat < 3; ++beat) {
        Biquad air(Biquad::Type::BandPass, 900 + 250 * beat, 1.2);
        int off = Frames(0.13 * beat), n = Frames(0.12);
        for (int i = 0; i < n && static_cast<size_t>(off + i) < w.size(); ++i) {
            double t = i / kRate;
            double env = std::sin(3.14159265 * t / 0.12);
            w[static_cast<size_t>(off + i)] += static_cast<float>(env * env * air.Process(rng.Bipolar()) * (1.0 - 0.15 * beat));
        }
    }
    Normalize(w, 0.7f);
    return w;
}

} // namespace

Wave PhysicsToyEffect(std::string_view name) {
    Rng rng(HashName(name));
    Wave w;
    if (name == "knock") w = Knock(rng);
    else if (name == "thud") w = Thud(rng);
    else if (name == "flap") w = Flap(rng);
    else return {};
    FadeEdges(w, 0.001, 0.02);
    return w;
}

} // namespace engine::synth
