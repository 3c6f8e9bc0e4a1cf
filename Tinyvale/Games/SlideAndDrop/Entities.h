#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"

namespace engine {
class BoxCollider2D;
class CurvePath;
class Transform;
} // namespace engine

// Penguins handed from entity to entity: let go over a slide, the sea, a wall or the ice, the entity
// under them decides what happens next.
namespace SlideAndDrop {

enum class ClassID { NONE = 0, SLIDE = 1, OCEAN = 2, GROUND = 3 };
enum class SlideType { Front = 0, Left = 1, Right = 2 };

class IObject;

// Anything a penguin can be handed to.
class IEntity : public engine::Component {
public:
    ClassID ID = ClassID::NONE;

    // By default the entity becomes the child's holder and parent.
    virtual void OnChildAttached(IObject* child);
    // By default the child's holder is cleared.
    virtual void OnChildRemoved(IObject* child);
    // What the entity does with an object let go over it.
    virtual void HandleObject(IObject*) {}
};

// An entity that can itself be handed over.
class IObject : public IEntity {
public:
    engine::Ref<IEntity> interactor;

    virtual void OnReleased() {}
    // With a parent: it becomes the holder and the transform goes under `parentTransform` (or the
    // parent's own), keeping its world place. Without: the holder is cleared and the transform goes
    // back under the object's home (the game it was made in), so it leaves with its game.
    virtual void SetParent(IEntity* parent, engine::Transform* parentTransform);

    void Start() override;

protected:
    engine::Ref<engine::Transform> home_;
};

// The depth rule of the ice and the sea: lower on the screen is nearer (a smaller z).
struct DepthRule {
    float startZ = 0, depth = 50, height = 50, bottom = 0;
    float ZFor(float y) const { return startZ + depth * (y - bottom) / height; }
};

// A Bezier path that carries objects along it at `speedLimit` world units a second.
class IOPath : public IObject {
public:
    engine::Ref<engine::CurvePath> curvePath;
    float speedLimit = 6;
    std::vector<engine::Ref<IObject>> child;
    std::vector<engine::Coroutine> routine;
    engine::Event<IObject*> OnPathStarted;
    engine::Event<float, IObject*> OnPathFollowing;
    engine::Event<IObject*> OnPathCompleted;

    // Brings the object to the path's first point, then sets it going.
    void OnHandleInteractee(IObject* o);
    void OnFinish(IObject* o);
    // Stops the object's move to the start and its follow, and forgets it.
    void OnChildRemoved(IObject* o) override;
    bool Carries(const IObject* o) const;

private:
    engine::Routine FollowPathFromStart(engine::Ref<IObject> o);
    void Forget(const IObject* o, bool stopRoutine);
};

// A slide: hands a penguin to its path with the slide pose for its direction.
class Slide : public IObject {
public:
    engine::Ref<IOPath> path;
    SlideType slideType = SlideType::Front;

    void Start() override;
    void HandleObject(IObject* interactee) override;
    // A penguin picked off the slide leaves its path too, so the path no longer moves it.
    void OnChildRemoved(IObject* child) override;
    // At the path's end the penguin is let go again, over whatever lies there.
    void SlideAndDrop(IObject* o);

private:
    bool subscribed_ = false;
};

// The ice: objects hop in place and sort into depth.
class Ground : public IEntity {
public:
    float width = 50, height = 50, depth = 50;
    engine::Ref<engine::BoxCollider2D> oceanCollider;
    float oceanTop = 0, bottom = 0, startZ = 0;

    void Start() override;
    void HandleObject(IObject* interactee) override;
    void OnChildAttached(IObject* child) override;
    float GetZOrder(float objectBottom) const;
};

// A wall: objects drop to its foot and are passed on to `entity`.
class Wall : public IEntity {
public:
    float width = 50, height = 50, depth = 50;
    engine::Ref<engine::BoxCollider2D> mainCollider;
    float bottom = 0;
    engine::Ref<IEntity> entity;

    void Start() override;
    void HandleObject(IObject* interactee) override;
};

class DropHandler;

class SlideManager : public engine::Component {
public:
    void HandleSlideInteraction(Slide* slide, DropHandler* penguin);
};

// Sizes a box collider from an entity's width and height (centred) and reads its edges.
void SizeBox(engine::BoxCollider2D* box, float width, float height, float* top, float* bottom);

} // namespace SlideAndDrop
