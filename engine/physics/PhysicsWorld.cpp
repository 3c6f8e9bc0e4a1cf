#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/PhysicsCallbacks.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/ShapeBuilder.h"

namespace engine {
namespace {
std::weak_ptr<PhysicsWorld> g_physics;
Engine* g_physicsEngine = nullptr;

// Box2D caps how far a body may travel in one step; longer kinematic moves teleport instead.
constexpr float kMaxSweep = 0.9f * b2_maxTranslation;
// Our tree's boxes have room beyond Box2D's own margin, so that a trigger wobbling and drifting a
// few centimetres a step is re-inserted every twenty steps or so rather than every other (a re-insert
// costs as much as a hundred candidates); queries pay with more candidates, which a test of the
// shape's own box drops before any exact test.
constexpr float kParkedMargin = 1.0f;

b2AABB WithRoom(b2AABB box) {
    box.lowerBound -= b2Vec2(kParkedMargin, kParkedMargin);
    box.upperBound += b2Vec2(kParkedMargin, kParkedMargin);
    return box;
}

Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

int LayerOf(const Collider2D& c) { return c.gameObject()->layer & 31; }

Rigidbody2D* RigidbodyOf(const b2Body* b) { return reinterpret_cast<Rigidbody2D*>(const_cast<b2Body*>(b)->GetUserData().pointer); }

// Which fixture Box2D names first in a contact of the two: of different shapes the edge, else the
// polygon; of two alike, the older (Box2D orders those by proxy, which follows creation).
bool NamedFirst(const b2Fixture* f, const b2Fixture* g) {
    auto rank = [](const b2Fixture* x) {
        switch (x->GetType()) {
        case b2Shape::e_edge: return 2;
        case b2Shape::e_polygon: return 1;
        default: return 0;
        }
    };
    int rf = rank(f), rg = rank(g);
    if (rf != rg) return rf > rg;
    return ColliderOf(const_cast<b2Fixture*>(f))->GetInstanceID() < ColliderOf(const_cast<b2Fixture*>(g))->GetInstanceID();
}

// Which kinds of callback the live components of `go` handle.
void ReadHandlers(const GameObject* go, bool& triggers, bool& collisions) {
    for (auto& c : go->Components()) {
        if (!IsAlive(c.get())) continue;
        triggers = triggers || dynamic_cast<ITriggerHandler2D*>(c.get()) != nullptr;
        collisions = collisions || dynamic_cast<ICollisionHandler2D*>(c.get()) != nullptr;
    }
}

// The pass's overlap test, asked always in one order (the kinematic side first; of two kinematic
// bodies, the one at the lower address), so that a pair's answer never depends on who asked.
bool ShapesOverlap(b2Fixture* f, b2Fixture* g) {
    b2Body* bf = f->GetBody();
    b2Body* bg = g->GetBody();
    bool fFirst = bf->GetType() == b2_kinematicBody && (bg->GetType() != b2_kinematicBody || bf < bg);
    if (!fFirst) {
        std::swap(f, g);
        std::swap(bf, bg);
    }
    const b2Shape* sf = f->GetShape();
    const b2Shape* sg = g->GetShape();
    if (sf->GetType() == b2Shape::e_circle && sg->GetType() == b2Shape::e_circle) {
        // Two circles: the distance test the general overlap test comes to, without its iterations.
        const auto* cf = static_cast<const b2CircleShape*>(sf);
        const auto* cg = static_cast<const b2CircleShape*>(sg);
        b2Vec2 d = b2Mul(bg->GetTransform(), cg->m_p) - b2Mul(bf->GetTransform(), cf->m_p);
        float reach = cf->m_radius + cg->m_radius + 10.f * b2_epsilon;
        return b2Dot(d, d) < reach * reach;
    }
    return b2TestOverlap(sf, 0, sg, 0, bf->GetTransform(), bg->GetTransform());
}

// Whether Box2D leaves the two fixtures to the overlap pass: neither body dynamic, not both static,
// at least one a trigger.
bool PassPairsFixtures(const b2Fixture* f, const b2Fixture* g) {
    const b2Body* bf = f->GetBody();
    const b2Body* bg = g->GetBody();
    if (bf == bg) return false;
    b2BodyType tf = bf->GetType(), tg = bg->GetType();
    if (tf == b2_dynamicBody || tg == b2_dynamicBody) return false;
    if (tf == b2_staticBody && tg == b2_staticBody) return false;
    return f->IsSensor() || g->IsSensor();
}

} // namespace

// Box2D hooks: contact begin (to keep the impact velocity), pair filtering, and joints dying with
// their bodies.
class PhysicsWorld::Listener : public b2ContactListener, public b2ContactFilter, public b2DestructionListener {
public:
    explicit Listener(PhysicsWorld& w) : w_(w) {}

    void BeginContact(b2Contact* contact) override {
        Collider2D* a = ColliderOf(contact->GetFixtureA());
        Collider2D* b = ColliderOf(contact->GetFixtureB());
        if (!a || !b || a == b) return;
        b2Body* ba = contact->GetFixtureA()->GetBody();
        b2Body* bb = contact->GetFixtureB()->GetBody();
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        b2Vec2 at = contact->GetManifold()->pointCount > 0 ? wm.points[0] : ba->GetWorldCenter();
        b2Vec2 rel = ba->GetLinearVelocityFromWorldPoint(at) - bb->GetLinearVelocityFromWorldPoint(at);
        w_.impacts_.push_back({PairKey(a, b), FromB2(rel), a});
    }

    bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
        Collider2D* a = ColliderOf(fa);
        Collider2D* b = ColliderOf(fb);
        if (!a || !b) return b2ContactFilter::ShouldCollide(fa, fb);
        return w_.ShouldCollide(*a, *b);
    }

    void SayGoodbye(b2Joint* joint) override {
        if (auto* j = reinterpret_cast<Joint2D*>(joint->GetUserData().pointer)) j->OnDestroyedByWorld();
    }
    void SayGoodbye(b2Fixture*) override {}

private:
    PhysicsWorld& w_;
};

PhysicsWorld::PhysicsWorld() : listener_(std::make_unique<Listener>(*this)), world_(b2Vec2(0, -9.81f)) {
    world_.SetContactListener(listener_.get());
    world_.SetContactFilter(listener_.get());
    world_.SetDestructionListener(listener_.get());
    b2BodyDef def;
    ground_ = world_.CreateBody(&def);
    std::fill(std::begin(layerMasks_), std::end(layerMasks_), 0xFFFFFFFFu);
}

