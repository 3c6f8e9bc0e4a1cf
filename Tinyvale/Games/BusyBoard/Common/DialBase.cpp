/*
 * Turns pointer positions into world points and rotations into z angles in fixed ranges, and runs
 * the pause timer behind the dial sounds. KeepSoundAlive unpauses the sound and restarts
 * AudioPause, so the pause comes only once the calls stop for kPauseDelay.
 */
#include "Tinyvale/Games/BusyBoard/Common/DialBase.h"

#include "Tinyvale/Games/BusyBoard/Common/BoardAudio.h"
#include "core/PluginManager.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

namespace BusyBoard::Common::Scripts {

engine::Vec2 FingerPoint(engine::Vec2 screen) {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return screen;
    return cam->ScreenToWorldPoint({screen.x, screen.y, 0}).xy();
}

engine::Vec2 PrimaryFingerPoint() { return FingerPoint(engine::Input::mousePosition().xy()); }

float Angle360(float degrees) {
    // fmod keeps the sign of its input, so -30 becomes 330 and 750 becomes 30. A tiny negative
    // plus 360 can round to 360 itself, which the last line turns into 0.
    float a = std::fmod(degrees, 360.f);
    if (a < 0) a += 360.f;
    return a >= 360.f ? 0.f : a;
}

float Angle180(float degrees) {
    float a = Angle360(degrees);
    return a > 180.f ? a - 360.f : a;
}

float LocalAngle(const engine::Transform* t) { return t ? Angle360(t->localRotation().EulerAngles().z) : 0.f; }
float WorldAngle(const engine::Transform* t) { return t ? Angle360(t->rotation().EulerAngles().z) : 0.f; }

void SetWorldAngle(engine::Transform* t, float degrees) {
    if (t) t->SetRotation(engine::Quat::Euler(0, 0, degrees));
}

void SetLocalAngle(engine::Transform* t, float degrees) {
    if (t) t->SetLocalRotation(engine::Quat::Euler(0, 0, degrees));
}

engine::Routine SoundPausingDial::AudioPause() {
    co_await engine::WaitForSeconds(kPauseDelay);
    if (auto* s = Sounds()) s->PauseSound();
}

void SoundPausingDial::KeepSoundAlive() {
    if (auto* s = Sounds()) s->UnpauseSound();
    // The old timer is stopped before its handle is overwritten; otherwise it would still run out
    // and pause the sound in mid-turn.
    StopPendingPause();
    AudioPauseRoutine = StartCoroutine(AudioPause());
}

void SoundPausingDial::StopPendingPause() {
    if (AudioPauseRoutine) StopCoroutine(AudioPauseRoutine);
    AudioPauseRoutine = {};
}

} // namespace BusyBoard::Common::Scripts
