#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/PhysicsTypes.h"

class b2Body;
struct b2Vec2;

namespace engine {

class PhysicsWorld;
class Collider2D;

// A 2D physics body. Its object's transform follows the body after each physics step (x, y and the
// rotation about z); moving the transform by code moves the body before the next step.
// Angles are in degrees, angular velocity in degrees per second.
class Rigidbody2D : public Component {
public:
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return type_; }
    void SetBodyType(RigidbodyType2D type);
    bool isKinematic() const { return type_ == RigidbodyType2D::Kinematic; }
    void SetIsKinematic(bool value) { SetBodyType(value ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic); }

    // With useAutoMass the colliders' densities decide; otherwise the body weighs `mass`.
    float mass() const;
    void SetMass(float value);
    bool useAutoMass() const { return useAutoMass_; }
    void SetUseAutoMass(bool value);
    float inertia() const;
    Vec2 centerOfMass() const;      // local
    Vec2 worldCenterOfMass() const;
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float value);
    float drag() const { return drag_; }
    void SetDrag(float value);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float value);

    Vec2 velocity() const;
    void SetVelocity(Vec2 v);
    float angularVelocity() const;
    void SetAngularVelocity(float degPerSecond);

    RigidbodyConstraints2D constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints2D c);
    bool freezeRotation() const { return HasConstraint(constraints_, RigidbodyConstraints2D::FreezeRotation); }
    void SetFreezeRotation(bool value);

    // A body that is not simulated has no contacts and is invisible to queries.
    bool simulated() const { return simulated_; }
    void SetSimulated(bool value);
    CollisionDetectionMode2D collisionDetectionMode() const { return detection_; }
    void SetCollisionDetectionMode(CollisionDetectionMode2D mode);
    RigidbodySleepMode2D sleepMode() const { return sleepMode_; }
    void SetSleepMode(RigidbodySleepMode2D mode);
    // Interpolate: the transform shows the body between its last two physics steps, so 50 Hz bodies move
    // smoothly at any frame rate (up to one step behind); Extrapolate: ahead of the last step by its
    // velocity. The body itself stays exact; moving the transform or the body by code jumps at once.
    RigidbodyInterpolation2D interpolation = RigidbodyInterpolation2D::None;
    // Used by attached colliders that have no material of their own.
    std::shared_ptr<PhysicsMaterial2D> sharedMaterial;

    // Pose of the body in world space. Setting it moves the transform right away.
    Vec2 position() const;
    void SetPosition(Vec2 p);
    float rotation() const;
    void SetRotation(float degrees);
    // Reached during the next physics step, sweeping through (and pushing) what is in the way.
    void MovePosition(Vec2 target);
    void MoveRotation(float degrees);

    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddRelativeForce(Vec2 localForce, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
    Vec2 GetPoint(Vec2 worldPoint) const;         // world -> body space
    Vec2 GetRelativePoint(Vec2 localPoint) const; // body -> world space
    Vec2 GetPointVelocity(Vec2 worldPoint) const;

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;
    bool IsAwake() const { return !IsSleeping(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    bool CopyFieldsFrom(const Component& other) override;
    std::unique_ptr<Component> NewInstance() const override { return std::make_unique<Rigidbody2D>(); }

    b2Body* body() const { return body_; } // engine use

private:
    friend class PhysicsWorld;
    friend class Collider2D;
    friend class Joint2D;

    void CreateBody();
    void DestroyBody();
    void ApplyMass();
    void ApplyEnabled();
    // `world` saves looking the physics world up, where the caller has it.
    void PushTransformToBody(PhysicsWorld* world = nullptr);
    void SetBodyPose(const b2Vec2& position, float angle, PhysicsWorld* world = nullptr); // through the world when parked
    void PullBodyToTransform();
    bool bodyActive() const;
    // Interpolation: the pose before and after the last step.
    void ResetInterpolation();
    void ShowInterpolated(float alpha, float dt);

    RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
    float mass_ = 1.f;
    bool useAutoMass_ = false;
    float gravityScale_ = 1.f;
    float drag_ = 0.f;
    float angularDrag_ = 0.05f;
    RigidbodyConstraints2D constraints_ = RigidbodyConstraints2D::None;
    bool simulated_ = true;
    CollisionDetectionMode2D detection_ = CollisionDetectionMode2D::Discrete;
    RigidbodySleepMode2D sleepMode_ = RigidbodySleepMode2D::StartAwake;
    // Set before the body exists (fields of a template), applied when it is made.
    Vec2 pendingVelocity_{};
    float pendingAngularVelocity_ = 0;

    b2Body* body_ = nullptr;
    std::vector<Collider2D*> colliders_; // attached, built
    int physicsIndex_ = -1;
    uint32_t syncedVersion_ = 0;
    float writtenAngle_ = 0;        // degrees last written to the transform
    Vec2 frozenPosition_{};
    std::optional<Vec2> moveTarget_;
    std::optional<float> moveRotationTarget_;
    Vec2 savedVelocity_{};
    float savedAngularVelocity_ = 0;
    bool moving_ = false;
    // Kept out of Box2D (see PhysicsWorld::UpdateParking): the world moves it by its velocity and
    // puts it to sleep as Box2D would.
    bool parked_ = false;
    float parkedSleep_ = 0;
    // The rotation and body angle the last push compared (see PushTransformToBody).
    Quat pushedRotation_{0, 0, 0, 0};
    float pushedBodyAngle_ = 0;
    Vec2 interpFrom_{}, interpTo_{};
    float interpFromAngle_ = 0, interpToAngle_ = 0; // radians
    bool interpValid_ = false;
};

} // namespace engine