PhysicsWorld::~PhysicsWorld() {
    // Components are gone by now; the Box2D world frees its bodies itself.
    world_.SetContactListener(nullptr);
    world_.SetDestructionListener(nullptr);
    world_.SetContactFilter(nullptr);
}

PhysicsWorld* PhysicsWorld::Find() {
    Engine* e = Engine::Instance();
    auto p = g_physics.lock();
    if (!e || !p || g_physicsEngine != e) return nullptr;
    return p.get();
}

PhysicsWorld* PhysicsWorld::Get() {
    if (PhysicsWorld* p = Find()) return p;
    Engine* e = Engine::Instance();
    if (!e) {
        Log::Error("Physics used without a running engine");
        return nullptr;
    }
    auto sys = e->GetSystem<PhysicsWorld>();
    if (!sys) {
        sys = std::make_shared<PhysicsWorld>();
        e->AddSystem(sys, kSystemOrder);
    }
    g_physics = sys;
    g_physicsEngine = e;
    return sys.get();
}

Vec2 PhysicsWorld::gravity() const { return FromB2(world_.GetGravity()); }

void PhysicsWorld::SetGravity(Vec2 g) {
    world_.SetGravity(ToB2(g));
    for (b2Body* b = world_.GetBodyList(); b; b = b->GetNext()) b->SetAwake(true);
}

template <class T> void PhysicsWorld::RemoveFrom(std::vector<T*>& list, T* item) {
    int& index = item->physicsIndex_;
    if (index < 0 || static_cast<size_t>(index) >= list.size() || list[static_cast<size_t>(index)] != item) return;
    T* last = list.back();
    list[static_cast<size_t>(index)] = last;
    last->physicsIndex_ = index;
    list.pop_back();
    index = -1;
}

uint64_t PhysicsWorld::PairKey(const Collider2D* a, const Collider2D* b) {
    auto ia = static_cast<uint32_t>(a->GetInstanceID()), ib = b ? static_cast<uint32_t>(b->GetInstanceID()) : 0u;
    if (ia > ib) std::swap(ia, ib);
    return (static_cast<uint64_t>(ia) << 32) | ib;
}

// ---- registration

void PhysicsWorld::Add(Rigidbody2D* rb) {
    if (rb->physicsIndex_ >= 0) return;
    rb->physicsIndex_ = static_cast<int>(bodies_.size());
    bodies_.push_back(rb);
}
void PhysicsWorld::Remove(Rigidbody2D* rb) { RemoveFrom(bodies_, rb); }
void PhysicsWorld::Add(Collider2D* c) {
    if (c->physicsIndex_ >= 0) return;
    c->physicsIndex_ = static_cast<int>(colliders_.size());
    colliders_.push_back(c);
}
void PhysicsWorld::Remove(Collider2D* c) { RemoveFrom(colliders_, c); }
void PhysicsWorld::Add(Joint2D* j) {
    if (j->physicsIndex_ >= 0) return;
    j->physicsIndex_ = static_cast<int>(joints_.size());
    joints_.push_back(j);
}
void PhysicsWorld::Remove(Joint2D* j) { RemoveFrom(joints_, j); }

// ---- filtering

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        Log::Warning("IgnoreLayerCollision: layers must be 0..31");
        return;
    }
    if (ignore) {
        layerMasks_[a] &= ~(1u << b);
        layerMasks_[b] &= ~(1u << a);
    } else {
        layerMasks_[a] |= 1u << b;
        layerMasks_[b] |= 1u << a;
    }
    RefilterLayer(a);
    if (b != a) RefilterLayer(b);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return !((layerMasks_[a] >> b) & 1u);
}

int PhysicsWorld::GetLayerCollisionMask(int layer) const {
    return layer >= 0 && layer < 32 ? static_cast<int>(layerMasks_[layer]) : 0;
}

void PhysicsWorld::SetLayerCollisionMask(int layer, int mask) {
    if (layer < 0 || layer > 31) return;
    for (int other = 0; other < 32; ++other) IgnoreLayerCollision(layer, other, !((static_cast<unsigned>(mask) >> other) & 1u));
}

void PhysicsWorld::RefilterLayer(int layer) {
    for (Collider2D* c : colliders_)
        if (LayerOf(*c) == layer)
            for (b2Fixture* f : c->fixtures_) f->Refilter();
}

void PhysicsWorld::IgnoreCollision(Collider2D* a, Collider2D* b, bool ignore) {
    if (!a) return;
    if (!b) {
        // Forget every pair naming `a` (it is being destroyed).
        auto id = static_cast<uint32_t>(a->GetInstanceID());
        std::erase_if(ignoredPairs_, [id](uint64_t k) { return (k >> 32) == id || (k & 0xFFFFFFFFu) == id; });
        return;
    }
    if (ignore) ignoredPairs_.insert(PairKey(a, b));
    else ignoredPairs_.erase(PairKey(a, b));
    for (b2Fixture* f : a->fixtures_) f->Refilter();
    for (b2Fixture* f : b->fixtures_) f->Refilter();
}

bool PhysicsWorld::GetIgnoreCollision(const Collider2D* a, const Collider2D* b) const {
    return a && b && ignoredPairs_.count(PairKey(a, b)) > 0;
}

bool PhysicsWorld::ShouldCollide(const Collider2D& a, const Collider2D& b) const {
    if (!((layerMasks_[LayerOf(a)] >> LayerOf(b)) & 1u)) return false;
    if (!ignoredPairs_.empty() && ignoredPairs_.count(PairKey(&a, &b))) return false;
    return true;
}

// ---- touching state

bool PhysicsWorld::AreTouching(const Collider2D& a, const Collider2D& b) const {
    uint32_t slot = pairIndex_.Find(PairKey(&a, &b));
    if (slot != PairIndex::kMissing) return pairs_[slot].a && pairs_[slot].b;
    // The overlap pass keeps no pair that neither side hears; its own test answers for those.
    if (a.listensTriggers_ || b.listensTriggers_) return false;
    return OverlapPassTouching(a, b);
}

