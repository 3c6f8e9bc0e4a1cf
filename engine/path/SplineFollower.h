#pragma once
#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/path/PathShape.h"

namespace engine {

// Moves its object along a path (a CurvePath or a SplinePath) at an even speed in world units per
// second of scaled time, from distance 0 on; it stops at the end and raises `onEndReached` once. With
// `followRotation` the object's right (x) axis turns along the path.
class SplineFollower : public Component {
public:
    // Template data.
    float speed = 5;
    bool followRotation = false;
    bool playOnStart = true;
    BindableEvent<> onEndReached;

    // Puts the object at the path's start (or at `distance`) and sets it going.
    void SetPath(PathShape* path, float distance = 0);
    PathShape* path() const { return path_.get(); }
    void Play() { playing_ = true; }
    void Stop() { playing_ = false; }
    bool playing() const { return playing_; }
    bool endReached() const { return endReached_; }
    float distance() const { return distance_; }

    void Start() override;
    void Update() override;

    bool CopyFieldsFrom(const Component& other) override;
    std::unique_ptr<Component> NewInstance() const override { return std::make_unique<SplineFollower>(); }

private:
    void Place();

    Ref<PathShape> path_;
    float distance_ = 0;
    bool playing_ = false;
    bool endReached_ = false;
    bool placed_ = false;
};

} // namespace engine
