#pragma once
#include <memory>
#include <string>
#include <vector>

#include "Tinyvale/Games/ToyBoards/Farm/FarmToys.h"

// Garden and food widgets shared by the farm and kitchen boards: the bee's traced flight home, the
// juicer, the fruit tree (and its carrot crate), the surprise egg, the tractor's puff and the fizzing glass.

// The child traces a path from the bee to its hive; the bee then flies home.
class HoneyBeeTracing : public engine::Component {
public:
    engine::Ref<engine::GameObject> point1, point2, tracePath;
    std::string touchPoint; // the template of the tracing point: a 2D collider and a trail
    engine::Color lineColor{1, 0.85f, 0.2f, 1};
    float lineWidth = 0.5f;
    engine::Ref<engine::GameObject> startPoint, endPoint, tracePoint;
    bool isGameOver = false;
    int strikeCount = 0;
    ToyBoards::AnimClipPtr BeeMove, BeeIdle;
    engine::Ref<engine::Animator> _animator;
    ToyBoards::AudioClipPtr BeeMovingAudio, BeeReachesHomeAudio, NewBeeAppearsAudio;
    engine::Ref<engine::GameObject> _hand;
    bool isTutorialShowed = false;

    void OnStartTrace(engine::GameObject* point);
    void Update() override;
    void PlayAnimation();
    void DestroyObj(engine::GameObject* obj);

private:
    engine::Routine Fly();
};

// Starts the bee's trace when its start point is pressed.
class TraceStarter : public engine::Component, public engine::ui::IPointerDownHandler {
public:
    engine::Ref<HoneyBeeTracing> tracing;
    void OnPointerDown(engine::ui::PointerEventData& e) override;
};

// Fruit pieces dropped into the juicer are juiced; the juice takes the fruit's colour.
class JuiceController : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> FruitsList;
    std::vector<ToyBoards::SpritePtr> FruitsSpriteList;
    engine::Ref<engine::GameObject> ContainerPoint;
    int fruitCounter = 0;
    std::vector<engine::Vec2> InitialPositions;
    static JuiceController* Instance;
    ToyBoards::AnimClipPtr startJuiceMachinceAnim;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::SpriteRenderer> Juice, Juice2, Juice3;
    ToyBoards::AudioClipPtr _JuicerMacineSound;

    void Awake() override;
    void OnDestroy() override;
    void Start() override;
    void ObjectScaleDown(engine::GameObject* obj);
    void isContainerReadyToAdd(bool value);
    void ReSetFruits();
    void PlaySound(const ToyBoards::AudioClipPtr& clip) { ToyBoards::PlaySound(clip); }
    // "#RRGGBB" (or "#RRGGBBAA"); white when the text does not parse.
    static engine::Color HexToColor(const std::string& text);
    // The juice colour of a fruit, by its exact name; white for a fruit not in the table.
    static engine::Color StringToColor(const std::string& name);

private:
    void SetFruits();
    engine::Routine Juicing(engine::Ref<engine::GameObject> obj);
};

// Fruits dragged off the tree fly into the basket; in the carrot variant carrots tip into their crate.
class TreeAndFruitsController : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> FruitsList;
    std::vector<ToyBoards::SpritePtr> FruitsSpriteList;
    std::vector<engine::Ref<engine::GameObject>> ContainerPoints;
    engine::Ref<engine::GameObject> Bucket;
    int fruitCounter = 0;
    std::vector<engine::Vec2> InitialPositions;
    static TreeAndFruitsController* Instance;
    bool isCarrotGame = false;
    engine::Ref<engine::SpriteRenderer> CarrotContainer;

    static constexpr float kCarrotTilt = -64;

    void Awake() override;
    void OnDestroy() override;
    void Start() override;
    void ObjectScaleDown(engine::GameObject* obj);
    void isContainerReadyToAdd(bool value);
    void PlaySound(const ToyBoards::AudioClipPtr& clip) { ToyBoards::PlaySound(clip); }

private:
    void SetFruits();
    engine::Routine Reset();
};

// An egg that cracks in three taps and lets out a chick.
class BusyBoardSurpriseEgg : public engine::Component {
public:
    int Counter = 0;
    engine::Ref<engine::GameObject> FirstPart, SecondPart, ThirdPart;
    engine::Ref<engine::GameObject> MainEgg;
    engine::Ref<engine::GameObject> chicken;
    ToyBoards::AudioClipPtr Crack1SFX, Crack2SFX, Crack3SFX;
    engine::Vec3 FirstPartOriginalPos{}, SecondPartOriginalPos{}, ThirdPartPartOriginalPos{};
    bool GamePause = false;

    void Start() override;
    void OnClicked();
    void ResetGame();
};

// The tractor's exhaust: a puff for two seconds.
class TractorHandler : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> _particleSystem;

    void Start() override;
    void OnParticle();
    void OFFParticle();
};

// A glass that fizzes when a spoon stirs it.
class GlassHandler : public engine::Component, public engine::ITriggerHandler2D {
public:
    ToyBoards::AudioClipPtr _GlassSound;
    engine::Ref<engine::ParticleSystem> _targetParticleSystem;

    void OnTriggerEnter2D(engine::Collider2D* other) override;
};