bool PhysicsWorld::IsTouchingLayers(const Collider2D& c, int mask) const {
    for (const Collider2D::TouchingPair& t : c.touching_) {
        const Pair& p = pairs_[t.slot];
        if (!p.a || !p.b) continue;
        if ((static_cast<unsigned>(mask) >> LayerOf(*t.partner)) & 1u) return true;
    }
    if (c.listensTriggers_) return false;
    // Partners the overlap pass keeps no pair with, because neither side hears it.
    struct Query : b2QueryCallback {
        const PhysicsWorld* w;
        const Collider2D* self;
        unsigned mask;
        bool found = false;
        bool ReportFixture(b2Fixture* g) override {
            const Collider2D* b = ColliderOf(g);
            if (!b || b == self || b->listensTriggers_ || !((mask >> LayerOf(*b)) & 1u)) return true;
            found = w->OverlapPassTouching(*self, *b);
            return !found;
        }
    } q;
    q.w = this;
    q.self = &c;
    q.mask = static_cast<unsigned>(mask);
    for (b2Fixture* f : c.fixtures_) {
        if (!Live(f->GetBody())) continue;
        b2AABB box;
        f->GetShape()->ComputeAABB(&box, f->GetBody()->GetTransform(), 0);
        QueryAABB(&q, box);
        if (q.found) return true;
    }
    return false;
}

void PhysicsWorld::LinkPair(uint32_t slot) {
    Pair& p = pairs_[slot];
    p.place[0] = static_cast<uint32_t>(p.rawA->touching_.size());
    p.rawA->touching_.push_back({p.rawB, slot});
    p.place[1] = static_cast<uint32_t>(p.rawB->touching_.size());
    p.rawB->touching_.push_back({p.rawA, slot});
}

void PhysicsWorld::UnlinkPair(uint32_t slot) {
    Pair& p = pairs_[slot];
    Collider2D* sides[2] = {p.rawA, p.rawB};
    for (int side = 0; side < 2; ++side) {
        auto& list = sides[side]->touching_;
        uint32_t at = p.place[side];
        if (at + 1 != list.size()) {
            list[at] = list.back();
            Pair& moved = pairs_[list[at].slot];
            moved.place[moved.rawA == sides[side] ? 0 : 1] = at;
        }
        list.pop_back();
    }
}

void PhysicsWorld::FreePair(uint32_t slot) {
    pairs_[slot] = Pair{};
    pairStamp_[slot] = kRemoved;
    pairEntered_[slot] = 0;
    freeSlots_.push_back(slot);
}

// ---- syncing

void PhysicsWorld::SyncTransforms() {
    if (stepping_) return;
    for (Rigidbody2D* rb : bodies_) rb->PushTransformToBody(this);
    boxedStatics_ = 0;
    for (size_t i = 0; i < colliders_.size(); ++i) {
        Collider2D* c = colliders_[i];
        if (c->ownsBody_ && !c->parked_) ++boxedStatics_;
        Transform* t = c->transform();
        if (!c->shapeDirty_ && c->body_ && t->version() == c->syncedVersion_) {
            if (c->bakedLayer_ != c->gameObject()->layer) {
                c->bakedLayer_ = c->gameObject()->layer;
                for (b2Fixture* f : c->fixtures_) f->Refilter();
            }
            continue;
        }
        c->SyncStaticPose();
        if (c->NeedsRebuild()) {
            if (!c->Refit()) {
                c->Unbuild();
                c->Build();
            }
        } else {
            c->syncedVersion_ = t->version();
        }
        if (c->bakedLayer_ != c->gameObject()->layer) {
            c->bakedLayer_ = c->gameObject()->layer;
            for (b2Fixture* f : c->fixtures_) f->Refilter();
        }
    }
    for (size_t i = 0; i < joints_.size(); ++i) {
        Joint2D* j = joints_[i];
        if (!j->dirty_) continue;
        j->Unbuild();
        j->Build();
    }
}

void PhysicsWorld::PreStep(float dt) {
    boxedBodies_ = 0;
    for (Rigidbody2D* rb : bodies_) {
        if (!rb->parked_ && rb->body_ && rb->body_->IsEnabled()) ++boxedBodies_;
        // Most bodies have nothing to prepare: that is read from the component alone.
        if (!rb->moveTarget_ && !rb->moveRotationTarget_ && rb->interpolation == RigidbodyInterpolation2D::None &&
            !HasConstraint(rb->constraints_, RigidbodyConstraints2D::FreezePositionX) &&
            !HasConstraint(rb->constraints_, RigidbodyConstraints2D::FreezePositionY)) {
            rb->moving_ = false;
            continue;
        }
        b2Body* b = rb->body_;
        if (!b || !Live(b)) {
            rb->moveTarget_.reset();
            rb->moveRotationTarget_.reset();
            rb->interpValid_ = false;
            continue;
        }
        if (rb->interpolation != RigidbodyInterpolation2D::None) {
            rb->interpFrom_ = FromB2(b->GetPosition());
            rb->interpFromAngle_ = b->GetAngle();
        }
        rb->moving_ = false;
        if (rb->moveTarget_ || rb->moveRotationTarget_) {
            rb->savedVelocity_ = FromB2(b->GetLinearVelocity());
            rb->savedAngularVelocity_ = b->GetAngularVelocity() * kRad2Deg;
            rb->moving_ = true;
            if (rb->moveTarget_) {
                Vec2 delta = *rb->moveTarget_ - FromB2(b->GetPosition());
                if (rb->type_ == RigidbodyType2D::Kinematic && delta.Length() > kMaxSweep)
                    SetBodyTransform(b, ToB2(*rb->moveTarget_), b->GetAngle());
                else
                    b->SetLinearVelocity(ToB2(delta / dt));
            }
            if (rb->moveRotationTarget_) {
                float delta = *rb->moveRotationTarget_ * kDeg2Rad - b->GetAngle();
                b->SetAngularVelocity(delta / dt);
            }
            b->SetAwake(true);
            rb->moveTarget_.reset();
            rb->moveRotationTarget_.reset();
        }
        if (HasConstraint(rb->constraints_, RigidbodyConstraints2D::FreezePositionX) ||
            HasConstraint(rb->constraints_, RigidbodyConstraints2D::FreezePositionY)) {
            rb->frozenPosition_ = FromB2(b->GetPosition());
            b2Vec2 v = b->GetLinearVelocity();
            if (HasConstraint(rb->constraints_, RigidbodyConstraints2D::FreezePositionX)) v.x = 0;
            if (HasConstraint(rb->constraints_, RigidbodyConstraints2D::FreezePositionY)) v.y = 0;
            b->SetLinearVelocity(v);
        }
    }
}

