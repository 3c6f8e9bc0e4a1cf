#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/PhysicsTypes.h"

class b2Body;
class b2Fixture;

namespace engine {

class Rigidbody2D;
class ShapeBuilder;
class PhysicsWorld;

// Base of the 2D colliders. The shape follows the object's transform, scale included. A collider
// belongs to the Rigidbody2D on its object or nearest parent; without one it is static.
class Collider2D : public Component {
public:
    ~Collider2D() override;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool value);
    Vec2 offset() const { return offset_; }
    void SetOffset(Vec2 value);
    // Used for the body's mass when the body computes it from its colliders.
    float density() const { return density_; }
    void SetDensity(float value);
    // Overrides the body's material; null means the body's (or the default) material.
    const std::shared_ptr<PhysicsMaterial2D>& sharedMaterial() const { return material_; }
    void SetSharedMaterial(std::shared_ptr<PhysicsMaterial2D> material);
    // The material in effect: own, else the body's, else the default.
    PhysicsMaterial2D effectiveMaterial() const;
    float friction() const { return effectiveMaterial().friction; }
    float bounciness() const { return effectiveMaterial().bounciness; }

    Rigidbody2D* attachedRigidbody() const;
    // World-space box around the shape, at the object's z; an empty box at the object when inactive.
    Bounds bounds() const;
    bool OverlapPoint(Vec2 worldPoint) const;
    // Closest points between the two shapes (negative distance when they overlap).
    ColliderDistance2D Distance(const Collider2D& other) const;
    // From the last physics step's contacts and trigger overlaps.
    bool IsTouching(const Collider2D& other) const;
    bool IsTouchingLayers(int layerMask = -1) const;
    // Colliders overlapping this one now, passing the filter; returns the count written to `results`.
    int OverlapCollider(const ContactFilter2D& filter, std::vector<Collider2D*>& results) const;
    // Number of physics shapes built for the collider (a concave polygon has several).
    int shapeCount() const { return static_cast<int>(fixtures_.size()); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    Collider2D() = default;
    // Describes the shape in the collider's local space; the builder applies offset-free transforms.
    virtual void BuildShapes(ShapeBuilder& out) const = 0;
    // Call after changing anything that affects the shape.
    void MarkShapeDirty();
    void CopyCommonFrom(const Collider2D& other);

private:
    friend class PhysicsWorld;
    friend class Physics2D;
    friend class Rigidbody2D;

    void Build();   // creates fixtures on the attached body, or on an own static body
    void Unbuild(); // removes fixtures (and the own static body)
    // Rewrites the fixtures' shapes for the object's new scale or turn where that is safe; false
    // when a rebuild is needed instead.
    bool Refit();
    bool NeedsRebuild() const;
    void SyncStaticPose();
    void ApplyFilterAndMaterial();

    bool isTrigger_ = false;
    Vec2 offset_{};
    float density_ = 1.f;
    std::shared_ptr<PhysicsMaterial2D> material_;

    // Physics state, owned by the physics world of the running engine.
    b2Body* body_ = nullptr;
    bool ownsBody_ = false;
    std::vector<b2Fixture*> fixtures_;
    Rigidbody2D* attached_ = nullptr;
    bool registered_ = false;
    bool shapeDirty_ = true;
    int physicsIndex_ = -1;
    uint32_t syncedVersion_ = 0;
    const void* syncedParent_ = nullptr;
    float baked_[6] = {}; // collider-to-body affine the fixtures were built with
    Quat bakedRotation_;  // the object's own rotation and scale then
    Vec3 bakedScale_;
    int bakedLayer_ = 0;
    // Whether the collider's object (or its body's object) has trigger or collision handlers, read off
    // their component lists again only when these change; a build forgets it (the body may differ).
    static constexpr uint32_t kUnread = ~uint32_t{0};
    uint32_t listenVersion_ = kUnread, listenBodyVersion_ = kUnread;
    bool listensTriggers_ = false, listensCollisions_ = false;
    // The touching pairs this collider is in: the partner and the pair's slot in the physics world.
    struct TouchingPair {
        Collider2D* partner;
        uint32_t slot;
    };
    std::vector<TouchingPair> touching_;
    uint32_t markedBy_ = 0, markedSlot_ = 0; // set while a partner's overlap query runs
    // Whether the body is kept out of Box2D's broadphase; then each fixture has an entry in the
    // physics world's own tree (proxies_[i] for fixtures_[i]).
    bool parked_ = false;
    std::vector<int32_t> proxies_;
    int32_t movedIndex_ = -1; // in the world's list of trigger fixtures moved since the tree was read
};

} // namespace engine
