#pragma once
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/PhysicsTypes.h"

class b2Joint;
class b2Body;

namespace engine {

class PhysicsWorld;

// Base of the 2D joints. A joint ties the Rigidbody2D on its own object (added when missing) to
// `connectedBody`, or to a fixed point in the world when that is null. Changing a setting rebuilds
// the joint before the next step. When its break force or torque is exceeded the joint is destroyed
// and IJointBreakHandler2D components on the object are told.
class Joint2D : public Component {
public:
    ~Joint2D() override;

    Rigidbody2D* attachedRigidbody() const;
    Rigidbody2D* connectedBody() const { return connected_.get(); }
    void SetConnectedBody(Rigidbody2D* body);
    bool enableCollision() const { return enableCollision_; }
    void SetEnableCollision(bool value);
    float breakForce() const { return breakForce_; }
    void SetBreakForce(float value) { breakForce_ = value; }
    float breakTorque() const { return breakTorque_; }
    void SetBreakTorque(float value) { breakTorque_ = value; }

    // From the last step.
    Vec2 reactionForce() const;
    float reactionTorque() const;
    bool isBuilt() const { return joint_ != nullptr; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    Joint2D() = default;
    // Creates the Box2D joint between the own body and the other one (a static world body when no
    // connected body is set).
    virtual b2Joint* Create(PhysicsWorld& world, b2Body* own, b2Body* other) = 0;
    void MarkDirty() { dirty_ = true; }
    virtual void ConnectionChanged() {}
    b2Joint* joint() const { return joint_; }
    void CopyJointFrom(const Joint2D& o);

private:
    friend class PhysicsWorld;
    void Build();
    void Unbuild();
    void OnDestroyedByWorld() { joint_ = nullptr; }

    Ref<Rigidbody2D> connected_;
    bool enableCollision_ = false;
    float breakForce_ = std::numeric_limits<float>::infinity();
    float breakTorque_ = std::numeric_limits<float>::infinity();
    b2Joint* joint_ = nullptr;
    bool dirty_ = true;
    bool registered_ = false;
    int physicsIndex_ = -1;
};

// A joint with an anchor on its own body and one on the connected body (a world point without one).
// Anchors are in the objects' local space; with autoConfigureConnectedAnchor the connected anchor is
// placed where the own anchor is when the joint is first made.
class AnchoredJoint2D : public Joint2D {
public:
    Vec2 anchor() const { return anchor_; }
    void SetAnchor(Vec2 a);
    Vec2 connectedAnchor() const { return connectedAnchor_; }
    void SetConnectedAnchor(Vec2 a);
    bool autoConfigureConnectedAnchor() const { return autoConfigure_; }
    void SetAutoConfigureConnectedAnchor(bool value);

protected:
    explicit AnchoredJoint2D(bool autoConfigureConnectedAnchor = true) : autoConfigure_(autoConfigureConnectedAnchor) {}
    void ConnectionChanged() override { configured_ = false; }
    // World positions of both anchors, configuring the connected one when asked.
    void WorldAnchors(b2Body* own, b2Body* other, Vec2& ownWorld, Vec2& otherWorld);
    void CopyAnchorsFrom(const AnchoredJoint2D& o);

private:
    Vec2 anchor_{};
    Vec2 connectedAnchor_{};
    bool autoConfigure_ = true;
    bool configured_ = false;
};

} // namespace engine
