/*
 * Adds up idle time and, once it passes the limit, forces the linked hint to show; a held touch
 * resets the count and hides the hint.
 */
#include "RyxBase/Common/Scripts/TutorialTimer.h"

#include "RyxBase/Common/Scripts/TouchState.h"
#include "RyxBase/Common/Scripts/TutorialPrefsHandler.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace Tinyvale::Games::Common::Scripts {

void TutorialTimer::Awake() {
    engine::Log::Info("TutorialTimer created");
    SingletonBehaviour::Awake();
}

void TutorialTimer::Update() {
    if (!stopTimer) timer += engine::Time::deltaTime();
    TutorialPrefsHandler* hint = _tutorialPrefsHandler.get();
    if (timer > _maxTime && hint && !hint->isTutorialActive) {
        engine::Log::Info("Stuck? Here's a hint");
        ActionBeforeShow.Invoke();
        hint->Show(true);
        // A forced Show leaves this flag alone; setting it lets unforced Show calls through again
        // until the next touch.
        hint->SetWaitingForTouch(true);
        timer = 0;
    }
    if (TouchState::Held()) {
        timer = 0;
        if (hint) hint->HideAllTutorials();
    }
}

} // namespace Tinyvale::Games::Common::Scripts
