#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Component.h"

namespace engine {

// Plays clips on the engine's mixer: one main voice (clip, loop, time) plus overlapping one-shots.
// One-shots keep the volume and pitch the source had when they started; mute, pause and stop reach them all.
// With no audio system installed every call is a quiet no-op.
class AudioSource : public Component {
public:
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    // A new clip stops what the main voice was playing.
    void SetClip(std::shared_ptr<AudioClip> clip);
    float volume() const { return volume_; }
    void SetVolume(float volume);
    float pitch() const { return pitch_; }
    void SetPitch(float pitch);
    bool loop() const { return loop_; }
    void SetLoop(bool loop);
    bool mute() const { return mute_; }
    void SetMute(bool mute);
    // Position of the main voice in seconds; set before Play to start from there.
    float time() const;
    void SetTime(float seconds);

    void Play();
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);
    void Pause();
    void UnPause();
    void Stop();
    // True while the main voice or any one-shot is playing (not paused).
    bool isPlaying() const;

    void OnDisable() override;
    void OnDestroy() override;
    bool CopyFieldsFrom(const Component& other) override;
    std::unique_ptr<Component> NewInstance() const override { return std::make_unique<AudioSource>(); }

private:
    Mixer* GetMixer() const;
    float Gain() const { return mute_ ? 0.0f : volume_; }
    void Prune();

    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1.0f, pitch_ = 1.0f;
    bool loop_ = false, mute_ = false;
    float startTime_ = 0;
    VoiceId voice_ = 0;
    struct OneShot {
        VoiceId id;
        float volume;
    };
    std::vector<OneShot> oneShots_;
};

} // namespace engine
