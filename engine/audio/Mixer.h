#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// Identifies one playback of a clip. 0 is no voice; a finished voice's id goes stale and is ignored.
using VoiceId = uint64_t;

struct VoiceParams {
    float volume = 1.0f; // 0..1
    float pitch = 1.0f;  // playback speed, 0..8; 2 plays an octave up in half the time
    float pan = 0.0f;    // -1 left .. 1 right
    bool loop = false;
    double startTime = 0.0; // seconds into the clip
    bool paused = false;    // start paused at startTime
};

// Our software mixer: a fixed pool of voices rendered to stereo float at kMixRate.
// Called from the main thread (control) and the audio thread (Mix); a short mutex guards both.
// Mix never allocates or frees: clips of finished voices are let go on the main thread (Collect, Play).
class Mixer {
public:
    static constexpr int kMaxVoices = 64;
    // Fades on start, stop, pause and seek, and the glide of volume changes, so nothing clicks.
    static constexpr int kRampFrames = kMixRate / 200; // 5 ms
    // A clip started from its beginning fades in faster, so the attack of a pop or click stays crisp.
    static constexpr int kAttackFrames = kMixRate / 1000; // 1 ms

    Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    VoiceId Play(const std::shared_ptr<AudioClip>& clip, const VoiceParams& params = {});
    void SetVolume(VoiceId id, float volume);
    void SetPitch(VoiceId id, float pitch);
    void SetPan(VoiceId id, float pan);
    void SetLoop(VoiceId id, bool loop);
    void Pause(VoiceId id);
    void Resume(VoiceId id);
    void Stop(VoiceId id);
    void StopAll();

    // Playing: started, not paused, not stopped and not run to its end.
    bool IsPlaying(VoiceId id) const;
    bool IsPaused(VoiceId id) const;
    // Position in the clip, in seconds of the clip (not of wall time when pitched).
    double GetTime(VoiceId id) const;
    void SetTime(VoiceId id, double seconds);

    void SetMasterVolume(float volume);
    float MasterVolume() const;
    // Voices still making sound, fades included.
    int ActiveVoices() const;
    // The names of the clips those voices play, oldest first (what a listener hears now).
    std::vector<std::string> AudibleClipNames() const;

    // Renders frames of interleaved stereo into out (2 * frames floats), overwriting it.
    void Mix(float* out, int frames);
    // Lets go of the clips of finished voices. Main thread.
    void Collect();

private:
    enum class State : uint8_t { Free, Playing, Paused, Stopped };
    struct Voice {
        std::shared_ptr<AudioClip> clip;
        const float* data = nullptr;
        int frames = 0;
        int channels = 1;
        double rate = kMixRate; // the clip's frames per second; MakeClip always gives kMixRate
        double speed = 1;       // clip frames per output frame: pitch times rate over kMixRate
        uint32_t generation = 0;
        uint64_t startOrder = 0;
        State state = State::Free;
        double pos = 0;      // in frames
        double pausedAt = 0; // where a paused voice resumes
        double seekTo = -1;  // a pending seek, done at the bottom of a fade
        float volume = 1, gain = 0, pitch = 1, pan = 0;
        float env = 0; // fade envelope 0..1
        float rise = 0; // envelope step per frame while fading in
        bool loop = false;
    };

    Voice* Find(VoiceId id);
    const Voice* Find(VoiceId id) const;
    void RenderVoice(Voice& v, float* out, int frames);
    static bool Audible(const Voice& v) { return v.state == State::Playing || v.env > 0.0f; }

    mutable std::mutex mutex_;
    std::array<Voice, kMaxVoices> voices_;
    uint64_t startCounter_ = 0;
    float master_ = 1.0f;
    float masterGain_ = 1.0f;
    bool warnedFull_ = false;
};

} // namespace engine
