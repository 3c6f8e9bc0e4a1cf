/*
 * Turns pointer events into single presses and releases, and gives drawn keys their look, sparkle
 * and sound. Four events feed Press and Lift, whose _isKeyPressed guard lets only real changes
 * through to OnKeyPressed and OnKeyReleased. InstrumentKeyHandler answers those by changing the
 * face, playing the subclass's NoteClip and then calling AfterNote.
 */
#include "Tinyvale/Games/MusicalInstruments/InstrumentTouchHandler.h"

#include "Tinyvale/Games/MusicalInstruments/KeyboardGenerator.h"
#include "core/PluginManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"

void InstrumentTouchHandler::Press() {
    // A touch can bring both an enter and a down event; the guard makes them one note.
    if (_isKeyPressed) return;
    _isKeyPressed = true;
    OnKeyPressed();
}

void InstrumentTouchHandler::Lift() {
    if (!_isKeyPressed) return;
    _isKeyPressed = false;
    OnKeyReleased();
}

void InstrumentTouchHandler::OnPointerDown(engine::ui::PointerEventData&) { Press(); }
void InstrumentTouchHandler::OnPointerEnter(engine::ui::PointerEventData&) { Press(); }
void InstrumentTouchHandler::OnPointerExit(engine::ui::PointerEventData&) { Lift(); }
void InstrumentTouchHandler::OnPointerUp(engine::ui::PointerEventData&) { Lift(); }

void InstrumentTouchHandler::LateUpdate() {
    // Covers a release for which no up or exit event reached this key. If such an event comes
    // later, Lift ignores it.
    if (_isKeyPressed && !engine::Input::GetMouseButton(0)) Lift();
}

void InstrumentKeyHandler::SetKeySprite(std::shared_ptr<engine::Sprite> sprite) {
    if (keySpriteRenderer) keySpriteRenderer->sprite = std::move(sprite);
}

void InstrumentKeyHandler::SetSortingOrder(int order) {
    if (keySpriteRenderer) keySpriteRenderer->sortingOrder = order;
    if (keyShineOverlaySpriteRenderer) keyShineOverlaySpriteRenderer->sortingOrder = order + 1;
}

void InstrumentKeyHandler::Start() {
    // A transform that is already assigned is kept; only an empty one is taken from the face.
    if (!_keyTransform && keySpriteRenderer) _keyTransform = engine::Ref<engine::Transform>(keySpriteRenderer->transform());
    if (_particleSystemTransform)
        _particleSystem = engine::Ref<engine::ParticleSystem>(_particleSystemTransform->gameObject()->GetComponent<engine::ParticleSystem>());
}

// The first note and every tenth say so: play-throughs and the log see the toys being played.
void CountNotePlayed() {
    static int notes = 0;
    ++notes;
    if (notes == 1 || notes % 10 == 0) engine::Log::Info("Keyboard: " + std::to_string(notes) + (notes == 1 ? " note" : " notes") + " played");
}

void InstrumentKeyHandler::OnKeyPressed() {
    // Press has already set _isKeyPressed, so a key held since before the reveal stays silent
    // until it is released and pressed again.
    if (!KeysMaySound()) return;
    CountNotePlayed();
    if (keySpriteRenderer) keySpriteRenderer->color = {0.5f, 0.5f, 0.5f, 1};
    if (keyShineOverlaySpriteRenderer) keyShineOverlaySpriteRenderer->color = {0, 0, 0, 0};
    if (_keyTransform) _keyTransform->SetLocalScale(_pressedScale);
    // The sparkle moves to the finger before it plays, so the burst starts there.
    if (_particleSystemTransform && MousePositionHandler::Instance())
        _particleSystemTransform->SetPosition(MousePositionHandler::Instance()->GetMousePosition());
    if (_particleSystem) _particleSystem->Play();
    if (auto* app = PluginManager::Instance())
        if (auto clip = NoteClip()) app->PlaySound(clip);
    // Runs even when there is no clip or no PluginManager, so the animal or balloon still reacts.
    AfterNote();
}

void InstrumentKeyHandler::OnKeyReleased() {
    if (!KeysMaySound()) return;
    if (keySpriteRenderer) keySpriteRenderer->color = {1, 1, 1, 1};
    if (keyShineOverlaySpriteRenderer) keyShineOverlaySpriteRenderer->color = {1, 1, 1, 1};
    if (_keyTransform) _keyTransform->SetLocalScale({1, 1, 1});
}
