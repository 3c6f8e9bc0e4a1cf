/*
 * Ties a component's settings and its object's transform to one Box2D body. Setters store the
 * value and pass it on if the body exists, so settings made earlier take effect when CreateBody
 * reads them. Poses travel both ways: PushTransformToBody sends moves made by code to the body,
 * and PullBodyToTransform writes the body's pose back. Both record the transform's version in
 * syncedVersion_, which is how a later move by code is told from a write made here. Angles are
 * degrees at this interface and radians in Box2D.
 */
#include "engine/physics/Rigidbody2D.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ShapeBuilder.h"

namespace engine {
namespace {
b2BodyType ToB2(RigidbodyType2D t) {
    switch (t) {
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
    default: return b2_dynamicBody;
    }
}
} // namespace

Rigidbody2D::~Rigidbody2D() {
    if (!body_) return;
    PhysicsWorld* w = PhysicsWorld::Find();
    // Find is used rather than Get so that destroying a component cannot create a physics world.
    // During shutdown the body is left to the b2World, which frees its bodies when it is
    // destroyed.
    if (!w || w->shuttingDown()) return;
    DestroyBody();
}

void Rigidbody2D::Awake() { CreateBody(); }

void Rigidbody2D::OnEnable() {
    // Awake makes no body when there is no physics world, so enabling tries again.
    if (!body_) CreateBody();
    ApplyEnabled();
}

void Rigidbody2D::OnDisable() {
    if (!body_) return;
    // UpdateParking takes the body out of the simulation whether Box2D or the world's own tree
    // holds its fixtures; disabling the b2Body alone would not cover the tree.
    if (PhysicsWorld* w = PhysicsWorld::Find()) w->UpdateParking(body_, false);
    else body_->SetEnabled(false);
}

void Rigidbody2D::OnDestroy() { DestroyBody(); }

bool Rigidbody2D::bodyActive() const { return simulated_ && isActiveAndEnabled(); }

void Rigidbody2D::ApplyEnabled() {
    if (!body_) return;
    if (PhysicsWorld* w = PhysicsWorld::Find()) w->UpdateParking(body_, bodyActive());
    else body_->SetEnabled(bodyActive());
}

void Rigidbody2D::SetBodyPose(const b2Vec2& p, float angle, PhysicsWorld* world) {
    // A parked body has its fixtures in the world's own tree, so its pose must go through
    // PhysicsWorld to move those entries too. Passing `world` saves the lookup. The body must
    // exist.
    PhysicsWorld* w = parked_ ? (world ? world : PhysicsWorld::Find()) : nullptr;
    if (w) w->SetBodyTransform(body_, p, angle);
    else body_->SetTransform(p, angle);
}

void Rigidbody2D::CreateBody() {
    PhysicsWorld* w = PhysicsWorld::Get();
    if (!w || body_) return;
    Transform* t = transform();
    Vec3 p = t->position();
    float angle = t->eulerAngles().z;
    b2BodyDef def;
    def.type = ToB2(type_);
    def.position.Set(p.x, p.y);
    def.angle = angle * kDeg2Rad;
    def.linearVelocity = engine::ToB2(pendingVelocity_);
    def.angularVelocity = pendingAngularVelocity_ * kDeg2Rad;
    def.linearDamping = drag_;
    def.angularDamping = angularDrag_;
    def.gravityScale = gravityScale_;
    def.fixedRotation = freezeRotation();
    def.bullet = detection_ == CollisionDetectionMode2D::Continuous;
    def.allowSleep = sleepMode_ != RigidbodySleepMode2D::NeverSleep;
    def.awake = sleepMode_ != RigidbodySleepMode2D::StartAsleep;
    // The body starts disabled and takes no part in a step until ApplyEnabled has looked at
    // simulated_ and the enabled state.
    def.enabled = false;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    body_ = w->world().CreateBody(&def);
    w->Add(this);
    // Body and transform agree at this point, so the next push has nothing to send.
    syncedVersion_ = t->version();
    writtenAngle_ = angle;
    frozenPosition_ = {p.x, p.y};
    ApplyMass();
    // Colliders already on this object or below now belong to this body.
    std::vector<Collider2D*> adopt;
    for (Collider2D* c : gameObject()->GetComponentsInChildren<Collider2D>(true))
        if (c->body_ && c->attached_ != this) adopt.push_back(c);
    // A Box2D fixture stays with the body it was made on, so a collider changes bodies by being
    // unbuilt and built again.
    for (Collider2D* c : adopt) {
        c->Unbuild();
        c->Build();
    }
}

void Rigidbody2D::DestroyBody() {
    PhysicsWorld* w = PhysicsWorld::Find();
    if (!body_ || !w) return;
    // The world is told first, while the body and its colliders are still in place.
    w->OnRigidbodyRemoved(this);
    // Colliders that outlive the body become static on the next sync.
    std::vector<Collider2D*> orphans = colliders_;
    // The loop runs over a copy, so colliders_ may change while colliders are unbuilt.
    for (Collider2D* c : orphans) {
        c->Unbuild();
        c->shapeDirty_ = true;
    }
    colliders_.clear();
    parked_ = false;
    // Box2D destroys a body's remaining fixtures along with it, so the colliders have to let go of
    // theirs before this call.
    w->world().DestroyBody(body_);
    body_ = nullptr;
    w->Remove(this);
}

void Rigidbody2D::ApplyMass() {
    if (!body_ || type_ != RigidbodyType2D::Dynamic) return;
    // Start from what the fixtures' densities give, so that an earlier override does not linger
    // after shapes change. With automatic mass that result stands.
    body_->ResetMassData();
    if (useAutoMass_) return;
    b2MassData md;
    body_->GetMassData(&md);
    // Box2D's SetMassData replaces a mass of zero or less with 1, so a tiny positive value is used
    // instead.
    float target = mass_ > 0 ? mass_ : 1e-4f;
    if (md.mass > 0) {
        // Inertia scales with mass, keeping the shapes' distribution: fixtures giving mass 2 and
        // inertia 4, with a target of 1, end up with inertia 2.
        md.I *= target / md.mass;
    } else {
        // With no mass from fixtures there is nothing to scale, so the body gets the inertia of a
        // solid disc of radius 1 about its origin.
        md.center.SetZero();
        md.I = target * 0.5f;
    }
    md.mass = target;
    body_->SetMassData(&md);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (type == type_) return;
    RigidbodyType2D old = type_;
    type_ = type;
    if (!body_) return;
    body_->SetType(ToB2(type));
    // Only non-dynamic bodies can be parked, so a change of type may move the body into or out of
    // Box2D's hands.
    if (PhysicsWorld* w = PhysicsWorld::Find()) w->UpdateParking(body_, bodyActive());
    // A body taken out of the simulation's hands stops where it is.
    if (old == RigidbodyType2D::Dynamic && type == RigidbodyType2D::Kinematic) {
        body_->SetLinearVelocity(b2Vec2_zero);
        body_->SetAngularVelocity(0);
    }
    // Box2D's SetType recomputes the mass from the fixtures, so a mass set by hand has to be
    // applied again.
    ApplyMass();
    Vec2 p = position();
    frozenPosition_ = p;
}

float Rigidbody2D::mass() const {
    // The live value includes automatic mass; without a dynamic body the stored setting is
    // returned.
    if (body_ && type_ == RigidbodyType2D::Dynamic) return body_->GetMass();
    return mass_;
}

void Rigidbody2D::SetMass(float value) {
    // Written as a negated test so that NaN is rejected as well as zero and negative values.
    if (!(value > 0)) {
        Log::Warning("Rigidbody2D: mass must be positive; keeping " + std::to_string(mass_));
        return;
    }
    mass_ = value;
    ApplyMass();
}

void Rigidbody2D::SetUseAutoMass(bool value) {
    useAutoMass_ = value;
    ApplyMass();
}

float Rigidbody2D::inertia() const { return body_ ? body_->GetInertia() : 0.f; }
Vec2 Rigidbody2D::centerOfMass() const { return body_ ? FromB2(body_->GetLocalCenter()) : Vec2{}; }
Vec2 Rigidbody2D::worldCenterOfMass() const { return body_ ? FromB2(body_->GetWorldCenter()) : position(); }

void Rigidbody2D::SetGravityScale(float value) {
    gravityScale_ = value;
    if (body_) {
        body_->SetGravityScale(value);
        // Box2D does not apply gravity to a sleeping body, so without waking it the new scale
        // would go unnoticed.
        body_->SetAwake(true);
    }
}

void Rigidbody2D::SetDrag(float value) {
    drag_ = std::max(0.f, value);
    if (body_) body_->SetLinearDamping(drag_);
}

void Rigidbody2D::SetAngularDrag(float value) {
    angularDrag_ = std::max(0.f, value);
    if (body_) body_->SetAngularDamping(angularDrag_);
}

Vec2 Rigidbody2D::velocity() const { return body_ ? FromB2(body_->GetLinearVelocity()) : pendingVelocity_; }

void Rigidbody2D::SetVelocity(Vec2 v) {
    // Kept even when a body exists, because CreateBody starts a new body with the pending
    // velocity. The saved copy follows only while moving_ is set.
    pendingVelocity_ = v;
    if (body_) body_->SetLinearVelocity(engine::ToB2(v));
    if (moving_) savedVelocity_ = v;
}

float Rigidbody2D::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * kRad2Deg : pendingAngularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float deg) {
    if (freezeRotation()) deg = 0; // Box2D would keep spinning a body it cannot turn
    pendingAngularVelocity_ = deg;
    if (body_) body_->SetAngularVelocity(deg * kDeg2Rad);
    if (moving_) savedAngularVelocity_ = deg;
}

