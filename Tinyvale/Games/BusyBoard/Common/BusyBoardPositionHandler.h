#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/ui/EventSystem.h"
#include "utils/GameUtils/SingletonBehaviour.h"

namespace engine {
class Camera;
class SpriteRenderer;
} // namespace engine

// The busy board's camera: a fixed overview of the whole board, a glide to its top-left compartment,
// then dragging the bare board pans the view, eased and kept inside the board picture.
class BusyBoardPositionHandler : public NUX::GameUtils::SingletonBehaviour<BusyBoardPositionHandler>,
                                 public engine::ui::IBeginDragHandler,
                                 public engine::ui::IDragHandler,
                                 public engine::ui::IEndDragHandler {
public:
    // The overview every board opens on.
    static constexpr engine::Vec3 kOverviewPosition{13.4f, -4.4f, -10.f};
    static constexpr float kOverviewSize = 13.f;
    static constexpr float kOverviewSeconds = 2.f;
    static constexpr float kGlideSeconds = 1.f;

    engine::Ref<engine::SpriteRenderer> boundsTransform;
    float easingSpeed = 2;
    float dragSpeed = 0;
    std::string bannerobject; // template placed in front of the camera when the intro ends ("" for none)
    engine::Vec3 hit_position{};
    engine::Vec3 current_position{};
    engine::Vec3 camera_position{};
    bool flag = false;
    engine::Vec3 target_position{};
    engine::Vec3 bottomLeftBound{};
    engine::Vec3 topRightBound{};
    bool isReady = false;
    engine::Vec3 startPoint{};
    float startOrthographicSize = 0;
    engine::Color startColor{1, 1, 1, 1};
    bool hitOnlyBoard = false;

    void Start() override;
    void Update() override;
    void OnBeginDrag(engine::ui::PointerEventData& e) override;
    void OnDrag(engine::ui::PointerEventData& e) override;
    void OnEndDrag(engine::ui::PointerEventData& e) override;

    void CalculateStartOrthographicSize();
    void CalculateBounds();
    engine::Routine ZoomSequence();
    void LeftMouseDrag();

    // The clamp of one axis: below the minimum gives the minimum, otherwise above the maximum gives the
    // maximum; a board narrower than the view (minimum above maximum) always takes the minimum.
    static float ClampAxis(float value, float min, float max);
    // The instance placed from bannerobject, if any.
    engine::GameObject* banner() const { return _banner.get(); }

private:
    engine::Camera* TheCamera() const;
    engine::Ref<engine::GameObject> _banner;
};
