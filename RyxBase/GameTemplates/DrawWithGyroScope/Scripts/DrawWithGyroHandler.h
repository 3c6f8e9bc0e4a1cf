#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "utils/GameUtils/SingletonBehaviour.h"

namespace engine {
class Camera;
class GameObject;
class SortingGroup;
class Sprite;
class SpriteRenderer;
class TrailRenderer;
} // namespace engine
namespace RyxBase::GameUtils::Scripts::Basic {
class ParticleEffectOnShow;
}

namespace RyxBase::GameTemplates::DrawWithGyroScope::Scripts {

// The parts of a drawing character that take its colour, look and drawing order.
class DrawWithGyroCharacterContainer : public engine::Component {
public:
    engine::Ref<engine::TrailRenderer> trail;
    engine::Ref<engine::SpriteRenderer> characterSprite;
    engine::Ref<engine::SortingGroup> sortingGroup;
    void SetCharacter(engine::Color color, const std::shared_ptr<engine::Sprite>& sprite, int sortingOrderValue);
};

// One steered character at a time leaves a coloured trail; once it has flown well out of view it
// stops where it is and another, with its own colour and look, starts at the bottom edge, drawn over
// the earlier ones. The trails build a picture.
class DrawWithGyroHandler : public NUX::GameUtils::SingletonBehaviour<DrawWithGyroHandler> {
public:
    static constexpr float kOutMargin = 0.3f; // of the view, past any edge

    // Template data.
    std::string objectToSpawn;
    std::vector<engine::Color> trailColors;
    std::vector<std::shared_ptr<engine::Sprite>> characterSprites;
    engine::Vec3 _spawnOffset{};
    engine::BindableEvent<> onObjectSpawnEvent;

    void Start() override;
    void Update() override;
    void StartGame();

    engine::GameObject* currentObject() const { return _currentObject.get(); }
    int sortingOrder() const { return _sortingOrder; }
    // Past the margin beyond any edge of the view (viewport coordinates).
    static bool IsOutOfScreen(engine::Vec3 viewport);

private:
    void SpawnObjectAtBottom();
    engine::Vec3 GetRandomPositionOnTheEdge();
    bool CheckIfOutOfScreen() const;

    engine::Vec3 _spawnPosition{};
    engine::Ref<engine::Camera> _camera;
    int _screenWidth = 0;
    engine::Ref<engine::GameObject> _currentObject;
    engine::Ref<RyxBase::GameUtils::Scripts::Basic::ParticleEffectOnShow> _particleEffectOnShow;
    int _sortingOrder = 1;
};

} // namespace RyxBase::GameTemplates::DrawWithGyroScope::Scripts
