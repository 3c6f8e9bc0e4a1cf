#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"

namespace engine {
class GameObject;
namespace ui {
class RectTransform;
class Slider;
} // namespace ui
} // namespace engine

// A UI slider that glides onto the screen for the object pressed last, drives that object while it
// is moved, and glides away again a while after the last change once an object has been let go.
class SliderHandler : public engine::Component {
public:
    static constexpr const char* kInvalidRangeError = "Minimum Slider Value Cannot Be Equal To or Greater than Max Slider Value";

    // Template data.
    bool _initializeSliderAtStart = true;
    engine::Vec2 _sliderEnabledAnchoredPosition{}, _sliderDisabledAnchoredPosition{};
    float _sliderEnableTimeDuration = 0.75f, _sliderDisableTimeDuration = 0.75f;
    bool toAutoHide = true;
    float autoHideDelay = 3;
    engine::BindableEvent<> onSliderValueChange, onSliderGoingDown, onSliderGoingUp;

    // Run time.
    bool canHideSlider = false;
    float initialSliderValue = 0;
    float CurrentSliderValue = 0;
    float MinSliderValue() const { return min_; }
    float MaxSliderValue() const { return max_; }
    bool showTweenPlaying() const { return _sliderEnableTweenPlaying; }
    bool hideTweenPlaying() const { return _sliderDisableTweenPlaying; }
    engine::ui::Slider* slider() const { return _uiSlider.get(); }

    void Start() override;
    void InitSlider();
    void ShowSlider();
    void HideSlider();
    void UpdateSliderValues();
    void OnSliderValueChange(float sliderValue);
    void ResetAutoHideTimer();

private:
    engine::Routine AutoHideSlider();
    void Connect();
    void Disconnect();

    engine::Ref<engine::ui::Slider> _uiSlider;
    engine::Ref<engine::GameObject> _uiSliderObject;
    engine::Ref<engine::ui::RectTransform> _uiSliderRectTF;
    float min_ = 0, max_ = 1;
    bool valid_ = false;
    int connection_ = -1;
    bool _sliderEnableTweenPlaying = false, _sliderDisableTweenPlaying = false;
    engine::Tween showTween_, hideTween_, valueTween_;
    engine::Coroutine _autoHideRoutine;
};
