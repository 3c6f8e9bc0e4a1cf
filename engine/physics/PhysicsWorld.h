#pragma once
#include <box2d/box2d.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/physics/PairIndex.h"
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
    // Bodies with interpolation are drawn between their last two steps (or ahead of the last, extrapolating).
    void AfterFixedSteps(float alpha) override;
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
    int touchingPairCount() const { return static_cast<int>(pairIndex_.size()); }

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

    // Bodies that Box2D can never make a contact for on their own -- non-dynamic, without joints,
    // every fixture a trigger -- are kept out of Box2D's broadphase (their b2Body disabled) and their
    // fixtures live in a tree of ours, so that thousands of moving triggers cost Box2D nothing. Call
    // after anything that changes that (fixtures, triggers, body type, joints, simulated); `active` is
    // whether the body simulates at all.
    void UpdateParking(b2Body* body, bool active);
    // Whether the body takes part in the simulation (enabled in Box2D or kept in our tree).
    static bool Live(const b2Body* body);
    static bool Parked(const b2Body* body);
    // Moves a body to a pose set by code, its tree entries too when it is kept out of Box2D.
    void SetBodyTransform(b2Body* body, b2Vec2 position, float angle);
    // Box2D's world query and ray cast over both Box2D's broadphase and our tree of triggers.
    void QueryAABB(b2QueryCallback* callback, const b2AABB& box) const;
    void RayCast(b2RayCastCallback* callback, b2Vec2 from, b2Vec2 to) const;
    int parkedProxyCount() const { return parkedProxies_; }
    // Takes a collider's fixtures out of our tree (before they are destroyed).
    void RemoveProxies(Collider2D* c);
    // A kept-out collider's shapes changed in place: its tree entries catch up when the tree is read.
    void ShapesMoved(Collider2D* c) { MarkMoved(c); }

private:
    static constexpr uint32_t kNoSlot = ~uint32_t{0};
    // A touching collider pair. Slots are stable while the pair lasts; each collider lists the pairs
    // it is in (at place[side] of its list), so its own pairs are found without a search.
    struct Pair {
        uint64_t key = 0;
        Ref<Collider2D> a, b;
        Collider2D* rawA = nullptr; // the same colliders; they leave every pair before they go
        Collider2D* rawB = nullptr;
        uint32_t place[2] = {0, 0};
        int32_t firstContact = -1, lastContact = -1; // this step's shape contacts, in stepContacts_
    };
    // The key order of the pairs, with what a step reads of each so that it walks memory in a line.
    struct Ordered {
        uint64_t key;
        uint32_t slot;
        Collider2D* a;
        Collider2D* b;
    };
    struct StepContact {
        b2Contact* contact;
        int32_t next;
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
    void CollectPairs();
    void KinematicOverlapPass();
    void ParkedOverlapPass();
    void StepParked(float dt);
    void AddProxies(Collider2D* c);
    void MoveProxies(Collider2D* c) const;
    void MarkMoved(Collider2D* c);
    void ForgetMoved(Collider2D* c);
    void CatchUpTree() const;
    void Found(Collider2D* a, Collider2D* b, bool trigger, b2Contact* contact);
    void Seen(uint32_t slot, bool trigger);
    void DiffPairs();
    void QueueEvent(Phase phase, uint32_t slot);
    void RefreshListening(Collider2D* c);
    bool Wants(Collider2D* c, bool trigger);
    // Whether the overlap pass would pair the two now, whoever listens.
    bool OverlapPassTouching(const Collider2D& a, const Collider2D& b) const;
    Collision2D MakeCollision(Collider2D* self, Collider2D* other, const Pair& p) const;
    void Dispatch();
    void Deliver(const Event& e);
    void RefilterLayer(int layer);
    void LinkPair(uint32_t slot);
    void UnlinkPair(uint32_t slot);
    void FreePair(uint32_t slot);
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
    // The pairs touching after the last step: slots, their keys' index, and the slots in key order
    // (events go out in that order). A slot whose stamp is not the step's was not found this step.
    std::vector<Pair> pairs_;
    std::vector<uint32_t> pairStamp_;
    std::vector<uint8_t> pairTrigger_;
    std::vector<uint32_t> freeSlots_, pendingFree_, newSlots_;
    std::vector<Ordered> order_, nextOrder_;
    uint32_t queryMark_ = 0;
    std::vector<StepContact> stepContacts_;
    PairIndex pairIndex_;
    uint32_t stamp_ = 1;
    // Per pair, which sides' handlers have heard its enter (bit 0 for a, 1 for b): a side that starts
    // listening while the pair lasts hears an enter first, one that stops hears no exit.
    std::vector<uint8_t> pairEntered_;
    std::vector<Collider2D*> queriers_;
    static constexpr uint32_t kRemoved = 0; // the stamp of a slot whose pair ended between steps
    std::vector<Event> events_, batch_;
    std::deque<std::vector<Ref<Component>>> handlerLists_; // one per depth of nested delivery
    int deliverDepth_ = 0;
    struct Impact {
        uint64_t key;
        Vec2 relativeVelocity; // of body A relative to body B
        const Collider2D* a;
    };
    std::vector<Impact> impacts_;
    // Fixtures of parked bodies, by their b2Fixture; never moved through Box2D's move buffer. Moves
    // reach the tree when it is next read (queries are const; the tree only catches up).
    mutable b2DynamicTree parkedTree_;
    mutable std::vector<Collider2D*> movedProxies_;
    int parkedProxies_ = 0;
    // Bodies in Box2D's own hands at this step (from rigidbodies, and colliders' own static bodies).
    int boxedBodies_ = 0, boxedStatics_ = 0;
    uint32_t readComponentsVersion_ = ~uint32_t{0}; // every object's component lists, when last read
    bool shuttingDown_ = false;
    bool stepping_ = false;
    bool dispatching_ = false;
    float lastDt_ = 0.02f;
};

} // namespace engine
