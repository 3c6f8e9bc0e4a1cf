/*
 * Keeps a collider's Box2D fixtures in step with its object. OnEnable registers the collider with
 * the physics world and calls Build, which puts the shapes from BuildShapes on the nearest
 * Rigidbody2D's body or on a static body of its own; Unbuild takes them off again. Build also
 * records the placement it used, and NeedsRebuild compares that record with the present one. Refit
 * is the cheaper path, overwriting the shapes of a parked collider in place. Shape changes made
 * during a physics step only set shapeDirty_, since Box2D can't create or destroy fixtures then.
 */
#include "engine/physics/Collider2D.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/ShapeBuilder.h"

namespace engine {
namespace {
// Collider space to body space, from the collider's world matrix and the body's pose.
Affine2 ColliderToBody(const Transform& t, const b2Transform& body) {
    // The body's pose has no scale, so undoing its move and turn leaves the collider's scale in a
    // to d. With the body at (2, 0) turned 90 degrees (c 0, s 1) and the collider at (2, 3), tx
    // and ty start as 0 and 3 and come out as 3 and 0: three units along the body's own x axis.
    const Mat4& m = t.localToWorldMatrix();
    float c = body.q.c, s = body.q.s;
    float a0 = m(0, 0), b0 = m(1, 0), c0 = m(0, 1), d0 = m(1, 1);
    float tx = m(0, 3) - body.p.x, ty = m(1, 3) - body.p.y;
    Affine2 out;
    out.a = c * a0 + s * b0;
    out.b = -s * a0 + c * b0;
    out.c = c * c0 + s * d0;
    out.d = -s * c0 + c * d0;
    out.tx = c * tx + s * ty;
    out.ty = -s * tx + c * ty;
    return out;
}

void ToArray(const Affine2& m, float out[6]) {
    out[0] = m.a; out[1] = m.b; out[2] = m.c; out[3] = m.d; out[4] = m.tx; out[5] = m.ty;
}

// The tolerance is absolute for entries up to 1 and relative above that: 0.2 may differ by
// 0.00001, 100 by 0.001. Rounding in the matrix products thus does not count as a move.
bool SameAffine(const float x[6], const Affine2& m) {
    float y[6];
    ToArray(m, y);
    for (int i = 0; i < 6; ++i)
        if (std::fabs(x[i] - y[i]) > 1e-5f * std::max(1.f, std::fabs(y[i]))) return false;
    return true;
}

// Colliders that grow or shrink with their object are refitted every step; one builder serves them
// all (builds never nest, and all of them run on the main thread).
ShapeBuilder& SharedBuilder() {
    static ShapeBuilder shapes;
    return shapes;
}

b2Transform PoseOf(const Transform& t) {
    Vec3 p = t.position();
    return b2Transform(b2Vec2(p.x, p.y), b2Rot(t.eulerAngles().z * kDeg2Rad));
}
} // namespace

Collider2D::~Collider2D() {
    if (!registered_) return;
    PhysicsWorld* w = PhysicsWorld::Find();
    if (!w || w->shuttingDown()) return; // the Box2D world goes with the engine
    // Build must not be reached from here, because it calls BuildShapes and the derived class's
    // part is already destroyed.
    Unbuild();
    w->Remove(this);
}

void Collider2D::SetIsTrigger(bool value) {
    if (isTrigger_ == value) return;
    isTrigger_ = value;
    for (b2Fixture* f : fixtures_) f->SetSensor(value);
    PhysicsWorld* w = PhysicsWorld::Find();
    // Being a trigger bears on whether the body may be parked, so the world decides again. A
    // collider without a rigidbody counts as active.
    if (w && body_) w->UpdateParking(body_, !attached_ || attached_->bodyActive());
}

void Collider2D::SetOffset(Vec2 value) {
    if (offset_ == value) return;
    offset_ = value;
    MarkShapeDirty();
}

void Collider2D::SetDensity(float value) {
    if (density_ == value) return;
    density_ = value;
    MarkShapeDirty();
}

void Collider2D::SetSharedMaterial(std::shared_ptr<PhysicsMaterial2D> material) {
    material_ = std::move(material);
    ApplyFilterAndMaterial();
}

PhysicsMaterial2D Collider2D::effectiveMaterial() const {
    if (material_) return *material_;
    if (attached_ && attached_->sharedMaterial) return *attached_->sharedMaterial;
    return {};
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    if (attached_) return attached_;
    // Before the collider is simulated, report the body it would join.
    if (!gameObject()) return nullptr;
    return gameObject()->GetComponentInParent<Rigidbody2D>(true);
}

void Collider2D::MarkShapeDirty() {
    shapeDirty_ = true;
    // Rebuild now so that reads right after a change see it; never inside a step.
    PhysicsWorld* w = PhysicsWorld::Find();
    // When this returns early the flag stays set, and NeedsRebuild reports it later.
    if (!registered_ || !body_ || !w || w->stepping()) return;
    Unbuild();
    Build();
}

void Collider2D::CopyCommonFrom(const Collider2D& o) {
    isTrigger_ = o.isTrigger_;
    offset_ = o.offset_;
    density_ = o.density_;
    material_ = o.material_;
    MarkShapeDirty();
}

void Collider2D::Awake() {}

void Collider2D::OnEnable() {
    PhysicsWorld* w = PhysicsWorld::Get();
    if (!w) return;
    if (!registered_) w->Add(this);
    registered_ = true;
    Build();
}

void Collider2D::OnDisable() {
    PhysicsWorld* w = PhysicsWorld::Find();
    if (!registered_ || !w) return;
    // The world hears of the removal while body_ and fixtures_ are still filled; Unbuild empties
    // them.
    w->OnColliderRemoved(this);
    Unbuild();
    w->Remove(this);
    registered_ = false;
}

void Collider2D::OnDestroy() {
    PhysicsWorld* w = PhysicsWorld::Find();
    if (!w) return;
    if (registered_) {
        w->OnColliderRemoved(this);
        Unbuild();
        w->Remove(this);
        registered_ = false;
    }
    w->IgnoreCollision(this, nullptr, false); // forget pair settings that name this collider
}

void Collider2D::Build() {
    PhysicsWorld* w = PhysicsWorld::Find();
    if (!w || body_) return;
    listenVersion_ = kUnread;
    Transform* t = transform();
    Rigidbody2D* rb = gameObject()->GetComponentInParent<Rigidbody2D>(true);
    // A rigidbody with no Box2D body yet can't carry fixtures, so the collider gets a static body
    // of its own.
    if (rb && !rb->body_) rb = nullptr;
    if (rb) {
        // The body must have the object's present pose first, as the affine below is measured
        // against it.
        rb->PushTransformToBody();
        body_ = rb->body_;
        ownsBody_ = false;
        attached_ = rb;
        rb->colliders_.push_back(this);
    } else {
        b2BodyDef def;
        b2Transform pose = PoseOf(*t);
        def.type = b2_staticBody;
        def.position = pose.p;
        def.angle = pose.q.GetAngle();
        def.enabled = !isTrigger_; // a trigger's own body is kept out of Box2D's broadphase
        body_ = w->world().CreateBody(&def);
        ownsBody_ = true;
        attached_ = nullptr;
    }
    Affine2 m = ColliderToBody(*t, body_->GetTransform());
    ShapeBuilder& shapes = SharedBuilder();
    shapes.Reset(m);
    BuildShapes(shapes);
    PhysicsMaterial2D mat = effectiveMaterial();
    b2FixtureDef def;
    def.density = density_;
    def.friction = mat.friction;
    def.restitution = mat.bounciness;
    def.isSensor = isTrigger_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    auto add = [&](const b2Shape& s) {
        def.shape = &s;
        // CreateFixture clones the shape, so the shared builder can be reset for the next
        // collider.
        fixtures_.push_back(body_->CreateFixture(&def));
    };
    for (auto& s : shapes.circles()) add(s);
    for (auto& s : shapes.polygons()) add(s);
    for (auto& s : shapes.edges()) add(s);
    if (attached_) attached_->ApplyMass();
    w->UpdateParking(body_, !attached_ || attached_->bodyActive());
    // NeedsRebuild later tests the affine, parent, rotation and scale against what is recorded
    // here.
    ToArray(m, baked_);
    bakedRotation_ = t->localRotation();
    bakedScale_ = t->localScale();
    syncedVersion_ = t->version();
    syncedParent_ = t->parent();
    bakedLayer_ = gameObject()->layer;
    shapeDirty_ = false;
}

bool Collider2D::Refit() {
    // Only a body kept out of Box2D: no Box2D contact or mass depends on its shapes, so they can be
    // rewritten where they are (the same fixtures, the same tree entries, the same place in the
    // body's list) instead of being destroyed and made again.
    PhysicsWorld* w = PhysicsWorld::Find();
    if (!w || !parked_ || shapeDirty_ || !body_) return false;
    Transform* t = transform();
    // A new parent may mean another rigidbody, which only Build looks up.
    if (t->parent() != syncedParent_) return false;
    Affine2 m = ColliderToBody(*t, body_->GetTransform());
    ShapeBuilder& shapes = SharedBuilder();
    shapes.Reset(m);
    BuildShapes(shapes);
    size_t nc = shapes.circles().size(), np = shapes.polygons().size(), ne = shapes.edges().size();
    if (nc + np + ne != fixtures_.size()) return false;
    // Build makes them circles first, then polygons, then edges.
    for (size_t i = 0; i < fixtures_.size(); ++i) {
        // With 2 circles and 1 polygon, indices 0 and 1 must be circles, 2 a polygon and the rest
        // edges. All are checked before the first write, so a false result leaves the fixtures as
        // they were.
        b2Shape::Type want = i < nc ? b2Shape::e_circle : i < nc + np ? b2Shape::e_polygon : b2Shape::e_edge;
        if (fixtures_[i]->GetType() != want) return false;
    }
    for (size_t i = 0; i < fixtures_.size(); ++i) {
        b2Shape* shape = fixtures_[i]->GetShape();
        if (i < nc) *static_cast<b2CircleShape*>(shape) = shapes.circles()[i];
        else if (i < nc + np) *static_cast<b2PolygonShape*>(shape) = shapes.polygons()[i - nc];
        else *static_cast<b2EdgeShape*>(shape) = shapes.edges()[i - nc - np];
    }
    // Writing to a shape notifies nothing, so the world has to be told that the boxes in its own
    // tree may have changed.
    w->ShapesMoved(this);
    ToArray(m, baked_);
    bakedRotation_ = t->localRotation();
    bakedScale_ = t->localScale();
    syncedVersion_ = t->version();
    return true;
}

void Collider2D::Unbuild() {
    PhysicsWorld* w = PhysicsWorld::Find();
    if (!body_) return;
    // This comes first because the proxies match fixtures_ by index, and that list is emptied
    // below.
    if (w) w->RemoveProxies(this);
    if (w) {
        if (ownsBody_) {
            w->world().DestroyBody(body_);
        } else {
            for (b2Fixture* f : fixtures_) body_->DestroyFixture(f);
        }
    }
    fixtures_.clear();
    // Kept because body_ is cleared before the rigidbody is dealt with; parking is updated only if
    // the rigidbody still has this same body.
    b2Body* body = body_;
    body_ = nullptr;
    ownsBody_ = false;
    parked_ = false;
    if (attached_) {
        auto& list = attached_->colliders_;
        std::erase(list, this);
        // Both the fixtures and the list entry are gone by now, so the mass is applied without
        // this collider.
        attached_->ApplyMass();
        // The body may now hold triggers only.
        if (w && attached_->body_ == body) w->UpdateParking(body, attached_->bodyActive());
        attached_ = nullptr;
    }
}

bool Collider2D::NeedsRebuild() const {
    if (shapeDirty_) return true;
    if (!body_) return true;
    const Transform* t = transform();
    if (t->parent() != syncedParent_) return true;
    // A top-level object whose body follows its own transform: only a turn or a new scale changes
    // how the shape sits on the body (the body was just given the position).
    if (!t->parent() && attached_ && attached_->transform() == t && t->localRotation() == bakedRotation_ &&
        t->localScale() == bakedScale_)
        return false;
    // Moving a rigidbody together with its child colliders leaves this affine as it was; moving a
    // child within the rigidbody changes it. For an own static body, a moved object shows up here
    // until SyncStaticPose has moved the body.
    return !SameAffine(baked_, ColliderToBody(*t, body_->GetTransform()));
}

void Collider2D::SyncStaticPose() {
    if (!ownsBody_ || !body_) return;
    b2Transform pose = PoseOf(*transform());
    const b2Transform& cur = body_->GetTransform();
    // An unmoved body is left alone, which saves the tree update that SetTransform brings. A
    // parked body is moved through the world, which has its own tree entries for it.
    if (cur.p.x != pose.p.x || cur.p.y != pose.p.y || cur.q.s != pose.q.s || cur.q.c != pose.q.c) {
        PhysicsWorld* w = parked_ ? PhysicsWorld::Find() : nullptr;
        if (w) w->SetBodyTransform(body_, pose.p, pose.q.GetAngle());
        else body_->SetTransform(pose.p, pose.q.GetAngle());
    }
}

void Collider2D::ApplyFilterAndMaterial() {
    PhysicsMaterial2D mat = effectiveMaterial();
    for (b2Fixture* f : fixtures_) {
        f->SetFriction(mat.friction);
        f->SetRestitution(mat.bounciness);
    }
    if (!body_) return;
    // A contact stores the friction and restitution mixed from its two fixtures when it was made,
    // so existing ones have to be told to mix again.
    for (b2ContactEdge* e = body_->GetContactList(); e; e = e->next) {
        e->contact->ResetFriction();
        e->contact->ResetRestitution();
    }
}

Bounds Collider2D::bounds() const {
    PhysicsWorld* w = PhysicsWorld::Find();
    if (w && w->autoSyncTransforms) w->SyncTransforms();
    float z = transform()->position().z;
    if (fixtures_.empty()) return Bounds(transform()->position(), Vec3{});
    b2AABB box;
    bool first = true;
    for (b2Fixture* f : fixtures_) {
        b2AABB a;
        f->GetShape()->ComputeAABB(&a, body_->GetTransform(), 0);
        // Polygons and edges carry Box2D's thin skin; report the outline that was asked for.
        if (f->GetType() != b2Shape::e_circle) {
            b2Vec2 skin(b2_polygonRadius, b2_polygonRadius);
            a.lowerBound += skin;
            a.upperBound -= skin;
        }
        if (first) box = a;
        else box.Combine(a);
        first = false;
    }
    return Bounds::FromMinMax({box.lowerBound.x, box.lowerBound.y, z}, {box.upperBound.x, box.upperBound.y, z});
}

bool Collider2D::OverlapPoint(Vec2 p) const {
    PhysicsWorld* w = PhysicsWorld::Find();
    if (w && w->autoSyncTransforms) w->SyncTransforms();
    // Edge shapes contain no point, so a collider made only of them gives false.
    for (b2Fixture* f : fixtures_)
        if (f->TestPoint(ToB2(p))) return true;
    return false;
}

ColliderDistance2D Collider2D::Distance(const Collider2D& other) const {
    return Physics2D::Distance(*this, other);
}

bool Collider2D::IsTouching(const Collider2D& other) const {
    PhysicsWorld* w = PhysicsWorld::Find();
    return w && w->AreTouching(*this, other);
}

bool Collider2D::IsTouchingLayers(int mask) const {
    PhysicsWorld* w = PhysicsWorld::Find();
    return w && w->IsTouchingLayers(*this, mask);
}

int Collider2D::OverlapCollider(const ContactFilter2D& filter, std::vector<Collider2D*>& results) const {
    return Physics2D::OverlapCollider(*this, filter, results);
}

bool ContactFilter2D::Accepts(const Collider2D& c) const {
    if (!useTriggers && c.isTrigger()) return false;
    // Bit n of the mask stands for layer n: a mask of 4 lets in layer 2, as 4 >> 2 is 1, and turns
    // away layer 3. The & 31 keeps the shift within 32 bits.
    if (useLayerMask && !((static_cast<unsigned>(layerMask) >> (c.gameObject()->layer & 31)) & 1u)) return false;
    if (useDepth) {
        float z = c.transform()->position().z;
        if (z < minDepth || z > maxDepth) return false;
    }
    return true;
}

} // namespace engine
