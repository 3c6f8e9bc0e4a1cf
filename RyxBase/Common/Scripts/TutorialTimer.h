#pragma once
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "utils/GameUtils/SingletonBehaviour.h"

namespace Tinyvale::Games::Common::Scripts {

class TutorialPrefsHandler;

// Brings the scene hint back after a stretch without touches; never while a finger rests on the screen.
class TutorialTimer : public NUX::GameUtils::SingletonBehaviour<TutorialTimer> {
public:
    // Template data.
    engine::Ref<TutorialPrefsHandler> _tutorialPrefsHandler;
    float _maxTime = 5;

    // Runs just before the idle timer shows the hint; games add their handlers and remove them again.
    engine::Event<> ActionBeforeShow;

    void StartTimer() { stopTimer = false; }
    void StopTimer() {
        timer = 0;
        stopTimer = true;
    }
    float idleTime() const { return timer; }

    void Awake() override;
    void Update() override;

private:
    float timer = 0;
    bool stopTimer = false;
};

} // namespace Tinyvale::Games::Common::Scripts
