/*
 * Makes test clips, renders a mixer and measures the result. Sine and Constant build clips at the
 * mix rate, Render pulls interleaved stereo out of a Mixer, and Left cuts that down to one channel
 * for the measuring functions. MaxStep exposes clicks, Peak and Rms give level, and Fundamental
 * gives pitch. All of them work on plain sample vectors and share no state.
 */
#pragma once
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"

namespace audiotest {

inline std::shared_ptr<engine::AudioClip> Sine(double hz, double seconds, float amp = 0.5f, int channels = 1) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = "sine";
    clip->channels = channels;
    int frames = static_cast<int>(std::lround(seconds * engine::kMixRate));
    for (int f = 0; f < frames; ++f)
        for (int c = 0; c < channels; ++c)
            clip->samples.push_back(amp * static_cast<float>(std::sin(2 * M_PI * hz * f / engine::kMixRate)));
    return clip;
}

inline std::shared_ptr<engine::AudioClip> Constant(float value, int frames) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = "dc";
    clip->samples.assign(frames, value);
    return clip;
}

// Renders in blocks the size an audio callback would ask for; returns interleaved stereo.
inline std::vector<float> Render(engine::Mixer& mixer, int frames, int block = 512) {
    std::vector<float> out(static_cast<size_t>(frames) * 2);
    // The last block is cut to fit the buffer: 2000 frames go out as 512, 512, 512 and 464.
    for (int done = 0; done < frames; done += block) mixer.Mix(out.data() + 2 * done, std::min(block, frames - done));
    return out;
}

inline std::vector<float> Left(const std::vector<float>& stereo) {
    std::vector<float> l(stereo.size() / 2);
    for (size_t i = 0; i < l.size(); ++i) l[i] = stereo[2 * i];
    return l;
}

inline float MaxStep(const std::vector<float>& mono) {
    float m = 0;
    for (size_t i = 1; i < mono.size(); ++i) m = std::max(m, std::fabs(mono[i] - mono[i - 1]));
    return m;
}

inline float Peak(const std::vector<float>& x) {
    float m = 0;
    for (float v : x) m = std::max(m, std::fabs(v));
    return m;
}

inline double Rms(const std::vector<float>& x, size_t from = 0, size_t to = SIZE_MAX) {
    // The default end means the whole vector; an empty range returns 0 instead of dividing by
    // zero.
    to = std::min(to, x.size());
    double s = 0;
    for (size_t i = from; i < to; ++i) s += double(x[i]) * x[i];
    return to > from ? std::sqrt(s / double(to - from)) : 0.0;
}

// Fundamental by normalised autocorrelation: the first strong peak between 40 Hz and 2.5 kHz.
inline double Fundamental(const std::vector<float>& x, int rate, size_t from, size_t length) {
    // The subtraction is unsigned, so from must not exceed x.size().
    length = std::min(length, x.size() - from);
    const float* s = x.data() + from;
    int minLag = rate / 2500, maxLag = rate / 40;
    // The search reads r[lag + 1] up to maxLag, hence one more lag is computed and the table has
    // maxLag + 2 entries.
    std::vector<double> r(maxLag + 2, 0.0);
    double e0 = 0;
    for (size_t i = 0; i < length; ++i) e0 += double(s[i]) * s[i];
    for (int lag = minLag; lag <= maxLag + 1; ++lag) {
        double acc = 0;
        for (size_t i = 0; i + lag < length; ++i) acc += double(s[i]) * s[i + lag];
        r[lag] = acc / e0;
    }
    double best = 0;
    int bestLag = 0;
    for (int lag = minLag; lag <= maxLag; ++lag) best = std::max(best, r[lag]);
    // Multiples of the period match almost as well as the period itself. At 48 kHz a 440 Hz tone
    // peaks near lag 109 and again near 218; taking the first strong peak avoids reading 220 Hz.
    for (int lag = minLag + 1; lag <= maxLag; ++lag)
        if (r[lag] > 0.85 * best && r[lag] >= r[lag - 1] && r[lag] >= r[lag + 1]) {
            bestLag = lag;
            break;
        }
    if (bestLag == 0) return 0;
    // Parabolic refinement of the peak.
    double a = r[bestLag - 1], b = r[bestLag], c = r[bestLag + 1];
    // Whole lags are coarse: lag 109 alone reads 440.4 Hz, while the true period is 109.09.
    double shift = 0.5 * (a - c) / (a - 2 * b + c);
    return rate / (bestLag + shift);
}

} // namespace audiotest
