#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventSystem.h"

class SliderHandler;

// Put on an object the child can press: the slider tagged "Scale Slider" then drives its size
// between two scales.
class ScaleWithSlider : public engine::Component, public engine::ui::IPointerDownHandler, public engine::ui::IPointerUpHandler {
public:
    enum class ScaleAxis { X = 0, Y = 1, Z = 2 };
    static constexpr const char* kTag = "Scale Slider";

    // Template data.
    engine::Ref<SliderHandler> _sliderHandler;
    float _scaleDuration = 0.5f;
    engine::Vec3 _maxtargetScale{1.5f, 1.5f, 1}, _mintargetScale{0.5f, 0.5f, 1};

    // Run time.
    engine::Vec3 _currentScale{}, _initialScale{};
    float _currentSliderValueBasedOnObjectScale = 0;

    void Start() override;
    void OnPointerDown(engine::ui::PointerEventData& e) override;
    void OnPointerUp(engine::ui::PointerEventData& e) override;
    void UpdateScale();
    float GetUpdatedScaleValueFromSliderValue(ScaleAxis axis) const;
    bool ready() const { return _objectInitialized; }

private:
    bool _objectInitialized = false;
    engine::Tween tween_;
};

// The same for turning, with the slider tagged "Rotate Slider". Each angle runs from the minimum
// to the maximum the short way round, so a range of 350 to 10 degrees turns through 0.
class RotateWithSlider : public engine::Component, public engine::ui::IPointerDownHandler, public engine::ui::IPointerUpHandler {
public:
    enum class ScaleAxis { X = 0, Y = 1, Z = 2 };
    static constexpr const char* kTag = "Rotate Slider";

    // Template data (Euler angles in degrees).
    engine::Ref<SliderHandler> _sliderHandler;
    float _rotateDuration = 0.5f;
    engine::Vec3 _maxtargetRotation{0, 0, 45}, _mintargetRotation{0, 0, -45};
    float _currentSliderValueBasedOnObjectRotation = 0;

    // Run time.
    engine::Vec3 _currentRotation{}, _initialRotation{};

    void Start() override;
    void OnPointerDown(engine::ui::PointerEventData& e) override;
    void OnPointerUp(engine::ui::PointerEventData& e) override;
    void UpdateScale();
    float GetUpdatedRotationValueFromSliderValue(ScaleAxis axis) const;
    bool ready() const { return _objectInitialized; }

private:
    bool _objectInitialized = false;
    engine::Tween tween_;
};

// The clear-all button: every object tagged "Sticker" shrinks away and is gone.
class DestroyAllObjects : public engine::Component {
public:
    static constexpr const char* kStickerTag = "Sticker";
    void DeleteStickers();
};
