/*
 * Turns up to 64 clip playbacks into one stereo stream, with control calls and rendering meeting
 * under one mutex. Play claims a slot and returns an id; the other voice controls find the slot by
 * that id and mostly set targets. Mix moves envelopes, gains and positions frame by frame, sums
 * the voices, then applies master gain and soft clipping. A stopped voice normally keeps its slot
 * and clip until its fade has been mixed; then Play may reuse the slot or Collect may free it.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr float kRampStep = 1.0f / Mixer::kRampFrames;
// Below the knee the mix is untouched, so levels add up exactly; above it peaks bend smoothly under 1.
constexpr float kKnee = 0.75f;

// tanh leaves zero with slope 1, so the curve meets the straight part without a corner. An input
// of 1.0 gives 0.75 + 0.25 * tanh(1), about 0.94.
float SoftClip(float x) {
    float a = std::fabs(x);
    if (a <= kKnee) return x;
    float y = kKnee + (1.0f - kKnee) * std::tanh((a - kKnee) / (1.0f - kKnee));
    return x < 0 ? -y : y;
}

// The min and max land the last step exactly on the target, so a value cannot swing back and forth
// around it.
float Approach(float value, float target, float step) {
    if (value < target) return std::min(target, value + step);
    if (value > target) return std::max(target, value - step);
    return value;
}

// Four-point cubic Hermite.
inline float Hermite(float xm1, float x0, float x1, float x2, float t) {
    // The curve passes through x0 at t = 0 and x1 at t = 1, with the slope at each being half the
    // difference of its two neighbours, so successive segments join smoothly.
    float c1 = 0.5f * (x1 - xm1);
    float c2 = xm1 - 2.5f * x0 + 2.0f * x1 - 0.5f * x2;
    float c3 = 0.5f * (x2 - xm1) + 1.5f * (x0 - x1);
    return ((c3 * t + c2) * t + c1) * t + x0;
}

} // namespace

Mixer::Mixer() = default;

// An id is generation * 64 + slot: generation 3 in slot 5 gives 197, and 197 % 64 = 5, 197 / 64 =
// 3. Play raises the generation on reuse, so ids of earlier playbacks stop matching. Callers must
// hold mutex_ for as long as they use the pointer.
Mixer::Voice* Mixer::Find(VoiceId id) {
    if (id == 0) return nullptr;
    Voice& v = voices_[id % kMaxVoices];
    if (v.state == State::Free || v.generation != id / kMaxVoices) return nullptr;
    return &v;
}

const Mixer::Voice* Mixer::Find(VoiceId id) const { return const_cast<Mixer*>(this)->Find(id); }

VoiceId Mixer::Play(const std::shared_ptr<AudioClip>& clip, const VoiceParams& params) {
    if (!clip || clip->Empty()) return 0;
    std::shared_ptr<AudioClip> old; // freed after the lock is let go
    std::lock_guard lock(mutex_);
    int slot = -1;
    for (int i = 0; i < kMaxVoices && slot < 0; ++i)
        if (voices_[i].state == State::Free || (voices_[i].state == State::Stopped && voices_[i].env <= 0)) slot = i;
    if (slot < 0) {
        // Full: take the oldest voice, preferring one already fading out, then one that is not a loop.
        for (int pass = 0; pass < 3 && slot < 0; ++pass) {
            uint64_t best = UINT64_MAX;
            for (int i = 0; i < kMaxVoices; ++i) {
                const Voice& c = voices_[i];
                // A stopped voice seen here is still fading, as the scan above would have taken a
                // silent one.
                bool candidate = pass == 0 ? c.state == State::Stopped : pass == 1 ? !c.loop : true;
                if (candidate && c.startOrder < best) {
                    best = c.startOrder;
                    slot = i;
                }
            }
        }
        if (!warnedFull_) {
            Log::Warning("audio: all " + std::to_string(kMaxVoices) + " voices busy; cutting the oldest");
            warnedFull_ = true;
        }
    }
    Voice& v = voices_[slot];
    old = std::move(v.clip);
    v.clip = clip;
    v.data = clip->samples.data();
    v.frames = clip->Frames();
    v.channels = clip->channels;
    v.generation = v.generation + 1;
    v.startOrder = ++startCounter_;
    v.rate = clip->sampleRate > 0 ? clip->sampleRate : kMixRate;
    // A start time past the end lands on the last frame, so pos is a valid index from the first
    // render.
    v.pos = std::clamp(params.startTime * v.rate, 0.0, static_cast<double>(std::max(0, v.frames - 1)));
    v.pausedAt = v.pos;
    v.seekTo = -1;
    v.volume = std::clamp(params.volume, 0.0f, 1.0f);
    // Gain starts at its target, leaving the fade-in to env alone.
    v.gain = v.volume;
    v.pitch = std::clamp(params.pitch, 0.0f, 8.0f);
    // A 24000 Hz clip at pitch 2 advances 2 * 24000 / 48000 = 1 clip frame per output frame.
    v.speed = v.pitch * v.rate / kMixRate;
    v.pan = std::clamp(params.pan, -1.0f, 1.0f);
    v.loop = params.loop;
    v.env = 0;
    // A start inside the clip may fall on a loud sample, so it rises over 240 frames; an unpaused
    // start at frame 0 takes 48.
    v.rise = v.pos > 0 || params.paused ? kRampStep : 1.0f / kAttackFrames;
    v.state = params.paused ? State::Paused : State::Playing;
    return static_cast<VoiceId>(v.generation) * kMaxVoices + slot;
}

void Mixer::SetVolume(VoiceId id, float volume) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(id)) v->volume = std::clamp(volume, 0.0f, 1.0f);
}

void Mixer::SetPitch(VoiceId id, float pitch) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(id)) {
        v->pitch = std::clamp(pitch, 0.0f, 8.0f);
        v->speed = v->pitch * v->rate / kMixRate;
    }
}

void Mixer::SetPan(VoiceId id, float pan) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(id)) v->pan = std::clamp(pan, -1.0f, 1.0f);
}

void Mixer::SetLoop(VoiceId id, bool loop) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(id)) v->loop = loop;
}

void Mixer::Pause(VoiceId id) {
    std::lock_guard lock(mutex_);
    Voice* v = Find(id);
    if (!v || v->state != State::Playing) return;
    // The voice keeps advancing while it fades out, so its resume point is noted now. A pending
    // seek counts as already made.
    v->pausedAt = v->seekTo >= 0 ? v->seekTo : v->pos;
    v->seekTo = -1;
    v->state = State::Paused;
    // A silent paused voice is no longer rendered, so RenderVoice would not move pos back.
    if (v->env <= 0) v->pos = v->pausedAt;
}

void Mixer::Resume(VoiceId id) {
    std::lock_guard lock(mutex_);
    Voice* v = Find(id);
    // Resumed during its fade-out, a voice carries on from where the fade has got to: no jump, no click.
    if (v && v->state == State::Paused) {
        v->state = State::Playing;
        v->rise = kRampStep;
    }
}

void Mixer::Stop(VoiceId id) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(id)) {
        // Only the state changes here; env runs down in later Mix calls, and the voice holds its
        // slot meanwhile.
        v->state = State::Stopped;
        v->seekTo = -1;
    }
}

void Mixer::StopAll() {
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_)
        if (v.state != State::Free) {
            v.state = State::Stopped;
            v.seekTo = -1;
        }
}

bool Mixer::IsPlaying(VoiceId id) const {
    std::lock_guard lock(mutex_);
    const Voice* v = Find(id);
    return v && v->state == State::Playing;
}

bool Mixer::IsPaused(VoiceId id) const {
    std::lock_guard lock(mutex_);
    const Voice* v = Find(id);
    return v && v->state == State::Paused;
}

double Mixer::GetTime(VoiceId id) const {
    std::lock_guard lock(mutex_);
    const Voice* v = Find(id);
    if (!v) return 0.0;
    // While the pause fade runs, pos is already past the point where playback will resume.
    if (v->state == State::Paused) return v->pausedAt / v->rate;
    if (v->state == State::Playing) return (v->seekTo >= 0 ? v->seekTo : v->pos) / v->rate;
    return 0.0;
}

void Mixer::SetTime(VoiceId id, double seconds) {
    std::lock_guard lock(mutex_);
    Voice* v = Find(id);
    if (!v || v->state == State::Stopped) return;
    double pos = std::clamp(seconds * v->rate, 0.0, static_cast<double>(std::max(0, v->frames - 1)));
    if (v->state == State::Paused) {
        v->pausedAt = pos;
        if (v->env <= 0) v->pos = pos;
    } else if (v->env <= 0) {
        // Nothing is heard at env 0, so the jump needs no fade.
        v->pos = pos;
    } else {
        v->seekTo = pos; // fade out, jump, fade back in
    }
    v->rise = kRampStep;
}

void Mixer::SetMasterVolume(float volume) {
    std::lock_guard lock(mutex_);
    master_ = std::clamp(volume, 0.0f, 1.0f);
}

float Mixer::MasterVolume() const {
    std::lock_guard lock(mutex_);
    return master_;
}

int Mixer::ActiveVoices() const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (const Voice& v : voices_)
        if (v.data && Audible(v)) ++n;
    return n;
}

std::vector<std::string> Mixer::AudibleClipNames() const {
    std::lock_guard lock(mutex_);
    std::vector<const Voice*> on;
    for (const Voice& v : voices_)
        if (v.data && v.clip && Audible(v)) on.push_back(&v);
    std::sort(on.begin(), on.end(), [](const Voice* a, const Voice* b) { return a->startOrder < b->startOrder; });
    std::vector<std::string> names;
    for (const Voice* v : on) names.push_back(v->clip->name);
    return names;
}

void Mixer::Collect() {
    // Declared before the lock and so destroyed after it is released: freeing sample data does not
    // keep the audio thread waiting.
    std::array<std::shared_ptr<AudioClip>, kMaxVoices> released;
    std::lock_guard lock(mutex_);
    for (int i = 0; i < kMaxVoices; ++i) {
        Voice& v = voices_[i];
        if (v.state == State::Stopped && v.env <= 0) {
            released[i] = std::move(v.clip);
            v.data = nullptr;
            v.state = State::Free;
        }
    }
}

// Adds one voice into out, with mutex_ held by Mix. Position, envelope and gain live in the voice,
// so a fade can span several calls.
void Mixer::RenderVoice(Voice& v, float* out, int frames) {
    const float* d = v.data;
    const int n = v.frames;
    const int ch = v.channels;
    // Pan only lowers the far side: 0.5 gives left 0.5 and right 1, and the centre leaves both at
    // full level.
    const float lg = v.pan > 0 ? 1.0f - v.pan : 1.0f;
    const float rg = v.pan < 0 ? 1.0f + v.pan : 1.0f;
    auto at = [&](int i, int c) -> float {
        if (i < 0 || i >= n) {
            if (!v.loop) return 0.0f;
            // The second modulo handles negative indexes: with n = 100, -1 becomes 99, so
            // interpolation reads across the loop seam.
            i = ((i % n) + n) % n;
        }
        return d[i * ch + c];
    };
    for (int f = 0; f < frames; ++f) {
        // A pending seek fades the voice out just as pause and stop do, then the same test lets it
        // rise again once seekTo is cleared.
        const bool wanted = v.state == State::Playing && v.seekTo < 0;
        v.env = wanted ? std::min(1.0f, v.env + v.rise) : std::max(0.0f, v.env - kRampStep);
        if (v.env <= 0 && !wanted) {
            if (v.state == State::Playing) { // bottom of a seek
                v.pos = v.seekTo;
                v.seekTo = -1;
                continue;
            }
            if (v.state == State::Paused) v.pos = v.pausedAt;
            return;
        }
        // A volume change from 1 to 0.5 takes 120 frames at 1/240 per frame.
        v.gain = Approach(v.gain, v.volume, kRampStep);
        const float g = v.gain * v.env;
        const int i = static_cast<int>(v.pos);
        const float t = static_cast<float>(v.pos - i);
        float l, r;
        // All four points lie inside the clip here and can be read directly; the first frame and
        // the last two go through at().
        if (i >= 1 && i + 2 < n) {
            const float* p = d + (i - 1) * ch;
            l = Hermite(p[0], p[ch], p[2 * ch], p[3 * ch], t);
            r = ch == 2 ? Hermite(p[1], p[ch + 1], p[2 * ch + 1], p[3 * ch + 1], t) : l;
        } else {
            l = Hermite(at(i - 1, 0), at(i, 0), at(i + 1, 0), at(i + 2, 0), t);
            r = ch == 2 ? Hermite(at(i - 1, 1), at(i, 1), at(i + 1, 1), at(i + 2, 1), t) : l;
        }
        out[2 * f] += l * g * lg;
        out[2 * f + 1] += r * g * rg;
        v.pos += v.speed;
        if (v.pos >= n) {
            if (v.loop) {
                // The overshoot is kept, so a loop does not drift: 100.5 in a 100-frame clip
                // continues at 0.5.
                v.pos = std::fmod(v.pos, static_cast<double>(n));
            } else {
                v.state = State::Stopped;
                // Clearing env as well makes the voice inaudible at once, so its slot can be
                // reused without waiting for a fade.
                v.env = 0;
                v.pos = 0;
                return;
            }
        }
    }
}

void Mixer::Mix(float* out, int frames) {
    if (frames <= 0) return;
    std::fill(out, out + 2 * static_cast<size_t>(frames), 0.0f);
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_)
        if (v.data && Audible(v)) RenderVoice(v, out, frames);
    for (int f = 0; f < frames; ++f) {
        // Moves once per frame, outside the channel math, so left and right share the same gain.
        masterGain_ = Approach(masterGain_, master_, kRampStep);
        out[2 * f] = SoftClip(out[2 * f] * masterGain_);
        out[2 * f + 1] = SoftClip(out[2 * f + 1] * masterGain_);
    }
}

} // namespace engine
