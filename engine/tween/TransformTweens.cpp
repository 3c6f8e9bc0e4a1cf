/*
 * Makes tweens that move, turn and scale a transform. A Do function picks the getter and setter
 * for a property, and Make builds the tween core, ties it to the transform and registers it. The
 * cores defined here read their start value in Startup, not when created, then write through the
 * setter on each Evaluate. Punch, shake, jump and path share Vec3Motion, which handles start and
 * end while the subclasses supply the shape, mostly from Motion.h.
 */
#include "engine/tween/TransformTweens.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenPool.h"
#include "engine/tween/ValueTween.h"

namespace engine {
namespace {

using detail::TweenCore;
using detail::ValueTween;
using V3Get = std::function<Vec3()>;
using V3Set = std::function<void(Vec3)>;

// Euler rotation that takes the short way per axis (or the literal way beyond 360).
class RotateTween : public ValueTween<Vec3> {
public:
    RotateTween(V3Get g, V3Set s, Vec3 to, float seconds, RotateMode mode)
        : ValueTween<Vec3>(std::move(g), std::move(s), to, seconds), mode_(mode) {}

protected:
    // Gives the difference to travel from a to b. From 270 to 0 the fast mode yields +90, the
    // literal one -270.
    Vec3 Change(const Vec3& a, const Vec3& b) const override {
        if (mode_ == RotateMode::FastBeyond360) return b - a;
        return {mathf::DeltaAngle(a.x, b.x), mathf::DeltaAngle(a.y, b.y), mathf::DeltaAngle(a.z, b.z)};
    }

private:
    RotateMode mode_;
};

// Blends whole rotations with Slerp, so unlike RotateTween it needs no choice of way per axis.
class QuatTween : public TweenCore {
public:
    QuatTween(std::function<Quat()> g, std::function<void(Quat)> s, Quat to, float seconds)
        : get_(std::move(g)), set_(std::move(s)), end_(to) {
        duration = seconds;
    }

protected:
    // Read at the start, so changes made to the rotation during a delay are taken into account.
    void Startup() override { start_ = get_(); }
    void Evaluate(float t, int, bool exact) override {
        // Exact steps write the stored rotation itself, free of rounding from the ease or Slerp.
        if (exact) set_(t >= 1.f ? end_ : start_);
        else set_(Quat::Slerp(start_, end_, EaseValue(t)));
    }

private:
    std::function<Quat()> get_;
    std::function<void(Quat)> set_;
    Quat start_{}, end_;
};

// A Vec3 that moves around or away from its start value; subclasses give the offset shape.
class Vec3Motion : public TweenCore {
public:
    Vec3Motion(V3Get g, V3Set s, float seconds) : get_(std::move(g)), set_(std::move(s)) { duration = seconds; }

protected:
    void Startup() override {
        // Must be read before Prepare, since jumps and paths build their end points from start_.
        start_ = get_();
        Prepare();
    }
    // Hook for work that needs start_ or is done once before the first At.
    virtual void Prepare() {}
    // `eased` can leave 0..1 with eases that overshoot, such as Back.
    virtual Vec3 At(float eased) const = 0;
    // Motions that settle where they began keep this default; those that travel override it.
    virtual Vec3 EndValue() const { return start_; }
    void Evaluate(float t, int, bool exact) override {
        // Skips both ease and shape, so the tween finishes precisely on its end value even if the
        // shape would be slightly off there.
        if (exact) set_(t >= 1.f ? EndValue() : start_);
        else set_(At(EaseValue(t)));
    }

