/*
 * Reads note names as MIDI numbers, hashes effect names into noise seeds and does the sample
 * arithmetic that the sound recipes share. A recipe typically seeds its noise from the hash,
 * filters it, layers partials and other waves on top, then scales and fades the result. The wave
 * helpers edit the caller's buffer in place, except Seamless, which returns a shorter one. MixInto
 * lengthens its target, while AddPartial stops at the existing end, so the wave must be sized
 * first.
 */
#include "engine/audio/SynthDsp.h"

#include <algorithm>
#include <cctype>

namespace engine::synth {

// "Bb5" gives 11 for B, 10 after the flat, then (5 + 1) * 12 + 10 = 82. Accidentals may cross the
// octave: "Cb4" is 59.
int ParseNote(std::string_view text) {
    if (text.empty()) return -1;
    if (std::isdigit(static_cast<unsigned char>(text[0]))) {
        int n = 0;
        for (char c : text) {
            // Checking n before it is multiplied keeps a long run of digits from overflowing.
            if (!std::isdigit(static_cast<unsigned char>(c)) || n > 200) return -1;
            n = n * 10 + (c - '0');
        }
        return n <= 127 ? n : -1;
    }
    static const int kSteps[7] = {9, 11, 0, 2, 4, 5, 7}; // A..G
    char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    if (letter < 'A' || letter > 'G') return -1;
    int semitone = kSteps[letter - 'A'];
    size_t i = 1;
    if (i < text.size() && (text[i] == '#' || text[i] == 's')) {
        ++semitone;
        ++i;
    } else if (i < text.size() && text[i] == 'b') {
        --semitone;
        ++i;
    }
    bool negative = i < text.size() && text[i] == '-';
    if (negative) ++i;
    // Exactly one octave digit must remain, with nothing after it.
    if (i >= text.size() || i + 1 < text.size() || !std::isdigit(static_cast<unsigned char>(text[i]))) return -1;
    int octave = (text[i] - '0') * (negative ? -1 : 1);
    int midi = (octave + 1) * 12 + semitone;
    return midi >= 0 && midi <= 127 ? midi : -1;
}

uint64_t HashName(std::string_view name) {
    uint64_t h = 1469598103934665603ull;
    for (char c : name) {
        h ^= static_cast<uint8_t>(c);
        h *= 1099511628211ull;
    }
    return h;
}

// The delay values z1_ and z2_ are left alone, so a filter can be retuned in mid-sound without
// restarting. q must not be zero.
void Biquad::Set(Type type, double hz, double q) {
    hz = std::clamp(hz, 10.0, kRate * 0.45);
    double w = kTwoPi * hz / kRate;
    double cs = std::cos(w), alpha = std::sin(w) / (2 * q);
    double b0, b1, b2;
    switch (type) {
    case Type::LowPass: b0 = (1 - cs) / 2; b1 = 1 - cs; b2 = (1 - cs) / 2; break;
    case Type::HighPass: b0 = (1 + cs) / 2; b1 = -(1 + cs); b2 = (1 + cs) / 2; break;
    default: b0 = alpha; b1 = 0; b2 = -alpha; break;
    }
    double a0 = 1 + alpha;
    b0_ = static_cast<float>(b0 / a0);
    b1_ = static_cast<float>(b1 / a0);
    b2_ = static_cast<float>(b2 / a0);
    a1_ = static_cast<float>(-2 * cs / a0);
    a2_ = static_cast<float>((1 - alpha) / a0);
}

void MixInto(Wave& dst, const Wave& src, int offset, float gain) {
    if (offset < 0) return;
    if (dst.size() < offset + src.size()) dst.resize(offset + src.size(), 0.0f);
    for (size_t i = 0; i < src.size(); ++i) dst[offset + i] += src[i] * gain;
}

void Normalize(Wave& wave, float peak) {
    float m = 0;
    for (float v : wave) m = std::max(m, std::fabs(v));
    // Near-silence would otherwise divide by zero or be blown up to full level.
    if (m < 1e-9f) return;
    float g = peak / m;
    for (float& v : wave) v *= g;
}

void FadeEdges(Wave& wave, double inSeconds, double outSeconds) {
    int n = static_cast<int>(wave.size());
    int in = std::min(n, Frames(inSeconds)), out = std::min(n, Frames(outSeconds));
    for (int i = 0; i < in; ++i) wave[i] *= static_cast<float>(i) / in;
    for (int i = 0; i < out; ++i) wave[n - 1 - i] *= static_cast<float>(i) / out;
}

void AddPartial(Wave& wave, double hz, float amplitude, double tau, double attack, int offset) {
    // Partials close to half the sample rate are dropped, since above it they would alias to false
    // lower tones.
    if (hz >= kRate * 0.45 || offset < 0) return;
    const double step = kTwoPi * hz / kRate;
    const double decay = std::exp(-1.0 / (tau * kRate));
    const int attackFrames = std::max(1, Frames(attack));
    double env = amplitude;
    for (size_t i = offset; i < wave.size(); ++i) {
        int k = static_cast<int>(i) - offset;
        float a = static_cast<float>(env * std::min(1.0, static_cast<double>(k) / attackFrames));
        wave[i] += a * static_cast<float>(std::sin(step * k));
        env *= decay;
        if (env < 1e-6) break;
    }
}

// Output starts at w[keep], the sample that originally followed the new last one, so the repeat
// joins up. A 2.2 s wave with 0.2 s overlap becomes 2.0 s.
Wave Seamless(Wave w, double overlap) {
    int x = Frames(overlap);
    if (static_cast<int>(w.size()) <= 2 * x) return w;
    int keep = static_cast<int>(w.size()) - x;
    for (int i = 0; i < x; ++i) {
        float t = static_cast<float>(i) / x;
        w[i] = w[i] * t + w[keep + i] * (1 - t);
    }
    w.resize(keep);
    return w;
}

} // namespace engine::synth
