/*
 * Runs one picture through two phases on the same pop-it. InitializeTheObject enters the colouring
 * phase, where a per-frame routine turns each new press into a colour on the bubble under it,
 * while the drawing is set to bucket filling. SetReadyToPopState ends that phase, and completed
 * popping then leads to FlipTheObject. The phases differ in IsInColoringState, the pop-it's popped
 * state and whether the drawing's colliders are enabled, so these have to change together.
 */
#include "Tinyvale/Games/_QZ/ColoringPopIt/ColoringPopItObject.h"

#include "Tinyvale/Games/Common/AppTouch.h"
#include "Tinyvale/Games/PopIt/Common/PopHandler.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiSystem.h"

namespace _QZ::Games::ColoringPopIt::Scripts {

using PopItGames::Common::Scripts::PopHandler;

void ColoringPopItObject::InitializeTheObject(std::function<void()> onPop, engine::Color startingColor,
                                              std::function<void()> onPopColor) {
    // Read before the flip listener below exists, so initialScale() gives the size at rest.
    _initialScale = transform()->lossyScale();
    _camera = engine::Ref<engine::Camera>(engine::Camera::main());
    SetColoringState(startingColor, std::move(onPopColor));
    if (auto* pop = popItObject.get()) {
        pop->onPopAction = std::move(onPop);
        // The listener holds a Ref instead of this, so popping that completes after the component
        // is gone does nothing.
        engine::Ref<ColoringPopItObject> self(this);
        pop->onCompletePopping.AddListener([self] {
            if (self) self->FlipTheObject();
        });
    }
}

void ColoringPopItObject::SetColoringState(engine::Color startingColor, std::function<void()> onPopColor) {
    auto* drawing = coloringManager.get();
    if (!drawing) return;
    drawing->CurrentBrushData.UsePattern = false;
    drawing->SetIsBucketColoring(true);
    if (!popItObject) return;
    // Set before the routine starts, because its loop tests the flag first and would otherwise end
    // at once.
    IsInColoringState = true;
    SetCurrentColor(startingColor);
    // Marked popped, so presses colour the bubbles instead of popping them.
    popItObject->SetPoppedState(true);
    SetPartsTakePresses(true);
    StartCoroutine(ColoringRoutine(std::move(onPopColor)));
}

engine::Routine ColoringPopItObject::ColoringRoutine(std::function<void()> onPopColor) {
    while (IsInColoringState) {
        CheckAndChangeColor(onPopColor);
        co_await engine::NextFrame{};
    }
}

void ColoringPopItObject::SetPartsTakePresses(bool take) {
    // The drawing's parts lie nearer the camera than the bubbles, so while colouring a press reaches
    // the part (which fills) and the bubble is found by its own hit test; once popping starts the parts
    // let presses through to the bubbles.
    auto* drawing = coloringManager.get();
    if (!drawing) return;
    for (auto& part : drawing->parts)
        if (part)
            for (auto* c : part->gameObject()->GetComponents<engine::Collider2D>()) c->SetEnabled(take);
}

void ColoringPopItObject::SetReadyToPopState() {
    if (popItObject) popItObject->SetPoppedState(false);
    // The colouring routine ends at its next loop test, so from here a press no longer recolours a
    // bubble.
    IsInColoringState = false;
    if (auto* drawing = coloringManager.get()) {
        drawing->SetIsBucketColoring(false);
        drawing->SetIsBGFinished(true);
    }
    SetPartsTakePresses(false);
}

void ColoringPopItObject::SetCurrentColor(engine::Color color) {
    _currentColor = color;
    if (auto* drawing = coloringManager.get()) drawing->CurrentBrushData.BrushColor = color;
    if (UpdateCurrentColor) UpdateCurrentColor(color);
}

bool ColoringPopItObject::CheckAndChangeColor(const std::function<void()>& onPopColor) {
    bool pressed = false;
    engine::Vec2 screen{};
    if (engine::Input::touchCount() > 0) {
        engine::Touch t = engine::Input::GetTouch(0);
        pressed = t.phase == engine::TouchPhase::Began;
        screen = t.position;
    } else if (engine::Input::GetMouseButtonDown(0)) {
        pressed = true;
        screen = engine::Input::mousePosition().xy();
    }
    if (!pressed) return false;
    auto* cam = _camera ? _camera.get() : engine::Camera::main();
    if (!cam) return false;
    // The depth passed is the distance from the camera to the plane z = 0: a camera at z = -10
    // passes 10, so the world point lies on that plane.
    engine::Vec3 world = cam->ScreenToWorldPoint({screen.x, screen.y, -cam->transform()->position().z});
    for (auto* hit : engine::Physics2D::OverlapPointAll(world.xy())) {
        auto* bubble = hit->GetComponent<PopHandler>();
        // Other colliders under the press are passed over, so one lying above the bubble does not
        // end the search.
        if (!bubble) continue;
        bubble->SetSpriteColor(_currentColor);
        if (onPopColor) onPopColor();
        return true;
    }
    return false;
}

void ColoringPopItObject::FlipTheObject() {
    engine::Tweens::Kill(transform(), true);
    engine::Log::Info("colouring pop-it: every bubble popped, the picture flips");
    flipping_ = true;
    Tinyvale::Games::BlockAppTouch(this, true);
    engine::Ref<ColoringPopItObject> self(this);
    // Two yoyo loops of 0.25 seconds take the x scale to 0 and back, half a second in all. The
    // bubbles reset once the picture is wide again, and touch stays blocked until then.
    engine::DoScaleX(transform(), 0, 0.25f)
        .SetEase(engine::Ease::Linear)
        .SetLoops(2, engine::LoopType::Yoyo)
        .OnComplete([self] {
            if (!self) return; // its destruction let go of touch
            if (self->popItObject) self->popItObject->ResetAllPops();
            self->flipping_ = false;
            Tinyvale::Games::BlockAppTouch(self.get(), false);
        });
}

void ColoringPopItObject::OnColoringAction() {
    if (OnColorAction) OnColorAction();
}

engine::Transform* ColoringPopItObject::GetFirstPart() const {
    auto* drawing = coloringManager.get();
    // A drawing without children returns here, since a random index would have no child to point
    // at.
    if (!drawing || drawing->transform()->childCount() == 0) return nullptr;
    return drawing->transform()->GetChild(engine::Random::Range(0, drawing->transform()->childCount()));
}

} // namespace _QZ::Games::ColoringPopIt::Scripts
