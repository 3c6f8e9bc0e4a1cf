/*
 * Turns a press on a balloon into its pop. Enabling subscribes to the pointer events; the first
 * accepted press locks out further ones, plays the sound, spawns the tinted burst, releases the
 * attachment and destroys the balloon. Other code can call PlayPopEffect directly for a pop
 * without a press.
 */
#include "Tinyvale/Games/Balloons/Common/BalloonTapHandler.h"

#include "RyxBase/GameUtils/Scripts/ParticleColorHandler.h"
#include "Tinyvale/Games/Balloons/Common/RemoveWhenBelowScreen.h"
#include "core/PluginManager.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"


engine::GameObject* SpawnPopEffect(const std::string& templateName, engine::Vec3 at, float scale, engine::Color color) {
    if (templateName.empty()) return nullptr;
    engine::GameObject* effect = engine::Instantiate(templateName, nullptr);
    if (!effect) return nullptr;
    effect->transform()->SetPosition(at);
    effect->transform()->SetRotation(engine::Quat::Identity());
    effect->transform()->SetLocalScale({scale, scale, scale});
    // Templates without a colour handler keep their own colours.
    if (auto* tint = effect->GetComponent<ParticleColorHandler>()) tint->SetColor(color);
    return effect;
}

void BalloonTapHandler::OnEnable() {
    // Through the virtual operations, so a subclass's override is what runs.
    clickId_ = OnClick.Add([this](engine::GameObject* g, engine::Vec3 p) { OnPointerClick(g, p); });
    // The ids are kept because OnDisable needs them to remove these same handlers; otherwise
    // enabling again would subscribe twice and one press would arrive twice.
    downId_ = OnDown.Add([this](engine::GameObject* g, engine::Vec3 p) { OnPointerDown(g, p); });
    upId_ = OnUp.Add([this](engine::GameObject* g, engine::Vec3 p) { OnPointerUp(g, p); });
    enterId_ = OnEnter.Add([this](engine::GameObject* g, engine::Vec3 p) { OnPointerEnter(g, p); });
}

void BalloonTapHandler::OnDisable() {
    OnClick.Remove(clickId_);
    OnDown.Remove(downId_);
    OnUp.Remove(upId_);
    OnEnter.Remove(enterId_);
}

void BalloonTapHandler::OnPointerDown(engine::GameObject*, engine::Vec3) {
    if (!canClick) return;
    // Cleared first, so a second press before the balloon is gone cannot pop it again.
    canClick = false;
    PlayPopSound();
    PlayPopEffect();
}

void BalloonTapHandler::PlayPopEffect() {
    // The result is ignored: with no template the balloon still pops, just without a burst.
    SpawnPopEffect(popEffectTemplate, transform()->position(), popEffectScaleFactor, popEffectColor);
    // Must come before DestroyBalloon, so the attachment is no longer a child when the balloon
    // goes.
    if (attachmentObject) AttachmentLogic();
    DestroyBalloon();
}

void BalloonTapHandler::PlayPopSound() {
    auto* pm = PluginManager::Instance();
    if (!pm) return;
    pm->PlaySound(popAudio);
    // Played in addition to the pop sound, not instead of it.
    if (isVoiceOvers && voiceOverPopAudio) pm->PlaySound(voiceOverPopAudio);
}

void BalloonTapHandler::SetPopAudio(std::shared_ptr<engine::AudioClip> clip) {
    popAudio = clip;
    if (isVoiceOvers) voiceOverPopAudio = clip;
}

void BalloonTapHandler::SetAttachmentGO(bool active) {
    if (attachmentObject) attachmentObject->SetActive(active);
}

bool BalloonTapHandler::GetAttachmentGoStatus() const { return attachmentObject && attachmentObject->activeSelf(); }

void BalloonTapHandler::AttachmentLogic() {
    // A hidden attachment stays a child and goes with the balloon. The caller has already checked
    // that the object exists.
    if (!attachmentObject->activeSelf()) return;
    attachmentObject->transform()->SetParent(transform()->parent(), true);
    // Adds a body just when there is none, so an attachment that brings its own keeps its
    // settings.
    if (!attachmentObject->GetComponent<engine::Rigidbody2D>()) attachmentObject->AddComponent<engine::Rigidbody2D>();
    // It falls away in sight and then leaves, so a long game does not pile up fallen strings.
    if (!attachmentObject->GetComponent<RemoveWhenBelowScreen>()) attachmentObject->AddComponent<RemoveWhenBelowScreen>();
}

void BalloonTapHandler::DestroyBalloon() { engine::Destroy(gameObject()); }