void PhysicsWorld::PostStep() {
    for (Rigidbody2D* rb : bodies_) {
        b2Body* b = rb->body_;
        if (!b || !Live(b)) continue;
        bool freezeX = HasConstraint(rb->constraints_, RigidbodyConstraints2D::FreezePositionX);
        bool freezeY = HasConstraint(rb->constraints_, RigidbodyConstraints2D::FreezePositionY);
        if (freezeX || freezeY) {
            b2Vec2 p = b->GetPosition(), v = b->GetLinearVelocity();
            if (freezeX) { p.x = rb->frozenPosition_.x; v.x = 0; }
            if (freezeY) { p.y = rb->frozenPosition_.y; v.y = 0; }
            if (p != b->GetPosition()) SetBodyTransform(b, p, b->GetAngle());
            b->SetLinearVelocity(v);
        }
        if (rb->moving_) {
            b->SetLinearVelocity(ToB2(rb->savedVelocity_));
            b->SetAngularVelocity(rb->savedAngularVelocity_ * kDeg2Rad);
            rb->moving_ = false;
        } else if (!b->IsAwake() || b->GetType() == b2_staticBody) {
            continue;
        }
        rb->PullBodyToTransform();
        // The whole subtree moved with the body: its colliders' shapes are unchanged relative to it.
        for (Collider2D* c : rb->colliders_) c->syncedVersion_ = c->transform()->version();
    }
    for (Rigidbody2D* rb : bodies_) {
        if (rb->interpolation == RigidbodyInterpolation2D::None) continue;
        b2Body* b = rb->body_;
        if (!b || !Live(b)) continue;
        rb->interpTo_ = FromB2(b->GetPosition());
        rb->interpToAngle_ = b->GetAngle();
        rb->interpValid_ = true;
    }
}

void PhysicsWorld::AfterFixedSteps(float alpha) {
    if (shuttingDown_ || lastDt_ <= 0) return;
    for (Rigidbody2D* rb : bodies_) {
        if (rb->interpolation == RigidbodyInterpolation2D::None || !rb->body_ || !Live(rb->body_)) continue;
        if (rb->type_ == RigidbodyType2D::Static) continue;
        rb->ShowInterpolated(alpha, lastDt_);
    }
}

void PhysicsWorld::FixedStep(float dt) {
    if (shuttingDown_ || dt <= 0) return;
    lastDt_ = dt;
    SyncTransforms();
    PreStep(dt);
    impacts_.clear();
    stepping_ = true;
    // With every body kept out of Box2D (a field of rising triggers) a Box2D step has nothing to
    // move or touch, and would only walk its list of bodies a few times over.
    if (boxedBodies_ > 0 || boxedStatics_ > 0 || world_.GetJointCount() > 0 || world_.GetContactCount() > 0)
        world_.Step(dt, velocityIterations, positionIterations);
    StepParked(dt);
    stepping_ = false;
    PostStep();

    CollectPairs();
    DiffPairs();
    Dispatch();

    // Joints that gave way.
    for (size_t i = 0; i < joints_.size(); ++i) {
        Joint2D* j = joints_[i];
        if (!j->joint_) continue;
        bool broken = (std::isfinite(j->breakForce_) && j->reactionForce().Length() > j->breakForce_) ||
                      (std::isfinite(j->breakTorque_) && std::fabs(j->reactionTorque()) > j->breakTorque_);
        if (!broken) continue;
        j->Unbuild();
        Ref<Joint2D> ref(j);
        for (auto* h : j->gameObject()->GetComponents<IJointBreakHandler2D>()) {
            if (!ref) break;
            h->OnJointBreak2D(j);
        }
        if (ref) engine::Destroy(j);
    }
}

// ---- bodies kept out of Box2D's broadphase

bool PhysicsWorld::Parked(const b2Body* body) {
    if (const Rigidbody2D* rb = RigidbodyOf(body)) return rb->parked_;
    const b2Fixture* f = body->GetFixtureList();
    return f && ColliderOf(const_cast<b2Fixture*>(f))->parked_;
}

bool PhysicsWorld::Live(const b2Body* body) { return body->IsEnabled() || Parked(body); }

void PhysicsWorld::UpdateParking(b2Body* body, bool active) {
    if (!body || body == ground_) return;
    Rigidbody2D* rb = RigidbodyOf(body);
    Collider2D* own = nullptr;
    if (!rb) {
        b2Fixture* first = body->GetFixtureList();
        if (!first) {
            body->SetEnabled(active);
            return;
        }
        own = ColliderOf(first);
    }
    // Box2D makes contacts only where a dynamic body takes part, and a joint would need the body in
    // Box2D; a trigger-only body otherwise meets others only through our own passes.
    bool park = active && body->GetType() != b2_dynamicBody && body->GetJointList() == nullptr;
    for (b2Fixture* f = body->GetFixtureList(); park && f; f = f->GetNext())
        park = f->IsSensor() && f->GetShape()->GetChildCount() == 1;
    bool& parked = rb ? rb->parked_ : own->parked_;
    auto each = [&](auto&& fn) {
        if (!rb) {
            fn(own);
            return;
        }
        for (Collider2D* c : rb->colliders_)
            if (c->body_ == body) fn(c);
    };
    if (park) {
        if (!parked) {
            body->SetEnabled(false); // its proxies and contacts leave Box2D
            if (rb) rb->parkedSleep_ = 0;
        }
        parked = true;
        each([&](Collider2D* c) {
            c->parked_ = true;
            AddProxies(c);
        });
    } else {
        each([&](Collider2D* c) {
            RemoveProxies(c);
            c->parked_ = false;
        });
        parked = false;
        body->SetEnabled(active);
    }
}

void PhysicsWorld::AddProxies(Collider2D* c) {
    const b2Transform& xf = c->body_->GetTransform();
    while (c->proxies_.size() < c->fixtures_.size()) {
        b2Fixture* f = c->fixtures_[c->proxies_.size()];
        b2AABB box;
        f->GetShape()->ComputeAABB(&box, xf, 0);
        c->proxies_.push_back(parkedTree_.CreateProxy(WithRoom(box), f));
        ++parkedProxies_;
    }
}

void PhysicsWorld::RemoveProxies(Collider2D* c) {
    ForgetMoved(c);
    for (int32_t id : c->proxies_) parkedTree_.DestroyProxy(id);
    parkedProxies_ -= static_cast<int>(c->proxies_.size());
    c->proxies_.clear();
}

void PhysicsWorld::MoveProxies(Collider2D* c) const {
    const b2Transform& xf = c->body_->GetTransform();
    for (size_t i = 0; i < c->proxies_.size(); ++i) {
        b2AABB box;
        c->fixtures_[i]->GetShape()->ComputeAABB(&box, xf, 0);
        if (parkedTree_.GetFatAABB(c->proxies_[i]).Contains(box)) continue;
        parkedTree_.MoveProxy(c->proxies_[i], WithRoom(box), b2Vec2_zero);
    }
}