void Rigidbody2D::SetConstraints(RigidbodyConstraints2D c) {
    constraints_ = c;
    if (body_) {
        body_->SetFixedRotation(freezeRotation());
        if (freezeRotation()) body_->SetAngularVelocity(0);
        // SetFixedRotation makes Box2D recompute the mass data, which would lose a mass set by
        // hand.
        ApplyMass();
        body_->SetAwake(true);
    }
    frozenPosition_ = position();
}

void Rigidbody2D::SetFreezeRotation(bool value) {
    // Only the rotation bits change; the position constraints stay as they were.
    int bits = static_cast<int>(constraints_) & ~static_cast<int>(RigidbodyConstraints2D::FreezeRotation);
    if (value) bits |= static_cast<int>(RigidbodyConstraints2D::FreezeRotation);
    SetConstraints(static_cast<RigidbodyConstraints2D>(bits));
}

void Rigidbody2D::SetSimulated(bool value) {
    simulated_ = value;
    ApplyEnabled();
}

void Rigidbody2D::SetCollisionDetectionMode(CollisionDetectionMode2D mode) {
    detection_ = mode;
    if (body_) body_->SetBullet(mode == CollisionDetectionMode2D::Continuous);
}

void Rigidbody2D::SetSleepMode(RigidbodySleepMode2D mode) {
    sleepMode_ = mode;
    if (body_) body_->SetSleepingAllowed(mode != RigidbodySleepMode2D::NeverSleep);
}

