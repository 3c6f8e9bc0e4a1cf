/*
 * Advances a distance along a path each frame and places the object there, until the path's length
 * is reached.
 */
#include "engine/path/SplineFollower.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

// Place() marks the follower as placed, so a later Start() leaves the playing state set here
// alone. A null path stops it.
void SplineFollower::SetPath(PathShape* path, float distance) {
    path_ = path;
    distance_ = std::max(0.f, distance);
    endReached_ = false;
    playing_ = path != nullptr;
    Place();
}

void SplineFollower::Start() {
    if (path_ && !placed_) {
        playing_ = playOnStart;
        Place();
    }
}

void SplineFollower::Update() {
    PathShape* path = path_.get();
    // Play() alone does not restart a finished run; SetPath() clears endReached_.
    if (!path || !playing_ || endReached_) return;
    const float length = path->length();
    distance_ = std::min(length, distance_ + speed * Time::deltaTime());
    Place();
    if (distance_ >= length) {
        // Both flags are set before the event, so a listener can call SetPath() to begin another
        // run.
        endReached_ = true;
        playing_ = false;
        onEndReached.Invoke(); // may destroy this object: nothing of it is touched after
    }
}

void SplineFollower::Place() {
    PathShape* path = path_.get();
    if (!path) return;
    placed_ = true;
    transform()->SetPosition(path->GetPointAtDistance(distance_));
    if (followRotation) transform()->SetEulerAngles({0, 0, path->GetAngleAtDistance(distance_)});
}

bool SplineFollower::CopyFieldsFrom(const Component& other) {
    auto* o = dynamic_cast<const SplineFollower*>(&other);
    if (!o) return false;
    speed = o->speed;
    followRotation = o->followRotation;
    playOnStart = o->playOnStart;
    return true;
}

} // namespace engine
