/*
 * Turns the first press or slide onto a balloon into one pop: sound, burst, attachment release,
 * then destruction. Both pointer events lead to Pop, whose canClick latch lets a single one
 * through. The event subscriptions live from OnEnable to OnDisable.
 */
#include "Tinyvale/Games/Floatsy2/MultipleBalloonSurprisePop/BalloonTapHandler.h"

#include "Tinyvale/Games/Balloons/Common/BalloonTapHandler.h"
#include "Tinyvale/Games/Floatsy2/MultipleBalloonSurprisePop/BalloonDataSetter.h"
#include "core/PluginManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"

namespace Tinyvale::Games::Floatsy2::MultipleBalloonSurprisePop::Scripts {

void BalloonTapHandler::Start() {
    if (auto* setter = GetComponent<BalloonDataSetter>()) setter->PlayBalloonAnim();
}

void BalloonTapHandler::OnEnable() {
    // The ids are kept so OnDisable can remove exactly these callbacks; otherwise a second enable
    // would leave each event calling twice.
    downId_ = OnDown.Add([this](engine::GameObject* g, engine::Vec3 p) { OnPointerDown(g, p); });
    enterId_ = OnEnter.Add([this](engine::GameObject* g, engine::Vec3 p) { OnPointerEnter(g, p); });
}

void BalloonTapHandler::OnDisable() {
    OnDown.Remove(downId_);
    OnEnter.Remove(enterId_);
}

void BalloonTapHandler::OnPointerDown(engine::GameObject*, engine::Vec3) { Pop(); }
void BalloonTapHandler::OnPointerEnter(engine::GameObject*, engine::Vec3) { Pop(); }

void BalloonTapHandler::Pop() {
    if (!canClick) return;
    // Cleared before any effect runs, so a press and an enter from the same finger give one pop.
    canClick = false;
    PlayPopSound();
    PlayPopEffect();
}

void BalloonTapHandler::PlayPopSound() {
    auto* app = PluginManager::Instance();
    if (!app) return;
    if (!_stopDefaultPopAudio) app->PlaySound(popAudio);
    // Independent of the mute flag: with both clips allowed, the pop and the voice-over are both
    // started.
    if (isVoiceOvers && voiceOverPopAudio) app->PlaySound(voiceOverPopAudio);
}

void BalloonTapHandler::PlayPopEffect() {
    if (auto* effect = SpawnPopEffect(popEffectTemplate, transform()->position(), popEffectScaleFactor, popEffectColor))
        engine::Destroy(effect, kEffectLifetime);
    // Has to come before DestroyBalloon, because an attachment still parented to the balloon would
    // be destroyed with it.
    if (attachmentObject && doAttachmentSRLogic) AttachmentLogic();
    DestroyBalloon();
}

void BalloonTapHandler::AttachmentLogic() {
    if (!attachmentObject->activeSelf()) return;
    attachmentObject->transform()->SetParent(transform()->parent(), true);
    // A body is added only when none exists, so an attachment that was built with one keeps its
    // own settings.
    if (!attachmentObject->GetComponent<engine::Rigidbody2D>()) attachmentObject->AddComponent<engine::Rigidbody2D>();
}

void BalloonTapHandler::DestroyBalloon() { engine::Destroy(gameObject()); }

void BalloonTapHandler::SetPopAudio(std::shared_ptr<engine::AudioClip> clip) {
    // With isPopAudioFromGameScreenHandler true, the default, the clip is ignored here;
    // OverridePopAudio replaces it regardless of the flag.
    if (!isPopAudioFromGameScreenHandler) popAudio = clip;
    if (isVoiceOvers) voiceOverPopAudio = clip;
}

void BalloonTapHandler::SetAttachmentGO(bool active) {
    if (attachmentObject) attachmentObject->SetActive(active);
}

bool BalloonTapHandler::GetAttachmentGoStatus() const { return attachmentObject && attachmentObject->activeSelf(); }

engine::Transform* BalloonTapHandler::GetAttachmentTransform() const {
    return attachmentObject ? attachmentObject->transform() : nullptr;
}

} // namespace Tinyvale::Games::Floatsy2::MultipleBalloonSurprisePop::Scripts
