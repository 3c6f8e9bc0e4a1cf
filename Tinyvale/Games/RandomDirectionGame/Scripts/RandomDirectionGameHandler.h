#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventSystem.h"
#include "utils/GameUtils/SingletonBehaviour.h"

namespace engine {
class Collider2D;
class GameObject;
class Transform;
} // namespace engine

namespace RandomDirectionGame::Scripts {

enum class Quadrant { TopLeft = 0, BottomLeft = 1, BottomRight = 2, TopRight = 3 };

// Three characters in three of the four quarters of the screen; the free quarter gets the next one.
class RandomDirectionGameHandler : public NUX::GameUtils::SingletonBehaviour<RandomDirectionGameHandler> {
public:
    static constexpr int MAX_CHARACTER_COUNT = 3;

    // Template data.
    std::vector<engine::Ref<engine::GameObject>> paths;
    std::vector<std::string> characters; // templates carrying a CharacterHandler, one drawn per spawn
    engine::Ref<engine::Transform> characterParent;

    // Run time.
    std::vector<Quadrant> availableQuadrants;

    void Start() override;
    engine::GameObject* SpawnCharacter(Quadrant q);
    void AddAvailableQuadrants(Quadrant q);
    Quadrant GetRandomQuadrant() const;
    engine::GameObject* GetRandomPath() const;
};

// A character that runs off the screen along a wavy path when tapped.
class CharacterHandler : public engine::Component, public engine::ui::IPointerDownHandler {
public:
    static constexpr int NUMBER_OF_POINTS = 4;

    // Template data: seconds the run off the screen takes.
    float pathDuration = 2.5f;

    // Run time.
    Quadrant _startQuadrant = Quadrant::TopLeft;
    engine::Vec3 _exitPoint{};
    bool isMoving = false;

    void Awake() override;
    void Initialize(Quadrant startQuadrant);
    std::vector<engine::Vec3> SetWayPoints() const;
    void OnPointerDown(engine::ui::PointerEventData& e) override;
    const engine::Tween& tweenPath() const { return _tweenPath; }

private:
    engine::Ref<engine::Collider2D> _collider2D;
    engine::Tween _tweenPath;
};

} // namespace RandomDirectionGame::Scripts
