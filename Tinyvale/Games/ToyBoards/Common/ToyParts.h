#pragma once
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Math.h"

namespace engine {
class Animator;
class BoxCollider2D;
class CircleCollider2D;
class GameObject;
class Rigidbody2D;
class SpriteRenderer;
class Transform;
} // namespace engine
namespace RyxBase::GameUtils::Scripts {
class Container;
namespace Basic {
class Draggable;
}
} // namespace RyxBase::GameUtils::Scripts

// The small parts the farm and kitchen toys are put together from.
namespace ToyBoards::Parts {

engine::GameObject* Child(const std::string& name, engine::Transform* parent, engine::Vec2 local = {});
// A picture `height` units tall on a child object.
engine::SpriteRenderer* Picture(const std::string& name, engine::Transform* parent, const std::string& sprite,
                                engine::Vec2 local, float height, int order);
engine::BoxCollider2D* Box(engine::GameObject* go, engine::Vec2 size, engine::Vec2 offset = {}, bool trigger = false);
engine::CircleCollider2D* Round(engine::GameObject* go, float radius, bool trigger = false);
// A body moved by code (drags, tweens) that still meets triggers and static colliders.
engine::Rigidbody2D* Kinematic(engine::GameObject* go);
// An animator whose first state only holds the rest pose, then one state per clip.
engine::Animator* Animate(engine::GameObject* go, std::initializer_list<std::shared_ptr<engine::AnimationClip>> clips);
// The hint hand: its fingertip on `local`, bobbing, over everything on the board. Shown by the toy.
engine::GameObject* HintHand(engine::Transform* parent, engine::Vec2 local);
// A press on the object runs `action` and reports the toy on the board.
void OnTap(engine::GameObject* go, std::function<void()> action);
// Makes the object carriable to drop targets of the same tag; a refused drop glides it home. A press
// reports the toy on the board unless the object reports its own touches (`reports` false).
RyxBase::GameUtils::Scripts::Basic::Draggable* Carriable(engine::GameObject* go, const std::string& tag, bool reports = true);
RyxBase::GameUtils::Scripts::Container* DropTarget(engine::GameObject* go, const std::string& tag);
// Calls `taken` with the object each time a drop target takes it.
void WhenTaken(RyxBase::GameUtils::Scripts::Basic::Draggable* d, std::function<void(engine::GameObject*)> taken);

} // namespace ToyBoards::Parts
