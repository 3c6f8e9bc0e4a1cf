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

Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

int LayerOf(const Collider2D& c) { return c.gameObject()->layer & 31; }

bool WantsCallbacks(GameObject* go) {
    for (auto& c : go->Components())
        if (dynamic_cast<ICollisionHandler2D*>(c.get()) || dynamic_cast<ITriggerHandler2D*>(c.get())) return true;
    return false;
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
    uint64_t key = PairKey(&a, &b);
    auto it = std::lower_bound(touching_.begin(), touching_.end(), key, [](const Pair& p, uint64_t k) { return p.key < k; });
    return it != touching_.end() && it->key == key && it->a && it->b;
}

bool PhysicsWorld::IsTouchingLayers(const Collider2D& c, int mask) const {
    for (const Pair& p : touching_) {
        Collider2D* a = p.a.get();
        Collider2D* b = p.b.get();
        if (!a || !b) continue;
        Collider2D* other = a == &c ? b : b == &c ? a : nullptr;
        if (other && ((static_cast<unsigned>(mask) >> LayerOf(*other)) & 1u)) return true;
    }
    return false;
}

// ---- syncing

void PhysicsWorld::SyncTransforms() {
    if (stepping_) return;
    for (Rigidbody2D* rb : bodies_) rb->PushTransformToBody();
    for (size_t i = 0; i < colliders_.size(); ++i) {
        Collider2D* c = colliders_[i];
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
            c->Unbuild();
            c->Build();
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
    for (Rigidbody2D* rb : bodies_) {
        b2Body* b = rb->body_;
        if (!b || !b->IsEnabled()) {
            rb->moveTarget_.reset();
            rb->moveRotationTarget_.reset();
            continue;
        }
        rb->moving_ = false;
        if (rb->moveTarget_ || rb->moveRotationTarget_) {
            rb->savedVelocity_ = FromB2(b->GetLinearVelocity());
            rb->savedAngularVelocity_ = b->GetAngularVelocity() * kRad2Deg;
            rb->moving_ = true;
            if (rb->moveTarget_) {
                Vec2 delta = *rb->moveTarget_ - FromB2(b->GetPosition());
                if (rb->type_ == RigidbodyType2D::Kinematic && delta.Length() > kMaxSweep)
                    b->SetTransform(ToB2(*rb->moveTarget_), b->GetAngle());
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
        if (!b || !b->IsEnabled()) continue;
        bool freezeX = HasConstraint(rb->constraints_, RigidbodyConstraints2D::FreezePositionX);
        bool freezeY = HasConstraint(rb->constraints_, RigidbodyConstraints2D::FreezePositionY);
        if (freezeX || freezeY) {
            b2Vec2 p = b->GetPosition(), v = b->GetLinearVelocity();
            if (freezeX) { p.x = rb->frozenPosition_.x; v.x = 0; }
            if (freezeY) { p.y = rb->frozenPosition_.y; v.y = 0; }
            if (p != b->GetPosition()) b->SetTransform(p, b->GetAngle());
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
}

void PhysicsWorld::FixedStep(float dt) {
    if (shuttingDown_ || dt <= 0) return;
    lastDt_ = dt;
    SyncTransforms();
    PreStep(dt);
    impacts_.clear();
    stepping_ = true;
    world_.Step(dt, velocityIterations, positionIterations);
    stepping_ = false;
    PostStep();

    std::vector<Pair> current;
    CollectPairs(current);
    DiffPairs(current);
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

// ---- contacts

void PhysicsWorld::CollectPairs(std::vector<Pair>& out) {
    for (b2Contact* c = world_.GetContactList(); c; c = c->GetNext()) {
        if (!c->IsTouching() || !c->IsEnabled()) continue;
        Collider2D* a = ColliderOf(c->GetFixtureA());
        Collider2D* b = ColliderOf(c->GetFixtureB());
        if (!a || !b || a == b) continue;
        Pair p;
        p.key = PairKey(a, b);
        p.rawA = a;
        p.rawB = b;
        p.trigger = c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor();
        p.contacts.push_back(c);
        out.push_back(std::move(p));
    }
    KinematicOverlapPass(out);
    std::sort(out.begin(), out.end(), [](const Pair& x, const Pair& y) { return x.key < y.key; });
    // One entry per collider pair, with all of its shape contacts.
    size_t w = 0;
    for (size_t r = 0; r < out.size(); ++r) {
        if (w > 0 && out[w - 1].key == out[r].key) {
            out[w - 1].trigger = out[w - 1].trigger || out[r].trigger;
            for (b2Contact* c : out[r].contacts) out[w - 1].contacts.push_back(c);
            continue;
        }
        if (w != r) out[w] = std::move(out[r]);
        ++w;
    }
    out.resize(w);
}

void PhysicsWorld::KinematicOverlapPass(std::vector<Pair>& out) {
    // Box2D makes contacts only where a dynamic body takes part; triggers on kinematic bodies still
    // need to notice static and other kinematic colliders.
    struct Query : b2QueryCallback {
        PhysicsWorld* w;
        b2Fixture* fixture;
        std::vector<Pair>* out;
        bool ReportFixture(b2Fixture* g) override {
            b2Body* bb = g->GetBody();
            b2Body* ba = fixture->GetBody();
            if (bb == ba || bb->GetType() == b2_dynamicBody) return true;
            if (!fixture->IsSensor() && !g->IsSensor()) return true;
            // Two kinematic bodies meet from both sides; count the pair once.
            if (bb->GetType() == b2_kinematicBody && bb < ba) return true;
            Collider2D* a = ColliderOf(fixture);
            Collider2D* b = ColliderOf(g);
            if (!a || !b || a == b || !w->ShouldCollide(*a, *b)) return true;
            if (!b2TestOverlap(fixture->GetShape(), 0, g->GetShape(), 0, ba->GetTransform(), bb->GetTransform()))
                return true;
            Pair p;
            p.key = PairKey(a, b);
            p.rawA = a;
            p.rawB = b;
            p.trigger = true;
            out->push_back(std::move(p));
            return true;
        }
    } q;
    q.w = this;
    q.out = &out;
    for (Rigidbody2D* rb : bodies_) {
        b2Body* body = rb->body_;
        if (!body || !body->IsEnabled() || body->GetType() != b2_kinematicBody) continue;
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            b2AABB box;
            f->GetShape()->ComputeAABB(&box, body->GetTransform(), 0);
            q.fixture = f;
            world_.QueryAABB(&q, box);
        }
    }
}

Collision2D PhysicsWorld::MakeCollision(Collider2D* self, Collider2D* other, const Pair& p, bool) const {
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
    for (b2Contact* c : p.contacts) {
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

void PhysicsWorld::QueueEvent(Phase phase, const Pair& p, bool) {
    Collider2D* a = p.a.get();
    Collider2D* b = p.b.get();
    if (!a || !b) return;
    auto wants = [](Collider2D* c) {
        GameObject* go = c->gameObject();
        GameObject* rbGo = c->attached_ ? c->attached_->gameObject() : nullptr;
        size_t probe = go->Components().size() + (rbGo && rbGo != go ? rbGo->Components().size() << 16 : 0);
        if (probe != c->callbackProbeCount_) {
            c->callbackProbeCount_ = probe;
            c->wantsCallbacks_ = WantsCallbacks(go) || (rbGo && rbGo != go && WantsCallbacks(rbGo));
        }
        return c->wantsCallbacks_;
    };
    for (int side = 0; side < 2; ++side) {
        Collider2D* self = side == 0 ? a : b;
        Collider2D* other = side == 0 ? b : a;
        if (!wants(self)) continue;
        Event e{phase, p.trigger, p.key, self, other, {}};
        if (!p.trigger) e.collision = MakeCollision(self, other, p, side == 0);
        events_.push_back(std::move(e));
    }
}

void PhysicsWorld::DiffPairs(std::vector<Pair>& current) {
    std::vector<Pair> next;
    next.reserve(current.size());
    size_t i = 0, j = 0;
    while (i < current.size() || j < touching_.size()) {
        if (j == touching_.size() || (i < current.size() && current[i].key < touching_[j].key)) {
            Pair& p = current[i++];
            p.a = p.rawA;
            p.b = p.rawB;
            QueueEvent(Phase::Enter, p, true);
            p.contacts.clear();
            next.push_back(std::move(p));
        } else if (i == current.size() || touching_[j].key < current[i].key) {
            Pair& old = touching_[j++];
            QueueEvent(Phase::Exit, old, true);
        } else {
            Pair& p = current[i++];
            Pair& old = touching_[j++];
            old.trigger = p.trigger;
            old.contacts = std::move(p.contacts);
            QueueEvent(Phase::Stay, old, true);
            old.contacts.clear();
            next.push_back(std::move(old));
        }
    }
    touching_ = std::move(next);
}

void PhysicsWorld::OnColliderRemoved(Collider2D* c) {
    if (shuttingDown_) return;
    std::vector<Pair> gone;
    std::erase_if(touching_, [&](Pair& p) {
        if (p.a.Raw() != c && p.b.Raw() != c) return false;
        gone.push_back(std::move(p));
        return true;
    });
    if (gone.empty()) return;
    size_t first = events_.size();
    for (const Pair& p : gone) QueueEvent(Phase::Exit, p, true);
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
    std::vector<Event> batch;
    batch.swap(events_);
    for (const Event& e : batch) {
        // A callback may have ended the pair already (a collider switched off): skip what is stale.
        if (e.phase != Phase::Exit) {
            auto it = std::lower_bound(touching_.begin(), touching_.end(), e.key,
                                       [](const Pair& p, uint64_t k) { return p.key < k; });
            if (it == touching_.end() || it->key != e.key) continue;
        }
        Deliver(e);
    }
}

void PhysicsWorld::Deliver(const Event& e) {
    Collider2D* self = e.self.get();
    Collider2D* other = e.other.get();
    if (!self || !other) return;
    GameObject* targets[2] = {self->gameObject(), nullptr};
    if (self->attached_ && self->attached_->gameObject() != targets[0]) targets[1] = self->attached_->gameObject();
    std::vector<Ref<Component>> handlers;
    for (GameObject* go : targets) {
        if (!go || !IsAlive(go) || !go->activeInHierarchy()) continue;
        for (auto& c : go->Components()) {
            Component* comp = c.get();
            if (!IsAlive(comp)) continue;
            if (e.trigger ? dynamic_cast<ITriggerHandler2D*>(comp) != nullptr
                          : dynamic_cast<ICollisionHandler2D*>(comp) != nullptr)
                handlers.emplace_back(comp);
        }
    }
    Ref<Collider2D> selfRef = e.self, otherRef = e.other;
    for (auto& h : handlers) {
        Component* comp = h.get();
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
}

} // namespace engine
