#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Collider2D;
class GameObject;
class SpriteRenderer;
} // namespace engine

namespace Tinyvale::Games::PhysicsSorting::Christmas::Scripts {

// An object template with several looks as inactive children; one is chosen at spawn.
class ObjectSelector : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> _objectsList;
    engine::Ref<engine::GameObject> _selectedObject;

    void SelectObject(int index);
    engine::Collider2D* GetCollider() const;
    engine::SpriteRenderer* GetSpriteRenderer() const;

    std::unique_ptr<engine::Component> NewInstance() const override { return std::make_unique<ObjectSelector>(); }
};

} // namespace Tinyvale::Games::PhysicsSorting::Christmas::Scripts
