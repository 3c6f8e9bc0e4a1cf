#pragma once
#include "engine/physics/PhysicsTypes.h"

namespace engine {

// Contact callbacks. A component opts in by also deriving from one of these interfaces:
//     class Bumper : public Component, public ICollisionHandler2D { void OnCollisionEnter2D(const Collision2D&) override; };
// They are delivered after each fixed physics step (never inside it), to every component on the
// collider's object and, when different, on its attached rigidbody's object, enabled or not, as long
// as the object is active. Inside a callback it is safe to destroy objects, switch colliders off or
// change body types. Exits also arrive when a touching collider is switched off or destroyed.
class ICollisionHandler2D {
public:
    virtual ~ICollisionHandler2D() = default;
    virtual void OnCollisionEnter2D(const Collision2D& collision) {}
    virtual void OnCollisionStay2D(const Collision2D& collision) {}
    virtual void OnCollisionExit2D(const Collision2D& collision) {}
};

// Trigger callbacks; `other` is the collider on the other object (valid during the call).
class ITriggerHandler2D {
public:
    virtual ~ITriggerHandler2D() = default;
    virtual void OnTriggerEnter2D(Collider2D* other) {}
    virtual void OnTriggerStay2D(Collider2D* other) {}
    virtual void OnTriggerExit2D(Collider2D* other) {}
};

class Joint2D;
// Told when a joint on the object breaks because its break force or torque was exceeded.
class IJointBreakHandler2D {
public:
    virtual ~IJointBreakHandler2D() = default;
    virtual void OnJointBreak2D(Joint2D* joint) = 0;
};

} // namespace engine
