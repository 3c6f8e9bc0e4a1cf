#pragma once
#include <memory>
#include <vector>

#include "Tinyvale/Games/ToyBoards/Farm/FarmToys.h"

namespace RyxBase::GameUtils::Scripts::Basic {
class Draggable;
}

// The farm board's carry-and-drop toys: the child carries eggs, honey, grain and strawberries.

namespace ToyBoards {
// Lock (false) or free (true) a carried object; put its pictures on the default sorting layer.
void SetCarriable(engine::GameObject* obj, bool value);
void PutOnDefaultLayer(engine::GameObject* obj);
} // namespace ToyBoards

// The hen sits on her eggs; tapped, she steps aside, the eggs are carried to the nest and, when the
// nest is full, go back under her.
class HenAndEggsController : public engine::Component {
public:
    engine::Ref<engine::Animator> _henAnimator;
    ToyBoards::AnimClipPtr _henBackAnim, _henFrontAnim;
    std::vector<engine::Ref<engine::GameObject>> EggsList;
    bool waitForGameComplete = false;
    std::vector<engine::Vec2> InitialPositions;
    std::vector<engine::Ref<engine::GameObject>> ContainerPoints;
    int EggCounter = 0;
    ToyBoards::AudioClipPtr _HenSound, _HenDropSound;

    void Start() override;
    void OnClickHen();
    // The egg a nest slot took. Its slot is the next one at once, so two eggs taken in quick succession
    // each get their own.
    void SetEggPosition(engine::GameObject* obj);
    void PlaySound(const ToyBoards::AudioClipPtr& clip) { ToyBoards::PlaySound(clip); }

private:
    engine::Routine Reset();
    int arrived_ = 0;
};

// The honey jar the spoon dips into: three spoonfuls empty it, and it refills after the third pour.
class HoneyJarController : public engine::Component, public engine::ITriggerHandler2D {
public:
    engine::Ref<engine::SpriteRenderer> honey;
    std::vector<float> honeyLevel{5, 3, 0};
    int GameCounter = 0;
    bool spoonFilled = false;
    ToyBoards::AudioClipPtr deepAudio;
    engine::Ref<engine::GameObject> honeyInSpoon;
    static HoneyJarController* Instance;

    static constexpr float kHoneyWidth = 5.12f;
    static constexpr float kFullHeight = 5.6f;

    void Awake() override;
    void OnDestroy() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void ResetGame();
};

// The jar that receives the honey from a filled spoon.
class JarHandler : public engine::Component, public engine::ITriggerHandler2D {
public:
    engine::Ref<engine::GameObject> Spoon;
    engine::Ref<engine::Animator> _HoneyJarAnimator;
    ToyBoards::AnimClipPtr honeyFillAnim;
    engine::Ref<engine::GameObject> honeyInSpoon;
    ToyBoards::AudioClipPtr _JarFillSound;

    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void PlaySound(const ToyBoards::AudioClipPtr& clip) { ToyBoards::PlaySound(clip); }

private:
    engine::Routine Pour();
};

// The grinder: grain dropped in is ground and poured out as flour, then the grain comes back.
class GrinderMachineController : public engine::Component {
public:
    engine::Ref<engine::GameObject> ContainerPoint;
    engine::Ref<engine::GameObject> Food;
    ToyBoards::AnimClipPtr MachinceOnAnim;
    engine::Ref<engine::Animator> _animator;
    engine::Vec2 FoodInitialPosition{};
    ToyBoards::AudioClipPtr _GrinderMachineSound, _flourpouringSound;

    void Start() override;
    void ObjectScaleDown(engine::GameObject* obj);
    void PlaySound(const ToyBoards::AudioClipPtr& clip) { ToyBoards::PlaySound(clip); }

private:
    engine::Routine Grind();
};

// The strawberry plant: tapped berries drop, shrink away on the ground, and the plant grows them again.
class Strawberry_PlantController : public engine::Component {
public:
    engine::Ref<engine::Animator> _animator;
    ToyBoards::AnimClipPtr plantAnim;
    std::vector<engine::Ref<engine::GameObject>> fruits;
    std::vector<engine::Vec3> fruitsPos;
    std::vector<engine::Vec3> fruitsRotation;
    ToyBoards::AudioClipPtr _StrawberryGlowSound;
    int GameCounter = 0;
    static Strawberry_PlantController* Instance;
    bool setPos = true;

    void Awake() override;
    void OnDestroy() override;
    void Start() override;
    void SetGame();
    void CheckGameOver();
};

class StrawberryHandler : public engine::Component, public engine::ui::IPointerDownHandler {
public:
    bool fruitdrop = false;
    ToyBoards::AudioClipPtr _PopSound;

    void OnPointerDown(engine::ui::PointerEventData& e) override;
};

// The ground under the plant: a berry that lands on it shrinks away.
class Ground : public engine::Component, public engine::ICollisionHandler2D {
public:
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

private:
    engine::Routine Shrink(engine::Ref<engine::GameObject> berry);
};
