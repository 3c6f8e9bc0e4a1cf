/*
 * Hands each new key an animal picture and a note, then makes the animal jump. SetUpKey does the
 * handing out and moves the animal's body out of the key; from then on the key's handler reaches
 * it only through its rigidbody reference. A played key pushes it from AfterNote, and a tap on the
 * animal pushes it directly.
 */
#include "Tinyvale/Games/MusicalInstruments/AnimalKeyboard.h"

#include "core/PluginManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"

std::shared_ptr<engine::Sprite> APKeyboardGenerator::GetNextKeyAnimalSprite() {
    return NextInTurn(_animalSprites, _animalSpriteIndex, "animal sprite");
}

LazyClipPtr APKeyboardGenerator::GetNextKeyNoteAudioClip() { return NextInTurn(_keyboardNotes, _keyboardNoteIndex, "note"); }

void APKeyboardGenerator::SetUpKey(engine::GameObject* key) {
    auto* handler = key->GetComponent<APKeyHandler>();
    if (!handler) return;
    handler->SetAnimalSprite(GetNextKeyAnimalSprite());
    handler->SetNoteAudioClip(GetNextKeyNoteAudioClip());
    // The handler keeps its reference, so AddForce still finds an animal that is no longer the
    // key's child.
    if (handler->_animalRB && _animalsParent) handler->_animalRB->transform()->SetParent(_animalsParent.get(), true);
}

void APKeyHandler::SetAnimalSprite(std::shared_ptr<engine::Sprite> sprite) {
    if (!_animalRB) return;
    if (auto* r = _animalRB->gameObject()->GetComponentInChildren<engine::SpriteRenderer>()) r->sprite = std::move(sprite);
}

std::shared_ptr<engine::AudioClip> APKeyHandler::NoteClip() { return _noteAudioClip ? _noteAudioClip->Get() : nullptr; }

void APKeyHandler::AddForce() {
    if (!_animalRB) return;
    // A speed under about 0.00001 counts as standing still and gets 7.5; a body already moving
    // gets 5, so quick repeats add less.
    float force = _animalRB->velocity().SqrLength() < 1e-10f ? INITIAL_FORCE : NORMAL_FORCE;
    _animalRB->AddForce({0, force}, engine::ForceMode2D::Impulse);
}

void APCharacterHandler::Start() { _rigidbody2D = engine::Ref<engine::Rigidbody2D>(gameObject()->GetComponent<engine::Rigidbody2D>()); }

void APCharacterHandler::OnPointerClick(engine::ui::PointerEventData&) {
    if (auto* app = PluginManager::Instance()) app->PlayButtonClickSound();
    if (_rigidbody2D) _rigidbody2D->AddForce({0, TAP_FORCE}, engine::ForceMode2D::Impulse);
}
