/*
 * Counts the pops on one toy and, once the count reaches the total, turns the toy over and raises
 * its bubbles again. Start hooks the rows up to OnPop, which shakes the toy, vibrates and checks
 * the count. The last pop blocks the app's touch, then either hands over to OnComplete or starts
 * Flip. During a flip the reset and the return of touch go together, in FinishFlipReset.
 */
#include "Tinyvale/Games/PopIt/Common/PopItToyHandler.h"

#include <cmath>

#include "Tinyvale/Games/PopIt/Common/PopLearnUtils.h"
#include "Tinyvale/Games/PopIt/Common/PopSetHandler.h"
#include "Tinyvale/Games/Common/AppTouch.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace PopItGames::Common::Scripts {

using Tinyvale::Games::BlockAppTouch;

void PopItToyHandler::Start() {
    _popSetHandlers.clear();
    // The rows are the direct children present now, and _popSprites must already be filled, entry
    // i belonging to child i.
    _totalPopCount += SetUpRows(transform(), _popSprites, [this] { OnPop(); }, _popSetHandlers);
}

void PopItToyHandler::OnPop() {
    ++_currentPopCount;
    OnPopAction.Invoke();
    engine::DoShakeScale(transform(), DURATION, _shakeStrength, 2, 0, true);
    Tinyvale::Games::Pop_Learn::Common::Scripts::PopLearnUtils::Vibrate();
    if (_currentPopCount < _totalPopCount) return;
    engine::Log::Info("All Complete!");
    BlockAppTouch(true);
    // A listener takes over with touch still blocked and the bubbles still down; neither is undone
    // on this path.
    if (!OnComplete.Empty()) {
        OnComplete.Invoke();
        return;
    }
    StartCoroutine(Flip());
}

void PopItToyHandler::ResetPopitToy() {
    _currentPopCount = 0;
    for (auto& row : _popSetHandlers)
        if (row) row->ResetAllPops();
}

void PopItToyHandler::FinishFlipReset() {
    // The turn's update, its completion and its kill can all arrive here. Only the first call per
    // flip resets, so pops made after touch returns are not wiped by a later one.
    if (flipResetDone_) return;
    flipResetDone_ = true;
    // Touch stays blocked until the bubbles stand up again: a pop counted before the reset would be
    // wiped with it and leave the count ahead of the bubbles.
    ResetPopitToy();
    BlockAppTouch(false);
}

engine::Routine PopItToyHandler::Flip() {
    flipping_ = true;
    flipResetDone_ = false;
    co_await engine::WaitForSeconds(1.f);
    // The double fmod brings the angle into 0..360 even when it is negative: -180 becomes 180.
    engine::Vec3 e = transform()->localEulerAngles();
    float y = std::fmod(std::fmod(e.y, 360.f) + 360.f, 360.f);
    OnFlipAction.Invoke();
    // Both turns pass edge-on through 270 degrees: 0 -> -180 (= 180) and 180 -> 360 (= 0).
    float from = y;
    float to = y < 90 ? -180.f : 360.f;
    auto angle = std::make_shared<float>(from);
    // The tween's callbacks may run after this component is gone, so they go through a Ref and
    // test it first.
    engine::Ref<PopItToyHandler> self(this);
    auto* t = transform();
    engine::Tweens::To([angle] { return *angle; },
               [angle, self, e](float a) {
                   *angle = a;
                   if (!self) return;
                   self->transform()->SetLocalEulerAngles({e.x, a, e.z});
                   float norm = std::fmod(std::fmod(a, 360.f) + 360.f, 360.f);
                   // The 5 degree window allows for frames that don't land on 270 exactly; if a
                   // long frame jumps over it, OnComplete does the reset.
                   if (std::fabs(norm - 270.f) <= 5.f) self->FinishFlipReset();
               },
               to, 1.f)
        .SetTarget(t)
        .OnComplete([self] {
            if (!self) return;
            self->FinishFlipReset();
            self->flipping_ = false;
        })
        .OnKill([self] {
            // A turn cut short must not leave the app's touch blocked.
            if (self) {
                self->FinishFlipReset();
                self->flipping_ = false;
            }
        });
}

} // namespace PopItGames::Common::Scripts
