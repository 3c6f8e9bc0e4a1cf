#pragma once
#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class Joint2D;

// The physics of one engine: owns the Box2D world, keeps bodies and transforms in step, and turns
// contacts into callbacks after each fixed step. Registered with the running engine on first use.
class PhysicsWorld : public EngineSystem {
public:
    static constexpr int kSystemOrder = 0;

    PhysicsWorld();
    ~PhysicsWorld() override;

    // The running engine's physics, made on first use; null without an engine.
    static PhysicsWorld* Get();
    // The running engine's physics if it was made already.
    static PhysicsWorld* Find();

    void FixedStep(float dt) override;
    void OnShutdown() override { shuttingDown_ = true; }
    bool shuttingDown() const { return shuttingDown_; }
    bool stepping() const { return stepping_; }

    // Pushes transforms moved by code, changed shapes and layers into the simulation.
    void SyncTransforms();

    b2World& world() { return world_; }
    b2Body* groundBody() { return ground_; }

    // Settings.
    Vec2 gravity() const;
    void SetGravity(Vec2 g);
    int velocityIterations = 8;
    int positionIterations = 3;
    bool queriesHitTriggers = true;
    bool queriesStartInColliders = true;
    bool autoSyncTransforms = true;

    // Collision filtering between layers and between single colliders.
    void IgnoreLayerCollision(int a, int b, bool ignore);
    bool GetIgnoreLayerCollision(int a, int b) const;
    int GetLayerCollisionMask(int layer) const;
    void SetLayerCollisionMask(int layer, int mask);
    void IgnoreCollision(Collider2D* a, Collider2D* b, bool ignore);
    bool GetIgnoreCollision(const Collider2D* a, const Collider2D* b) const;
    bool ShouldCollide(const Collider2D& a, const Collider2D& b) const;

    // Whether the two colliders touched at the end of the last step.
    bool AreTouching(const Collider2D& a, const Collider2D& b) const;
    bool IsTouchingLayers(const Collider2D& c, int mask) const;
    int touchingPairCount() const { return static_cast<int>(touching_.size()); }

    // Registration, from the components.
    void Add(Rigidbody2D* rb);
    void Remove(Rigidbody2D* rb);
    void Add(Collider2D* c);
    void Remove(Collider2D* c);
    void Add(Joint2D* j);
    void Remove(Joint2D* j);
    const std::vector<Collider2D*>& colliders() const { return colliders_; }
    const std::vector<Rigidbody2D*>& bodies() const { return bodies_; }
    // A collider stopped simulating while touching: its partners hear the exit now.
    void OnColliderRemoved(Collider2D* c);
    void OnRigidbodyRemoved(Rigidbody2D* rb);

private:
    struct Pair {
        uint64_t key = 0;
        Ref<Collider2D> a, b;
        Collider2D* rawA = nullptr; // while collecting, before the refs are made
        Collider2D* rawB = nullptr;
        bool trigger = false;
        std::vector<b2Contact*> contacts; // valid only while collecting one step
    };
    enum class Phase { Enter, Stay, Exit };
    struct Event {
        Phase phase;
        bool trigger;
        uint64_t key;
        Ref<Collider2D> self, other;
        Collision2D collision; // for self
    };
    class Listener;

    void PreStep(float dt);
    void PostStep();
    void CollectPairs(std::vector<Pair>& out);
    void KinematicOverlapPass(std::vector<Pair>& out);
    void DiffPairs(std::vector<Pair>& current);
    void QueueEvent(Phase phase, const Pair& p, bool bothSides);
    Collision2D MakeCollision(Collider2D* self, Collider2D* other, const Pair& p, bool selfIsA) const;
    void Dispatch();
    void Deliver(const Event& e);
    void RefilterLayer(int layer);
    template <class T> static void RemoveFrom(std::vector<T*>& list, T* item);

public:
    static uint64_t PairKey(const Collider2D* a, const Collider2D* b);

private:

    std::unique_ptr<Listener> listener_;
    b2World world_;
    b2Body* ground_ = nullptr;
    std::vector<Rigidbody2D*> bodies_;
    std::vector<Collider2D*> colliders_;
    std::vector<Joint2D*> joints_;
    uint32_t layerMasks_[32];
    std::unordered_set<uint64_t> ignoredPairs_;
    std::vector<Pair> touching_; // sorted by key
    std::vector<Event> events_;
    struct Impact {
        uint64_t key;
        Vec2 relativeVelocity; // of body A relative to body B
        const Collider2D* a;
    };
    std::vector<Impact> impacts_;
    bool shuttingDown_ = false;
    bool stepping_ = false;
    bool dispatching_ = false;
    float lastDt_ = 0.02f;
};

} // namespace engine