    V3Get get_;
    V3Set set_;
    Vec3 start_{};
};

// Adds a fading swing to the start value. With start 1, punch 0.2 and elasticity 0.5, the value
// stays between 1.2 and 0.9 and ends at 1.
class PunchTween : public Vec3Motion {
public:
    // The number of swings is fixed here from the duration: vibrato 10 over 0.5 seconds makes 5.
    PunchTween(V3Get g, V3Set s, Vec3 punch, float seconds, int vibrato, float elasticity)
        : Vec3Motion(std::move(g), std::move(s), seconds), punch_(punch), swings_(MotionSteps(vibrato, seconds)), elasticity_(elasticity) {}

protected:
    Vec3 At(float e) const override { return start_ + punch_ * PunchWave(e, swings_, elasticity_); }

private:
    Vec3 punch_;
    int swings_;
    float elasticity_;
};

class ShakeTween : public Vec3Motion {
public:
    ShakeTween(V3Get g, V3Set s, float seconds, Vec3 strength, int vibrato, float randomness, bool fadeOut)
        : Vec3Motion(std::move(g), std::move(s), seconds), strength_(strength), count_(MotionSteps(vibrato, seconds)),
          randomness_(randomness), fadeOut_(fadeOut) {}

protected:
    // The random offsets are drawn once and then only sampled, so the same progress gives the same
    // place and playing backward retraces the shake.
    void Prepare() override { offsets_ = ShakeOffsets(strength_, count_, randomness_, fadeOut_); }
    Vec3 At(float e) const override { return start_ + SampleShake(offsets_, e); }

private:
    Vec3 strength_;
    int count_;
    float randomness_;
    bool fadeOut_;
    std::vector<Vec3> offsets_;
};

class JumpTween : public Vec3Motion {
public:
    JumpTween(V3Get g, V3Set s, Vec3 to, float power, int jumps, float seconds)
        : Vec3Motion(std::move(g), std::move(s), seconds), end_(to), power_(power), jumps_(jumps) {}

protected:
    void Prepare() override {
        // A relative target can become a real place only now that start_ is known: start x 1 and
        // target x 3 give x 4.
        if (relative) end_ = start_ + end_;
    }
    // The arc is added on top of the straight line, so landings lie on that line even when start
    // and end heights differ. Halfway from y 1 to y 3 with power 2, an arc factor of 1 gives 2 + 2
    // = 4.
    Vec3 At(float e) const override {
        Vec3 p = Vec3::Lerp(start_, end_, e);
        p.y += power_ * JumpArc(e, jumps_);
        return p;
    }
    Vec3 EndValue() const override { return end_; }

private:
    Vec3 end_;
    float power_;
    int jumps_;
};

class PathTween : public Vec3Motion {
public:
    PathTween(V3Get g, V3Set s, std::vector<Vec3> waypoints, float seconds, PathType type, int resolution)
        : Vec3Motion(std::move(g), std::move(s), seconds), waypoints_(std::move(waypoints)), type_(type), resolution_(resolution) {}

protected:
    void Prepare() override {
        std::vector<Vec3> points;
        points.reserve(waypoints_.size() + 1);
        // The start leads the list, so the object sets off from where it is, and points.back()
        // below is valid even without waypoints.
        points.push_back(start_);
        // Relative waypoints all count from the start, not from one another: start x 1 with
        // waypoints x 1 and x 2 leads through x 2 and x 3.
        for (const Vec3& w : waypoints_) points.push_back(relative ? start_ + w : w);
        curve_ = PathCurve(points, type_, resolution_);
        // Kept apart from the curve so that the exact last step writes the waypoint itself, not a
        // sampled point.
        end_ = points.back();
    }
    // Progress is a share of the curve's length, so speed is even under a linear ease however the
    // waypoints are spaced.
    Vec3 At(float e) const override { return curve_.At(e); }
    Vec3 EndValue() const override { return end_; }

private:
    std::vector<Vec3> waypoints_;
    PathType type_;
    int resolution_;
    PathCurve curve_;
    Vec3 end_{};
};

template <class C, class... A>
Tween Make(Transform* t, A&&... args) {
    // Checked before anything is built; the empty handle returned here ignores the calls chained
    // onto it.
    if (!IsAlive(t)) {
        Log::Warning("A tween was asked for a missing transform; nothing plays");
        return {};
    }
    // allocate_shared puts the tween and its reference count in one block, obtained through
    // TweenPool.
    auto core = std::allocate_shared<C>(detail::TweenPool<C>{}, std::forward<A>(args)...);
    core->SetTarget(t);
    core->Guard(t);
    // Comes last, so the tween is registered with its target and guard already in place.
    detail::Register(core);
    return Tween(core);
}

// Accessors for one axis of a vector property.
template <class Get, class Set>
Tween AxisTween(Transform* t, int axis, float to, float duration, Get get, Set set) {
    // Picks one component; 0 is x, 1 is y and any other axis is z.
    auto g = [t, axis, get] { Vec3 v = get(t); return axis == 0 ? v.x : axis == 1 ? v.y : v.z; };
    auto s = [t, axis, get, set](float x) {
        // The vector is read afresh on each write and only one component replaced, so tweens on x
        // and y of the same property can run together without undoing each other.
        Vec3 v = get(t);
        (axis == 0 ? v.x : axis == 1 ? v.y : v.z) = x;
        set(t, v);
    };
    return Make<ValueTween<float>>(t, g, s, to, duration);
}

// Plain functions, so that Getter, Setter and AxisTween can take a property as an argument.
Vec3 Pos(Transform* t) { return t->position(); }
void SetPos(Transform* t, Vec3 v) { t->SetPosition(v); }
Vec3 LocalPos(Transform* t) { return t->localPosition(); }
void SetLocalPos(Transform* t, Vec3 v) { t->SetLocalPosition(v); }
Vec3 Scale(Transform* t) { return t->localScale(); }
void SetScale(Transform* t, Vec3 v) { t->SetLocalScale(v); }

// The closure holds a bare pointer and does not keep the transform alive; Make ties the tween to
// the transform for that reason.
V3Get Getter(Transform* t, Vec3 (*get)(Transform*)) { return [t, get] { return get(t); }; }
V3Set Setter(Transform* t, void (*set)(Transform*, Vec3)) { return [t, set](Vec3 v) { set(t, v); }; }
V3Get LocalEuler(Transform* t) { return [t] { return t->localEulerAngles(); }; }
V3Set SetLocalEuler(Transform* t) { return [t](Vec3 v) { t->SetLocalEulerAngles(v); }; }

Vec3 PlanarStrength(float s) { return {s, s, 0}; }

} // namespace

// World and local versions differ only in the accessors they pass. This one writes all three axes
// on each step, so it overrides a single-axis move running beside it.
Tween DoMove(Transform* t, Vec3 to, float d) { return Make<ValueTween<Vec3>>(t, Getter(t, Pos), Setter(t, SetPos), to, d); }
Tween DoMoveX(Transform* t, float to, float d) { return AxisTween(t, 0, to, d, Pos, SetPos); }
Tween DoMoveY(Transform* t, float to, float d) { return AxisTween(t, 1, to, d, Pos, SetPos); }
Tween DoMoveZ(Transform* t, float to, float d) { return AxisTween(t, 2, to, d, Pos, SetPos); }
Tween DoLocalMove(Transform* t, Vec3 to, float d) { return Make<ValueTween<Vec3>>(t, Getter(t, LocalPos), Setter(t, SetLocalPos), to, d); }
Tween DoLocalMoveX(Transform* t, float to, float d) { return AxisTween(t, 0, to, d, LocalPos, SetLocalPos); }
Tween DoLocalMoveY(Transform* t, float to, float d) { return AxisTween(t, 1, to, d, LocalPos, SetLocalPos); }
Tween DoLocalMoveZ(Transform* t, float to, float d) { return AxisTween(t, 2, to, d, LocalPos, SetLocalPos); }

Tween DoScale(Transform* t, Vec3 to, float d) { return Make<ValueTween<Vec3>>(t, Getter(t, Scale), Setter(t, SetScale), to, d); }
// All axes end equal even if they start apart: (1, 2, 1) scaled to 2 ends at (2, 2, 2).
Tween DoScale(Transform* t, float uniform, float d) { return DoScale(t, Vec3{uniform, uniform, uniform}, d); }
Tween DoScaleX(Transform* t, float to, float d) { return AxisTween(t, 0, to, d, Scale, SetScale); }
Tween DoScaleY(Transform* t, float to, float d) { return AxisTween(t, 1, to, d, Scale, SetScale); }
Tween DoScaleZ(Transform* t, float to, float d) { return AxisTween(t, 2, to, d, Scale, SetScale); }

Tween DoRotate(Transform* t, Vec3 to, float d, RotateMode mode) {
    return Make<RotateTween>(t, V3Get([t] { return t->eulerAngles(); }), V3Set([t](Vec3 v) { t->SetEulerAngles(v); }), to, d, mode);
}
Tween DoLocalRotate(Transform* t, Vec3 to, float d, RotateMode mode) {
    return Make<RotateTween>(t, LocalEuler(t), SetLocalEuler(t), to, d, mode);
}
Tween DoRotateQuaternion(Transform* t, Quat to, float d) {
    return Make<QuatTween>(t, std::function<Quat()>([t] { return t->rotation(); }), std::function<void(Quat)>([t](Quat q) { t->SetRotation(q); }), to, d);
}
Tween DoLocalRotateQuaternion(Transform* t, Quat to, float d) {
    return Make<QuatTween>(t, std::function<Quat()>([t] { return t->localRotation(); }), std::function<void(Quat)>([t](Quat q) { t->SetLocalRotation(q); }), to, d);
}

// Punches and shakes work on local values, so the object still follows a moving parent while it
// swings.
Tween DoPunchPosition(Transform* t, Vec3 punch, float d, int vibrato, float elasticity) {
    return Make<PunchTween>(t, Getter(t, LocalPos), Setter(t, SetLocalPos), punch, d, vibrato, elasticity);
}
Tween DoPunchScale(Transform* t, Vec3 punch, float d, int vibrato, float elasticity) {
    return Make<PunchTween>(t, Getter(t, Scale), Setter(t, SetScale), punch, d, vibrato, elasticity);
}
Tween DoPunchRotation(Transform* t, Vec3 punch, float d, int vibrato, float elasticity) {
    return Make<PunchTween>(t, LocalEuler(t), SetLocalEuler(t), punch, d, vibrato, elasticity);
}

// ShakeTween takes the duration before the strength, while PunchTween takes it after the punch.
Tween DoShakePosition(Transform* t, float d, Vec3 strength, int vibrato, float randomness, bool fadeOut) {
    return Make<ShakeTween>(t, Getter(t, LocalPos), Setter(t, SetLocalPos), d, strength, vibrato, randomness, fadeOut);
}
Tween DoShakePosition(Transform* t, float d, float strength, int vibrato, float randomness, bool fadeOut) {
    return DoShakePosition(t, d, PlanarStrength(strength), vibrato, randomness, fadeOut);
}
Tween DoShakeRotation(Transform* t, float d, Vec3 strength, int vibrato, float randomness, bool fadeOut) {
    return Make<ShakeTween>(t, LocalEuler(t), SetLocalEuler(t), d, strength, vibrato, randomness, fadeOut);
}
Tween DoShakeRotation(Transform* t, float d, float strength, int vibrato, float randomness, bool fadeOut) {
    // Only z gets strength, which turns the object within the xy plane.
    return DoShakeRotation(t, d, Vec3{0, 0, strength}, vibrato, randomness, fadeOut);
}
Tween DoShakeScale(Transform* t, float d, Vec3 strength, int vibrato, float randomness, bool fadeOut) {
    return Make<ShakeTween>(t, Getter(t, Scale), Setter(t, SetScale), d, strength, vibrato, randomness, fadeOut);
}
Tween DoShakeScale(Transform* t, float d, float strength, int vibrato, float randomness, bool fadeOut) {
    return DoShakeScale(t, d, PlanarStrength(strength), vibrato, randomness, fadeOut);
}

// The target and the arc share one space: here the height goes along world y, in DoLocalJump along
// the parent's y.
Tween DoJump(Transform* t, Vec3 to, float power, int jumps, float d) {
    return Make<JumpTween>(t, Getter(t, Pos), Setter(t, SetPos), to, power, jumps, d);
}
Tween DoLocalJump(Transform* t, Vec3 to, float power, int jumps, float d) {
    return Make<JumpTween>(t, Getter(t, LocalPos), Setter(t, SetLocalPos), to, power, jumps, d);
}

// Waypoints are taken by value and moved on into the tween, so the caller's list may change
// afterwards.
Tween DoPath(Transform* t, std::vector<Vec3> waypoints, float d, PathType type, int resolution) {
    return Make<PathTween>(t, Getter(t, Pos), Setter(t, SetPos), std::move(waypoints), d, type, resolution);
}
// Waypoints here are in the parent's space, like the local position that starts the path.
Tween DoLocalPath(Transform* t, std::vector<Vec3> waypoints, float d, PathType type, int resolution) {
    return Make<PathTween>(t, Getter(t, LocalPos), Setter(t, SetLocalPos), std::move(waypoints), d, type, resolution);
}

} // namespace engine
