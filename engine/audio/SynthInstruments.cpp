/*
 * Turns note numbers and drum names into finished sample buffers, computed from sines and filtered
 * noise with no recorded audio. Note converts the MIDI number to a frequency, picks one builder
 * per instrument, then fades and levels the result; Drum does the same for unpitched hits.
 * Builders either sum decaying partials, run a noise-filled delay loop, or advance a phase sample
 * by sample. Random generators are local and seeded from the note or the name, so no state is
 * shared between calls and a given sound gets the same seed each time.
 */
#include <algorithm>

#include "engine/audio/SynthRecipes.h"

namespace engine::synth {
namespace {

// One sine component of a struck sound; ratio multiplies the note's frequency, and non-integer
// ratios give the metallic or wooden colour of bars and bells.
struct Partial {
    double ratio;
    float amplitude;
    double tau; // seconds
};

// The caller's tauScale stretches or shortens the ringing only; the buffer keeps the length given
// in seconds.
Wave Struck(double hz, double seconds, std::initializer_list<Partial> partials, double tauScale) {
    Wave w(Frames(seconds), 0.0f);
    for (const Partial& p : partials) AddPartial(w, hz * p.ratio, p.amplitude, p.tau * tauScale, 0.0015);
    return w;
}

// A mallet or hammer touch: a few milliseconds of filtered noise.
void AddStrike(Wave& w, double hz, float amount, uint64_t seed) {
    Rng rng(seed);
    Biquad band(Biquad::Type::BandPass, std::min(hz * 4, 6000.0), 0.8);
    // Mixes into samples that already exist, so the wave must be sized first; the smaller count
    // keeps a very short wave from being overrun.
    int n = std::min<int>(static_cast<int>(w.size()), Frames(0.012));
    for (int i = 0; i < n; ++i) w[i] += amount * band.Process(rng.Bipolar()) * std::exp(-i / (0.003 * kRate));
}

Wave Piano(double hz, int midi) {
    // Stiff strings: partials run slightly sharp, high ones die fast; two-stage decay of a real string.
    const double inharmonic = 0.0004;
    // Low notes last longer: 1.8 s at 261.6 Hz, about 1.36 s an octave higher, never outside 0.8
    // to 2.4 s.
    const double length = std::clamp(1.8 * std::pow(261.6 / hz, 0.4), 0.8, 2.4);
    Wave w(Frames(length), 0.0f);
    for (int n = 1; n <= 14; ++n) {
        // The stretch grows with n squared: partial 14 lands near 14.54 times the fundamental
        // instead of 14.
        double f = hz * n * std::sqrt(1 + inharmonic * n * n);
        float a = static_cast<float>(1.0 / std::pow(n, 1.4) * (n == 1 ? 1.0 : 0.8));
        double tau = length * 0.5 / (1 + 0.5 * (n - 1));
        // Each partial is split in two: 60% fades four times faster for the initial attack, and
        // 40% lingers. The slight detuning of the second makes the pair beat slowly, about 0.3 Hz
        // at 440 Hz.
        AddPartial(w, f, a * 0.6f, tau * 0.25, 0.002);
        AddPartial(w, f * 1.0007, a * 0.4f, tau, 0.002);
    }
    AddStrike(w, hz, 0.08f, 0x5151 + midi);
    return w;
}

// A plucked string (Karplus-Strong): a burst of noise circulating through a damped delay line.
Wave Guitar(double hz, int midi) {
    const double length = std::clamp(1.6 * std::pow(196.0 / hz, 0.3), 0.7, 2.0);
    Wave w(Frames(length), 0.0f);
    Rng rng(0x6117 + midi);
    const double period = kRate / hz;
    // At least two cells, because the loop below averages a cell with its neighbour.
    const int n = std::max(2, static_cast<int>(period));
    const double frac = period - n; // the fractional part tunes the loop through an all-pass
    std::vector<float> line(n);
    Biquad soften(Biquad::Type::LowPass, std::min(hz * 8, 9000.0), 0.7);
    for (float& v : line) v = soften.Process(rng.Bipolar());
    // Loss per trip round the loop, chosen so that this factor alone halves the level after 0.9 of
    // the length: at 196 Hz and 1.6 s, about 282 trips. The averaging adds further loss, mostly in
    // the high harmonics.
    const float decay = static_cast<float>(std::pow(0.5, 1.0 / (hz * 0.9 * length)));
    // At low frequencies the all-pass delays by (1 - c) / (1 + c) samples, which this makes equal
    // to frac; a frac of 0.5 gives c = 1/3.
    const float c = static_cast<float>((1 - frac) / (1 + frac));
    float apIn = 0, apOut = 0;
    int at = 0;
    for (float& out : w) {
        int next = (at + 1) % n;
        float avg = 0.5f * (line[at] + line[next]) * decay;
        float y = c * avg + apIn - c * apOut;
        apIn = avg;
        apOut = y;
        // Output the old cell before overwriting it; the new value is heard one full trip later.
        out = line[at];
        line[at] = y;
        at = next;
    }
    // The body: a little warmth from a low resonance.
    Biquad body(Biquad::Type::LowPass, 4000, 0.8);
    // Filtered after the loop has finished; inside it, the low-pass would damp the string again on
    // every trip.
    for (float& v : w) v = body.Process(v);
    return w;
}

// A breathy flute: a near-sine tone that swells in, with breath noise and a gentle vibrato.
Wave Flute(double hz, int midi) {
    const double length = 1.0;
    Wave w(Frames(length), 0.0f);
    Rng rng(0xF1 + midi);
    Biquad breath(Biquad::Type::BandPass, std::min(hz * 2, 8000.0), 1.5);
    double phase = 0;
    for (size_t i = 0; i < w.size(); ++i) {
        double t = i / kRate;
        // Vibrato waits 0.18 s, then deepens over 0.2 s to 0.6% of the pitch.
        double vib = t > 0.18 ? 0.006 * std::sin(kTwoPi * 5.2 * t) * std::min(1.0, (t - 0.18) / 0.2) : 0.0;
        // Phase is accumulated because the frequency varies; sin(hz * t) with a changing hz would
        // bend the pitch wrongly. The overtones below reuse this phase and so follow the vibrato.
        phase += kTwoPi * hz * (1 + vib) / kRate;
        double env = std::min(1.0, t / 0.07) * std::clamp((length - t) / 0.25, 0.0, 1.0);
        double tone = std::sin(phase) + 0.18 * std::sin(2 * phase) + 0.06 * std::sin(3 * phase);
        double air = breath.Process(rng.Bipolar()) * (0.25 + 0.5 * std::exp(-t / 0.06));
        w[i] = static_cast<float>(env * (tone + air));
    }
    return w;
}

// A toy trumpet: bright harmonics that open up just after the note starts, a small lip bend up into
// the pitch, and a vibrato on the held part.
Wave Trumpet(double hz, int midi) {
    (void)midi;
    const double length = 0.9;
    Wave w(Frames(length), 0.0f);
    double phase = 0;
    for (size_t i = 0; i < w.size(); ++i) {
        double t = i / kRate;
        // Starts 3% flat and closes in with a 30 ms time constant: a 440 Hz note begins near 427
        // Hz.
        double bend = 1 - 0.03 * std::exp(-t / 0.03);
        double vib = t > 0.25 ? 0.008 * std::sin(kTwoPi * 5.5 * t) : 0.0;
        phase += kTwoPi * hz * bend * (1 + vib) / kRate;
        double env = std::min(1.0, t / 0.03) * std::clamp((length - t) / 0.15, 0.0, 1.0) * (0.85 + 0.15 * std::exp(-t / 0.1));
        double bright = 0.35 + 0.65 * std::min(1.0, t / 0.06);
        double sum = 0;
        // Harmonics stop at 0.45 of the sample rate, below the half-rate limit where they would
        // alias, so high notes use fewer of them.
        for (int n = 1; n <= 12 && hz * n < kRate * 0.45; ++n) {
            // Brass: the middle harmonics are strong; the top ones arrive with the brightness.
            double a = (n <= 3 ? 1.0 : std::pow(bright, n - 3) * 2.2 / n);
            sum += a * std::sin(n * phase);
        }
        w[i] = static_cast<float>(env * sum);
    }
    return w;
}

} // namespace

// Matching is exact and case-sensitive. On failure out is left untouched, so check the result
// before using it. A new instrument needs a row here and a case in Note.
bool ParseInstrument(std::string_view name, Instrument& out) {
    struct Entry {
        const char* name;
        Instrument instrument;
    };
    static const Entry kEntries[] = {{"piano", Instrument::Piano},
                                     {"xylophone", Instrument::Xylophone},
                                     {"bell", Instrument::Bell},
                                     {"marimba", Instrument::Marimba},
                                     {"bass", Instrument::Bass},
                                     {"guitar", Instrument::Guitar},
                                     {"flute", Instrument::Flute},
                                     {"trumpet", Instrument::Trumpet}};
    for (const Entry& e : kEntries)
        if (name == e.name) {
            out = e.instrument;
            return true;
        }
    return false;
}

Wave Note(Instrument instrument, int midi) {
    const double hz = MidiToHz(midi);
    // Higher bars and strings ring for less time.
    const double shorter = std::clamp(std::pow(523.25 / hz, 0.5), 0.5, 2.0);
    Wave w;
    switch (instrument) {
    case Instrument::Piano: w = Piano(hz, midi); break;
    case Instrument::Xylophone:
        w = Struck(hz, 0.9, {{1.0, 1.0f, 0.30}, {3.93, 0.28f, 0.08}, {9.2, 0.08f, 0.03}}, shorter);
        AddStrike(w, hz, 0.12f, 0x7171 + midi);
        break;
    case Instrument::Marimba:
        w = Struck(hz, 1.1, {{1.0, 1.0f, 0.45}, {3.99, 0.22f, 0.12}, {9.9, 0.05f, 0.04}}, shorter);
        AddStrike(w, hz, 0.05f, 0x3131 + midi);
        break;
    case Instrument::Bell:
        // The 1.003 partial sits beside the fundamental and beats against it, giving the bell its
        // slow shimmer.
        w = Struck(hz, 2.2,
                   {{1.0, 1.0f, 1.1}, {1.003, 0.35f, 1.0}, {2.0, 0.45f, 0.7}, {2.76, 0.3f, 0.5}, {5.4, 0.18f, 0.25},
                    {8.93, 0.08f, 0.12}},
                   shorter);
        break;
    case Instrument::Bass:
        w = Struck(hz, 0.7, {{1.0, 1.0f, 0.35}, {2.0, 0.35f, 0.12}, {3.0, 0.12f, 0.06}}, 1.0);
        break;
    case Instrument::Guitar: w = Guitar(hz, midi); break;
    case Instrument::Flute: w = Flute(hz, midi); break;
    case Instrument::Trumpet: w = Trumpet(hz, midi); break;
    }
    // No fade-in, which would blunt the strike; the fade-out covers tails that are still sounding
    // where the buffer ends. Levelling comes last, so builders may sum well past full scale.
    FadeEdges(w, 0.0, 0.05);
    Normalize(w, 0.6f);
    return w;
}

Wave Drum(std::string_view kind) {
    Rng rng(HashName(kind));
    // Both helpers only add to existing samples, so each branch sizes w before calling them. The
    // filter is taken by value, so every hit runs on its own copy.
    auto noiseHit = [&](double seconds, double tau, Biquad filter, float gain, Wave& w) {
        for (int i = 0; i < Frames(seconds) && i < static_cast<int>(w.size()); ++i)
            w[i] += gain * filter.Process(rng.Bipolar()) * static_cast<float>(std::exp(-i / (tau * kRate)));
    };
    // A tone whose pitch falls from start to end Hz.
    auto sweptTone = [](Wave& w, double start, double end, double sweepTau, double tau, float gain) {
        double phase = 0;
        for (size_t i = 0; i < w.size(); ++i) {
            double t = i / kRate;
            phase += kTwoPi * (end + (start - end) * std::exp(-t / sweepTau)) / kRate;
            w[i] += gain * static_cast<float>(std::sin(phase) * std::exp(-t / tau));
        }
    };
    Wave w;
    if (kind == "kick") {
        w.assign(Frames(0.45), 0.0f);
        // The drop is exponential: after 35 ms the kick has fallen from 160 to about 89 Hz, on its
        // way to 48.
        sweptTone(w, 160, 48, 0.035, 0.18, 1.0f);
        noiseHit(0.01, 0.002, Biquad(Biquad::Type::LowPass, 3000, 0.7), 0.3f, w);
    } else if (kind == "snare") {
        w.assign(Frames(0.3), 0.0f);
        sweptTone(w, 240, 180, 0.02, 0.06, 0.5f);
        noiseHit(0.3, 0.07, Biquad(Biquad::Type::HighPass, 1500, 0.7), 0.8f, w);
    } else if (kind == "hihat") {
        w.assign(Frames(0.12), 0.0f);
        noiseHit(0.12, 0.025, Biquad(Biquad::Type::HighPass, 7000, 0.7), 1.0f, w);
    } else if (kind == "tom") {
        w.assign(Frames(0.45), 0.0f);
        sweptTone(w, 170, 105, 0.06, 0.16, 1.0f);
        noiseHit(0.02, 0.004, Biquad(Biquad::Type::BandPass, 1200, 0.7), 0.2f, w);
    } else if (kind == "clap") {
        w.assign(Frames(0.3), 0.0f);
        Biquad band(Biquad::Type::BandPass, 1200, 1.2);
        for (int i = 0; i < static_cast<int>(w.size()); ++i) {
            double t = i / kRate;
            // Three quick slaps, then the room.
            double burst = std::fmod(t, 0.011) < 0.011 && t < 0.033 ? std::exp(-std::fmod(t, 0.011) / 0.003) : 0.0;
            // The tail starts with the third slap at 22 ms, so the two overlap. The envelope is
            // applied after the filter, which keeps the slap onsets sharp.
            double tail = t >= 0.022 ? 0.6 * std::exp(-(t - 0.022) / 0.06) : 0.0;
            w[i] = band.Process(rng.Bipolar()) * static_cast<float>(burst + tail);
        }
    } else if (kind == "cymbal") {
        w.assign(Frames(1.4), 0.0f);
        noiseHit(1.4, 0.35, Biquad(Biquad::Type::HighPass, 5000, 0.6), 0.8f, w);
        // Unevenly spaced tones, 540 to about 1409 Hz, add a metallic ring under the noise without
        // a clear pitch.
        for (double r : {1.0, 1.47, 1.83, 2.61}) AddPartial(w, 540 * r, 0.05f, 0.4);
    } else {
        // An unknown kind leaves here with an empty wave, skipping the fade and levelling.
        return {};
    }
    FadeEdges(w, 0.0005, 0.02);
    Normalize(w, 0.7f);
    return w;
}

} // namespace engine::synth
