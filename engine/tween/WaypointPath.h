#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Motion.h"
#include "engine/tween/Tween.h"

namespace engine {

// Puts the object on the first point and tweens it through the rest at even speed; empty (with a
// warning naming `who`) for fewer than two points. Shared by WaypointPath and TweenAnimation's path.
Tween DoWaypointPath(Transform* t, const std::vector<Vec3>& points, float duration, PathType type, const std::string& who);

// A flight along fixed world waypoints, set up in a template: the object is put on the first point on
// its first frame and travels through the rest. It can be paused, rewound to the first point and
// restarted from there.
class WaypointPath : public Component {
public:
    // Template data.
    std::vector<Vec3> waypoints; // world points; the first is the start
    float duration = 4;
    PathType pathType = PathType::CatmullRom;
    Ease ease = Ease::Linear;
    int loops = -1; // -1: without end
    LoopType loopType = LoopType::Restart;
    bool autoPlay = true;

    void Start() override;
    void OnDestroy() override;

    void Play();
    void Pause();
    // Back on the first point, paused.
    void Rewind();
    // From the first point again, playing.
    void Restart();
    bool IsPlaying() const { return tween_.IsPlaying(); }
    float Elapsed() const { return tween_.Elapsed(false); }
    Vec3 FirstWaypoint() const { return waypoints.empty() ? Vec3{} : waypoints.front(); }

    bool CopyFieldsFrom(const Component& other) override;
    std::unique_ptr<Component> NewInstance() const override { return std::make_unique<WaypointPath>(); }

private:
    void Build();
    Tween tween_;
};

} // namespace engine
