#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "engine/ui/EventSystem.h"

namespace engine { class Transform; }

namespace BusyBoard::Common::Scripts {

// The world point under a screen position, through the main camera.
engine::Vec2 FingerPoint(engine::Vec2 screen);
// The world point under the primary pointer.
engine::Vec2 PrimaryFingerPoint();
// Angles as the dials read them: an angle brought into [0, 360), and into (-180, 180].
float Angle360(float degrees);
float Angle180(float degrees);
// A transform's own z angle in [0, 360), and its world z angle in [0, 360).
float LocalAngle(const engine::Transform* t);
float WorldAngle(const engine::Transform* t);
// Turns a transform to a degrees about z in world space (x and y 0).
void SetWorldAngle(engine::Transform* t, float degrees);
void SetLocalAngle(engine::Transform* t, float degrees);

// A dial turned by drag whose looped sound on the shared channel plays while it moves and pauses a
// tenth of a second after the last movement.
class SoundPausingDial : public engine::Component,
                         public engine::ui::IBeginDragHandler,
                         public engine::ui::IDragHandler,
                         public engine::ui::IEndDragHandler {
public:
    static constexpr float kPauseDelay = 0.1f;
    engine::Coroutine AudioPauseRoutine;

    engine::Routine AudioPause();

protected:
    // Unpause, and pause again kPauseDelay after this call unless another comes first.
    void KeepSoundAlive();
    // A drag that ends takes its pending pause with it, so the pause never reaches a sound another toy
    // starts in that tenth of a second.
    void StopPendingPause();
};

} // namespace BusyBoard::Common::Scripts
