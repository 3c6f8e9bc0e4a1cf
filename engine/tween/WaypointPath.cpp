#include "engine/tween/WaypointPath.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"

namespace engine {

void WaypointPath::Build() {
    if (tween_ || waypoints.size() < 2) {
        if (waypoints.size() < 2 && !tween_) Log::Warning("WaypointPath on \"" + name() + "\" has fewer than two points; it stays put");
        return;
    }
    transform()->SetPosition(waypoints.front());
    std::vector<Vec3> rest(waypoints.begin() + 1, waypoints.end());
    tween_ = DoPath(transform(), std::move(rest), duration, pathType)
                 .SetEase(ease)
                 .SetLoops(loops, loopType)
                 .SetAutoKill(false)
                 .SetTarget(transform());
    if (!autoPlay) tween_.Pause();
}

void WaypointPath::Start() {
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
    tween_.Pause();
    if (!waypoints.empty()) transform()->SetPosition(waypoints.front());
}

void WaypointPath::Restart() {
    Build();
    if (!waypoints.empty()) transform()->SetPosition(waypoints.front());
    tween_.Restart(false);
}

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
