/*
 * Maintains the transform tree and converts between local and world values. Local position,
 * rotation and scale are what is stored; the world matrix is a cache that setters mark dirty down
 * the subtree and localToWorldMatrix rebuilds on demand. World rotation and scale are instead
 * worked out by walking up the parents on each call. An object without a parent is listed in the
 * World's roots, so SetParent keeps that list and the children lists in step.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

Transform::~Transform() = default;

// The version rises on every call, even when the matrix is already dirty. Only a dirty leaf stops
// early; a dirty node with children walks on, so its descendants' versions rise too.
void Transform::MarkDirty() {
    ++version_;
    if (worldDirty_ && children_.empty()) return;
    worldDirty_ = true;
    for (Transform* c : children_) c->MarkDirty();
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && newParent->IsChildOf(this)) return; // would make a cycle
    // World values and the active state must be read before the parent changes, as they depend on
    // the old chain.
    Vec3 wp = position();
    Quat wr = rotation();
    Vec3 ws = lossyScale();
    bool wasActive = gameObject() ? gameObject()->activeInHierarchy() : false;
    if (parent_) parent_->RemoveChild(this);
    else if (gameObject()) World::Current().RemoveRoot(gameObject());
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    else if (gameObject()) World::Current().AddRoot(gameObject());
    // A child belongs to its parent's scene, so the object follows the new parent there.
    if (gameObject() && parent_ && parent_->gameObject())
        World::Current().MoveToScene(gameObject(), parent_->gameObject()->sceneHandle());
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3::One();
        // World scale 2 under a parent of scale 4 becomes local 0.5. A zero parent scale cannot be
        // divided out, so the world value is kept as the local one.
        auto div = [](float a, float b) { return b != 0 ? a / b : a; };
        localScale_ = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
    }
    // Needed even after the setters above: the scale was written directly, and without
    // worldPositionStays nothing has marked the matrix yet.
    MarkDirty();
    if (gameObject()) {
        bool isActive = gameObject()->activeInHierarchy();
        // Runs only when the effective state flips, such as an active object moved under an
        // inactive parent.
        if (isActive != wasActive) gameObject()->PropagateActive(isActive);
    }
}

void Transform::RemoveChild(Transform* child) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) children_.erase(it);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return World::Current().RootSiblingIndex(gameObject());
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) {
        World::Current().SetRootSiblingIndex(gameObject(), index);
        return;
    }
    auto& s = parent_->children_;
    // Removed first, so the index counts the list without this child: moving a to 1 in [a, b, c]
    // gives [b, a, c].
    s.erase(std::find(s.begin(), s.end(), this));
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
    // Order does not affect matrices, so the version rises without dirtying the world matrix.
    ++version_;
}

// For a child, the huge index is clamped to the end of the list.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

// Counts the transform itself, so SetParent also refuses to make an object its own parent.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

// Walks one name per slash through direct children only: \"Panel/Title\" finds the child Panel,
// then Title under it. The first child with a matching name is taken, with no going back to try a
// later namesake.
Transform* Transform::Find(const std::string& path) const {
    const Transform* cur = this;
    size_t start = 0;
    while (cur) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (c->gameObject()->name == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        if (slash == std::string::npos) return const_cast<Transform*>(next);
        cur = next;
        start = slash + 1;
    }
    return nullptr;
}

void Transform::DetachChildren() {
    // SetParent removes each child from children_, so the loop needs its own copy.
    auto copy = children_;
    for (Transform* c : copy) c->SetParent(nullptr, true);
}

void Transform::SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    MarkDirty();
}

void Transform::SetLocalRotation(Quat q) {
    localRotation_ = q.Normalized();
    // The remembered angles no longer describe the rotation, so later reads derive them from the
    // quaternion.
    eulerHintValid_ = false;
    MarkDirty();
}

void Transform::SetLocalScale(Vec3 s) {
    localScale_ = s;
    MarkDirty();
}

Vec3 Transform::localEulerAngles() const {
    if (eulerHintValid_) return eulerHint_;
    return localRotation_.EulerAngles();
}

void Transform::SetLocalEulerAngles(Vec3 deg) {
    localRotation_ = Quat::Euler(deg);
    // Keeps the angles as given: 370 degrees reads back as 370, which the quaternion alone could
    // not tell from 10.
    eulerHint_ = deg;
    eulerHintValid_ = true;
    MarkDirty();
}

const Mat4& Transform::localToWorldMatrix() const {
    if (worldDirty_) {
        Mat4 local = Mat4::TRS(localPosition_, localRotation_, localScale_);
        // Cleans the ancestors first, so a clean matrix implies a clean chain above it.
        world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
        worldDirty_ = false;
    }
    return world_;
}

Vec3 Transform::position() const {
    if (!parent_) return localPosition_;
    const Mat4& m = localToWorldMatrix();
    // Elements 12 to 14 hold the matrix's translation.
    return {m.m[12], m.m[13], m.m[14]};
}

void Transform::SetPosition(Vec3 p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    MarkDirty();
}

Quat Transform::rotation() const {
    Quat q = localRotation_;
    // Each parent multiplies from the left, so the outermost rotation is applied last.
    for (Transform* t = parent_; t; t = t->parent_) q = t->localRotation_ * q;
    return q;
}

void Transform::SetRotation(Quat q) {
    // Inverse of SetRotation's reading side: removing the parent's world rotation leaves the local
    // one.
    localRotation_ = parent_ ? (parent_->rotation().Inverse() * q).Normalized() : q.Normalized();
    eulerHintValid_ = false;
    MarkDirty();
}

Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    // Multiplies per axis and ignores rotation, so it is only approximate under a rotated,
    // unevenly scaled parent.
    for (Transform* t = parent_; t; t = t->parent_) s = Vec3::Scale(s, t->localScale_);
    return s;
}

void Transform::Translate(Vec3 delta, bool worldSpace) {
    if (worldSpace) SetPosition(position() + delta);
    else SetPosition(position() + TransformDirection(delta));
}

void Transform::Rotate(Vec3 eulerDeg, bool worldSpace) {
    Quat r = Quat::Euler(eulerDeg);
    if (worldSpace) SetRotation(r * rotation());
    else {
        Vec3 hint = localEulerAngles();
        // A pure z turn can extend the remembered angles, so 350 plus 20 reads as 370; turns about
        // other axes do not simply add up.
        bool onlyZ = eulerDeg.x == 0 && eulerDeg.y == 0 && eulerHintValid_;
        localRotation_ = (localRotation_ * r).Normalized();
        if (onlyZ) eulerHint_ = {hint.x, hint.y, hint.z + eulerDeg.z};
        else eulerHintValid_ = false;
        MarkDirty();
    }
}

// Takes the local values only; parent, children and sibling order stay as they are.
void Transform::CopyFrom(const Transform& o) {
    localPosition_ = o.localPosition_;
    localRotation_ = o.localRotation_;
    localScale_ = o.localScale_;
    eulerHint_ = o.eulerHint_;
    eulerHintValid_ = o.eulerHintValid_;
    MarkDirty();
}

} // namespace engine
