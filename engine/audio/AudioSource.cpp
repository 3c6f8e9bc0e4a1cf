/*
 * Drives mixer voices on behalf of one component, keeping its own copy of the settings so they
 * survive between playbacks. Play turns those settings into a main voice, PlayOneShot adds
 * independent voices to a list, and the setters store a value and then pass it to the live voice.
 * Voice ids may be 0 or stale at any point, because the mixer ignores such ids.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"

namespace engine {

AudioSource::~AudioSource() {
    if (Mixer* m = GetMixer()) {
        m->Stop(voice_);
        for (const OneShot& s : oneShots_) m->Stop(s.id);
    }
}

// Looked up on each call instead of stored, since the engine or its audio system may not exist at
// that moment.
Mixer* AudioSource::GetMixer() const {
    AudioSystem* system = AudioSystem::Current();
    return system ? &system->mixer() : nullptr;
}

void AudioSource::Prune() {
    Mixer* m = GetMixer();
    if (!m) {
        oneShots_.clear();
        return;
    }
    // Paused one-shots stay listed so that UnPause, Stop and SetMute can still reach them.
    std::erase_if(oneShots_, [&](const OneShot& s) { return !m->IsPlaying(s.id) && !m->IsPaused(s.id); });
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    // Setting the same clip again leaves playback and the stored start time alone.
    if (clip == clip_) return;
    if (Mixer* m = GetMixer()) m->Stop(voice_);
    voice_ = 0;
    startTime_ = 0;
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (Mixer* m = GetMixer()) m->SetVolume(voice_, Gain());
}

void AudioSource::SetPitch(float pitch) {
    pitch_ = pitch;
    if (Mixer* m = GetMixer()) m->SetPitch(voice_, pitch_);
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    if (Mixer* m = GetMixer()) m->SetLoop(voice_, loop_);
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    Mixer* m = GetMixer();
    if (!m) return;
    m->SetVolume(voice_, Gain());
    // Each one-shot goes back to the volume it was started with, not to the source's current one.
    for (const OneShot& s : oneShots_) m->SetVolume(s.id, mute_ ? 0.0f : s.volume);
}

float AudioSource::time() const {
    Mixer* m = GetMixer();
    if (m && (m->IsPlaying(voice_) || m->IsPaused(voice_))) return static_cast<float>(m->GetTime(voice_));
    return startTime_;
}

void AudioSource::SetTime(float seconds) {
    seconds = std::max(0.0f, seconds);
    Mixer* m = GetMixer();
    // Without a live main voice the position is kept for the next Play, which uses it once and
    // resets it to 0.
    if (m && (m->IsPlaying(voice_) || m->IsPaused(voice_))) m->SetTime(voice_, seconds);
    else startTime_ = seconds;
}

void AudioSource::Play() {
    Mixer* m = GetMixer();
    if (!m || !clip_) return;
    // The old voice fades out in its own slot while the new one starts, so a restart overlaps
    // briefly instead of clicking.
    m->Stop(voice_);
    voice_ = m->Play(clip_, {.volume = Gain(), .pitch = pitch_, .loop = loop_, .startTime = startTime_});
    startTime_ = 0;
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    Mixer* m = GetMixer();
    if (!m || !clip) return;
    Prune();
    // The unmuted volume is what gets stored, even when the voice starts silent: volume 0.5 with
    // scale 0.8 stores 0.4, which SetMute(false) later applies.
    float volume = std::clamp(volume_ * volumeScale, 0.0f, 1.0f);
    VoiceId id = m->Play(clip, {.volume = mute_ ? 0.0f : volume, .pitch = pitch_});
    if (id) oneShots_.push_back({id, volume});
}

void AudioSource::Pause() {
    Mixer* m = GetMixer();
    if (!m) return;
    m->Pause(voice_);
    for (const OneShot& s : oneShots_) m->Pause(s.id);
}

void AudioSource::UnPause() {
    Mixer* m = GetMixer();
    if (!m) return;
    m->Resume(voice_);
    for (const OneShot& s : oneShots_) m->Resume(s.id);
}

void AudioSource::Stop() {
    Mixer* m = GetMixer();
    if (m) {
        m->Stop(voice_);
        for (const OneShot& s : oneShots_) m->Stop(s.id);
    }
    voice_ = 0;
    startTime_ = 0;
    oneShots_.clear();
}

bool AudioSource::isPlaying() const {
    Mixer* m = GetMixer();
    if (!m) return false;
    if (m->IsPlaying(voice_)) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(), [&](const OneShot& s) { return m->IsPlaying(s.id); });
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

bool AudioSource::CopyFieldsFrom(const Component& other) {
    auto* o = dynamic_cast<const AudioSource*>(&other);
    if (!o) return false;
    // Voice ids and the start time are not copied; sharing ids would let two sources control the
    // same voice.
    clip_ = o->clip_;
    volume_ = o->volume_;
    pitch_ = o->pitch_;
    loop_ = o->loop_;
    mute_ = o->mute_;
    return true;
}

} // namespace engine
