#include <algorithm>
#include <cmath>

#include "engine/audio/SynthRecipes.h"

// Sounds of the teeth-brushing game.
namespace engine::synth {

namespace {

// Three quick bristly strokes: band-passed noise swelling and fading, each a little higher.
Wave Scrub(Rng& rng) {
    const double stroke = 0.11, gap = 0.03;
    Wave w(static_cast<size_t>(Frames(3 * (stroke + gap))), 0.f);
    for (int s = 0; s < 3; ++s) {
        Biquad band(Biquad::Type::BandPass, 2600 + 500 * s, 1.4);
        const int off = Frames(s * (stroke + gap)), n = Frames(stroke);
        for (int i = 0; i < n; ++i) {
            double t = static_cast<double>(i) / n;
            double env = std::sin(3.14159265 * t);
            w[static_cast<size_t>(off + i)] += static_cast<float>(env * env * band.Process(rng.Bipolar()));
        }
    }
    Normalize(w, 0.45f);
    return w;
}

} // namespace

Wave BrushingEffect(std::string_view name) {
    Rng rng(HashName(name));
    Wave w;
    if (name == "scrub") w = Scrub(rng);
    else return {};
    FadeEdges(w, 0.002, 0.01);
    return w;
}

} // namespace engine::synth
