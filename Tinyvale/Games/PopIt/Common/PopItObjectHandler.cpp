/*
 * Sets up the bubble rows of one pop-it, counts their pops and raises completion when the count
 * reaches the total that SetUpRows returned. Init has to run before pops are counted; Start does
 * so by default. A flip blocks app touch, squeezes the object flat and back, then resets the
 * bubbles and the count and lets touch go.
 */
#include "Tinyvale/Games/PopIt/Common/PopItObjectHandler.h"

#include "Tinyvale/Games/PopIt/Common/PopSetHandler.h"
#include "Tinyvale/Games/Common/AppTouch.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace PopItGames::Common::Scripts {

using Tinyvale::Games::BlockAppTouch;

void PopItObjectHandler::Start() {
    if (initializeOnStart) Init();
}

void PopItObjectHandler::Init() {
    _popSetHandlers.emplace();
    _totalPopCount = SetUpRows(transform(), popSprites, [this] { OnPop(); }, *_popSetHandlers);
}

void PopItObjectHandler::OnPop() {
    ++_currentPopCount;
    if (onPopAction) onPopAction();
    if (_currentPopCount >= _totalPopCount) onCompletePopping.Invoke();
    if (toShakeOnPop) {
        // The running tween is ended first, so quick pops don't leave several shakes working on
        // the same scale.
        engine::Tweens::Kill(transform(), true);
        engine::DoShakeScale(transform(), 0.09f, _shakeStrength, 1, 0, true);
    }
}

void PopItObjectHandler::FlipTheObject() {
    holdsTouch_ = true;
    BlockAppTouch(true);
    StartCoroutine(Flip());
}

void PopItObjectHandler::ReleaseTouch() {
    // Both the end of a flip and OnDestroy come here; the flag makes sure that each block is
    // lifted once, and that an object that never flipped lifts nothing.
    if (!holdsTouch_) return;
    holdsTouch_ = false;
    BlockAppTouch(false);
}

void PopItObjectHandler::OnDestroy() { ReleaseTouch(); }

engine::Routine PopItObjectHandler::Flip() {
    co_await engine::WaitForSeconds(1.f);
    engine::Tweens::Kill(transform(), true);
    engine::Ref<PopItObjectHandler> self(this);
    // Two yoyo loops of 0.25 seconds take the x scale to 0 and back, so with the one second
    // lead-in touch stays blocked for about 1.5 seconds.
    engine::DoScaleX(transform(), 0, 0.25f)
        .SetEase(engine::Ease::Linear)
        .SetLoops(2, engine::LoopType::Yoyo)
        .OnComplete([self] {
            if (!self) return; // its destruction let go of touch
            self->ResetAllPops();
            self->ReleaseTouch();
        });
}

void PopItObjectHandler::SetPoppedState(bool toggle) {
    if (!_popSetHandlers) Init();
    for (auto& row : *_popSetHandlers)
        if (row) row->TogglePoppedState(toggle);
}

void PopItObjectHandler::ResetAllPops() {
    if (!_popSetHandlers) return;
    for (auto& row : *_popSetHandlers)
        if (row) row->ResetAllPops();
    _currentPopCount = 0;
}

void PopItObjectHandler::FadePopItObjectSprite(float fadeValue, float duration) {
    _objectSprite = engine::Ref<engine::SpriteRenderer>(GetComponent<engine::SpriteRenderer>());
    if (!_objectSprite) return;
    engine::Ref<engine::SpriteRenderer> r = _objectSprite;
    // The renderer may go away during the fade, so both callbacks check their Ref.
    auto getAlpha = [r] { return r ? r->color.a : 0.f; };
    auto setAlpha = [r](float a) {
        if (r) r->color.a = a;
    };
    engine::DoFade(getAlpha, setAlpha, fadeValue, duration).SetTarget(_objectSprite.get());
}

} // namespace PopItGames::Common::Scripts