void PhysicsWorld::MarkMoved(Collider2D* c) {
    if (c->movedIndex_ >= 0 || c->proxies_.empty()) return;
    c->movedIndex_ = static_cast<int32_t>(movedProxies_.size());
    movedProxies_.push_back(c);
}

void PhysicsWorld::ForgetMoved(Collider2D* c) {
    if (c->movedIndex_ < 0) return;
    Collider2D* last = movedProxies_.back();
    movedProxies_[static_cast<size_t>(c->movedIndex_)] = last;
    last->movedIndex_ = c->movedIndex_;
    movedProxies_.pop_back();
    c->movedIndex_ = -1;
}

void PhysicsWorld::CatchUpTree() const {
    for (Collider2D* c : movedProxies_) {
        MoveProxies(c);
        c->movedIndex_ = -1;
    }
    movedProxies_.clear();
}

void PhysicsWorld::SetBodyTransform(b2Body* body, b2Vec2 position, float angle) {
    body->SetTransform(position, angle);
    if (!Parked(body)) return;
    // The tree catches up when it is next read: triggers pushed every frame and asked about now and
    // then cost one look at their box per question, not one per push.
    if (Rigidbody2D* rb = RigidbodyOf(body)) {
        for (Collider2D* c : rb->colliders_) MarkMoved(c);
    } else if (b2Fixture* f = body->GetFixtureList()) {
        MarkMoved(ColliderOf(f));
    }
}

void PhysicsWorld::StepParked(float h) {
    // Box2D's own motion of a kinematic body, for those it no longer sees: at its velocity, capped
    // per step, and asleep after half a second without motion.
    constexpr float kLinearSleep = b2_linearSleepTolerance * b2_linearSleepTolerance;
    constexpr float kAngularSleep = b2_angularSleepTolerance * b2_angularSleepTolerance;
    for (Rigidbody2D* rb : bodies_) {
        if (!rb->parked_) continue;
        b2Body* b = rb->body_;
        if (b->GetType() == b2_staticBody) continue;
        if (!b->IsAwake()) {
            rb->parkedSleep_ = 0;
            continue;
        }
        b2Vec2 v = b->GetLinearVelocity();
        float w = b->GetAngularVelocity();
        b2Vec2 move = h * v;
        if (b2Dot(move, move) > b2_maxTranslationSquared) {
            v *= b2_maxTranslation / move.Length();
            b->SetLinearVelocity(v);
        }
        float turn = h * w;
        if (turn * turn > b2_maxRotationSquared) {
            w *= b2_maxRotation / b2Abs(turn);
            b->SetAngularVelocity(w);
        }
        if (v.x != 0 || v.y != 0 || w != 0) {
            b2Vec2 c = b->GetPosition();
            c += h * v;
            SetBodyTransform(b, c, b->GetAngle() + h * w);
        }
        if (!b->IsSleepingAllowed() || w * w > kAngularSleep || b2Dot(v, v) > kLinearSleep) {
            rb->parkedSleep_ = 0;
        } else if ((rb->parkedSleep_ += h) >= b2_timeToSleep) {
            b->SetAwake(false);
            rb->parkedSleep_ = 0;
        }
    }
}

void PhysicsWorld::ParkedOverlapPass() {
    // Box2D would make a trigger contact between a dynamic body and every parked trigger it overlaps:
    // our tree is asked from each dynamic body, with Box2D's filters and its overlap test. Box2D
    // updates a contact only while a side that can move is awake; a sleeping body keeps what it
    // touched of triggers at rest.
    if (parkedProxies_ == 0) return;
    bool caughtUp = false;
    auto moving = [](const b2Body* b) { return b->IsAwake() && b->GetType() != b2_staticBody; };
    struct Query {
        PhysicsWorld* w;
        const b2DynamicTree* tree;
        b2Fixture* fixture;
        int32 child;
        Collider2D* self;
        uint32_t layerMask;
        bool awake;
        b2AABB box;
        bool QueryCallback(int32 id) {
            auto* g = static_cast<b2Fixture*>(tree->GetUserData(id));
            Collider2D* other = ColliderOf(g);
            if (!other || other == self) return true;
            const b2Body* gb = g->GetBody();
            if (!awake && !(gb->IsAwake() && gb->GetType() != b2_staticBody)) return true;
            b2AABB tight;
            g->GetShape()->ComputeAABB(&tight, gb->GetTransform(), 0);
            if (!b2TestOverlap(tight, box)) return true;
            if (!((layerMask >> (other->bakedLayer_ & 31)) & 1u)) return true;
            if (!w->ignoredPairs_.empty() && w->ignoredPairs_.count(PairKey(self, other))) return true;
            if (!b2TestOverlap(fixture->GetShape(), child, g->GetShape(), 0, fixture->GetBody()->GetTransform(),
                               gb->GetTransform()))
                return true;
            if (NamedFirst(fixture, g)) w->Found(self, other, true, nullptr);
            else w->Found(other, self, true, nullptr);
            return true;
        }
    } q{this, &parkedTree_, nullptr, 0, nullptr, 0, true, {}};
    for (Rigidbody2D* rb : bodies_) {
        if (rb->type_ != RigidbodyType2D::Dynamic) continue;
        b2Body* body = rb->body_;
        if (!body || body->GetType() != b2_dynamicBody || !body->IsEnabled()) continue;
        if (!caughtUp) CatchUpTree();
        caughtUp = true;
        q.awake = body->IsAwake();
        const b2Transform& xf = body->GetTransform();
        for (Collider2D* c : rb->colliders_) {
            if (c->fixtures_.empty()) continue;
            if (!q.awake)
                for (const Collider2D::TouchingPair& t : c->touching_)
                    if (t.partner->parked_ && !moving(t.partner->body_)) Seen(t.slot, true);
            q.self = c;
            q.layerMask = layerMasks_[c->bakedLayer_ & 31];
            for (b2Fixture* f : c->fixtures_) {
                q.fixture = f;
                for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i) {
                    q.child = i;
                    f->GetShape()->ComputeAABB(&q.box, xf, i);
                    parkedTree_.Query(&q, q.box);
                }
            }
        }
    }
}

