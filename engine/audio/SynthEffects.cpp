#include <algorithm>

#include "engine/audio/SynthRecipes.h"

namespace engine::synth {
namespace {

Wave BalloonPop(Rng& rng) {
    Wave w(Frames(0.3), 0.0f);
    Biquad low;
    for (size_t i = 0; i < w.size(); ++i) {
        double t = i / kRate;
        if (i % 32 == 0) low.Set(Biquad::Type::LowPass, 600 + 9000 * std::exp(-t / 0.02), 0.8);
        w[i] = low.Process(rng.Bipolar()) * static_cast<float>(Decay(t, 0.0005, 0.025));
    }
    AddGlide(w, 0, 0.2, [](double t) { return 60 + 90 * std::exp(-t / 0.03); },
             [](double t) { return Decay(t, 0.001, 0.05); }, 0.7f);
    return w;
}

Wave BubblePop() {
    Wave w;
    AddGlide(w, 0, 0.14, [](double t) { return 380 * std::pow(4.0, std::min(t, 0.06) / 0.06); },
             [](double t) { return Decay(t, 0.002, 0.03); });
    return w;
}

Wave PopitPop(Rng& rng) {
    // The "pok" of a silicone dome flipping: a falling knock and a soft body.
    Wave w;
    AddGlide(w, 0, 0.15, [](double t) { return 320 + 480 * std::exp(-t / 0.012); },
             [](double t) { return Decay(t, 0.001, 0.03); });
    AddGlide(w, 0, 0.15, [](double) { return 210.0; }, [](double t) { return Decay(t, 0.003, 0.045); }, 0.4f);
    Biquad band(Biquad::Type::BandPass, 2500, 1.0);
    for (int i = 0; i < Frames(0.004); ++i) w[i] += 0.5f * band.Process(rng.Bipolar());
    return w;
}

Wave Click(Rng& rng, double toneHz, double tau, float noise) {
    Wave w;
    AddGlide(w, 0, 0.06, [=](double) { return toneHz; }, [=](double t) { return Decay(t, 0.0003, tau); });
    AddGlide(w, 0, 0.06, [=](double) { return toneHz * 2.3; }, [=](double t) { return Decay(t, 0.0003, tau * 0.5); },
             0.3f);
    Biquad band(Biquad::Type::BandPass, 3500, 0.9);
    for (int i = 0; i < Frames(0.006); ++i)
        w[i] += noise * band.Process(rng.Bipolar()) * static_cast<float>(std::exp(-i / (0.0012 * kRate)));
    return w;
}

Wave Boing() {
    Wave w;
    // A spring: the pitch jumps up and wobbles back down as it settles.
    auto hz = [](double t) { return 140 + 260 * std::exp(-t / 0.22) * (0.5 + 0.5 * std::cos(kTwoPi * 9 * t)); };
    AddGlide(w, 0, 0.75, hz, [](double t) { return Decay(t, 0.004, 0.28); });
    Wave octave;
    AddGlide(octave, 0, 0.75, [&](double t) { return 2 * hz(t); }, [](double t) { return Decay(t, 0.004, 0.15); });
    MixInto(w, octave, 0, 0.25f);
    return w;
}

Wave Squeak() {
    Wave w(Frames(0.36), 0.0f);
    double phase = 0;
    for (size_t i = 0; i < w.size(); ++i) {
        double t = i / kRate;
        double hz = 1350 + 450 * std::min(1.0, t / 0.2) + 90 * std::sin(kTwoPi * 7 * t);
        phase += kTwoPi * hz / kRate;
        double env = std::min(1.0, t / 0.025) * std::min(1.0, (0.36 - t) / 0.08);
        w[i] = static_cast<float>(env * (std::sin(phase) + 0.3 * std::sin(2 * phase) + 0.12 * std::sin(3 * phase)));
    }
    return w;
}

Wave Whoosh(Rng& rng) {
    const double length = 0.55;
    Wave w;
    AddNoise(w, rng, 0, length, Biquad::Type::BandPass,
             [=](double t) { return 350 + 2600 * std::sin(M_PI * std::pow(t / length, 0.8)); }, 1.4,
             [=](double t) { return std::pow(std::sin(M_PI * (t / length)), 2.0); });
    return w;
}

Wave Splash(Rng& rng) {
    Wave w(Frames(0.85), 0.0f);
    Biquad low(Biquad::Type::LowPass, 3200, 0.7), high(Biquad::Type::HighPass, 300, 0.7);
    for (size_t i = 0; i < w.size(); ++i) {
        double t = i / kRate;
        w[i] = 0.8f * high.Process(low.Process(rng.Bipolar())) * static_cast<float>(Decay(t, 0.006, 0.16));
    }
    // Droplets falling back.
    for (int d = 0; d < 9; ++d) {
        int at = Frames(0.05 + 0.55 * rng.Uniform());
        double base = rng.Range(900, 2400);
        AddGlide(w, at, 0.05, [=](double t) { return base * (1 + 6 * t); },
                 [](double t) { return Decay(t, 0.001, 0.012); }, rng.Range(0.15f, 0.35f));
    }
    return w;
}

void AddBellNote(Wave& w, int midi, double at, float gain) {
    Wave n = Note(Instrument::Bell, midi);
    MixInto(w, n, Frames(at), gain);
}

Wave Chime() {
    Wave w;
    const int notes[] = {84, 88, 91, 96}; // C6 E6 G6 C7
    for (int i = 0; i < 4; ++i) AddBellNote(w, notes[i], 0.07 * i, 0.6f);
    return w;
}

Wave Sparkle(Rng& rng) {
    Wave w;
    const int pentatonic[] = {84, 86, 88, 91, 93, 96, 98, 100};
    for (int i = 0; i < 12; ++i) {
        double at = 0.06 * i + 0.02 * rng.Uniform();
        Wave n = Note(Instrument::Xylophone, pentatonic[rng.Next() % 8]);
        n.resize(std::min<size_t>(n.size(), Frames(0.5)));
        FadeEdges(n, 0, 0.1);
        MixInto(w, n, Frames(at), 0.5f * static_cast<float>(1.0 - i / 16.0));
    }
    return w;
}

Wave Right() {
    Wave w;
    const int notes[] = {72, 76, 79, 84}; // C5 E5 G5 C6: a bright rising arpeggio
    for (int i = 0; i < 4; ++i) MixInto(w, Note(Instrument::Marimba, notes[i]), Frames(0.085 * i), i == 3 ? 0.9f : 0.7f);
    AddBellNote(w, 96, 0.255, 0.25f);
    return w;
}

Wave Wrong() {
    // A gentle "uh-oh": two soft, falling, rounded tones; never a harsh buzzer.
    Wave w;
    auto tone = [&](double at, double from, double to, double len) {
        Wave t;
        AddGlide(t, 0, len, [=](double s) { return from + (to - from) * s / len; },
                 [=](double s) { return std::min(1.0, s / 0.015) * std::min(1.0, (len - s) / 0.08); });
        Wave third;
        AddGlide(third, 0, len, [=](double s) { return 3 * (from + (to - from) * s / len); },
                 [=](double s) { return 0.2 * std::min(1.0, s / 0.015) * std::min(1.0, (len - s) / 0.08); });
        MixInto(t, third, 0);
        MixInto(w, t, Frames(at));
    };
    tone(0.0, 392, 380, 0.16);
    tone(0.2, 311, 262, 0.34);
    return w;
}

// A clock's tick-tock: two wooden knocks half a second apart; loops.
Wave TickTock(Rng& rng) {
    Wave w(Frames(1.0), 0.0f);
    MixInto(w, Click(rng, 2600, 0.006, 0.5f), 0, 0.9f);
    MixInto(w, Click(rng, 1700, 0.008, 0.4f), Frames(0.5), 0.8f);
    return w;
}

// A winding ratchet: a quick run of small clicks; loops.
Wave Ratchet(Rng& rng) {
    Wave w(Frames(0.48), 0.0f);
    for (int i = 0; i < 6; ++i) MixInto(w, Click(rng, 2100 + 150 * (i % 2), 0.003, 0.7f), Frames(0.08 * i), 0.8f);
    return w;
}

// A kitchen-timer ding: a bright bell with a long ring.
Wave Ding() {
    Wave w(Frames(2.2), 0.0f);
    AddPartial(w, 1568, 0.8f, 0.9);
    AddPartial(w, 1568 * 2.76, 0.25f, 0.35);
    AddPartial(w, 1568 * 5.4, 0.1f, 0.15);
    AddPartial(w, 784, 0.2f, 0.6);
    return w;
}

// A door creak: a slow, rough, rising rub.
Wave Creak(Rng& rng) {
    const double len = 0.7;
    Wave w(Frames(len), 0.0f);
    double phase = 0;
    Biquad band(Biquad::Type::BandPass, 900, 3.0);
    for (size_t i = 0; i < w.size(); ++i) {
        double t = i / kRate;
        double hz = 180 + 140 * t / len + 25 * std::sin(kTwoPi * 5 * t);
        phase += hz / kRate;
        // Stick-slip: short bursts once a cycle.
        double frac = phase - std::floor(phase);
        double burst = frac < 0.18 ? 1.0 - frac / 0.18 : 0.0;
        double env = std::min(1.0, t / 0.05) * std::min(1.0, (len - t) / 0.15);
        w[i] = static_cast<float>(env * (band.Process(static_cast<float>(burst + 0.2 * rng.Bipolar()))));
    }
    return w;
}

// A light switch: a firm plastic snap.
Wave SwitchClick(Rng& rng) {
    Wave w = Click(rng, 1400, 0.006, 0.8f);
    MixInto(w, Click(rng, 3200, 0.002, 0.5f), Frames(0.012), 0.6f);
    return w;
}

// Running water from a nozzle: bright hiss with a gentle flutter; loops.
Wave WaterSpray(Rng& rng) {
    Wave w(Frames(2.2), 0.0f);
    Biquad high(Biquad::Type::HighPass, 1800, 0.7), low(Biquad::Type::LowPass, 7000, 0.7);
    for (size_t i = 0; i < w.size(); ++i) {
        double t = i / kRate;
        double flutter = 0.8 + 0.2 * std::sin(kTwoPi * 3.0 * t) * std::sin(kTwoPi * 0.9 * t);
        w[i] = static_cast<float>(0.6 * flutter) * low.Process(high.Process(rng.Bipolar()));
    }
    return Seamless(std::move(w), 0.2);
}

// Water pouring into a tank: a low gurgle of bubbles over a soft rush; loops.
Wave WaterFill(Rng& rng) {
    Wave w(Frames(2.4), 0.0f);
    Biquad low(Biquad::Type::LowPass, 900, 0.7);
    for (size_t i = 0; i < w.size(); ++i) w[i] = 0.35f * low.Process(rng.Bipolar());
    for (int b = 0; b < 26; ++b) {
        int at = Frames(2.1 * rng.Uniform());
        double base = rng.Range(250, 650);
        AddGlide(w, at, 0.07, [=](double t) { return base * (1 + 3 * t); }, [](double t) { return Decay(t, 0.004, 0.02); },
                 rng.Range(0.2f, 0.4f));
    }
    w.resize(Frames(2.4));
    return Seamless(std::move(w), 0.2);
}

// An alarm bell: a fast hammer on a bell, low and buzzing when played slowed down. One strike is made
// once and repeated.
Wave AlarmRing() {
    Wave strike(Frames(0.3), 0.0f);
    AddPartial(strike, 1320, 0.5f, 0.25);
    AddPartial(strike, 1320 * 2.4, 0.2f, 0.1);
    AddPartial(strike, 880, 0.25f, 0.3);
    FadeEdges(strike, 0, 0.05);
    Wave w(Frames(2.0), 0.0f);
    for (int i = 0; i < 24; ++i) MixInto(w, strike, Frames(0.05 * i));
    return w;
}

// A card turning over: a papery flick.
Wave CardFlip(Rng& rng) {
    const double len = 0.18;
    Wave w;
    AddNoise(w, rng, 0, len, Biquad::Type::BandPass, [=](double t) { return 1500 + 3500 * (t / len); }, 1.2,
             [=](double t) { return std::sin(M_PI * (t / len)) * (1 - 0.6 * (t / len)); });
    MixInto(w, Click(rng, 900, 0.01, 0.2f), Frames(len * 0.8), 0.5f);
    return w;
}

// A telephone dial running: a purring stream of soft clicks; loops.
Wave DialWhirr(Rng& rng) {
    Wave w(Frames(0.6), 0.0f);
    for (int i = 0; i < 12; ++i) MixInto(w, Click(rng, 1100, 0.004, 0.5f), Frames(0.05 * i), 0.6f);
    AddGlide(w, 0, 0.6, [](double) { return 120.0; }, [](double) { return 0.08; });
    return w;
}

// A hand pump's handle: a squeak that rises and falls.
Wave PumpSqueak() {
    const double len = 0.45;
    Wave w(Frames(len), 0.0f);
    double phase = 0;
    for (size_t i = 0; i < w.size(); ++i) {
        double t = i / kRate;
        double hz = 900 + 500 * std::sin(M_PI * t / len);
        phase += kTwoPi * hz / kRate;
        double env = std::min(1.0, t / 0.03) * std::min(1.0, (len - t) / 0.1);
        w[i] = static_cast<float>(env * (std::sin(phase) + 0.35 * std::sin(2 * phase) + 0.15 * std::sin(3 * phase)));
    }
    return w;
}

Wave Pump(Rng& rng) {
    // A hand pump's stroke: air rushing up through a narrowing band, and the piston's soft squeak.
    const double length = 0.5;
    Wave w;
    AddNoise(w, rng, 0, length, Biquad::Type::BandPass, [=](double t) { return 500 + 1800 * (t / length); }, 2.0,
             [=](double t) {
                 double x = t / length;
                 return std::max(0.0, std::sin(M_PI * std::min(1.0, x * 1.1)) * (x < 0.9 ? 1 : (1 - x) * 10));
             });
    AddGlide(w, Frames(0.05), 0.3, [](double t) { return 620 + 300 * t; },
             [](double t) { return 0.25 * std::sin(M_PI * t / 0.3); }, 0.5f);
    return w;
}

Wave Gulp() {
    // A round "glug": a falling tone with a throaty second partial, then a smaller one.
    Wave w;
    auto glug = [&](double at, double from, double to, double len, float gain) {
        Wave g;
        AddGlide(g, 0, len, [=](double t) { return from + (to - from) * std::pow(t / len, 0.6); },
                 [=](double t) { return std::sin(M_PI * t / len); });
        Wave h;
        AddGlide(h, 0, len, [=](double t) { return 2.02 * (from + (to - from) * std::pow(t / len, 0.6)); },
                 [=](double t) { return 0.3 * std::sin(M_PI * t / len); });
        MixInto(g, h, 0);
        MixInto(w, g, Frames(at), gain);
    };
    glug(0.0, 420, 170, 0.16, 1.0f);
    glug(0.19, 330, 150, 0.12, 0.6f);
    return w;
}

Wave BoxCreak(Rng& rng) {
    // A lid on a stiff hinge: a rough, wavering buzz through a wooden band.
    const double length = 0.45;
    Wave w(Frames(length), 0.0f);
    Biquad body(Biquad::Type::BandPass, 900, 3.0);
    double phase = 0;
    for (size_t i = 0; i < w.size(); ++i) {
        double t = i / kRate;
        double hz = 95 + 40 * std::sin(kTwoPi * 3.2 * t) + 25 * rng.Bipolar();
        phase += hz / kRate;
        double saw = 2 * (phase - std::floor(phase)) - 1;
        double env = std::min(1.0, t / 0.04) * std::min(1.0, (length - t) / 0.1);
        w[i] = static_cast<float>(body.Process(saw) * env);
    }
    return w;
}

Wave DartThunk(Rng& rng) {
    // A soft toy dart landing: a low thud and a short woody knock.
    Wave w;
    AddGlide(w, 0, 0.18, [](double t) { return 110 + 120 * std::exp(-t / 0.015); },
             [](double t) { return Decay(t, 0.001, 0.045); });
    AddGlide(w, 0, 0.08, [](double) { return 640.0; }, [](double t) { return Decay(t, 0.0005, 0.012); }, 0.45f);
    Biquad band(Biquad::Type::BandPass, 1800, 1.2);
    for (int i = 0; i < Frames(0.01); ++i)
        w[i] += 0.4f * band.Process(rng.Bipolar()) * static_cast<float>(std::exp(-i / (0.002 * kRate)));
    return w;
}

Wave Plop() {
    // A drop into water: a quick rising bloop.
    Wave w;
    AddGlide(w, 0, 0.16, [](double t) { return 260 * std::pow(5.0, std::min(t, 0.05) / 0.05); },
             [](double t) { return Decay(t, 0.002, 0.04); });
    return w;
}

Wave TaDa() {
    // "Ta-da!": a short pick-up note and a bright held chord.
    Wave w;
    MixInto(w, Note(Instrument::Marimba, 67), 0, 0.7f);
    for (int midi : {72, 76, 79, 84}) {
        Wave n = Note(Instrument::Piano, midi);
        n.resize(std::min<size_t>(n.size(), Frames(1.2)));
        FadeEdges(n, 0, 0.3);
        MixInto(w, n, Frames(0.14), 0.45f);
    }
    AddBellNote(w, 96, 0.16, 0.3f);
    return w;
}

Wave Glug(Rng& rng) {
    // Liquid taking a drop: three quick bubbles, each a low rising bloop, the last one softest.
    Wave w;
    double at = 0;
    for (int i = 0; i < 3; ++i) {
        double base = 190 + 50 * i + 30 * rng.Uniform();
        double len = 0.09 - 0.012 * i;
        AddGlide(w, Frames(at), len, [=](double t) { return base * (1 + 2.2 * t / len); },
                 [=](double t) { return (1.0 - 0.25 * i) * std::sin(M_PI * std::min(1.0, t / len)); });
        at += len + 0.03;
    }
    return w;
}

Wave PieceSnap(Rng& rng) {
    // A piece clicking into place: a bright click and a short wooden knock under it.
    Wave w = Click(rng, 2600, 0.003, 0.7f);
    AddGlide(w, Frames(0.004), 0.07, [](double t) { return 520 - 1800 * t; }, [](double t) { return Decay(t, 0.001, 0.018); });
    return w;
}

Wave FillFanfare() {
    // Full to the mark: a quick rising run of bells into a held major chord.
    Wave w;
    const int run[] = {67, 72, 76, 79};
    for (int i = 0; i < 4; ++i) AddBellNote(w, run[i] + 12, 0.08 * i, 0.45f);
    for (int midi : {72, 76, 79, 84}) {
        Wave n = Note(Instrument::Xylophone, midi);
        n.resize(std::min<size_t>(n.size(), Frames(1.0)));
        FadeEdges(n, 0, 0.35);
        MixInto(w, n, Frames(0.34), 0.4f);
    }
    return w;
}

} // namespace

Wave Effect(std::string_view name) {
    Rng rng(HashName(name));
    Wave w;
    if (name == "pop_balloon") w = BalloonPop(rng);
    else if (name == "pop_bubble") w = BubblePop();
    else if (name == "pop_popit") w = PopitPop(rng);
    else if (name == "click") w = Click(rng, 1900, 0.004, 0.6f);
    else if (name == "tap") w = Click(rng, 850, 0.012, 0.2f);
    else if (name == "boing") w = Boing();
    else if (name == "squeak") w = Squeak();
    else if (name == "whoosh") w = Whoosh(rng);
    else if (name == "splash") w = Splash(rng);
    else if (name == "chime") w = Chime();
    else if (name == "sparkle") w = Sparkle(rng);
    else if (name == "right") w = Right();
    else if (name == "wrong") w = Wrong();
    else if (name == "pump") w = Pump(rng);
    else if (name == "gulp") w = Gulp();
    else if (name == "box_creak") w = BoxCreak(rng);
    else if (name == "dart_thunk") w = DartThunk(rng);
    else if (name == "plop") w = Plop();
    else if (name == "tada") w = TaDa();
    else if (name == "glug") w = Glug(rng);
    else if (name == "piece_snap") w = PieceSnap(rng);
    else if (name == "fill_fanfare") w = FillFanfare();
    else if (name == "tick") w = TickTock(rng);
    else if (name == "ratchet") w = Ratchet(rng);
    else if (name == "ding") w = Ding();
    else if (name == "creak") w = Creak(rng);
    else if (name == "switch_click") w = SwitchClick(rng);
    else if (name == "alarm_ring") w = AlarmRing();
    else if (name == "card_flip") w = CardFlip(rng);
    else if (name == "dial_whirr") w = DialWhirr(rng);
    else if (name == "pump_squeak") w = PumpSqueak();
    else if (name == "water_spray" || name == "water_fill") {
        // Loops: no fades at the ends, which would be heard as a dip at every repeat.
        w = name == "water_spray" ? WaterSpray(rng) : WaterFill(rng);
        Normalize(w, 0.55f);
        return w;
    }
    else if (name == "blip") AddGlide(w, 0, 0.09, [](double) { return 880.0; }, [](double t) { return Decay(t, 0.005, 0.025); });
    else return {};
    FadeEdges(w, 0.0005, 0.01);
    Normalize(w, name == "blip" ? 0.3f : 0.7f);
    return w;
}

} // namespace engine::synth
