/*
 * Prepares and shows one tutorial hint at a time. SetMode stores the mode and, for three of the
 * modes, a callback that positions, animates or creates the hint; the start routine waits for this
 * and then forces a Show. Show hides whatever is visible, runs the callback and activates the
 * object that belongs to the mode. A new touch, polled in Update, hides the hints and clears the
 * flag that unforced Show calls depend on.
 */
#include "RyxBase/Common/Scripts/TutorialPrefsHandler.h"

#include <sstream>

#include "RyxBase/Common/Scripts/TouchState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/tween/Tweens.h"

namespace Tinyvale::Games::Common::Scripts {

void TutorialPrefsHandler::Start() { StartCoroutine(ShowWhenModeSet()); }

engine::Routine TutorialPrefsHandler::ShowWhenModeSet() {
    // Testing skips the first-open check, so the hint is shown even after an earlier touch.
    if (!_isTesting) {
        if (!isFirstOpen) {
            engine::Log::Info("Tutorial already shown, hiding at start");
            HideAllTutorials();
            co_return;
        }
        engine::Log::Info("Tutorial to be shown, waiting for mode to be set");
    }
    co_await engine::WaitUntil([this] { return isModeSet; });
    if (!_isTesting) engine::Log::Info("Mode set. Calling show");
    // Forced, because a touch during the wait clears waitingForTouch and a plain Show would then
    // return at once.
    Show(true);
}

void TutorialPrefsHandler::Update() {
    if (!TouchState::WentDown()) return;
    isFirstOpen = false;
    waitingForTouch = false;
    HideAllTutorials();
}

void TutorialPrefsHandler::SetMode(TutorialMode mode, engine::Transform* target, engine::Transform* start) {
    switch (mode) {
    case TutorialMode::SwipeSwiggle:
        _tutorialMode = mode;
        isModeSet = true;
        return;
    case TutorialMode::Tap: {
        _tutorialMode = mode;
        // The callback may run long after this call and more than once, so it holds a weak handle
        // and checks it again each time.
        engine::Ref<engine::Transform> to = target;
        if (!to && _tapTutorial) to = _tapTutorial->transform(); // the hint stays where it is
        OnEnableAction = [this, to] {
            if (to && _tapTutorial) _tapTutorial->transform()->SetPosition(to->position());
        };
        isModeSet = true;
        return;
    }
    case TutorialMode::SwipeStraight: {
        _tutorialMode = mode;
        engine::Ref<engine::Transform> from = start, to = target;
        OnEnableAction = [this, from, to] { _swipeTweenRoutine = StartCoroutine(SwipeStraight(from.get(), to.get())); };
        isModeSet = true;
        return;
    }
    case TutorialMode::TapTemplate: {
        _tutorialMode = mode;
        engine::Ref<engine::Transform> under = target;
        OnEnableAction = [this, under] {
            // Earlier copies are only hidden; each showing makes a fresh one under the target.
            if (engine::GameObject* copy = engine::Instantiate(_tapTutorialTemplate, under.get()))
                _tapTutorialTemplateInstance = copy;
        };
        isModeSet = true;
        return;
    }
    }
    engine::Log::Error("TutorialPrefsHandler.SetMode: tutorialMode out of range (" +
                       std::to_string(static_cast<int>(mode)) + ")");
}

// In TapTemplate mode this is null until the first showing has made a copy, so SetParent does
// nothing before then.
engine::GameObject* TutorialPrefsHandler::CurrentHint() const {
    switch (_tutorialMode) {
    case TutorialMode::SwipeSwiggle: return _swipeSwiggleTutorial.get();
    case TutorialMode::Tap: return _tapTutorial.get();
    case TutorialMode::SwipeStraight: return _swipeStraightTutorial.get();
    case TutorialMode::TapTemplate: return _tapTutorialTemplateInstance.get();
    }
    return nullptr;
}

void TutorialPrefsHandler::Show(bool forceShow) {
    if (!forceShow && !waitingForTouch) return;
    // The order matters: hiding first stops a running swipe, and the callback must precede
    // CurrentHint because in TapTemplate mode it creates the very object to activate.
    HideAllTutorials();
    if (OnEnableAction) OnEnableAction();
    if (engine::GameObject* hint = CurrentHint()) hint->SetActive(true);
    isTutorialActive = true;
}

void TutorialPrefsHandler::HideAllTutorials() {
    if (_swipeSwiggleTutorial) _swipeSwiggleTutorial->SetActive(false);
    if (_tapTutorial) _tapTutorial->SetActive(false);
    StopStraightSwipe();
    if (_tapTutorialTemplateInstance) _tapTutorialTemplateInstance->SetActive(false);
    isTutorialActive = false;
}

void TutorialPrefsHandler::StopStraightSwipe() {
    const bool shown = _swipeStraightTutorial && _swipeStraightTutorial->activeSelf();
    // In straight-swipe mode an inactive hint leaves the routine and tween untouched. In any other
    // mode the cleanup goes on, which ends a swipe left from an earlier mode.
    if (_tutorialMode == TutorialMode::SwipeStraight && !shown) return;
    if (_swipeTweenRoutine) StopCoroutine(_swipeTweenRoutine);
    _swipeTweenRoutine = {};
    // The tween loops without end, so it stops only when killed; stopping the routine that created
    // it is not enough.
    _swipeStraightTween.Kill();
    _swipeStraightTween = {};
    if (_swipeStraightTutorial) _swipeStraightTutorial->SetActive(false);
}

// Plain pointers in (weak handles taken in the first step): by-value handles as routine parameters
// are not safe with GCC 12.
engine::Routine TutorialPrefsHandler::SwipeStraight(engine::Transform* startPoint, engine::Transform* targetPoint) {
    engine::Ref<engine::Transform> start = startPoint, target = targetPoint;
    std::ostringstream line;
    line << "Straight swipe routine " << static_cast<const void*>(_swipeTweenRoutine.State().get());
    engine::Log::Info(line.str());
    // Show starts this routine before it activates the hint, so the move has to wait until the
    // hand is really visible.
    co_await engine::WaitUntil([this] { return _swipeStraightTutorial && _swipeStraightTutorial->activeInHierarchy(); });
    // Either end point may have been destroyed during the wait.
    if (!start || !target) co_return;
    engine::Transform* hand = _swipeStraightTutorial->transform();
    hand->SetPosition(start->position());
    // The target position is read once here, so a target that moves later is not followed until
    // the next showing.
    _swipeStraightTween = engine::DoMove(hand, target->position(), kSwipeSeconds).SetLoops(-1, engine::LoopType::Restart);
}

void TutorialPrefsHandler::SetParent(engine::Transform* parent, engine::Vec3 localPosition) {
    engine::GameObject* hint = CurrentHint();
    if (!hint) return;
    hint->transform()->SetParent(parent, true);
    // Set after the reparenting, since a local position is measured from the new parent.
    hint->transform()->SetLocalPosition(localPosition);
}

} // namespace Tinyvale::Games::Common::Scripts
