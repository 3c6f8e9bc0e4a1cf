/*
 * Two per-frame helpers that read the shared touch state. One passes a press that is already held
 * to the paint object, for a cover that did not see the press begin. The other moves a particle
 * system to the pointer for as long as the press lasts.
 */
#include "Tinyvale/Games/ScratchCardSurprise/Scripts/PaintingCorrection.h"

#include "RyxBase/Common/Scripts/TouchState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/paint/PaintManager.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"

namespace Tinyvale::Games::ScratchCardSurprise::Scripts {

namespace {
engine::Vec3 PointerScreen() {
    return engine::Input::touchCount() > 0 ? engine::Vec3(engine::Input::GetTouch(0).position, 0) : engine::Input::mousePosition();
}
} // namespace

void PaintingCorrection::Update() {
    using Common::Scripts::TouchState;
    // A press that begins in this frame counts as done, so only one that was already down is
    // passed on, and once per hold. Letting go or disabling the component arms it again.
    if (TouchState::WentDown()) isDone = true;
    if (!TouchState::Held()) {
        isDone = false;
        return;
    }
    if (isDone) return;
    isDone = true;
    engine::PaintManager* m = _paintManager.get();
    engine::PaintObject* po = m ? m->paintObject() : nullptr;
    if (po && po->inputEnabled && !po->IsPainting(0)) po->OnMouseDown(PointerScreen(), 0);
}

void SnowTrailHandler::Start() { _camera = engine::Camera::main(); }

void SnowTrailHandler::Update() {
    using Common::Scripts::TouchState;
    bool down = TouchState::WentDown();
    if (!down && !TouchState::Held()) return;
    engine::Camera* cam = _camera ? _camera.get() : engine::Camera::main();
    if (!cam) return;
    engine::Vec3 screen = PointerScreen();
    _currentMousePosition = screen.xy();
    engine::Vec3 at = cam->ScreenToWorldPoint(screen);
    at.z = 0;
    transform()->SetPosition(at);
    // Restarted after the move, so a new press emits from its own point and not from where the
    // last one ended.
    if (down)
        if (auto* ps = _particleSystem.get()) {
            ps->Stop();
            ps->Play();
        }
}

} // namespace Tinyvale::Games::ScratchCardSurprise::Scripts
