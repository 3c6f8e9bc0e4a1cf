/*
 * Manages the life of a Box2D joint and where its anchors lie. Build brings both bodies to their
 * objects' poses, then has the derived class's Create make the joint; Unbuild destroys it. dirty_
 * marks a joint that needs to be made again, and it is cleared only when Build runs to its end.
 * AnchoredJoint2D places the connected anchor once and remembers that in configured_, so rebuilds
 * don't shift it.
 */
#include "engine/physics/Joint2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/ShapeBuilder.h"

namespace engine {

Joint2D::~Joint2D() {
    if (!registered_) return;
    PhysicsWorld* w = PhysicsWorld::Find();
    if (!w || w->shuttingDown()) return;
    Unbuild();
    w->Remove(this);
}

Rigidbody2D* Joint2D::attachedRigidbody() const { return gameObject() ? gameObject()->GetComponent<Rigidbody2D>() : nullptr; }

void Joint2D::SetConnectedBody(Rigidbody2D* body) {
    if (connected_.get() == body) return;
    connected_ = body;
    // Lets a derived class drop values worked out for the former body, such as an anchor in its
    // local space.
    ConnectionChanged();
    MarkDirty();
}

void Joint2D::SetEnableCollision(bool value) {
    enableCollision_ = value;
    MarkDirty();
}

Vec2 Joint2D::reactionForce() const {
    float dt = Time::fixedDeltaTime();
    // Box2D turns the last step's impulse into a force with the inverse step: 0.2 at a step of
    // 0.02 gives 0.2 * 50 = 10.
    return joint_ && dt > 0 ? FromB2(joint_->GetReactionForce(1.f / dt)) : Vec2{};
}

float Joint2D::reactionTorque() const {
    float dt = Time::fixedDeltaTime();
    return joint_ && dt > 0 ? joint_->GetReactionTorque(1.f / dt) : 0.f;
}

void Joint2D::Awake() {
    // A joint always works on a body of its own object.
    if (!attachedRigidbody()) gameObject()->AddComponent<Rigidbody2D>();
}

void Joint2D::OnEnable() {
    PhysicsWorld* w = PhysicsWorld::Get();
    if (!w) return;
    if (!registered_) w->Add(this);
    registered_ = true;
    dirty_ = true;
    Build();
}

void Joint2D::OnDisable() {
    PhysicsWorld* w = PhysicsWorld::Find();
    Unbuild();
    if (w && registered_) w->Remove(this);
    registered_ = false;
}

// A call after OnDisable finds joint_ null and registered_ false and changes nothing.
void Joint2D::OnDestroy() { OnDisable(); }

void Joint2D::Build() {
    PhysicsWorld* w = PhysicsWorld::Find();
    if (!w || joint_) return;
    Rigidbody2D* rb = attachedRigidbody();
    if (!rb || !rb->body()) return;
    b2Body* other = w->groundBody();
    if (connected_.Raw()) {
        Rigidbody2D* c = connected_.get();
        // A connected body that was set but can't be used now leaves the joint unbuilt; it does
        // not fall back to the ground body.
        if (!c || !c->body() || c == rb) return;
        other = c->body();
    }
    rb->PushTransformToBody();
    if (other != w->groundBody()) connected_->PushTransformToBody();
    joint_ = Create(*w, rb->body(), other);
    if (joint_) joint_->GetUserData().pointer = reinterpret_cast<uintptr_t>(this);
    // A jointed body is in Box2D's hands.
    w->UpdateParking(rb->body(), rb->bodyActive());
    if (other != w->groundBody()) w->UpdateParking(other, connected_->bodyActive());
    dirty_ = false;
}

void Joint2D::Unbuild() {
    PhysicsWorld* w = PhysicsWorld::Find();
    if (joint_ && w) {
        // Read before DestroyJoint, which frees the joint.
        b2Body* bodies[2] = {joint_->GetBodyA(), joint_->GetBodyB()};
        w->world().DestroyJoint(joint_);
        joint_ = nullptr;
        if (!w->shuttingDown())
            for (b2Body* b : bodies)
                if (auto* rb = reinterpret_cast<Rigidbody2D*>(b->GetUserData().pointer)) w->UpdateParking(b, rb->bodyActive());
    }
    joint_ = nullptr;
}

void Joint2D::CopyJointFrom(const Joint2D& o) {
    connected_ = o.connected_;
    enableCollision_ = o.enableCollision_;
    breakForce_ = o.breakForce_;
    breakTorque_ = o.breakTorque_;
    MarkDirty();
}

void AnchoredJoint2D::SetAnchor(Vec2 a) {
    anchor_ = a;
    configured_ = false;
    MarkDirty();
}

void AnchoredJoint2D::SetConnectedAnchor(Vec2 a) {
    connectedAnchor_ = a;
    configured_ = true; // an explicit anchor wins over auto-configuration
    MarkDirty();
}

void AnchoredJoint2D::SetAutoConfigureConnectedAnchor(bool value) {
    autoConfigure_ = value;
    if (value) configured_ = false;
    MarkDirty();
}

void AnchoredJoint2D::WorldAnchors(b2Body* own, b2Body* other, Vec2& ownWorld, Vec2& otherWorld) {
    ownWorld = transform()->TransformPoint(Vec3(anchor_)).xy();
    Rigidbody2D* c = connectedBody();
    if (autoConfigure_ && !configured_) {
        // With the own anchor at world (3, 0) and an unturned, unscaled connected object at (5,
        // 0), this stores (-2, 0). Without a connected body the world point (3, 0) itself is
        // stored.
        connectedAnchor_ = c ? c->transform()->InverseTransformPoint(Vec3(ownWorld)).xy() : ownWorld;
        configured_ = true;
    }
    otherWorld = c ? c->transform()->TransformPoint(Vec3(connectedAnchor_)).xy() : connectedAnchor_;
}

void AnchoredJoint2D::CopyAnchorsFrom(const AnchoredJoint2D& o) {
    CopyJointFrom(o);
    anchor_ = o.anchor_;
    connectedAnchor_ = o.connectedAnchor_;
    autoConfigure_ = o.autoConfigure_;
    // Copied too, so that a copy keeps an anchor already placed.
    configured_ = o.configured_;
}

} // namespace engine