// Reads the body first, since an interpolated transform may show a pose between two steps rather
// than the simulated one.
Vec2 Rigidbody2D::position() const {
    if (body_) return FromB2(body_->GetPosition());
    Vec3 p = transform()->position();
    return {p.x, p.y};
}

float Rigidbody2D::rotation() const {
    return body_ ? body_->GetAngle() * kRad2Deg : transform()->eulerAngles().z;
}

void Rigidbody2D::SetPosition(Vec2 p) {
    Transform* t = transform();
    Vec3 cur = t->position();
    t->SetPosition({p.x, p.y, cur.z});
    frozenPosition_ = p;
    if (!body_) return;
    SetBodyPose(engine::ToB2(p), body_->GetAngle());
    body_->SetAwake(true);
    // Taken after the write above, so the next push does not mistake this move for one still to be
    // sent.
    syncedVersion_ = t->version();
    // Without this, the jump would be drawn as a slide from the old place.
    ResetInterpolation();
}

void Rigidbody2D::SetRotation(float degrees) {
    Transform* t = transform();
    Vec3 e = t->eulerAngles();
    t->SetRotation(Quat::Euler(e.x, e.y, degrees));
    writtenAngle_ = degrees;
    if (!body_) return;
    SetBodyPose(body_->GetPosition(), degrees * kDeg2Rad);
    body_->SetAwake(true);
    syncedVersion_ = t->version();
    ResetInterpolation();
}

