#pragma once
#include <memory>
#include <vector>

#include "Tinyvale/Games/MusicalInstruments/InstrumentTouchHandler.h"
#include "Tinyvale/Games/MusicalInstruments/KeyboardGenerator.h"
#include "Tinyvale/Games/MusicalInstruments/NoteClips.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class ParticleSystem;
class Rigidbody2D;
} // namespace engine

// The animal keyboard: an animal stands on each key and jumps when the key is played.
class APKeyboardGenerator : public KeyboardGenerator {
public:
    std::vector<std::shared_ptr<engine::Sprite>> _animalSprites;
    std::vector<LazyClipPtr> _keyboardNotes;
    int _animalSpriteIndex = 0;
    int _keyboardNoteIndex = 0;
    engine::Ref<engine::Transform> _animalsParent; // where the animals live once their keys are placed

    std::shared_ptr<engine::Sprite> GetNextKeyAnimalSprite();
    LazyClipPtr GetNextKeyNoteAudioClip();
    void SetUpKey(engine::GameObject* key) override;
};

class APKeyHandler : public InstrumentKeyHandler {
public:
    static constexpr float INITIAL_FORCE = 7.5f;
    static constexpr float NORMAL_FORCE = 5;

    engine::Ref<engine::Rigidbody2D> _animalRB;
    LazyClipPtr _noteAudioClip;

    void SetAnimalSprite(std::shared_ptr<engine::Sprite> sprite);
    void SetNoteAudioClip(LazyClipPtr clip) { _noteAudioClip = std::move(clip); }
    void AddForce();

protected:
    std::shared_ptr<engine::AudioClip> NoteClip() override;
    void AfterNote() override { AddForce(); }
};

// The animal itself: a tap makes it jump higher than a key does.
class APCharacterHandler : public engine::Component, public engine::ui::IPointerClickHandler {
public:
    static constexpr float TAP_FORCE = 10;
    engine::Ref<engine::Rigidbody2D> _rigidbody2D;
    void Start() override;
    void OnPointerClick(engine::ui::PointerEventData& e) override;
};
