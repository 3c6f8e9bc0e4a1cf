/*
 * Plays a tile's clip from its start and swells the tile for a moment. The tiles share one static
 * reference to the tile started last; PlayGame resets that tile before taking its place. The scale
 * stored in Awake is the base of each punch and the value restored afterwards.
 */
#include "core/ImageSoundBoard.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void ImageSoundBoard::Awake() {
    originalScale = transform()->localScale();
    audioSource = gameObject()->AddComponent<engine::AudioSource>();
    audioSource->SetClip(soundClip);
}

void ImageSoundBoard::OnDestroy() {
    if (activeItem_.Raw() == this) activeItem_.Reset();
}

void ImageSoundBoard::StopAndReset() {
    if (audioSource) audioSource->Stop();
    StopCoroutine(punch_);
    transform()->SetLocalScale(originalScale);
}

void ImageSoundBoard::PlayGame() {
    // A second press on the same tile skips this; its clip and punch restart below.
    if (ImageSoundBoard* other = activeItem(); other && other != this) other->StopAndReset();
    activeItem_ = this;
    if (audioSource) {
        audioSource->Stop();
        if (audioSource->clip() != soundClip) audioSource->SetClip(soundClip);
        audioSource->SetTime(0);
        audioSource->Play();
    }
    StopCoroutine(punch_);
    punch_ = StartCoroutine(Punch());
}

engine::Routine ImageSoundBoard::Punch() {
    for (float t = 0; t < kPunchHalfSeconds; t += engine::Time::deltaTime()) {
        // Halfway, at t = 0.075 of 0.15, k is 1.15.
        const float k = 1 + (kPunchScale - 1) * (t / kPunchHalfSeconds);
        transform()->SetLocalScale(originalScale * k);
        co_await engine::NextFrame{};
    }
    for (float t = 0; t < kPunchHalfSeconds; t += engine::Time::deltaTime()) {
        const float k = kPunchScale - (kPunchScale - 1) * (t / kPunchHalfSeconds);
        transform()->SetLocalScale(originalScale * k);
        co_await engine::NextFrame{};
    }
    // The loop ends without drawing its last value, so the exact scale is set here.
    transform()->SetLocalScale(originalScale);
}

bool ImageSoundBoard::CopyFieldsFrom(const engine::Component& other) {
    auto* o = dynamic_cast<const ImageSoundBoard*>(&other);
    if (!o) return false;
    soundClip = o->soundClip;
    return true;
}