void PhysicsWorld::QueryAABB(b2QueryCallback* callback, const b2AABB& box) const {
    CatchUpTree();
    struct Boxed : b2QueryCallback {
        b2QueryCallback* inner;
        bool stopped = false;
        bool ReportFixture(b2Fixture* f) override { return !(stopped = !inner->ReportFixture(f)); }
    } boxed;
    boxed.inner = callback;
    world_.QueryAABB(&boxed, box);
    if (boxed.stopped || parkedProxies_ == 0) return;
    // Our boxes are roomier than Box2D's: a fixture whose own box misses is no candidate.
    struct Parked {
        const b2DynamicTree* tree;
        b2QueryCallback* inner;
        b2AABB box;
        bool QueryCallback(int32 id) {
            auto* f = static_cast<b2Fixture*>(tree->GetUserData(id));
            b2AABB tight;
            f->GetShape()->ComputeAABB(&tight, f->GetBody()->GetTransform(), 0);
            return !b2TestOverlap(tight, box) || inner->ReportFixture(f);
        }
    } parked{&parkedTree_, callback, box};
    parkedTree_.Query(&parked, box);
}

void PhysicsWorld::RayCast(b2RayCastCallback* callback, b2Vec2 from, b2Vec2 to) const {
    CatchUpTree();
    // Box2D's ray first; what its callback answered (stop, or clip the ray) holds for our tree too.
    struct Clipped : b2RayCastCallback {
        b2RayCastCallback* inner;
        float limit = 1;
        float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) override {
            float r = inner->ReportFixture(f, p, n, fraction);
            if (r >= 0 && limit > 0) limit = r;
            return r;
        }
    } clipped;
    clipped.inner = callback;
    world_.RayCast(&clipped, from, to);
    if (clipped.limit <= 0 || parkedProxies_ == 0) return;
    struct Parked {
        const b2DynamicTree* tree;
        b2RayCastCallback* inner;
        float RayCastCallback(const b2RayCastInput& input, int32 id) {
            auto* f = static_cast<b2Fixture*>(tree->GetUserData(id));
            b2RayCastOutput out;
            if (!f->RayCast(&out, input, 0)) return input.maxFraction;
            b2Vec2 point = (1.0f - out.fraction) * input.p1 + out.fraction * input.p2;
            return inner->ReportFixture(f, point, out.normal, out.fraction);
        }
    } parked{&parkedTree_, callback};
    b2RayCastInput input;
    input.p1 = from;
    input.p2 = to;
    input.maxFraction = clipped.limit;
    parkedTree_.RayCast(&parked, input);
}

// ---- contacts

void PhysicsWorld::Seen(uint32_t slot, bool trigger) {
    if (pairStamp_[slot] != stamp_) {
        pairStamp_[slot] = stamp_;
        pairTrigger_[slot] = trigger;
    } else if (trigger) {
        pairTrigger_[slot] = true;
    }
}

void PhysicsWorld::Found(Collider2D* a, Collider2D* b, bool trigger, b2Contact* contact) {
    uint64_t key = PairKey(a, b);
    uint32_t slot = pairIndex_.Find(key);
    if (slot == PairIndex::kMissing) {
        if (!freeSlots_.empty()) {
            slot = freeSlots_.back();
            freeSlots_.pop_back();
        } else {
            slot = static_cast<uint32_t>(pairs_.size());
            pairs_.emplace_back();
            pairStamp_.push_back(kRemoved);
            pairTrigger_.push_back(0);
            pairEntered_.push_back(0);
        }
        Pair& p = pairs_[slot];
        p.key = key;
        p.rawA = a;
        p.rawB = b;
        pairIndex_.Insert(key, slot);
        LinkPair(slot);
        newSlots_.push_back(slot);
    }
    bool first = pairStamp_[slot] != stamp_;
    Seen(slot, trigger);
    if (!contact) return;
    // One entry per collider pair, with all of its shape contacts.
    Pair& p = pairs_[slot];
    if (first) p.firstContact = p.lastContact = -1;
    auto index = static_cast<int32_t>(stepContacts_.size());
    stepContacts_.push_back({contact, -1});
    if (p.lastContact >= 0) stepContacts_[static_cast<size_t>(p.lastContact)].next = index;
    else p.firstContact = index;
    p.lastContact = index;
}

void PhysicsWorld::CollectPairs() {
    if (++stamp_ == kRemoved) ++stamp_;
    stepContacts_.clear();
    newSlots_.clear();
    for (b2Contact* c = world_.GetContactList(); c; c = c->GetNext()) {
        if (!c->IsTouching() || !c->IsEnabled()) continue;
        Collider2D* a = ColliderOf(c->GetFixtureA());
        Collider2D* b = ColliderOf(c->GetFixtureB());
        if (!a || !b || a == b) continue;
        Found(a, b, c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor(), c);
    }
    ParkedOverlapPass();
    KinematicOverlapPass();
}

void PhysicsWorld::RefreshListening(Collider2D* c) {
    const GameObject* go = c->gameObject();
    const GameObject* bodyGo = c->attached_ ? c->attached_->gameObject() : nullptr;
    if (bodyGo == go) bodyGo = nullptr;
    uint32_t bodyVersion = bodyGo ? bodyGo->componentsVersion() : 0;
    if (c->listenVersion_ == go->componentsVersion() && c->listenBodyVersion_ == bodyVersion) return;
    c->listenVersion_ = go->componentsVersion();
    c->listenBodyVersion_ = bodyVersion;
    bool triggers = false, collisions = false;
    ReadHandlers(go, triggers, collisions);
    if (bodyGo) ReadHandlers(bodyGo, triggers, collisions);
    c->listensTriggers_ = triggers;
    c->listensCollisions_ = collisions;
}

bool PhysicsWorld::Wants(Collider2D* c, bool trigger) {
    RefreshListening(c);
    return trigger ? c->listensTriggers_ : c->listensCollisions_;
}

