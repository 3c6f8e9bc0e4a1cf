#pragma once
#include <functional>
#include <string>

#include "RyxBase/Common/Scripts/TutorialMode.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "utils/GameUtils/SingletonBehaviour.h"

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace Tinyvale::Games::Common::Scripts {

// The scene-wide hint: shown once a game has set a mode, hidden by any touch. After the first touch
// only a forced Show (the game's or the idle timer's) brings it back.
class TutorialPrefsHandler : public NUX::GameUtils::SingletonBehaviour<TutorialPrefsHandler> {
public:
    static constexpr float kSwipeSeconds = 3.f;

    // Template data: the scene's hint objects and the marker template's name.
    engine::Ref<engine::GameObject> _swipeSwiggleTutorial;
    engine::Ref<engine::GameObject> _swipeStraightTutorial;
    engine::Ref<engine::GameObject> _tapTutorial;
    std::string _tapTutorialTemplate;
    bool _isTesting = false;

    bool isTutorialActive = false;

    // A mode outside the four is refused with a logged error; nothing is prepared.
    void SetMode(TutorialMode mode, engine::Transform* target = nullptr, engine::Transform* start = nullptr);
    void Show(bool forceShow);
    void HideAllTutorials();
    void SetWaitingForTouch(bool value) { waitingForTouch = value; }
    void SetParent(engine::Transform* parent, engine::Vec3 localPosition);

    TutorialMode mode() const { return _tutorialMode; }
    bool modeSet() const { return isModeSet; }
    bool firstOpen() const { return isFirstOpen; }
    bool waitingForTouchNow() const { return waitingForTouch; }
    engine::GameObject* tapTutorialTemplateInstance() const { return _tapTutorialTemplateInstance.get(); }

    void Start() override;
    void Update() override;

private:
    engine::Routine ShowWhenModeSet();
    engine::Routine SwipeStraight(engine::Transform* startPoint, engine::Transform* targetPoint);
    void StopStraightSwipe();
    engine::GameObject* CurrentHint() const;

    TutorialMode _tutorialMode = TutorialMode::SwipeSwiggle;
    std::function<void()> OnEnableAction;
    bool isModeSet = false;
    bool isFirstOpen = true;
    bool waitingForTouch = true;
    engine::Ref<engine::GameObject> _tapTutorialTemplateInstance;
    engine::Coroutine _swipeTweenRoutine;
    engine::Tween _swipeStraightTween;
};

} // namespace Tinyvale::Games::Common::Scripts
