/*
 * Takes one picture through its stages: joining the dots, popping the bubbles, then the final
 * animation. Initialize stores the game handler's callbacks and switches on the dots,
 * OnAllDotsConnected brings in the pop-it, OnPoppingComplete swaps it for the animated picture,
 * and FinalAnimation reports back to the handler. shownPopIt_ and finished_ let their steps happen
 * once, even if the events behind them are raised again.
 */
#include "Tinyvale/Games/_QZ/ConnectDotsPopIt/ConnectTheDotsPopItObject.h"

#include "Tinyvale/Games/_QZ/ConnectDotsPopIt/ConnectTheDotsPopItGameHandler.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace _QZ::Games::ConnectDotsPopIt::Scripts {

void ConnectTheDotsPopItObject::Initialize(std::function<void()> onPopAction, std::function<void()> onAllPopped,
                                           std::function<void()> onAllDotsConnected, std::function<void()> onDotPop,
                                           std::function<void()> onDotConnect) {
    engine::Ref<ConnectTheDotsPopItObject> self(this);
    onPoppingComplete.AddListener([self] {
        if (self) self->OnPoppingComplete();
    });
    if (auto* pop = popItObject.get()) {
        pop->onCompletePopping.AddListener(std::move(onAllPopped));
        pop->onPopAction = std::move(onPopAction);
    }
    _onAllDotsConnected = std::move(onAllDotsConnected);
    _onDotPop = std::move(onDotPop);
    _onDotConnect = std::move(onDotConnect);
    // Done last, so the callbacks are in place before the dots game can raise an event.
    if (auto* ctd = ctdHandler.get()) ctd->gameObject()->SetActive(true);
}

void ConnectTheDotsPopItObject::OnAllDotsConnected() {
    auto* pop = popItObject.get();
    if (!pop || shownPopIt_) return;
    shownPopIt_ = true;
    pop->gameObject()->SetActive(true);
    // Starts from clear, so the fade to 1 over half a second can be seen; the delayed call below
    // waits the same time.
    if (auto* body = pop->GetComponent<engine::SpriteRenderer>()) body->color.a = 0;
    pop->FadePopItObjectSprite(1.f, 0.5f);
    engine::Ref<ConnectTheDotsPopItObject> self(this);
    // Once the pop-it has faded in, the joined picture under it goes: its coloured image would
    // otherwise sit over the bubbles.
    engine::Tweens::DelayedCall(0.5f, [self] {
        if (self && self->ctdHandler) self->ctdHandler->gameObject()->SetActive(false);
    }).SetTarget(this);
    pop->onCompletePopping.AddListener([self] {
        if (self) self->OnPoppingComplete();
    });
    if (_onAllDotsConnected) _onAllDotsConnected();
}

void ConnectTheDotsPopItObject::OnDotConnected() {
    if (_onDotConnect) _onDotConnect();
}

void ConnectTheDotsPopItObject::OnDotPop() {
    if (_onDotPop) _onDotPop();
}

void ConnectTheDotsPopItObject::OnIncorrectHandle(CTDPen* pen) {
    // back() on an empty list is undefined, so a pen with no completed position stays where it is.
    if (!pen || pen->completedPositions.empty()) return;
    engine::DoMove(pen->transform(), pen->completedPositions.back(), 0.5f).SetEase(engine::Ease::InOutSine);
}

void ConnectTheDotsPopItObject::OnPoppingComplete() {
    // Both the bound event and the pop-it's own completion lead here: the picture finishes once.
    if (finished_) return;
    finished_ = true;
    if (auto* pop = popItObject.get()) pop->gameObject()->SetActive(false);
    // The dots may still be on here if the last bubble pops before the half-second delay has run
    // out.
    if (auto* ctd = ctdHandler.get()) ctd->gameObject()->SetActive(false);
    if (auto* anim = animatedObject.get()) anim->SetActive(true);
    // Runs on this component, whose own object stays active while the stages under it are
    // switched.
    StartCoroutine(FinalAnimation());
}

engine::Routine ConnectTheDotsPopItObject::FinalAnimation() {
    auto* go = animatedObject.get();
    auto* animator = go ? go->GetComponentInChildren<engine::Animator>() : nullptr;
    if (!animator) co_return; // nothing follows: the picture stays
    animator->Play(_animationHash);
    float length = 1;
    if (const auto& c = animator->runtimeAnimatorController())
        if (auto clips = c->animationClips(); !clips.empty() && clips.front()) length = clips.front()->length();
    co_await engine::WaitForSeconds(length);
    // Hands over this picture so that the handler can ignore it if another has taken its place.
    if (auto* game = ConnectTheDotsPopItGameHandler::Instance()) game->PictureFinished(this);
}

} // namespace _QZ::Games::ConnectDotsPopIt::Scripts