void PhysicsWorld::KinematicOverlapPass() {
    // Box2D makes contacts only where a dynamic body takes part; triggers on kinematic bodies still
    // need to notice static and other kinematic colliders. Only a pair that somebody hears is worth
    // finding, so the queries start from the colliders whose objects handle triggers: a kinematic one
    // looks for static and kinematic partners, a static one for kinematic partners. Where both sides
    // listen, both would find the pair; the collider at the lower address reports it. Layers are read
    // from what the last sync baked, which no code can have changed since.
    queriers_.clear();
    // While no object anywhere gained or lost a component, only colliders built since need reading.
    uint32_t lists = GameObject::anyComponentsVersion();
    bool listsChanged = lists != readComponentsVersion_;
    readComponentsVersion_ = lists;
    for (Collider2D* c : colliders_) {
        if (listsChanged || c->listenVersion_ == Collider2D::kUnread) RefreshListening(c);
        if (!c->listensTriggers_ || !c->body_ || c->fixtures_.empty()) continue;
        if (!Live(c->body_) || c->body_->GetType() == b2_dynamicBody) continue;
        queriers_.push_back(c);
    }
    struct Query : b2QueryCallback {
        PhysicsWorld* w;
        b2Fixture* fixture;
        Collider2D* self;
        uint32_t layerMask;
        uint32_t mark;
        bool ReportFixture(b2Fixture* g) override {
            if (!PassPairsFixtures(fixture, g)) return true;
            Collider2D* b = ColliderOf(g);
            if (!b || b == self) return true;
            if (b->listensTriggers_ && b < self) return true;
            if (!((layerMask >> (b->bakedLayer_ & 31)) & 1u)) return true;
            if (!ShapesOverlap(fixture, g)) return true;
            if (!w->ignoredPairs_.empty() && w->ignoredPairs_.count(PairKey(self, b))) return true;
            // A pair already touching is known from the partner's mark, without a lookup.
            if (b->markedBy_ == mark) {
                w->Seen(b->markedSlot_, true);
                return true;
            }
            // Named in the order the pass always had: the kinematic side first, else the lower body.
            b2Body* bs = fixture->GetBody();
            b2Body* bb = g->GetBody();
            bool selfFirst = bs->GetType() == b2_kinematicBody && (bb->GetType() != b2_kinematicBody || bs < bb);
            if (selfFirst) w->Found(self, b, true, nullptr);
            else w->Found(b, self, true, nullptr);
            return true;
        }
    } q;
    q.w = this;
    for (Collider2D* self : queriers_) {
        b2Body* body = self->body_;
        q.self = self;
        q.layerMask = layerMasks_[self->bakedLayer_ & 31];
        // Partners it already touches carry the pair's slot while this query runs.
        if (++queryMark_ == 0) ++queryMark_;
        q.mark = queryMark_;
        for (const Collider2D::TouchingPair& t : self->touching_) {
            t.partner->markedBy_ = queryMark_;
            t.partner->markedSlot_ = t.slot;
        }
        for (b2Fixture* f : self->fixtures_) {
            b2AABB box;
            f->GetShape()->ComputeAABB(&box, body->GetTransform(), 0);
            q.fixture = f;
            QueryAABB(&q, box);
        }
    }
}

bool PhysicsWorld::OverlapPassTouching(const Collider2D& a, const Collider2D& b) const {
    if (&a == &b || !((layerMasks_[a.bakedLayer_ & 31] >> (b.bakedLayer_ & 31)) & 1u)) return false;
    if (!ignoredPairs_.empty() && ignoredPairs_.count(PairKey(&a, &b))) return false;
    for (b2Fixture* f : a.fixtures_)
        for (b2Fixture* g : b.fixtures_)
            if (Live(f->GetBody()) && Live(g->GetBody()) && PassPairsFixtures(f, g) && ShapesOverlap(f, g))
                return true;
    return false;
}

Collision2D PhysicsWorld::MakeCollision(Collider2D* self, Collider2D* other, const Pair& p) const {
    Collision2D col;
    col.collider = other;
    col.otherCollider = self;
    col.rigidbody = other->attached_;
    col.otherRigidbody = self->attached_;
    col.gameObject = other->gameObject();
    col.transform = other->transform();
    Vec2 vs = self->attached_ ? self->attached_->velocity() : Vec2{};
    Vec2 vo = other->attached_ ? other->attached_->velocity() : Vec2{};
    col.relativeVelocity = vs - vo;
    for (const Impact& im : impacts_)
        if (im.key == p.key) col.relativeVelocity = im.a == self ? im.relativeVelocity : -im.relativeVelocity;
    for (int32_t i = p.firstContact; i >= 0; i = stepContacts_[static_cast<size_t>(i)].next) {
        b2Contact* c = stepContacts_[static_cast<size_t>(i)].contact;
        b2WorldManifold wm;
        c->GetWorldManifold(&wm);
        const b2Manifold* m = c->GetManifold();
        bool selfIsA = ColliderOf(c->GetFixtureA()) == self;
        // Box2D's normal points from A to B; ours points at the receiving collider.
        Vec2 normal = FromB2(wm.normal) * (selfIsA ? -1.f : 1.f);
        for (int i = 0; i < m->pointCount; ++i) {
            ContactPoint2D cp;
            cp.point = FromB2(wm.points[i]);
            cp.normal = normal;
            cp.separation = wm.separations[i];
            cp.normalImpulse = m->points[i].normalImpulse;
            cp.tangentImpulse = m->points[i].tangentImpulse;
            cp.relativeVelocity = col.relativeVelocity;
            cp.collider = other;
            cp.otherCollider = self;
            cp.rigidbody = col.rigidbody;
            cp.otherRigidbody = col.otherRigidbody;
            col.contacts.push_back(cp);
        }
    }
    return col;
}

void PhysicsWorld::QueueEvent(Phase phase, uint32_t slot) {
    const Pair& p = pairs_[slot];
    bool trigger = pairTrigger_[slot] != 0;
    bool wants[2] = {Wants(p.rawA, trigger), Wants(p.rawB, trigger)};
    uint8_t& entered = pairEntered_[slot];
    if (!wants[0] && !wants[1] && entered == 0) return;
    Collider2D* a = p.a.get();
    Collider2D* b = p.b.get();
    if (!a || !b) return;
    for (int side = 0; side < 2; ++side) {
        auto bit = static_cast<uint8_t>(1u << side);
        bool heard = (entered & bit) != 0;
        Phase sent = phase;
        if (phase == Phase::Exit) {
            entered = static_cast<uint8_t>(entered & ~bit);
            if (!heard || !wants[side]) continue; // it never heard the enter, or nobody is left to hear
        } else if (!wants[side]) {
            entered = static_cast<uint8_t>(entered & ~bit); // a handler added later hears an enter first
            continue;
        } else if (!heard) {
            sent = Phase::Enter;
            entered = static_cast<uint8_t>(entered | bit);
        }
        Collider2D* self = side == 0 ? a : b;
        Collider2D* other = side == 0 ? b : a;
        Event e{sent, trigger, p.key, self, other, {}};
        if (!trigger) e.collision = MakeCollision(self, other, p);
        events_.push_back(std::move(e));
    }
}

