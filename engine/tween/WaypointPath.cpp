/*
 * Moves a transform through a list of points, and lets a component pause, rewind and restart that
 * flight. The component holds one tween, made by Build on the first call that needs it and used
 * again by the later ones.
 */
#include "engine/tween/WaypointPath.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"

namespace engine {

Tween DoWaypointPath(Transform* t, const std::vector<Vec3>& points, float duration, PathType type, const std::string& who) {
    if (!t) return {};
    if (points.size() < 2) {
        Log::Warning("The path of \"" + who + "\" has fewer than two points; it stays put");
        return {};
    }
    // DoPath gets only the points after the first, so the transform has to stand on the first one
    // already.
    t->SetPosition(points.front());
    return DoPath(t, std::vector<Vec3>(points.begin() + 1, points.end()), duration, type);
}

void WaypointPath::Build() {
    // An existing tween is kept, so fields changed after it was built don't reach it.
    if (tween_) return;
    tween_ = DoWaypointPath(transform(), waypoints, duration, pathType, name());
    if (!tween_) return;
    // Without auto-kill a finished flight stays available to Rewind and Restart.
    tween_ = tween_.SetEase(ease)
                 .SetLoops(loops, loopType)
                 .SetAutoKill(false)
                 .SetTarget(transform());
    if (!autoPlay) tween_.Pause();
}

void WaypointPath::Start() {
    // Also places the object when there is a single point, for which Build makes no tween.
    if (!waypoints.empty()) transform()->SetPosition(waypoints.front());
    Build();
}

void WaypointPath::OnDestroy() { tween_.Kill(); }

void WaypointPath::Play() {
    Build();
    tween_.Play();
}

void WaypointPath::Pause() { tween_.Pause(); }

void WaypointPath::Rewind() {
    Build();
    tween_.Restart(false);
    // Must follow Restart, which sets the tween playing.
    tween_.Pause();
    if (!waypoints.empty()) transform()->SetPosition(waypoints.front());
}

void WaypointPath::Restart() {
    Build();
    if (!waypoints.empty()) transform()->SetPosition(waypoints.front());
    tween_.Restart(false);
}

// Copies the settings but not tween_, so the copy builds a flight of its own.
bool WaypointPath::CopyFieldsFrom(const Component& other) {
    auto* o = dynamic_cast<const WaypointPath*>(&other);
    if (!o) return false;
    waypoints = o->waypoints;
    duration = o->duration;
    pathType = o->pathType;
    ease = o->ease;
    loops = o->loops;
    loopType = o->loopType;
    autoPlay = o->autoPlay;
    return true;
}

} // namespace engine