// Nothing moves here: the target is only stored, and a later call before it is used replaces it.
void Rigidbody2D::MovePosition(Vec2 target) { moveTarget_ = target; }
void Rigidbody2D::MoveRotation(float degrees) { moveRotationTarget_ = degrees; }

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    // Forces on a missing or non-dynamic body are dropped, not kept for later. An impulse changes
    // the velocity at once, while a force adds up until the step; `true` wakes the body.
    if (!body_ || type_ != RigidbodyType2D::Dynamic) return;
    if (mode == ForceMode2D::Impulse) body_->ApplyLinearImpulseToCenter(engine::ToB2(force), true);
    else body_->ApplyForceToCenter(engine::ToB2(force), true);
}

void Rigidbody2D::AddRelativeForce(Vec2 localForce, ForceMode2D mode) {
    if (!body_) return;
    // Only the body's rotation is applied, not its position: at 90 degrees a local (1, 0) becomes
    // (0, 1).
    AddForce(FromB2(body_->GetWorldVector(engine::ToB2(localForce))), mode);
}

void Rigidbody2D::AddForceAtPosition(Vec2 force, Vec2 point, ForceMode2D mode) {
    if (!body_ || type_ != RigidbodyType2D::Dynamic) return;
    if (mode == ForceMode2D::Impulse) body_->ApplyLinearImpulse(engine::ToB2(force), engine::ToB2(point), true);
    else body_->ApplyForce(engine::ToB2(force), engine::ToB2(point), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!body_ || type_ != RigidbodyType2D::Dynamic) return;
    if (mode == ForceMode2D::Impulse) body_->ApplyAngularImpulse(torque, true);
    else body_->ApplyTorque(torque, true);
}

// World to local; GetRelativePoint goes the other way. For an unrotated body at (2, 0), world (3,
// 0) gives (1, 0) here, and (1, 0) gives (3, 0) there.
Vec2 Rigidbody2D::GetPoint(Vec2 p) const {
    return body_ ? FromB2(body_->GetLocalPoint(engine::ToB2(p))) : Vec2{};
}

Vec2 Rigidbody2D::GetRelativePoint(Vec2 p) const {
    return body_ ? FromB2(body_->GetWorldPoint(engine::ToB2(p))) : Vec2{};
}

Vec2 Rigidbody2D::GetPointVelocity(Vec2 p) const {
    return body_ ? FromB2(body_->GetLinearVelocityFromWorldPoint(engine::ToB2(p))) : Vec2{};
}

void Rigidbody2D::Sleep() {
    if (body_) body_->SetAwake(false);
}

void Rigidbody2D::WakeUp() {
    if (body_) body_->SetAwake(true);
}

bool Rigidbody2D::IsSleeping() const { return body_ ? !body_->IsAwake() : false; }

bool Rigidbody2D::CopyFieldsFrom(const Component& other) {
    auto* o = dynamic_cast<const Rigidbody2D*>(&other);
    if (!o) return false;
    // Copies are usually filled before they join an object; a live body takes the settings too.
    if (body_) {
        // The setters must run before the fields below are copied: SetBodyType returns early when
        // the type already matches, which would leave the b2Body with its old type.
        SetBodyType(o->type_);
        SetGravityScale(o->gravityScale_);
        SetDrag(o->drag_);
        SetAngularDrag(o->angularDrag_);
        SetConstraints(o->constraints_);
        SetCollisionDetectionMode(o->detection_);
        SetSleepMode(o->sleepMode_);
    }
    type_ = o->type_;
    mass_ = o->mass_;
    useAutoMass_ = o->useAutoMass_;
    gravityScale_ = o->gravityScale_;
    drag_ = o->drag_;
    angularDrag_ = o->angularDrag_;
    constraints_ = o->constraints_;
    detection_ = o->detection_;
    sleepMode_ = o->sleepMode_;
    simulated_ = o->simulated_;
    interpolation = o->interpolation;
    sharedMaterial = o->sharedMaterial;
    if (body_) {
        // The simulated flag and the mass settings were copied as plain fields, so the live body
        // receives them here.
        ApplyEnabled();
        ApplyMass();
    }
    return true;
}