void PhysicsWorld::DiffPairs() {
    // The pairs go out in key order: this step's new ones (few) sorted and merged into the kept order.
    std::sort(newSlots_.begin(), newSlots_.end(), [this](uint32_t x, uint32_t y) { return pairs_[x].key < pairs_[y].key; });
    nextOrder_.clear();
    nextOrder_.reserve(order_.size() + newSlots_.size());
    size_t i = 0, j = 0;
    while (true) {
        while (i < order_.size() && pairStamp_[order_[i].slot] == kRemoved) ++i; // ended between steps
        bool oldLeft = i < order_.size(), newLeft = j < newSlots_.size();
        if (!oldLeft && !newLeft) break;
        if (newLeft && (!oldLeft || pairs_[newSlots_[j]].key < order_[i].key)) {
            uint32_t slot = newSlots_[j++];
            Pair& p = pairs_[slot];
            p.a = p.rawA;
            p.b = p.rawB;
            QueueEvent(Phase::Enter, slot);
            nextOrder_.push_back({p.key, slot, p.rawA, p.rawB});
            continue;
        }
        const Ordered& o = order_[i++];
        if (pairStamp_[o.slot] == stamp_) {
            // Most pairs stay, and most colliders want no callbacks: that much is read from the line
            // and from what the overlap pass refreshed this step.
            bool trigger = pairTrigger_[o.slot] != 0;
            if ((trigger ? o.a->listensTriggers_ || o.b->listensTriggers_ : o.a->listensCollisions_ || o.b->listensCollisions_) ||
                pairEntered_[o.slot] != 0)
                QueueEvent(Phase::Stay, o.slot);
            nextOrder_.push_back(o);
            continue;
        }
        Pair& p = pairs_[o.slot];
        p.firstContact = p.lastContact = -1;
        QueueEvent(Phase::Exit, o.slot);
        pairIndex_.Erase(p.key);
        UnlinkPair(o.slot);
        FreePair(o.slot);
    }
    order_.swap(nextOrder_);
    for (uint32_t slot : pendingFree_) FreePair(slot);
    pendingFree_.clear();
}

void PhysicsWorld::OnColliderRemoved(Collider2D* c) {
    if (shuttingDown_ || c->touching_.empty()) return;
    std::vector<uint32_t> gone;
    gone.reserve(c->touching_.size());
    for (const Collider2D::TouchingPair& t : c->touching_) gone.push_back(t.slot);
    std::sort(gone.begin(), gone.end(), [this](uint32_t x, uint32_t y) { return pairs_[x].key < pairs_[y].key; });
    for (uint32_t s : gone) {
        pairIndex_.Erase(pairs_[s].key);
        UnlinkPair(s);
        // The slot stays in the key order until the next step drops it.
        pairStamp_[s] = kRemoved;
        pendingFree_.push_back(s);
    }
    size_t first = events_.size();
    for (uint32_t s : gone) {
        pairs_[s].firstContact = pairs_[s].lastContact = -1;
        QueueEvent(Phase::Exit, s);
    }
    // Deliver now, while the collider still exists.
    std::vector<Event> now(std::make_move_iterator(events_.begin() + static_cast<long>(first)),
                           std::make_move_iterator(events_.end()));
    events_.resize(first);
    for (const Event& e : now) {
        Collider2D* self = e.self.get();
        if (self && self->gameObject()->IsDestroyPending()) continue;
        Deliver(e);
    }
}

void PhysicsWorld::OnRigidbodyRemoved(Rigidbody2D* rb) {
    for (Collider2D* c : std::vector<Collider2D*>(rb->colliders_)) OnColliderRemoved(c);
}

void PhysicsWorld::Dispatch() {
    if (events_.empty()) return;
    // Callbacks may queue more (exits of colliders switched off go out at once); the batch keeps its
    // room for the next step.
    batch_.swap(events_);
    for (const Event& e : batch_) {
        // A callback may have ended the pair already (a collider switched off): skip what is stale.
        if (e.phase != Phase::Exit && pairIndex_.Find(e.key) == PairIndex::kMissing) continue;
        Deliver(e);
    }
    batch_.clear();
}

void PhysicsWorld::Deliver(const Event& e) {
    Collider2D* self = e.self.get();
    Collider2D* other = e.other.get();
    if (!self || !other) return;
    GameObject* targets[2] = {self->gameObject(), nullptr};
    if (self->attached_ && self->attached_->gameObject() != targets[0]) targets[1] = self->attached_->gameObject();
    // Callbacks may deliver further events (a collider switched off tells its partners at once): each
    // depth of that nesting keeps a list of its own, kept for the next step.
    size_t depth = static_cast<size_t>(deliverDepth_);
    if (handlerLists_.size() <= depth) handlerLists_.emplace_back();
    handlerLists_[depth].clear();
    for (GameObject* go : targets) {
        if (!go || !IsAlive(go) || !go->activeInHierarchy()) continue;
        for (auto& c : go->Components()) {
            Component* comp = c.get();
            if (!IsAlive(comp)) continue;
            if (e.trigger ? dynamic_cast<ITriggerHandler2D*>(comp) != nullptr
                          : dynamic_cast<ICollisionHandler2D*>(comp) != nullptr)
                handlerLists_[depth].emplace_back(comp);
        }
    }
    struct Nested {
        int& depth;
        explicit Nested(int& d) : depth(d) { ++depth; }
        ~Nested() { --depth; }
    } nested(deliverDepth_);
    Ref<Collider2D> selfRef = e.self, otherRef = e.other;
    for (size_t i = 0; i < handlerLists_[depth].size(); ++i) {
        Component* comp = handlerLists_[depth][i].get();
        if (!comp || !selfRef || !otherRef) continue;
        if (e.trigger) {
            auto* t = dynamic_cast<ITriggerHandler2D*>(comp);
            switch (e.phase) {
            case Phase::Enter: t->OnTriggerEnter2D(other); break;
            case Phase::Stay: t->OnTriggerStay2D(other); break;
            case Phase::Exit: t->OnTriggerExit2D(other); break;
            }
        } else {
            auto* t = dynamic_cast<ICollisionHandler2D*>(comp);
            switch (e.phase) {
            case Phase::Enter: t->OnCollisionEnter2D(e.collision); break;
            case Phase::Stay: t->OnCollisionStay2D(e.collision); break;
            case Phase::Exit: t->OnCollisionExit2D(e.collision); break;
            }
        }
    }
    handlerLists_[depth].clear();
}

} // namespace engine
