#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class AudioClip;
class ParticleSystem;
class Sprite;
class SpriteRenderer;
class Transform;
} // namespace engine

// The touch model of every music-toy key: a finger pressing or sliding onto the key presses it, leaving
// or lifting releases it, and a key never stays down once the first finger is up (even when it was
// lifted somewhere else).
class InstrumentTouchHandler : public engine::Component, public engine::ui::IPointerDownHandler,
                               public engine::ui::IPointerEnterHandler, public engine::ui::IPointerExitHandler,
                               public engine::ui::IPointerUpHandler {
public:
    bool _isKeyPressed = false;

    virtual void OnKeyPressed() = 0;
    virtual void OnKeyReleased() = 0;

    void OnPointerDown(engine::ui::PointerEventData& e) override;
    void OnPointerEnter(engine::ui::PointerEventData& e) override;
    void OnPointerExit(engine::ui::PointerEventData& e) override;
    void OnPointerUp(engine::ui::PointerEventData& e) override;
    void LateUpdate() override;

private:
    void Press();
    void Lift();
};

// Counts a note sounded by any key of the music toys, saying so for the first and every tenth.
void CountNotePlayed();

// A drawn key of a keyboard: a face with a shine over it that darkens and shrinks while held, a sparkle
// under the finger and a note. Once the game is revealed only: before that, nothing shows or sounds.
class InstrumentKeyHandler : public InstrumentTouchHandler {
public:
    engine::Ref<engine::SpriteRenderer> keySpriteRenderer;
    engine::Ref<engine::SpriteRenderer> keyShineOverlaySpriteRenderer;
    engine::Ref<engine::Transform> _particleSystemTransform;
    engine::Ref<engine::Transform> _keyTransform;       // the face's; cached on the first frame
    engine::Ref<engine::ParticleSystem> _particleSystem; // the sparkle's; cached on the first frame
    const engine::Vec3 _pressedScale{0.9f, 0.9f, 0.9f};

    void SetKeySprite(std::shared_ptr<engine::Sprite> sprite);
    void SetSortingOrder(int order);

    void Start() override;
    void OnKeyPressed() override;
    void OnKeyReleased() override;

protected:
    // The note this key plays now (none plays nothing).
    virtual std::shared_ptr<engine::AudioClip> NoteClip() = 0;
    // What the keyboard does besides, after the note.
    virtual void AfterNote() {}
};
