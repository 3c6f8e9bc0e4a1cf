#include <algorithm>
#include <cmath>

#include "engine/audio/SynthRecipes.h"

// Sounds of the arcade tap games: a bug squashed, ice forming, a meteor's boom, a swatter's slap
// and a toy cannon's pop.
namespace engine::synth {

namespace {

// A wet crunch: a short burst of low-passed noise over a quick downward blip.
Wave Squash(Rng& rng) {
    Wave w(static_cast<size_t>(Frames(0.22)), 0.f);
    Biquad body(Biquad::Type::LowPass, 1400, 0.9);
    for (size_t i = 0; i < w.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        w[i] = static_cast<float>(0.8 * Decay(t, 0.003, 0.045) * body.Process(rng.Bipolar()));
    }
    AddGlide(w, 0, 0.12, [](double t) { return 420 - 1800 * t; }, [](double t) { return Decay(t, 0.002, 0.04); }, 0.6f);
    Normalize(w, 0.7f);
    return w;
}

// Crystals ringing in: high, slightly detuned bell partials arriving one after another with a hiss.
Wave Freeze(Rng& rng) {
    Wave w(static_cast<size_t>(Frames(0.9)), 0.f);
    const double notes[] = {1568, 2093, 2637, 3136, 2349, 3520};
    for (int k = 0; k < 6; ++k) {
        int off = Frames(0.07 * k);
        AddPartial(w, notes[k], 0.35f, 0.25, 0.004, off);
        AddPartial(w, notes[k] * 2.01, 0.12f, 0.12, 0.004, off);
    }
    Biquad air(Biquad::Type::HighPass, 5000, 0.7);
    for (size_t i = 0; i < w.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        w[i] += static_cast<float>(0.12 * std::sin(3.14159265 * std::min(1.0, t / 0.9)) * air.Process(rng.Bipolar()));
    }
    Normalize(w, 0.55f);
    return w;
}

// A round cartoon explosion: a deep falling thump under rumbling noise.
Wave Boom(Rng& rng) {
    Wave w(static_cast<size_t>(Frames(0.8)), 0.f);
    Biquad rumble(Biquad::Type::LowPass, 500, 0.8);
    for (size_t i = 0; i < w.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        w[i] = static_cast<float>(0.9 * Decay(t, 0.004, 0.22) * rumble.Process(rng.Bipolar()));
    }
    AddGlide(w, 0, 0.5, [](double t) { return 110 * std::exp(-3 * t) + 40; }, [](double t) { return Decay(t, 0.003, 0.16); }, 0.9f);
    Normalize(w, 0.72f);
    return w;
}

// A flat smack: a very short bright noise crack with a papery tail.
Wave Slap(Rng& rng) {
    Wave w(static_cast<size_t>(Frames(0.16)), 0.f);
    Biquad crack(Biquad::Type::BandPass, 2500, 0.8);
    for (size_t i = 0; i < w.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        w[i] = static_cast<float>(Decay(t, 0.0008, 0.02) * crack.Process(rng.Bipolar()));
    }
    AddPartial(w, 180, 0.25f, 0.03);
    Normalize(w, 0.7f);
    return w;
}

// A toy cannon: a cork-like pop rising in pitch, a puff of air behind it.
Wave CannonPop(Rng& rng) {
    Wave w(static_cast<size_t>(Frames(0.3)), 0.f);
    AddGlide(w, 0, 0.09, [](double t) { return 300 + 5000 * t; }, [](double t) { return Decay(t, 0.001, 0.025); }, 0.8f);
    Biquad puff(Biquad::Type::LowPass, 900, 0.7);
    for (size_t i = 0; i < w.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        w[i] += static_cast<float>(0.5 * Decay(t, 0.01, 0.07) * puff.Process(rng.Bipolar()));
    }
    Normalize(w, 0.7f);
    return w;
}

} // namespace

Wave ArcadeEffect(std::string_view name) {
    Rng rng(HashName(name));
    Wave w;
    if (name == "squash") w = Squash(rng);
    else if (name == "freeze") w = Freeze(rng);
    else if (name == "boom") w = Boom(rng);
    else if (name == "slap") w = Slap(rng);
    else if (name == "cannon_pop") w = CannonPop(rng);
    else return {};
    FadeEdges(w, 0.001, 0.02);
    return w;
}

} // namespace engine::synth
