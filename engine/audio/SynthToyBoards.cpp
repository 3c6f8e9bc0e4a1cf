#include <algorithm>

#include "engine/audio/SynthRecipes.h"

// The farm and kitchen boards' sounds: small creatures, garden work, kitchen machines and food.
namespace engine::synth {
namespace {

// Filtered noise shaped by env(t), added from a frame offset.
template <typename Env>
void AddNoise(Wave& w, Rng& rng, int offset, double seconds, Biquad filter, Env env, float gain = 1.0f) {
    int n = Frames(seconds);
    if (w.size() < static_cast<size_t>(offset + n)) w.resize(offset + n, 0.0f);
    for (int i = 0; i < n; ++i) w[offset + i] += gain * static_cast<float>(env(i / kRate)) * filter.Process(rng.Bipolar());
}

double Hold(double t, double length, double in, double out) {
    return std::min({1.0, t / in, std::max(0.0, (length - t) / out)});
}

// A chick's cheep: two quick high chirps falling at the end.
Wave Chick() {
    Wave w;
    for (int k = 0; k < 2; ++k)
        AddGlide(w, Frames(0.16 * k), 0.12,
                 [](double t) { return 3600 + 900 * std::sin(kTwoPi * t / 0.24) - 2500 * t; },
                 [](double t) { return Hold(t, 0.12, 0.01, 0.05); }, 0.8f);
    return w;
}

// A bee: a buzzing saw wobbling around 220 Hz, swelling and fading.
Wave BeeBuzz(Rng& rng) {
    const double len = 1.2;
    Wave w(Frames(len), 0.0f);
    Biquad band(Biquad::Type::BandPass, 900, 1.2);
    double phase = 0;
    for (size_t i = 0; i < w.size(); ++i) {
        double t = i / kRate;
        phase += (220 + 18 * std::sin(kTwoPi * 5 * t)) / kRate;
        phase -= std::floor(phase);
        float saw = static_cast<float>(2 * phase - 1) + 0.1f * rng.Bipolar();
        w[i] = static_cast<float>(Hold(t, len, 0.08, 0.3)) * band.Process(saw);
    }
    return w;
}

// A spade in soft earth: a dull crunch.
Wave Dig(Rng& rng) {
    Wave w;
    AddNoise(w, rng, 0, 0.25, Biquad(Biquad::Type::LowPass, 700, 0.8), [](double t) { return Decay(t, 0.004, 0.06); });
    AddGlide(w, 0, 0.2, [](double t) { return 90 - 40 * t; }, [](double t) { return Decay(t, 0.002, 0.05); }, 0.6f);
    return w;
}

// Something springing up out of the ground: a rising whistle and a pop.
Wave PopUp(Rng& rng) {
    Wave w;
    AddGlide(w, 0, 0.22, [](double t) { return 300 + 2600 * t * t / 0.05; }, [](double t) { return Hold(t, 0.22, 0.01, 0.06); }, 0.6f);
    AddNoise(w, rng, Frames(0.2), 0.06, Biquad(Biquad::Type::BandPass, 1800, 1.0), [](double t) { return Decay(t, 0.001, 0.015); });
    return w;
}

// Rain on leaves: a soft hiss with many small drops; loops.
Wave Rain(Rng& rng) {
    Wave w(Frames(2.2), 0.0f);
    AddNoise(w, rng, 0, 2.2, Biquad(Biquad::Type::BandPass, 2500, 0.5), [](double) { return 0.25; });
    for (int d = 0; d < 90; ++d) {
        int at = Frames(2.1 * rng.Uniform());
        double hz = rng.Range(1800, 4200);
        AddGlide(w, at, 0.03, [=](double t) { return hz * (1 - 3 * t); }, [](double t) { return Decay(t, 0.001, 0.006); },
                 rng.Range(0.2f, 0.5f));
    }
    w.resize(Frames(2.2));
    return Seamless(std::move(w), 0.2);
}

// A watering can's stream: a steady splashing trickle; loops.
Wave Watering(Rng& rng) {
    Wave w(Frames(2.0), 0.0f);
    Biquad band(Biquad::Type::BandPass, 1200, 0.7);
    for (size_t i = 0; i < w.size(); ++i) {
        double t = i / kRate;
        double ripple = 0.75 + 0.25 * std::sin(kTwoPi * 7 * t) * std::sin(kTwoPi * 1.3 * t);
        w[i] = static_cast<float>(0.5 * ripple) * band.Process(rng.Bipolar());
    }
    return Seamless(std::move(w), 0.2);
}

// Shears at work: two metal snips a cut; loops.
Wave Snip(Rng& rng) {
    Wave w(Frames(0.5), 0.0f);
    for (int k = 0; k < 2; ++k) {
        AddNoise(w, rng, Frames(0.25 * k), 0.06, Biquad(Biquad::Type::HighPass, 3000, 0.8),
                 [](double t) { return Decay(t, 0.001, 0.012); });
        AddPartial(w, 4200, 0.25f, 0.02, 0.001, Frames(0.25 * k + 0.01));
    }
    w.resize(Frames(0.5));
    return w;
}

// An eggshell cracking: a brittle click, sharper at each crack.
Wave EggCrack(Rng& rng, int crack) {
    Wave w;
    for (int k = 0; k < crack; ++k)
        AddNoise(w, rng, Frames(0.045 * k), 0.05, Biquad(Biquad::Type::BandPass, 2200 + 600 * k, 1.5),
                 [](double t) { return Decay(t, 0.0005, 0.008); }, 1.0f - 0.2f * k);
    AddGlide(w, 0, 0.05, [](double) { return 900.0; }, [](double t) { return Decay(t, 0.001, 0.01); }, 0.3f);
    return w;
}

// A puff of smoke: a short breathy whoosh.
Wave Puff(Rng& rng) {
    Wave w;
    AddNoise(w, rng, 0, 0.4, Biquad(Biquad::Type::LowPass, 1100, 0.7), [](double t) { return Decay(t, 0.03, 0.09); });
    return w;
}

// Fizz: many tiny bubbles bursting over a hiss.
Wave Fizz(Rng& rng) {
    Wave w;
    AddNoise(w, rng, 0, 1.2, Biquad(Biquad::Type::HighPass, 5000, 0.7), [](double t) { return Hold(t, 1.2, 0.02, 0.6) * 0.35; });
    for (int b = 0; b < 60; ++b) {
        int at = Frames(1.1 * rng.Uniform());
        double hz = rng.Range(2500, 6000);
        AddGlide(w, at, 0.015, [=](double t) { return hz * (1 + 20 * t); }, [](double t) { return Decay(t, 0.0005, 0.004); }, 0.3f);
    }
    return w;
}

// Honey or batter filling a jar: a thick, rising glug.
Wave JarFill() {
    Wave w;
    for (int k = 0; k < 4; ++k)
        AddGlide(w, Frames(0.18 * k), 0.16, [=](double t) { return 180 + 60 * k + 500 * t; },
                 [](double t) { return Decay(t, 0.01, 0.05); }, 0.7f);
    return w;
}

// A small motor: a low hum with a whine, from `base` Hz, with a rough edge.
Wave MotorHum(Rng& rng, double seconds, double base, double rough) {
    Wave w(Frames(seconds), 0.0f);
    Biquad low(Biquad::Type::LowPass, 2000, 0.7);
    double phase = 0;
    for (size_t i = 0; i < w.size(); ++i) {
        double t = i / kRate;
        phase += base * (1 + 0.02 * std::sin(kTwoPi * 3 * t)) / kRate;
        phase -= std::floor(phase);
        double saw = 2 * phase - 1 + rough * rng.Bipolar();
        w[i] = static_cast<float>(Hold(t, seconds, 0.15, 0.25)) * low.Process(static_cast<float>(saw));
    }
    return w;
}

// Flour or sugar pouring: a dry, soft rush.
Wave Pour(Rng& rng, double seconds) {
    Wave w;
    AddNoise(w, rng, 0, seconds, Biquad(Biquad::Type::BandPass, 3500, 0.6),
             [=](double t) { return Hold(t, seconds, 0.1, 0.4) * (0.8 + 0.2 * std::sin(kTwoPi * 4 * t)); });
    return w;
}

// Something hot in a pan: crackling fat; loops.
Wave Sizzle(Rng& rng) {
    Wave w(Frames(2.0), 0.0f);
    AddNoise(w, rng, 0, 2.0, Biquad(Biquad::Type::HighPass, 3000, 0.6), [](double) { return 0.3; });
    for (int b = 0; b < 120; ++b)
        AddNoise(w, rng, Frames(1.95 * rng.Uniform()), 0.01, Biquad(Biquad::Type::BandPass, rng.Range(2000, 7000), 2.0),
                 [](double t) { return Decay(t, 0.0003, 0.002); }, rng.Range(0.4f, 1.0f));
    w.resize(Frames(2.0));
    return Seamless(std::move(w), 0.2);
}

// A toaster springing up: a spring twang and a clack.
Wave ToasterPop(Rng& rng) {
    Wave w;
    AddGlide(w, 0, 0.3, [](double t) { return 500 + 200 * std::exp(-t / 0.05) * std::cos(kTwoPi * 30 * t); },
             [](double t) { return Decay(t, 0.002, 0.08); }, 0.5f);
    AddNoise(w, rng, 0, 0.03, Biquad(Biquad::Type::BandPass, 1500, 1.2), [](double t) { return Decay(t, 0.0005, 0.006); });
    return w;
}

// A single drop into water.
Wave Drip() {
    Wave w;
    AddGlide(w, 0, 0.12, [](double t) { return 900 + 2200 * t / 0.12; }, [](double t) { return Decay(t, 0.001, 0.03); });
    return w;
}

// Grating cheese: rasping strokes; loops.
Wave Grater(Rng& rng) {
    Wave w(Frames(0.8), 0.0f);
    for (int k = 0; k < 2; ++k)
        AddNoise(w, rng, Frames(0.4 * k), 0.3, Biquad(Biquad::Type::BandPass, 2800, 1.5), [](double t) {
            return Hold(t, 0.3, 0.03, 0.08) * (0.6 + 0.4 * std::sin(kTwoPi * 60 * t));
        });
    w.resize(Frames(0.8));
    return w;
}

// A cupboard or fridge door: a soft thump with a suck of air.
Wave DoorThump(Rng& rng) {
    Wave w;
    AddGlide(w, 0, 0.18, [](double t) { return 120 - 60 * t; }, [](double t) { return Decay(t, 0.002, 0.04); });
    AddNoise(w, rng, 0, 0.12, Biquad(Biquad::Type::LowPass, 1500, 0.7), [](double t) { return Decay(t, 0.01, 0.03); }, 0.4f);
    return w;
}

// A knife or cutter through something soft.
Wave Slice(Rng& rng) {
    Wave w;
    AddNoise(w, rng, 0, 0.22, Biquad(Biquad::Type::BandPass, 4500, 1.0), [](double t) { return Hold(t, 0.22, 0.03, 0.1); });
    AddGlide(w, Frames(0.18), 0.06, [](double) { return 400.0; }, [](double t) { return Decay(t, 0.001, 0.012); }, 0.5f);
    return w;
}

// China touching china.
Wave Clink() {
    Wave w(Frames(0.6), 0.0f);
    AddPartial(w, 2400, 0.6f, 0.12);
    AddPartial(w, 2400 * 2.4, 0.3f, 0.06);
    AddPartial(w, 3900, 0.2f, 0.05);
    return w;
}

} // namespace

Wave ToyBoardEffect(std::string_view name) {
    Rng rng(HashName(name));
    Wave w;
    bool loop = false;
    if (name == "chick") w = Chick();
    else if (name == "bee_buzz") w = BeeBuzz(rng);
    else if (name == "dig") w = Dig(rng);
    else if (name == "pop_up") w = PopUp(rng);
    else if (name == "rain") w = Rain(rng), loop = true;
    else if (name == "watering") w = Watering(rng), loop = true;
    else if (name == "snip") w = Snip(rng);
    else if (name == "egg_crack_1") w = EggCrack(rng, 1);
    else if (name == "egg_crack_2") w = EggCrack(rng, 2);
    else if (name == "egg_crack_3") w = EggCrack(rng, 3);
    else if (name == "puff") w = Puff(rng);
    else if (name == "fizz") w = Fizz(rng);
    else if (name == "jar_fill") w = JarFill();
    else if (name == "grind") w = MotorHum(rng, 2.0, 70, 0.6);
    else if (name == "juicer") w = MotorHum(rng, 1.6, 160, 0.25);
    else if (name == "mixer") w = MotorHum(rng, 1.6, 210, 0.15);
    else if (name == "oven_hum") w = MotorHum(rng, 2.0, 55, 0.05);
    else if (name == "flour_pour") w = Pour(rng, 1.2);
    else if (name == "pour") w = Pour(rng, 0.9);
    else if (name == "sizzle") w = Sizzle(rng), loop = true;
    else if (name == "toaster_pop") w = ToasterPop(rng);
    else if (name == "drip") w = Drip();
    else if (name == "grater") w = Grater(rng);
    else if (name == "door_thump") w = DoorThump(rng);
    else if (name == "slice") w = Slice(rng);
    else if (name == "clink") w = Clink();
    else return {};
    // Loops keep their ends, which a fade would make heard at every repeat.
    if (!loop) FadeEdges(w, 0.0005, 0.01);
    Normalize(w, loop ? 0.55f : 0.7f);
    return w;
}

} // namespace engine::synth
