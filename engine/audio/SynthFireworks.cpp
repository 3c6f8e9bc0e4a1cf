#include <algorithm>
#include <cmath>

#include "engine/audio/SynthRecipes.h"

// Party and farm sounds: fireworks, fountains, munching, squelching, sticker plips, hay plonks, growing
// plants, giggles and a soft "uh-uh".
namespace engine::synth {
namespace {

Wave Launch(Rng& rng) {
    // A rising whistle over a rushing tail.
    Wave w;
    AddGlide(w, 0, 0.75, [](double t) { return 700 + 1900 * t; },
          [](double t) { return 0.45 * std::min(1.0, t / 0.05) * std::min(1.0, (0.75 - t) / 0.2); });
    AddNoise(w, rng, 0, 0.8, Biquad::Type::BandPass, [](double t) { return 900 + 2500 * t; }, 1.2,
          [](double t) { return 0.8 * std::min(1.0, t / 0.03) * std::exp(-t / 0.35); });
    return w;
}

Wave Crackle(Rng& rng) {
    // A soft boom, then sparks crackling away.
    Wave w;
    AddNoise(w, rng, 0, 0.6, Biquad::Type::LowPass, [](double t) { return 200 + 1800 * std::exp(-t / 0.05); }, 0.8,
          [](double t) { return Decay(t, 0.002, 0.12); });
    AddGlide(w, 0, 0.4, [](double t) { return 55 + 60 * std::exp(-t / 0.05); }, [](double t) { return 0.8 * Decay(t, 0.002, 0.1); });
    for (int i = 0; i < 45; ++i) {
        int at = Frames(0.12 + 1.1 * std::pow(rng.Uniform(), 1.4));
        float gain = rng.Range(0.15f, 0.5f) * static_cast<float>(1.0 - at / kRate / 1.5);
        AddNoise(w, rng, at, 0.012, Biquad::Type::HighPass, [](double) { return 2500.0; }, 0.7,
              [gain](double t) { return gain * Decay(t, 0.0005, 0.003); });
    }
    return w;
}

Wave Hiss(Rng& rng) {
    // A fountain's gush: bright noise that swells, holds and fades.
    Wave w;
    AddNoise(w, rng, 0, 1.8, Biquad::Type::BandPass, [](double t) { return 3800 + 900 * std::sin(t * 9); }, 0.7,
          [](double t) { return std::min(1.0, t / 0.08) * std::min(1.0, (1.8 - t) / 0.6); });
    for (int i = 0; i < 14; ++i) {
        int at = Frames(0.1 + 1.4 * rng.Uniform());
        AddNoise(w, rng, at, 0.01, Biquad::Type::HighPass, [](double) { return 4000.0; }, 0.7,
              [](double t) { return 0.5 * Decay(t, 0.0005, 0.002); });
    }
    return w;
}

Wave Munch(Rng& rng) {
    // Three chomps: a crunchy bite and a low "nom" each.
    Wave w;
    for (int i = 0; i < 3; ++i) {
        int at = Frames(0.17 * i);
        AddNoise(w, rng, at, 0.09, Biquad::Type::BandPass, [](double t) { return 1400 - 5000 * t; }, 1.5,
              [](double t) { return Decay(t, 0.002, 0.025); });
        AddGlide(w, at, 0.12, [i](double t) { return 190 - 20 * i - 200 * t; },
              [](double t) { return 0.5 * Decay(t, 0.01, 0.04); });
    }
    return w;
}

Wave Squelch(Rng& rng) {
    // A wet squish: a wobbling falling tone through a closing low-pass.
    Wave w;
    AddGlide(w, 0, 0.35, [](double t) { return 420 * std::exp(-t / 0.12) + 90 + 40 * std::sin(t * 70); },
          [](double t) { return 0.7 * Decay(t, 0.004, 0.11); });
    AddNoise(w, rng, 0, 0.3, Biquad::Type::LowPass, [](double t) { return 2400 * std::exp(-t / 0.07) + 250; }, 2.5,
          [](double t) { return 0.6 * Decay(t, 0.002, 0.06); });
    return w;
}

Wave Plip() {
    // A tiny bright "plip" as a sticker lands.
    Wave w;
    AddGlide(w, 0, 0.12, [](double t) { return 900 + 5000 * std::min(t, 0.03); }, [](double t) { return Decay(t, 0.002, 0.03); });
    AddGlide(w, 0, 0.12, [](double t) { return 2 * (900 + 5000 * std::min(t, 0.03)); },
          [](double t) { return 0.25 * Decay(t, 0.002, 0.02); });
    return w;
}

Wave Plonk(Rng& rng) {
    // A soft, woody thump of a straw block landing, with a puff of dusty noise.
    Wave w;
    AddGlide(w, 0, 0.22, [](double t) { return 150 * std::exp(-t / 0.08) + 70; }, [](double t) { return 0.9 * Decay(t, 0.002, 0.05); });
    AddGlide(w, 0, 0.08, [](double t) { return 520 - 900 * t; }, [](double t) { return 0.25 * Decay(t, 0.001, 0.015); });
    AddNoise(w, rng, 0, 0.25, Biquad::Type::LowPass, [](double t) { return 1800 * std::exp(-t / 0.06) + 300; }, 0.8,
          [](double t) { return 0.45 * Decay(t, 0.002, 0.05); });
    return w;
}

Wave Grow() {
    // A plant springing up: a rising, brightening sweep ending on a little twinkle.
    Wave w;
    AddGlide(w, 0, 0.45, [](double t) { return 330 * std::pow(2.0, t / 0.45 * 1.6); },
          [](double t) { return 0.5 * std::min(1.0, t / 0.05) * std::min(1.0, (0.45 - t) / 0.08 + 0.3); });
    AddGlide(w, 0, 0.45, [](double t) { return 660 * std::pow(2.0, t / 0.45 * 1.6) + 8 * std::sin(t * 60); },
          [](double t) { return 0.15 * std::min(1.0, t / 0.1); });
    for (int i = 0; i < 3; ++i) {
        double base = 1568.0 * std::pow(1.26, i);
        AddGlide(w, Frames(0.4 + 0.06 * i), 0.3, [base](double) { return base; }, [](double t) { return 0.3 * Decay(t, 0.002, 0.08); });
    }
    return w;
}

Wave Giggle() {
    // "Hee-hee-hee": quick rising-falling vowel bursts, each a little higher, with a breathy edge.
    Wave w;
    for (int i = 0; i < 5; ++i) {
        int at = Frames(0.11 * i);
        double base = 520 + 40 * i;
        AddGlide(w, at, 0.09, [base](double t) { return base + 260 * std::sin(t / 0.09 * 3.14159) + 25 * std::sin(t * 180); },
              [](double t) { return 0.55 * std::min(1.0, t / 0.01) * std::min(1.0, (0.09 - t) / 0.03); });
        AddGlide(w, at, 0.09, [base](double t) { return 2 * (base + 260 * std::sin(t / 0.09 * 3.14159)); },
              [](double t) { return 0.12 * std::min(1.0, t / 0.01) * std::min(1.0, (0.09 - t) / 0.03); });
    }
    return w;
}

Wave UhUh() {
    // A soft, low "uh-uh": two short hummed notes, the second lower.
    Wave w;
    for (int i = 0; i < 2; ++i) {
        double hz = i == 0 ? 260 : 196;
        AddGlide(w, Frames(0.2 * i), 0.16, [hz](double t) { return hz - 20 * t; },
              [](double t) { return 0.5 * std::min(1.0, t / 0.02) * std::min(1.0, (0.16 - t) / 0.05); });
        AddGlide(w, Frames(0.2 * i), 0.16, [hz](double t) { return 2 * hz - 40 * t; },
              [](double t) { return 0.12 * std::min(1.0, t / 0.02) * std::min(1.0, (0.16 - t) / 0.05); });
    }
    return w;
}

} // namespace

Wave PartyEffect(std::string_view name) {
    Rng rng(HashName(name));
    Wave w;
    if (name == "firework_launch") w = Launch(rng);
    else if (name == "firework_crackle") w = Crackle(rng);
    else if (name == "fountain_hiss") w = Hiss(rng);
    else if (name == "munch") w = Munch(rng);
    else if (name == "squelch") w = Squelch(rng);
    else if (name == "sticker_plip") w = Plip();
    else if (name == "plonk") w = Plonk(rng);
    else if (name == "grow") w = Grow();
    else if (name == "giggle") w = Giggle();
    else if (name == "uh_uh") w = UhUh();
    else return {};
    FadeEdges(w, 0.0005, 0.02);
    Normalize(w, 0.7f);
    return w;
}

} // namespace engine::synth
