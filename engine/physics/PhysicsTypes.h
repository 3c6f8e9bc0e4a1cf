#pragma once
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class GameObject;
class Transform;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };
enum class CollisionDetectionMode2D { Discrete, Continuous };
// How a body's transform shows it between physics steps (see Rigidbody2D::interpolation).
enum class RigidbodyInterpolation2D { None, Interpolate, Extrapolate };
enum class RigidbodySleepMode2D { NeverSleep, StartAwake, StartAsleep };

// Flags; combine with |.
enum class RigidbodyConstraints2D : int {
    None = 0,
    FreezePositionX = 1,
    FreezePositionY = 2,
    FreezePosition = 3,
    FreezeRotation = 4,
    FreezeAll = 7,
};
constexpr RigidbodyConstraints2D operator|(RigidbodyConstraints2D a, RigidbodyConstraints2D b) {
    return static_cast<RigidbodyConstraints2D>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasConstraint(RigidbodyConstraints2D set, RigidbodyConstraints2D flag) {
    return (static_cast<int>(set) & static_cast<int>(flag)) == static_cast<int>(flag);
}

// Friction and bounciness of a surface; colliders hold a shared one (or take their body's).
struct PhysicsMaterial2D {
    float friction = 0.4f;
    float bounciness = 0.f;
};

struct ContactPoint2D {
    Vec2 point{};
    // Points away from the other collider, towards the collider that receives the callback.
    Vec2 normal{};
    float separation = 0;
    float normalImpulse = 0;
    float tangentImpulse = 0;
    Vec2 relativeVelocity{};
    Collider2D* collider = nullptr;      // the other one
    Collider2D* otherCollider = nullptr; // the receiving one
    Rigidbody2D* rigidbody = nullptr;
    Rigidbody2D* otherRigidbody = nullptr;
};

// A collision's contact points, in order. The few a pair usually has (one or two a shape contact) are
// held in place, so that a step's collision events allocate nothing; more go to the heap.
class ContactPoints {
public:
    static constexpr size_t kHeld = 4;
    void push_back(const ContactPoint2D& p) {
        if (count_ < kHeld && spill_.empty()) {
            held_[count_++] = p;
            return;
        }
        if (spill_.empty()) spill_.assign(held_, held_ + count_);
        spill_.push_back(p);
        ++count_;
    }
    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    const ContactPoint2D* data() const { return spill_.empty() ? held_ : spill_.data(); }
    const ContactPoint2D& operator[](size_t i) const { return data()[i]; }
    const ContactPoint2D* begin() const { return data(); }
    const ContactPoint2D* end() const { return data() + count_; }
    void clear() {
        count_ = 0;
        spill_.clear();
    }

private:
    ContactPoint2D held_[kHeld]{};
    std::vector<ContactPoint2D> spill_;
    size_t count_ = 0;
};

// What a collision callback receives. `collider`, `rigidbody`, `gameObject` and `transform` are the
// other side's; `otherCollider`/`otherRigidbody` belong to the object receiving the callback.
// Pointers are valid during the callback only.
struct Collision2D {
    Collider2D* collider = nullptr;
    Collider2D* otherCollider = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    Rigidbody2D* otherRigidbody = nullptr;
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    // Velocity of the receiving body relative to the other, taken before the solver separated them.
    Vec2 relativeVelocity{};
    bool enabled = true;
    ContactPoints contacts;

    int contactCount() const { return static_cast<int>(contacts.size()); }
    ContactPoint2D GetContact(int index) const {
        return index >= 0 && index < contactCount() ? contacts[static_cast<size_t>(index)] : ContactPoint2D{};
    }
};

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vec2 point{};
    Vec2 normal{};
    Vec2 centroid{};
    float distance = 0;
    float fraction = 0;
    Rigidbody2D* rigidbody = nullptr;
    Transform* transform = nullptr;

    explicit operator bool() const { return collider != nullptr; }
};

// Filters the results of queries. A default filter keeps everything except trigger colliders;
// NoFilter() keeps triggers too.
struct ContactFilter2D {
    bool useTriggers = false;
    bool useLayerMask = false;
    int layerMask = -1;
    bool useDepth = false;
    float minDepth = -std::numeric_limits<float>::infinity();
    float maxDepth = std::numeric_limits<float>::infinity();

    static ContactFilter2D NoFilter() {
        ContactFilter2D f;
        f.useTriggers = true;
        return f;
    }
    ContactFilter2D& SetLayerMask(int mask) {
        layerMask = mask;
        useLayerMask = true;
        return *this;
    }
    ContactFilter2D& ClearLayerMask() {
        useLayerMask = false;
        return *this;
    }
    ContactFilter2D& SetDepth(float minD, float maxD) {
        minDepth = minD;
        maxDepth = maxD;
        useDepth = true;
        return *this;
    }
    // True when the collider passes the filter.
    bool Accepts(const Collider2D& c) const;
};

struct ColliderDistance2D {
    Vec2 pointA{};
    Vec2 pointB{};
    Vec2 normal{}; // from A towards B
    float distance = 0; // negative when overlapping
    bool isValid = false;
    bool isOverlapped() const { return distance < 0; }
};

struct JointMotor2D {
    float motorSpeed = 0;      // degrees per second (hinge, wheel) or units per second (slider)
    float maxMotorTorque = 10000;
};

struct JointAngleLimits2D {
    float min = 0; // degrees
    float max = 359;
};

struct JointTranslationLimits2D {
    float min = 0;
    float max = 1;
};

struct JointSuspension2D {
    float dampingRatio = 0.7f;
    float frequency = 2.f;
    float angle = 90.f; // degrees
};

} // namespace engine
