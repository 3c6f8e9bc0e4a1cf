#include <algorithm>
#include <cmath>

#include "engine/audio/SynthRecipes.h"

// Sounds of the dress-up and sticker toys: a strip swiped on, a victory fanfare, a sticker crunched
// away in the bin and a camera shutter.
namespace engine::synth {

namespace {

// Filtered noise whose band sweeps up and back: a quick swipe of a card-board strip.
Wave Swipe(Rng& rng) {
    const double len = 0.28;
    Wave w;
    AddNoise(w, rng, 0, len, Biquad::Type::BandPass, [=](double t) { return 700 + 2600 * std::sin(3.14159265 * (t / len)); },
             1.4, [=](double t) {
                 double env = std::sin(3.14159265 * (t / len));
                 return env * env;
             });
    Normalize(w, 0.55f);
    return w;
}

// Three rising brassy notes and a held chord: a small toy fanfare.
Wave Fanfare() {
    Wave w;
    auto note = [&](double start, double len, std::initializer_list<double> midis, float gain) {
        int off = Frames(start), n = Frames(len);
        if (w.size() < static_cast<size_t>(off + n)) w.resize(static_cast<size_t>(off + n), 0.f);
        for (int i = 0; i < n; ++i) {
            double t = i / kRate;
            double env = std::min(1.0, t / 0.015) * std::min(1.0, (len - t) / 0.08);
            double v = 0;
            for (double m : midis) {
                double hz = MidiToHz(m) * (1 + 0.004 * std::sin(kTwoPi * 5.5 * t));
                for (int k = 1; k <= 6; ++k) v += std::sin(kTwoPi * hz * k * t) / (k * 1.3);
            }
            w[static_cast<size_t>(off + i)] += static_cast<float>(gain * env * v / midis.size());
        }
    };
    note(0.00, 0.14, {67}, 0.5f);
    note(0.15, 0.14, {72}, 0.5f);
    note(0.30, 0.14, {76}, 0.5f);
    note(0.45, 0.75, {72, 76, 79, 84}, 0.6f);
    Normalize(w, 0.7f);
    return w;
}

// A handful of short dry noise crackles: paper scrunched into the bin.
Wave Crunch(Rng& rng) {
    Wave w(static_cast<size_t>(Frames(0.36)), 0.f);
    Biquad hp(Biquad::Type::HighPass, 900, 0.7);
    for (int k = 0; k < 9; ++k) {
        int off = Frames(0.03 * k + rng.Range(0.f, 0.02f));
        int n = Frames(rng.Range(0.012f, 0.03f));
        float gain = rng.Range(0.5f, 1.f) * static_cast<float>(1.0 - 0.07 * k);
        for (int i = 0; i < n && off + i < static_cast<int>(w.size()); ++i) {
            double env = std::exp(-i / (0.006 * kRate));
            w[static_cast<size_t>(off + i)] += static_cast<float>(gain * env * rng.Bipolar());
        }
    }
    for (auto& s : w) s = hp.Process(s);
    Normalize(w, 0.6f);
    return w;
}

// Two clicks of a toy camera: the shutter opening and closing, each with a little spring ring.
Wave Shutter(Rng& rng) {
    Wave w(static_cast<size_t>(Frames(0.22)), 0.f);
    Biquad band(Biquad::Type::BandPass, 3200, 3);
    for (double start : {0.0, 0.09}) {
        int off = Frames(start);
        for (int i = 0; i < Frames(0.05); ++i) {
            double t = i / kRate;
            double v = band.Process(rng.Bipolar()) * std::exp(-t / 0.008) + 0.3 * std::sin(kTwoPi * 2100 * t) * std::exp(-t / 0.015);
            w[static_cast<size_t>(off + i)] += static_cast<float>(v);
        }
    }
    Normalize(w, 0.6f);
    return w;
}

} // namespace

Wave DressUpEffect(std::string_view name) {
    Rng rng(HashName(name));
    Wave w;
    if (name == "swipe") w = Swipe(rng);
    else if (name == "fanfare") w = Fanfare();
    else if (name == "crunch") w = Crunch(rng);
    else if (name == "shutter") w = Shutter(rng);
    else return {};
    FadeEdges(w, 0.002, 0.02);
    return w;
}

} // namespace engine::synth
