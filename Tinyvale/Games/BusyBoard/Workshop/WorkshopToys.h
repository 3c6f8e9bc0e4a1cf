#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace BusyBoard::Common::Scripts { struct BoardFrame; }
namespace engine {
class AudioSource;
class LineRenderer;
class Transform;
} // namespace engine

// Builders of the workshop board's toys, for any board: each makes its toys under GamesParent in one
// compartment, at points local to the compartment's centre.
namespace BusyBoard::Workshop {

using Common::Scripts::BoardFrame;

// Spinner, wheel, steering wheel, top, latch, zip and the car on its road.
void AddSpinnersAndSliders(const BoardFrame& frame, int compartment);
// Band and peg, bell, door chain and rail, hook and eye, pulley, and a face with movable ears.
void AddPullAndSwingToys(const BoardFrame& frame, int compartment);
// Chimes, gong, ball and hoop, marble maze, abacus, loose bead and googly eyes.
void AddBouncingAndCountingToys(const BoardFrame& frame, int compartment);
// Fan, record player and sand clock.
void AddMotorsAndSandClock(const BoardFrame& frame, int compartment);

// A toy's own looping sound: it starts once its clip has arrived (sounds come in over the first frames).
class OwnLoop : public engine::Component {
public:
    std::shared_ptr<engine::AudioClip> clip;
    float startPitch = 0;
    void Update() override;

private:
    bool started_ = false;
};

// A line drawn between two objects, kept up to date as they move (ropes, threads, a chain).
class Tether : public engine::Component {
public:
    engine::Ref<engine::Transform> from, to;
    void LateUpdate() override;
};

} // namespace BusyBoard::Workshop
