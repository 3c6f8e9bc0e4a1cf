/*
 * Makes the Box2D joint for each joint type and carries the component's settings over to it. A
 * Create override finds its anchors or offset from the present poses, converts them to the bodies'
 * local space and fills a definition from the stored fields. Some setters pass their value
 * straight to a live joint, while others call MarkDirty so that the joint is made again. Values
 * are stored in either case, so they also reach a joint that is built later. Casting joint() to
 * the concrete type holds because only the same class's Create makes it.
 */
#include "engine/physics/Joints2D.h"

#include <cfloat>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/ShapeBuilder.h"

namespace engine {
namespace {
// Unit vector for an angle in degrees: 0 gives (1, 0), 90 gives (0, 1) but for rounding.
b2Vec2 AxisOf(float degrees) { return {std::cos(degrees * kDeg2Rad), std::sin(degrees * kDeg2Rad)}; }
} // namespace

// ---- Hinge

void HingeJoint2D::SetUseMotor(bool v) {
    useMotor_ = v;
    // joint() is null while nothing is built; Create then picks up the stored flag.
    if (auto* j = static_cast<b2RevoluteJoint*>(joint())) j->EnableMotor(v);
}

void HingeJoint2D::SetMotor(JointMotor2D m) {
    motor_ = m;
    if (auto* j = static_cast<b2RevoluteJoint*>(joint())) {
        j->SetMotorSpeed(m.motorSpeed * kDeg2Rad);
        j->SetMaxMotorTorque(m.maxMotorTorque);
        // Create makes the own body B. It is woken because a sleeping body would not follow the
        // new motor setting.
        j->GetBodyB()->SetAwake(true);
    }
}

void HingeJoint2D::SetUseLimits(bool v) {
    useLimits_ = v;
    if (auto* j = static_cast<b2RevoluteJoint*>(joint())) j->EnableLimit(v);
}

void HingeJoint2D::SetLimits(JointAngleLimits2D l) {
    limits_ = l;
    if (auto* j = static_cast<b2RevoluteJoint*>(joint())) j->SetLimits(l.min * kDeg2Rad, l.max * kDeg2Rad);
}

float HingeJoint2D::jointAngle() const {
    auto* j = static_cast<b2RevoluteJoint*>(joint());
    return j ? j->GetJointAngle() * kRad2Deg : 0.f;
}

float HingeJoint2D::jointSpeed() const {
    auto* j = static_cast<b2RevoluteJoint*>(joint());
    return j ? j->GetJointSpeed() * kRad2Deg : 0.f;
}

b2Joint* HingeJoint2D::Create(PhysicsWorld& w, b2Body* own, b2Body* other) {
    Vec2 a, b;
    WorldAnchors(own, other, a, b);
    b2RevoluteJointDef def;
    // The own body is B, so angles and speeds are those of this object relative to the connected
    // one.
    def.bodyA = other;
    def.bodyB = own;
    def.localAnchorA = other->GetLocalPoint(ToB2(b));
    def.localAnchorB = own->GetLocalPoint(ToB2(a));
    // Makes the pose at build time the zero angle: own at 90 and other at 30 degrees give 60, and
    // the joint angle starts as 90 - 30 - 60 = 0. The limits count from there.
    def.referenceAngle = own->GetAngle() - other->GetAngle();
    def.collideConnected = enableCollision();
    def.enableMotor = useMotor_;
    def.motorSpeed = motor_.motorSpeed * kDeg2Rad;
    def.maxMotorTorque = motor_.maxMotorTorque;
    def.enableLimit = useLimits_;
    def.lowerAngle = std::min(limits_.min, limits_.max) * kDeg2Rad;
    def.upperAngle = std::max(limits_.min, limits_.max) * kDeg2Rad;
    return w.world().CreateJoint(&def);
}

bool HingeJoint2D::CopyFieldsFrom(const Component& other) {
    auto* o = dynamic_cast<const HingeJoint2D*>(&other);
    if (!o) return false;
    CopyAnchorsFrom(*o);
    useMotor_ = o->useMotor_;
    useLimits_ = o->useLimits_;
    motor_ = o->motor_;
    limits_ = o->limits_;
    return true;
}

// ---- Distance

void DistanceJoint2D::SetDistance(float d) {
    distance_ = std::max(0.f, d);
    // An explicit length turns off measuring until the connection changes or auto-configuration is
    // set again.
    distanceConfigured_ = true;
    MarkDirty();
}

void DistanceJoint2D::SetAutoConfigureDistance(bool v) {
    autoDistance_ = v;
    if (v) distanceConfigured_ = false;
    MarkDirty();
}

void DistanceJoint2D::SetMaxDistanceOnly(bool v) {
    maxOnly_ = v;
    MarkDirty();
}

void DistanceJoint2D::ConnectionChanged() {
    // The base call resets the connected anchor; without it this override would leave the old one
    // in place.
    AnchoredJoint2D::ConnectionChanged();
    // A length measured to the former body means nothing for the new one, so it is measured again
    // when auto-configuration is on.
    distanceConfigured_ = false;
}

b2Joint* DistanceJoint2D::Create(PhysicsWorld& w, b2Body* own, b2Body* other) {
    Vec2 a, b;
    WorldAnchors(own, other, a, b);
    if (autoDistance_ && !distanceConfigured_) {
        // Measured once, between the world anchors, then kept across rebuilds: anchors at (0, 0)
        // and (3, 4) give 5.
        distance_ = Vec2::Distance(a, b);
        distanceConfigured_ = true;
    }
    b2DistanceJointDef def;
    def.bodyA = other;
    def.bodyB = own;
    def.localAnchorA = other->GetLocalPoint(ToB2(b));
    def.localAnchorB = own->GetLocalPoint(ToB2(a));
    def.length = distance_;
    def.maxLength = distance_;
    // Equal bounds make a rod. With a minimum of 0 the bodies may come closer but not go beyond
    // distance_, like a rope; zero stiffness means that no spring acts in between.
    def.minLength = maxOnly_ ? 0.f : distance_;
    def.stiffness = 0;
    def.damping = 0;
    def.collideConnected = enableCollision();
    return w.world().CreateJoint(&def);
}

bool DistanceJoint2D::CopyFieldsFrom(const Component& other) {
    auto* o = dynamic_cast<const DistanceJoint2D*>(&other);
    if (!o) return false;
    CopyAnchorsFrom(*o);
    distance_ = o->distance_;
    autoDistance_ = o->autoDistance_;
    distanceConfigured_ = o->distanceConfigured_;
    maxOnly_ = o->maxOnly_;
    return true;
}

// ---- Spring

void SpringJoint2D::SetDistance(float d) {
    distance_ = std::max(0.f, d);
    distanceConfigured_ = true;
    MarkDirty();
}

void SpringJoint2D::SetAutoConfigureDistance(bool v) {
    autoDistance_ = v;
    if (v) distanceConfigured_ = false;
    MarkDirty();
}

void SpringJoint2D::SetFrequency(float hz) {
    frequency_ = std::max(0.f, hz);
    MarkDirty();
}

void SpringJoint2D::SetDampingRatio(float r) {
    damping_ = mathf::Clamp01(r);
    MarkDirty();
}

void SpringJoint2D::ConnectionChanged() {
    AnchoredJoint2D::ConnectionChanged();
    distanceConfigured_ = false;
}

b2Joint* SpringJoint2D::Create(PhysicsWorld& w, b2Body* own, b2Body* other) {
    Vec2 a, b;
    WorldAnchors(own, other, a, b);
    if (autoDistance_ && !distanceConfigured_) {
        distance_ = Vec2::Distance(a, b);
        distanceConfigured_ = true;
    }
    b2DistanceJointDef def;
    def.bodyA = other;
    def.bodyB = own;
    def.localAnchorA = other->GetLocalPoint(ToB2(b));
    def.localAnchorB = own->GetLocalPoint(ToB2(a));
    def.length = distance_;
    def.collideConnected = enableCollision();
    if (frequency_ > 0) {
        def.minLength = 0;
        // The length is only the rest length here; the wide bounds leave the spring free to
        // stretch and shrink around it.
        def.maxLength = FLT_MAX;
        // Needs bodyA and bodyB set, as stiffness and damping are worked out from their masses as
        // well as from the frequency.
        b2LinearStiffness(def.stiffness, def.damping, frequency_, damping_, def.bodyA, def.bodyB);
    } else {
        def.minLength = def.maxLength = distance_; // zero frequency: a stiff rod
    }
    return w.world().CreateJoint(&def);
}

bool SpringJoint2D::CopyFieldsFrom(const Component& other) {
    auto* o = dynamic_cast<const SpringJoint2D*>(&other);
    if (!o) return false;
    CopyAnchorsFrom(*o);
    distance_ = o->distance_;
    frequency_ = o->frequency_;
    damping_ = o->damping_;
    autoDistance_ = o->autoDistance_;
    // Together with distance_, this keeps a copy from measuring a new length.
    distanceConfigured_ = o->distanceConfigured_;
    return true;
}

// ---- Target

void TargetJoint2D::SetAnchor(Vec2 a) {
    anchor_ = a;
    // The body's anchor is fixed when Box2D makes the joint, so a new one needs a rebuild.
    MarkDirty();
}

void TargetJoint2D::SetTarget(Vec2 t) {
    target_ = t;
    targetConfigured_ = true;
    // The live joint is updated without a rebuild, so the target can follow something from step to
    // step.
    if (auto* j = static_cast<b2MouseJoint*>(joint())) j->SetTarget(ToB2(t));
}

void TargetJoint2D::SetAutoConfigureTarget(bool v) {
    autoTarget_ = v;
    if (v) targetConfigured_ = false;
}

void TargetJoint2D::SetMaxForce(float f) {
    maxForce_ = std::max(0.f, f);
    if (auto* j = static_cast<b2MouseJoint*>(joint())) j->SetMaxForce(maxForce_);
}

void TargetJoint2D::SetFrequency(float hz) {
    // The floor keeps the stiffness above zero. With none, nothing would draw the body to its
    // target, and there is no rod mode as in SpringJoint2D.
    frequency_ = std::max(0.001f, hz);
    MarkDirty();
}

void TargetJoint2D::SetDampingRatio(float r) {
    damping_ = std::max(0.f, r);
    MarkDirty();
}

b2Joint* TargetJoint2D::Create(PhysicsWorld& w, b2Body* own, b2Body* other) {
    Vec2 anchorWorld = transform()->TransformPoint(Vec3(anchor_)).xy();
    if (autoTarget_ && !targetConfigured_) {
        target_ = anchorWorld;
        targetConfigured_ = true;
    }
    b2MouseJointDef def;
    // The pull is toward a point in the world, so body A is the ground body and a connected body
    // is not used.
    def.bodyA = w.groundBody();
    def.bodyB = own;
    def.target = ToB2(anchorWorld); // Box2D takes the body's anchor from the first target
    def.maxForce = maxForce_;
    def.collideConnected = true;
    b2LinearStiffness(def.stiffness, def.damping, frequency_, damping_, def.bodyA, def.bodyB);
    auto* j = static_cast<b2MouseJoint*>(w.world().CreateJoint(&def));
    // Now the real target: with the anchor at (1, 0) and the target at (4, 0), the body's point at
    // (1, 0) is pulled 3 units to the right.
    j->SetTarget(ToB2(target_));
    return j;
}

bool TargetJoint2D::CopyFieldsFrom(const Component& other) {
    auto* o = dynamic_cast<const TargetJoint2D*>(&other);
    if (!o) return false;
    CopyJointFrom(*o);
    anchor_ = o->anchor_;
    target_ = o->target_;
    autoTarget_ = o->autoTarget_;
    targetConfigured_ = o->targetConfigured_;
    maxForce_ = o->maxForce_;
    frequency_ = o->frequency_;
    damping_ = o->damping_;
    return true;
}

// ---- Fixed

void FixedJoint2D::SetFrequency(float hz) {
    frequency_ = std::max(0.f, hz);
    MarkDirty();
}

void FixedJoint2D::SetDampingRatio(float r) {
    damping_ = mathf::Clamp01(r);
    MarkDirty();
}

b2Joint* FixedJoint2D::Create(PhysicsWorld& w, b2Body* own, b2Body* other) {
    Vec2 a, b;
    WorldAnchors(own, other, a, b);
    b2WeldJointDef def;
    def.bodyA = other;
    def.bodyB = own;
    def.localAnchorA = other->GetLocalPoint(ToB2(b));
    def.localAnchorB = own->GetLocalPoint(ToB2(a));
    def.referenceAngle = own->GetAngle() - other->GetAngle();
    def.collideConnected = enableCollision();
    // At zero frequency the stiffness stays 0, which Box2D's weld joint takes as rigid. Otherwise
    // the angle gets a spring, while the anchors stay pinned together.
    if (frequency_ > 0) b2AngularStiffness(def.stiffness, def.damping, frequency_, damping_, def.bodyA, def.bodyB);
    return w.world().CreateJoint(&def);
}

bool FixedJoint2D::CopyFieldsFrom(const Component& other) {
    auto* o = dynamic_cast<const FixedJoint2D*>(&other);
    if (!o) return false;
    CopyAnchorsFrom(*o);
    frequency_ = o->frequency_;
    damping_ = o->damping_;
    return true;
}

// ---- Slider

void SliderJoint2D::SetAngle(float deg) {
    angle_ = deg;
    // The axis is set when the joint is made, so a new angle needs a rebuild.
    MarkDirty();
}

void SliderJoint2D::SetUseMotor(bool v) {
    useMotor_ = v;
    if (auto* j = static_cast<b2PrismaticJoint*>(joint())) j->EnableMotor(v);
}

void SliderJoint2D::SetMotor(JointMotor2D m) {
    motor_ = m;
    if (auto* j = static_cast<b2PrismaticJoint*>(joint())) {
        // JointMotor2D is shared with the hinge: on a slider its speed is linear, so it is not
        // turned into radians, and maxMotorTorque serves as a force limit.
        j->SetMotorSpeed(m.motorSpeed);
        j->SetMaxMotorForce(m.maxMotorTorque);
        j->GetBodyB()->SetAwake(true);
    }
}

void SliderJoint2D::SetUseLimits(bool v) {
    useLimits_ = v;
    if (auto* j = static_cast<b2PrismaticJoint*>(joint())) j->EnableLimit(v);
}

void SliderJoint2D::SetLimits(JointTranslationLimits2D l) {
    limits_ = l;
    // Box2D needs the lower limit first, so limits of 2 and -1 are passed as -1 and 2.
    if (auto* j = static_cast<b2PrismaticJoint*>(joint())) j->SetLimits(std::min(l.min, l.max), std::max(l.min, l.max));
}

float SliderJoint2D::jointTranslation() const {
    auto* j = static_cast<b2PrismaticJoint*>(joint());
    return j ? j->GetJointTranslation() : 0.f;
}

b2Joint* SliderJoint2D::Create(PhysicsWorld& w, b2Body* own, b2Body* other) {
    Vec2 a, b;
    WorldAnchors(own, other, a, b);
    b2PrismaticJointDef def;
    def.bodyA = other;
    def.bodyB = own;
    def.localAnchorA = other->GetLocalPoint(ToB2(b));
    def.localAnchorB = own->GetLocalPoint(ToB2(a));
    // The angle is a world direction at build time, stored in the other body's space so that the
    // axis turns with it. With that body turned 30 degrees, an angle of 90 is kept as 60.
    def.localAxisA = other->GetLocalVector(AxisOf(angle_));
    def.referenceAngle = own->GetAngle() - other->GetAngle();
    def.collideConnected = enableCollision();
    def.enableLimit = useLimits_;
    def.lowerTranslation = std::min(limits_.min, limits_.max);
    def.upperTranslation = std::max(limits_.min, limits_.max);
    def.enableMotor = useMotor_;
    def.motorSpeed = motor_.motorSpeed;
    def.maxMotorForce = motor_.maxMotorTorque;
    return w.world().CreateJoint(&def);
}

bool SliderJoint2D::CopyFieldsFrom(const Component& other) {
    auto* o = dynamic_cast<const SliderJoint2D*>(&other);
    if (!o) return false;
    CopyAnchorsFrom(*o);
    angle_ = o->angle_;
    useMotor_ = o->useMotor_;
    useLimits_ = o->useLimits_;
    motor_ = o->motor_;
    limits_ = o->limits_;
    return true;
}

// ---- Wheel

void WheelJoint2D::SetSuspension(JointSuspension2D s) {
    suspension_ = s;
    MarkDirty();
}

void WheelJoint2D::SetUseMotor(bool v) {
    useMotor_ = v;
    if (auto* j = static_cast<b2WheelJoint*>(joint())) j->EnableMotor(v);
}

void WheelJoint2D::SetMotor(JointMotor2D m) {
    motor_ = m;
    if (auto* j = static_cast<b2WheelJoint*>(joint())) {
        // Unlike the slider's, this motor turns the body, so degrees per second become radians.
        j->SetMotorSpeed(m.motorSpeed * kDeg2Rad);
        j->SetMaxMotorTorque(m.maxMotorTorque);
        j->GetBodyB()->SetAwake(true);
    }
}

b2Joint* WheelJoint2D::Create(PhysicsWorld& w, b2Body* own, b2Body* other) {
    Vec2 a, b;
    WorldAnchors(own, other, a, b);
    b2WheelJointDef def;
    def.bodyA = other;
    def.bodyB = own;
    def.localAnchorA = other->GetLocalPoint(ToB2(b));
    def.localAnchorB = own->GetLocalPoint(ToB2(a));
    def.localAxisA = other->GetLocalVector(AxisOf(suspension_.angle));
    def.collideConnected = enableCollision();
    def.enableMotor = useMotor_;
    def.motorSpeed = motor_.motorSpeed * kDeg2Rad;
    def.maxMotorTorque = motor_.maxMotorTorque;
    // At zero frequency the stiffness stays 0: no spring acts and the body slides freely along the
    // axis.
    if (suspension_.frequency > 0)
        b2LinearStiffness(def.stiffness, def.damping, suspension_.frequency, suspension_.dampingRatio, def.bodyA, def.bodyB);
    return w.world().CreateJoint(&def);
}

bool WheelJoint2D::CopyFieldsFrom(const Component& other) {
    auto* o = dynamic_cast<const WheelJoint2D*>(&other);
    if (!o) return false;
    CopyAnchorsFrom(*o);
    suspension_ = o->suspension_;
    useMotor_ = o->useMotor_;
    motor_ = o->motor_;
    return true;
}

// ---- Relative

void RelativeJoint2D::SetMaxForce(float f) {
    maxForce_ = std::max(0.f, f);
    if (auto* j = static_cast<b2MotorJoint*>(joint())) j->SetMaxForce(maxForce_);
}

void RelativeJoint2D::SetMaxTorque(float t) {
    maxTorque_ = std::max(0.f, t);
    if (auto* j = static_cast<b2MotorJoint*>(joint())) j->SetMaxTorque(maxTorque_);
}

void RelativeJoint2D::SetCorrectionScale(float s) {
    correction_ = mathf::Clamp01(s);
    if (auto* j = static_cast<b2MotorJoint*>(joint())) j->SetCorrectionFactor(correction_);
}

void RelativeJoint2D::SetLinearOffset(Vec2 o) {
    linearOffset_ = o;
    // One flag covers both offsets, so setting either one stops the other from being read off the
    // bodies too.
    offsetConfigured_ = true;
    if (auto* j = static_cast<b2MotorJoint*>(joint())) j->SetLinearOffset(ToB2(o));
}

void RelativeJoint2D::SetAngularOffset(float deg) {
    angularOffset_ = deg;
    offsetConfigured_ = true;
    if (auto* j = static_cast<b2MotorJoint*>(joint())) j->SetAngularOffset(deg * kDeg2Rad);
}

void RelativeJoint2D::SetAutoConfigureOffset(bool v) {
    autoOffset_ = v;
    if (v) offsetConfigured_ = false;
    MarkDirty();
}

b2Joint* RelativeJoint2D::Create(PhysicsWorld& w, b2Body* own, b2Body* other) {
    b2MotorJointDef def;
    // Fills in the bodies and their present offset: the own body's position in the other body's
    // space and the difference in angle.
    def.Initialize(other, own);
    if (autoOffset_ && !offsetConfigured_) {
        linearOffset_ = FromB2(def.linearOffset);
        angularOffset_ = def.angularOffset * kRad2Deg;
        offsetConfigured_ = true;
    }
    // When nothing was captured above, the stored offsets replace what Initialize read, and the
    // bodies are driven toward them.
    def.linearOffset = ToB2(linearOffset_);
    def.angularOffset = angularOffset_ * kDeg2Rad;
    def.maxForce = maxForce_;
    def.maxTorque = maxTorque_;
    def.correctionFactor = correction_;
    def.collideConnected = enableCollision();
    return w.world().CreateJoint(&def);
}

bool RelativeJoint2D::CopyFieldsFrom(const Component& other) {
    auto* o = dynamic_cast<const RelativeJoint2D*>(&other);
    if (!o) return false;
    CopyJointFrom(*o);
    maxForce_ = o->maxForce_;
    maxTorque_ = o->maxTorque_;
    correction_ = o->correction_;
    linearOffset_ = o->linearOffset_;
    angularOffset_ = o->angularOffset_;
    autoOffset_ = o->autoOffset_;
    offsetConfigured_ = o->offsetConfigured_;
    return true;
}

} // namespace engine