void Rigidbody2D::PushTransformToBody(PhysicsWorld* world) {
    if (!body_) return;
    Transform* t = transform();
    if (t->version() == syncedVersion_) return;
    Vec3 p = t->position();
    // Most pushes only move the body: while the rotation and the body's angle are those the last
    // push left matching, the angle needs no reading from the rotation again.
    Quat q = t->rotation();
    float bodyAngle = body_->GetAngle();
    bool rotated = false;
    float angle = 0;
    if (q != pushedRotation_ || bodyAngle != pushedBodyAngle_) {
        angle = q.EulerAngles().z;
        // The difference is wrapped, so a body at 370 degrees matches a transform at 10 and keeps
        // its full turns instead of being set back.
        rotated = std::fabs(mathf::DeltaAngle(bodyAngle * kRad2Deg, angle)) > 1e-4f;
    }
    const b2Transform& cur = body_->GetTransform();
    if (cur.p.x != p.x || cur.p.y != p.y || rotated) {
        // Without a real rotation the body's own angle is passed back unchanged, so moving an
        // object adds no rounding to its angle.
        SetBodyPose(b2Vec2(p.x, p.y), rotated ? angle * kDeg2Rad : bodyAngle, world);
        if (rotated) writtenAngle_ = angle;
        ResetInterpolation();
    }
    pushedRotation_ = q;
    // Read back from the body, so the next push compares against exactly what Box2D holds.
    pushedBodyAngle_ = body_->GetAngle();
    frozenPosition_ = {p.x, p.y};
    syncedVersion_ = t->version();
}

// Needs an existing body. Only x, y and the z angle are written; depth and tilt about the other
// axes stay with the transform.
void Rigidbody2D::PullBodyToTransform() {
    Transform* t = transform();
    Vec2 p = FromB2(body_->GetPosition());
    Vec3 cur = t->position();
    if (cur.x != p.x || cur.y != p.y) t->SetPosition({p.x, p.y, cur.z});
    float a = body_->GetAngle() * kRad2Deg;
    // Compared with the last angle written, not one read from the rotation, so a resting body
    // causes no needless writes.
    if (std::fabs(a - writtenAngle_) > 1e-5f) {
        Vec3 e = t->eulerAngles();
        t->SetRotation(Quat::Euler(e.x, e.y, a));
        writtenAngle_ = a;
    }
    // Marks these writes as the body's own; otherwise the next push would treat them as a move by
    // code.
    syncedVersion_ = t->version();
}

void Rigidbody2D::ResetInterpolation() {
    if (!body_) return;
    // Both ends become the current pose, so blending shows no motion until they are set apart
    // again.
    interpFrom_ = interpTo_ = FromB2(body_->GetPosition());
    interpFromAngle_ = interpToAngle_ = body_->GetAngle();
    interpValid_ = true;
}

void Rigidbody2D::ShowInterpolated(float alpha, float dt) {
    Transform* t = transform();
    // Moved by code since the last sync: that move wins and reaches the body at the next step.
    if (t->version() != syncedVersion_ || !interpValid_) return;
    Vec2 p;
    float a;
    if (interpolation == RigidbodyInterpolation2D::Extrapolate) {
        // Runs ahead of the last step: at velocity 10, alpha 0.5 and dt 0.02 the object is drawn
        // 0.1 further on. The body itself does not move.
        p = interpTo_ + FromB2(body_->GetLinearVelocity()) * (alpha * dt);
        a = interpToAngle_ + body_->GetAngularVelocity() * alpha * dt;
    } else {
        // Blends the two stored poses: from 0 to 1 with alpha 0.25 gives 0.25.
        p = interpFrom_ + (interpTo_ - interpFrom_) * alpha;
        a = interpFromAngle_ + (interpToAngle_ - interpFromAngle_) * alpha;
    }
    Vec3 cur = t->position();
    if (cur.x != p.x || cur.y != p.y) t->SetPosition({p.x, p.y, cur.z});
    float deg = a * kRad2Deg;
    if (std::fabs(deg - writtenAngle_) > 1e-5f) {
        Vec3 e = t->eulerAngles();
        t->SetRotation(Quat::Euler(e.x, e.y, deg));
        writtenAngle_ = deg;
    }
    syncedVersion_ = t->version();
    // Colliders may sit on child objects, whose transforms move along with this one. Recording
    // their versions keeps a drawn pose from looking like a move by code.
    for (Collider2D* c : colliders_) c->syncedVersion_ = c->transform()->version();
}

} // namespace engine
