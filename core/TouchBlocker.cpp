/*
 * Follows touch 0 from frame to frame: where it began decides whether it counts for gameplay until
 * it lifts.
 */
#include "core/TouchBlocker.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"

void TouchBlocker::Update() {
    if (engine::Input::touchCount() == 0) return;
    const engine::Touch t = engine::Input::GetTouch(0);
    if (t.phase == engine::TouchPhase::Began)
        touchStartedOnUI = engine::ui::UiSystem::Get().eventSystem().IsPointerOverGameObject(t.fingerId);
    const bool ended = t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled;
    const bool counts = !touchStartedOnUI;
    // Said once when a gameplay touch starts counting, not on every frame it lasts.
    if (counts && !gameplayTouch_) engine::Log::Info("Gameplay touch allowed");
    gameplayTouch_ = counts && !ended;
    // Cleared after the decision above, so the lifting frame of a UI touch still does not count.
    if (ended) touchStartedOnUI = false;
}
