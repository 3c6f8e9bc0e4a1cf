#include <algorithm>

#include "engine/audio/SynthRecipes.h"

// Workshop toys: spinning wheels, motors and little machines, and the knocks, rattles and rings of
// things that swing and bounce.
namespace engine::synth {
namespace {

// Filtered noise that repeats without a seam: the filter runs over the buffer twice and keeps the
// second pass, so its state at the end matches the start.
Wave LoopedNoise(Rng& rng, double seconds, Biquad filter) {
    Wave raw(Frames(seconds));
    for (float& x : raw) x = rng.Bipolar();
    Wave out(raw.size());
    for (int pass = 0; pass < 2; ++pass)
        for (size_t i = 0; i < raw.size(); ++i) out[i] = filter.Process(raw[i]);
    return out;
}

// A sum of harmonics of `hz` with amplitudes 1/n^tilt, tremolo at `wobbleHz` (depth 0..1). With hz and
// wobbleHz whole multiples of 1/seconds the wave loops exactly.
void AddBuzz(Wave& w, double hz, int harmonics, double tilt, double wobbleHz, double depth, float gain) {
    for (size_t i = 0; i < w.size(); ++i) {
        double t = i / kRate, s = 0;
        // Started a little into the cycle, so the loop's seam does not fall on the steepest slope.
        for (int n = 1; n <= harmonics; ++n) s += std::sin(kTwoPi * hz * n * t + n * 1.3) / std::pow(n, tilt);
        double am = 1 - depth * 0.5 * (1 + std::sin(kTwoPi * wobbleHz * t));
        w[i] += gain * static_cast<float>(s * am);
    }
}

// A spinning wheel: a soft buzz fluttering with its spokes, over air; loops. Played with the pitch
// following the spin.
Wave Whirr(Rng& rng) {
    const double len = 1.0;
    Wave w = LoopedNoise(rng, len, Biquad(Biquad::Type::BandPass, 1400, 0.8));
    for (size_t i = 0; i < w.size(); ++i) w[i] *= static_cast<float>(0.5 + 0.5 * std::sin(kTwoPi * 16 * i / kRate));
    AddBuzz(w, 180, 6, 1.4, 16, 0.6, 0.35f);
    return w;
}

// An electric motor: a steady low hum with a thin whine above it; loops.
Wave MotorHum(Rng& rng) {
    const double len = 1.0;
    Wave w = LoopedNoise(rng, len, Biquad(Biquad::Type::LowPass, 500, 0.7));
    for (float& x : w) x *= 0.25f;
    AddBuzz(w, 110, 8, 1.0, 25, 0.15, 0.35f);
    AddBuzz(w, 660, 1, 1.0, 5, 0.3, 0.08f);
    return w;
}

// A toy car's engine: a quick putt-putt of low knocks; loops.
Wave EngineLoop(Rng& rng) {
    const double len = 0.5;
    Wave w(Frames(len), 0.0f);
    Biquad low(Biquad::Type::LowPass, 700, 0.9);
    const int pulses = 12; // 24 a second
    for (int p = 0; p < pulses; ++p) {
        int at = Frames(len * p / pulses);
        AddGlide(w, at, len / pulses, [](double t) { return 85 + 60 * std::exp(-t / 0.01); },
                 [](double t) { return Decay(t, 0.001, 0.012); }, 0.8f);
        for (int i = 0; i < Frames(0.01) && at + i < static_cast<int>(w.size()); ++i)
            w[at + i] += 0.3f * low.Process(rng.Bipolar()) * static_cast<float>(std::exp(-i / (0.003 * kRate)));
    }
    w.resize(Frames(len));
    return w;
}

// A record being pulled back and let go: a "wikka" of noise sweeping down and up.
Wave Scratch(Rng& rng) {
    const double len = 0.36;
    Wave w;
    AddNoise(w, rng, 0, len, Biquad::Type::BandPass,
             [=](double t) {
                 double x = t / len;
                 return 400 + 2600 * (x < 0.45 ? 1 - x / 0.45 : (x - 0.45) / 0.55);
             },
             2.2,
             [=](double t) {
                 double x = t / len;
                 return std::sin(M_PI * x) * (0.6 + 0.4 * std::sin(kTwoPi * 9 * x));
             });
    return w;
}

// One tooth of a zip: a tiny bright tick.
Wave ZipClick(Rng& rng) {
    Wave w;
    AddGlide(w, 0, 0.04, [](double) { return 3100.0; }, [](double t) { return Decay(t, 0.0002, 0.004); });
    Biquad high(Biquad::Type::HighPass, 4000, 0.8);
    for (int i = 0; i < Frames(0.008); ++i)
        w[i] += 0.7f * high.Process(rng.Bipolar()) * static_cast<float>(std::exp(-i / (0.0015 * kRate)));
    return w;
}

// A rubber band plucked: a bending, wobbling low string.
Wave Twang() {
    Wave w;
    auto hz = [](double t) { return 150 + 60 * std::exp(-t / 0.04) + 4 * std::sin(kTwoPi * 7 * t); };
    for (int n = 1; n <= 4; ++n)
        AddGlide(w, 0, 0.7, [=](double t) { return n * hz(t); }, [=](double t) { return Decay(t, 0.002, 0.25 / n); },
                 1.0f / static_cast<float>(n));
    return w;
}

// A metal chain shaken: a run of small clinks.
Wave ChainRattle(Rng& rng) {
    Wave w(Frames(0.55), 0.0f);
    for (int k = 0; k < 11; ++k) {
        int at = Frames(0.045 * k + 0.02 * rng.Uniform());
        double base = rng.Range(2200, 3600);
        float gain = rng.Range(0.4f, 1.0f);
        for (double ratio : {1.0, 1.52, 2.31}) AddPartial(w, base * ratio, gain / static_cast<float>(ratio), 0.02, 0.0005, at);
    }
    return w;
}

// Two wooden beads meeting: a hollow knock.
Wave Clack(Rng& rng) {
    Wave w;
    AddGlide(w, 0, 0.09, [](double) { return 1250.0; }, [](double t) { return Decay(t, 0.0004, 0.014); });
    AddGlide(w, 0, 0.09, [](double) { return 720.0; }, [](double t) { return Decay(t, 0.0008, 0.02); }, 0.6f);
    Biquad band(Biquad::Type::BandPass, 2500, 1.0);
    for (int i = 0; i < Frames(0.004); ++i) w[i] += 0.5f * band.Process(rng.Bipolar());
    return w;
}

// A gong: low inharmonic partials that bloom and ring for a long time.
Wave Gong() {
    Wave w(Frames(3.0), 0.0f);
    const double base = 98;
    const std::pair<double, float> partials[] = {{1.0, 0.9f}, {1.47, 0.6f}, {2.09, 0.5f}, {2.56, 0.35f}, {3.14, 0.3f}, {4.2, 0.15f}};
    for (auto [ratio, gain] : partials) AddPartial(w, base * ratio, gain, 1.6 / ratio + 0.4, 0.02);
    // The shimmer that grows after the strike.
    AddGlide(w, 0, 3.0, [](double t) { return 540 + 12 * t; },
             [](double t) { return 0.12 * std::min(1.0, t / 0.4) * std::exp(-t / 1.2); });
    return w;
}

// A ball landing: a rubbery thump that drops in pitch.
Wave Bounce() {
    Wave w;
    AddGlide(w, 0, 0.22, [](double t) { return 70 + 150 * std::exp(-t / 0.02); }, [](double t) { return Decay(t, 0.001, 0.05); });
    AddGlide(w, 0, 0.06, [](double) { return 420.0; }, [](double t) { return Decay(t, 0.0005, 0.008); }, 0.3f);
    return w;
}

// A ball through a net: a soft, bright swish.
Wave Swish(Rng& rng) {
    const double len = 0.4;
    Wave w;
    AddNoise(w, rng, 0, len, Biquad::Type::BandPass, [=](double t) { return 5000 - 2500 * (t / len); }, 0.9,
             [=](double t) { return std::pow(std::sin(M_PI * std::pow(t / len, 0.6)), 2.0); });
    return w;
}

// Sand running through a sand clock: a soft patter of fine grains that fades in and out.
Wave SandTrickle(Rng& rng) {
    const double len = 3.0;
    Wave w(Frames(len), 0.0f);
    Biquad high(Biquad::Type::HighPass, 2500, 0.7);
    for (size_t i = 0; i < w.size(); ++i) {
        double t = i / kRate;
        float grain = rng.Uniform() < 0.02f ? rng.Bipolar() : 0.f;
        double env = std::min(1.0, t / 0.3) * std::min(1.0, (len - t) / 0.8);
        w[i] = static_cast<float>(env) * (0.8f * grain + 0.05f * rng.Bipolar());
        w[i] = high.Process(w[i]);
    }
    return w;
}

} // namespace

Wave WorkshopEffect(std::string_view name) {
    Rng rng(HashName(name));
    Wave w;
    bool loops = false;
    if (name == "whirr") w = Whirr(rng), loops = true;
    else if (name == "motor_hum") w = MotorHum(rng), loops = true;
    else if (name == "engine_loop") w = EngineLoop(rng), loops = true;
    else if (name == "scratch") w = Scratch(rng);
    else if (name == "zip_click") w = ZipClick(rng);
    else if (name == "twang") w = Twang();
    else if (name == "chain_rattle") w = ChainRattle(rng);
    else if (name == "clack") w = Clack(rng);
    else if (name == "gong") w = Gong();
    else if (name == "bounce") w = Bounce();
    else if (name == "swish") w = Swish(rng);
    else if (name == "sand_trickle") w = SandTrickle(rng);
    else return {};
    // A loop keeps its ends as they are: a fade would be heard as a dip at every repeat.
    if (!loops) FadeEdges(w, 0.0005, 0.01);
    Normalize(w, loops ? 0.55f : 0.7f);
    return w;
}

} // namespace engine::synth
