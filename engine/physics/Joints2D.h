#pragma once
#include <memory>

#include "engine/physics/Joint2D.h"

namespace engine {

// Pins two bodies together at the anchors; they turn freely, optionally driven or limited.
class HingeJoint2D : public AnchoredJoint2D {
public:
    bool useMotor() const { return useMotor_; }
    void SetUseMotor(bool v);
    JointMotor2D motor() const { return motor_; }
    void SetMotor(JointMotor2D m);
    bool useLimits() const { return useLimits_; }
    void SetUseLimits(bool v);
    JointAngleLimits2D limits() const { return limits_; }
    void SetLimits(JointAngleLimits2D l);
    float jointAngle() const; // degrees, own body relative to the connected one
    float jointSpeed() const; // degrees per second
    bool CopyFieldsFrom(const Component& other) override;
    std::unique_ptr<Component> NewInstance() const override { return std::make_unique<HingeJoint2D>(); }

protected:
    b2Joint* Create(PhysicsWorld& world, b2Body* own, b2Body* other) override;

private:
    bool useMotor_ = false, useLimits_ = false;
    JointMotor2D motor_{};
    JointAngleLimits2D limits_{};
};

// Keeps the anchors a fixed distance apart, or at most that far with maxDistanceOnly (a rope).
class DistanceJoint2D : public AnchoredJoint2D {
public:
    // The connected anchor defaults to the connected body's origin (or the world origin).
    DistanceJoint2D() : AnchoredJoint2D(false) {}
    float distance() const { return distance_; }
    void SetDistance(float d);
    bool autoConfigureDistance() const { return autoDistance_; }
    void SetAutoConfigureDistance(bool v);
    bool maxDistanceOnly() const { return maxOnly_; }
    void SetMaxDistanceOnly(bool v);
    bool CopyFieldsFrom(const Component& other) override;
    std::unique_ptr<Component> NewInstance() const override { return std::make_unique<DistanceJoint2D>(); }

protected:
    b2Joint* Create(PhysicsWorld& world, b2Body* own, b2Body* other) override;
    void ConnectionChanged() override;

private:
    float distance_ = 1.f;
    bool autoDistance_ = true, distanceConfigured_ = false, maxOnly_ = false;
};

// A spring between the anchors: pulls towards `distance` with the given frequency and damping.
class SpringJoint2D : public AnchoredJoint2D {
public:
    SpringJoint2D() : AnchoredJoint2D(false) {}
    float distance() const { return distance_; }
    void SetDistance(float d);
    bool autoConfigureDistance() const { return autoDistance_; }
    void SetAutoConfigureDistance(bool v);
    float frequency() const { return frequency_; }
    void SetFrequency(float hz);
    float dampingRatio() const { return damping_; }
    void SetDampingRatio(float r);
    bool CopyFieldsFrom(const Component& other) override;
    std::unique_ptr<Component> NewInstance() const override { return std::make_unique<SpringJoint2D>(); }

protected:
    b2Joint* Create(PhysicsWorld& world, b2Body* own, b2Body* other) override;
    void ConnectionChanged() override;

private:
    float distance_ = 1.f, frequency_ = 1.f, damping_ = 0.f;
    bool autoDistance_ = true, distanceConfigured_ = false;
};

// Pulls the anchor towards a world target with a soft spring: dragging with a finger.
class TargetJoint2D : public Joint2D {
public:
    Vec2 anchor() const { return anchor_; }
    void SetAnchor(Vec2 a);
    Vec2 target() const { return target_; }
    void SetTarget(Vec2 t); // live, without rebuilding
    bool autoConfigureTarget() const { return autoTarget_; }
    void SetAutoConfigureTarget(bool v);
    float maxForce() const { return maxForce_; }
    void SetMaxForce(float f);
    float frequency() const { return frequency_; }
    void SetFrequency(float hz);
    float dampingRatio() const { return damping_; }
    void SetDampingRatio(float r);
    bool CopyFieldsFrom(const Component& other) override;
    std::unique_ptr<Component> NewInstance() const override { return std::make_unique<TargetJoint2D>(); }

protected:
    b2Joint* Create(PhysicsWorld& world, b2Body* own, b2Body* other) override;

private:
    Vec2 anchor_{}, target_{};
    bool autoTarget_ = true, targetConfigured_ = false;
    float maxForce_ = 1000.f, frequency_ = 5.f, damping_ = 1.f;
};

// Welds two bodies at the anchors, rigid or (frequency > 0) springy.
class FixedJoint2D : public AnchoredJoint2D {
public:
    float frequency() const { return frequency_; }
    void SetFrequency(float hz);
    float dampingRatio() const { return damping_; }
    void SetDampingRatio(float r);
    bool CopyFieldsFrom(const Component& other) override;
    std::unique_ptr<Component> NewInstance() const override { return std::make_unique<FixedJoint2D>(); }

protected:
    b2Joint* Create(PhysicsWorld& world, b2Body* own, b2Body* other) override;

private:
    float frequency_ = 0.f, damping_ = 0.f;
};

// Lets the body slide along a line (at `angle` degrees, in world space when made) through the anchor.
class SliderJoint2D : public AnchoredJoint2D {
public:
    float angle() const { return angle_; }
    void SetAngle(float deg);
    bool useMotor() const { return useMotor_; }
    void SetUseMotor(bool v);
    JointMotor2D motor() const { return motor_; }
    void SetMotor(JointMotor2D m);
    bool useLimits() const { return useLimits_; }
    void SetUseLimits(bool v);
    JointTranslationLimits2D limits() const { return limits_; }
    void SetLimits(JointTranslationLimits2D l);
    float jointTranslation() const;
    bool CopyFieldsFrom(const Component& other) override;
    std::unique_ptr<Component> NewInstance() const override { return std::make_unique<SliderJoint2D>(); }

protected:
    b2Joint* Create(PhysicsWorld& world, b2Body* own, b2Body* other) override;

private:
    float angle_ = 0.f;
    bool useMotor_ = false, useLimits_ = false;
    JointMotor2D motor_{};
    JointTranslationLimits2D limits_{};
};

// A wheel on a suspension along `suspension.angle`, optionally driven.
class WheelJoint2D : public AnchoredJoint2D {
public:
    JointSuspension2D suspension() const { return suspension_; }
    void SetSuspension(JointSuspension2D s);
    bool useMotor() const { return useMotor_; }
    void SetUseMotor(bool v);
    JointMotor2D motor() const { return motor_; }
    void SetMotor(JointMotor2D m);
    bool CopyFieldsFrom(const Component& other) override;
    std::unique_ptr<Component> NewInstance() const override { return std::make_unique<WheelJoint2D>(); }

protected:
    b2Joint* Create(PhysicsWorld& world, b2Body* own, b2Body* other) override;

private:
    JointSuspension2D suspension_{};
    bool useMotor_ = false;
    JointMotor2D motor_{};
};

// Drives the body towards an offset from the connected body (or the world) with limited force.
class RelativeJoint2D : public Joint2D {
public:
    float maxForce() const { return maxForce_; }
    void SetMaxForce(float f);
    float maxTorque() const { return maxTorque_; }
    void SetMaxTorque(float t);
    float correctionScale() const { return correction_; }
    void SetCorrectionScale(float s);
    Vec2 linearOffset() const { return linearOffset_; }
    void SetLinearOffset(Vec2 o);
    float angularOffset() const { return angularOffset_; } // degrees
    void SetAngularOffset(float deg);
    bool autoConfigureOffset() const { return autoOffset_; }
    void SetAutoConfigureOffset(bool v);
    bool CopyFieldsFrom(const Component& other) override;
    std::unique_ptr<Component> NewInstance() const override { return std::make_unique<RelativeJoint2D>(); }

protected:
    b2Joint* Create(PhysicsWorld& world, b2Body* own, b2Body* other) override;

private:
    float maxForce_ = 10000.f, maxTorque_ = 10000.f, correction_ = 0.3f;
    Vec2 linearOffset_{};
    float angularOffset_ = 0.f;
    bool autoOffset_ = true, offsetConfigured_ = false;
};

} // namespace engine
