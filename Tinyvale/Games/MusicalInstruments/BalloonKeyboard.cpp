/*
 * Gives each key a balloon picture and a note, and lets a balloon rise whenever the key is played.
 * The key's handler makes the balloon after its note and finds the generator through Instance(),
 * which also supplies the shared parent and the pop effect. A balloon ends either by a tap or by
 * rising past its height limit.
 */
#include "Tinyvale/Games/MusicalInstruments/BalloonKeyboard.h"

#include "RyxBase/GameUtils/Scripts/ObjectClickHandler.h"
#include "core/PluginManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TransformTweens.h"

std::shared_ptr<engine::Sprite> BPPKeyboardGenerator::GetNextKeyBalloonSprite() {
    return NextInTurn(_balloonSprites, _balloonSpriteIndex, "balloon sprite");
}

LazyClipPtr BPPKeyboardGenerator::GetNextKeyNoteAudioClip() { return NextInTurn(_keyboardNotes, _keyboardNoteIndex, "note"); }

void BPPKeyboardGenerator::SetUpKey(engine::GameObject* key) {
    auto* handler = key->GetComponent<BPPKeyHandler>();
    if (!handler) return;
    handler->SetBalloonSprite(GetNextKeyBalloonSprite());
    handler->SetNoteAudioClip(GetNextKeyNoteAudioClip());
}

void BPPKeyboardGenerator::GeneratePopEffect(engine::Vec3 position) {
    engine::GameObject* effect = engine::Instantiate(_balloonPopEffect, transform());
    if (!effect) return;
    effect->transform()->SetPosition(position);
    effect->transform()->SetLocalScale({1.5f, 1.5f, 1.5f});
}

void BPPKeyHandler::GenerateBalloon() {
    // One balloon at a time per key until the last one has risen out of the way.
    if (_lastBalloon && _lastBalloon->transform()->position().y < 2) return;
    auto* generator = BPPKeyboardGenerator::Instance();
    // Without a generator or a balloon parent, the balloon falls back to being a child of its key.
    engine::Transform* parent = generator && generator->_balloonsParent ? generator->_balloonsParent.get() : transform();
    engine::GameObject* balloon = engine::Instantiate(_balloonTemplate, parent);
    if (!balloon) return;
    engine::Vec3 p = transform()->position();
    balloon->transform()->SetPosition({p.x, p.y, 0});
    _lastBalloon = engine::Ref<engine::GameObject>(balloon);
    if (auto* r = balloon->GetComponent<engine::SpriteRenderer>()) r->sprite = _balloonSprite;
    if (auto* click = balloon->GetComponent<ObjectClickHandler>())
        click->OnTap.Add([](engine::GameObject* tapped) {
            // The position is read for the effect before the tapped balloon is destroyed.
            if (auto* g = BPPKeyboardGenerator::Instance()) g->GeneratePopEffect(tapped->transform()->position());
            engine::Destroy(tapped);
            // One count for the balloons of all keys; it logs pops 1, 5, 10, 15 and so on.
            static int pops = 0;
            if (++pops == 1 || pops % 5 == 0) engine::Log::Info("Balloon keyboard: " + std::to_string(pops) + " popped");
        });
}

void BPPBalloonHandler::Start() {
    // The template's own scale is read before it is zeroed, because it is the size the tween grows
    // back to.
    engine::Vec3 full = transform()->localScale();
    transform()->SetLocalScale({0, 0, 0});
    engine::DoScale(transform(), full, DURATION);
}

void BPPBalloonHandler::Update() {
    if (transform()->position().y > _selfDestructYPos) engine::Destroy(gameObject());
}
