#include <algorithm>

#include "engine/audio/SynthRecipes.h"

// Sounds of the surprise toys: shells cracking and short jingles when something pops out.
namespace engine::synth {
namespace {

// A shell crack: a few sharp, bright snaps close together over a short woody knock.
Wave Crack(Rng& rng, int snaps, double spread, float knock) {
    Wave w(Frames(0.35), 0.0f);
    Biquad bright(Biquad::Type::HighPass, 2500, 0.7);
    for (int k = 0; k < snaps; ++k) {
        int at = Frames(rng.Range(0.0f, static_cast<float>(spread)));
        float gain = rng.Range(0.5f, 1.0f);
        for (int i = 0; i < Frames(0.012) && at + i < static_cast<int>(w.size()); ++i)
            w[at + i] += gain * bright.Process(rng.Bipolar()) * static_cast<float>(std::exp(-i / (0.0025 * kRate)));
    }
    AddPartial(w, 900, knock, 0.025, 0.0005);
    AddPartial(w, 1470, knock * 0.5f, 0.015, 0.0005);
    return w;
}

// Notes played one after another, each ringing under the next.
Wave Arpeggio(Instrument instrument, std::initializer_list<int> midis, double step, float lastGain) {
    Wave w;
    int i = 0;
    const int n = static_cast<int>(midis.size());
    for (int m : midis) {
        MixInto(w, Note(instrument, m), Frames(step * i), i == n - 1 ? lastGain : 0.7f);
        ++i;
    }
    return w;
}

} // namespace

Wave Surprise(std::string_view name) {
    Rng rng(HashName(name));
    Wave w;
    if (name == "egg_crack") {
        w = Crack(rng, 4, 0.05, 0.35f);
    } else if (name == "egg_break") {
        // The shell gives way: a longer run of cracks and a soft pop of the halves parting.
        w = Crack(rng, 9, 0.12, 0.5f);
        MixInto(w, Effect("pop_bubble"), Frames(0.08), 0.6f);
    } else if (name == "jingle_surprise") {
        w = Arpeggio(Instrument::Bell, {72, 76, 79, 84}, 0.09, 1.0f);
        MixInto(w, Effect("sparkle"), Frames(0.3), 0.4f);
    } else if (name == "jingle_magic") {
        w = Arpeggio(Instrument::Xylophone, {84, 83, 79, 76, 72, 76, 79, 84, 88}, 0.05, 1.0f);
    } else if (name == "jingle_fanfare") {
        Wave a = Note(Instrument::Trumpet, 67), b = Note(Instrument::Trumpet, 72);
        a.resize(std::min<size_t>(a.size(), Frames(0.14)));
        FadeEdges(a, 0, 0.03);
        MixInto(w, a, 0, 0.8f);
        MixInto(w, a, Frames(0.16), 0.8f);
        MixInto(w, b, Frames(0.32), 1.0f);
    } else {
        return {};
    }
    FadeEdges(w, 0.0005, 0.03);
    Normalize(w, 0.7f);
    return w;
}

} // namespace engine::synth
