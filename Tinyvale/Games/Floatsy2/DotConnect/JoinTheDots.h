#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "RyxBase/Core/Scripts/IGameHandler.h"
#include "Tinyvale/Games/_QZ/ColoringPopIt/SlideDirection.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/PhysicsCallbacks.h"
#include "engine/routine/Routine.h"
#include "engine/ui/EventSystem.h"
#include "utils/GameUtils/SingletonBehaviour.h"

namespace engine {
class AudioClip;
class Collider2D;
class GameObject;
class Sprite;
class SpriteRenderer;
class Transform;
namespace ui {
class Button;
}
} // namespace engine
namespace Tinyvale::Games::Common::Scripts {
class TrueRandomGenerator;
}

namespace Tinyvale::Games::Floatsy2::DotConnect::Scripts {

using _QZ::Games::ColoringPopIt::Scripts::SlideDirection;

// A balloon style: the dot's body and the colour of its burst.
class BalloonData {
public:
    std::shared_ptr<engine::Sprite> sprite;
    engine::Color color = engine::Color::White();
};

// A balloon that a press pops: a tinted burst, its sounds, then it is gone.
class BalloonTapHandler : public engine::Component, public engine::ui::IPointerDownHandler {
public:
    std::string popEffectTemplate;
    float popEffectScaleFactor = 3;
    engine::Color popEffectColor = engine::Color::White();
    std::vector<std::shared_ptr<engine::AudioClip>> popEffectAudios;
    engine::Event<> OnPop;

    void OnPointerDown(engine::ui::PointerEventData& eventData) override { Pop(); }
    void Pop();
};

class JoinTheDotsObject;

class DotBalloonHandler : public BalloonTapHandler {
public:
    engine::Ref<JoinTheDotsObject> currentObject;
    engine::Ref<engine::SpriteRenderer> balloonSpriteRenderer;
    engine::Ref<engine::GameObject> lineSpriteRenderer;
    engine::Ref<engine::Collider2D> _collider2D;

    void Initialize(const BalloonData& balloonData, engine::GameObject* line);
    void SetPopActive();
    bool tappable() const;
};

class FinalBalloonHandler : public BalloonTapHandler {
public:
    engine::Color _popEffectColor = engine::Color::White();
    void Start() override;
};

// A picture: its dots in order, the line piece of each, and the big balloon that ends it.
class JoinTheDotsObject : public engine::Component {
public:
    std::vector<engine::Ref<DotBalloonHandler>> dotBalloons;
    std::vector<engine::Ref<engine::GameObject>> lines;
    engine::Ref<engine::GameObject> finalBalloon;
    int currentDotBalloon = 0;

    void Initialize(const BalloonData& balloonData);
    void SetNextBalloonActive();
    bool finished() const { return _finished; }

private:
    engine::Routine Entry();
    engine::Vec3 _scale{1, 1, 1};
    bool _finished = false;
    bool _entered = false;
};

// On the end of the final balloon's rope: when the rope end reaches the top of the view the balloon
// is let go and the next picture comes.
class RopeEndConnectTheDots : public engine::Component, public engine::ITriggerHandler2D {
public:
    static constexpr const char* kSkyTag = "Destroyer";
    engine::Ref<engine::GameObject> balloon;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
};

class JoinTheDotsManager : public NUX::GameUtils::SingletonBehaviour<JoinTheDotsManager>, public IGameHandler {
public:
    std::vector<std::string> _objectTemplates;
    std::vector<BalloonData> dotBalloonsData;
    engine::Ref<engine::Transform> gameParent;
    engine::Ref<engine::GameObject> currentGame;
    engine::Ref<engine::ui::Button> previousButton, nextButton;
    int _currentIndex = 0;
    float _width = 0;
    float slideStartOffset = 15;

    JoinTheDotsManager();
    ~JoinTheDotsManager() override;
    void Start() override { StartGame(); }
    // Runs on the first frame and again at the screen's reveal; only the first call builds.
    void StartGame() override;
    void StopGame() override {}
    void OnNextClick();
    void OnPreviousClick();
    void GenerateGame(int index, SlideDirection slideDirection, std::function<void()> OnComplete);

    // The picture shown for a step counter.
    int PictureIndex() const;
    bool sliding() const { return _sliding; }
    int picturesBuilt() const { return _built; }

private:
    void Step(int delta);
    void SetButtonsInteractable(bool value);
    engine::Routine AfterSlide();
    std::unique_ptr<Tinyvale::Games::Common::Scripts::TrueRandomGenerator> randomDotBalloonDataGenerator;
    bool _started = false;
    bool _sliding = false;
    int _built = 0;
};

} // namespace Tinyvale::Games::Floatsy2::DotConnect::Scripts
