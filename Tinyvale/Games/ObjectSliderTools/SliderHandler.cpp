/*
 * Keeps one UI slider that slides on and off the screen and passes its moves on through
 * onSliderValueChange. InitSlider caches the components and range and must succeed before Connect
 * will attach the value listener. ShowSlider cuts that listener, brings the slider to the value
 * the caller left in CurrentSliderValue, reconnects it and moves the panel in. From then on each
 * change stores the value, notifies the listeners and restarts the countdown that ends in
 * HideSlider. The two tween flags and the tween handles keep a show and a hide from running
 * against each other.
 */
#include "Tinyvale/Games/ObjectSliderTools/SliderHandler.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiTweens.h"

void SliderHandler::Start() {
    if (_initializeSliderAtStart) InitSlider();
}

void SliderHandler::InitSlider() {
    _uiSlider = engine::Ref<engine::ui::Slider>(GetComponent<engine::ui::Slider>());
    _uiSliderObject = engine::Ref<engine::GameObject>(gameObject());
    _uiSliderRectTF = engine::Ref<engine::ui::RectTransform>(GetComponent<engine::ui::RectTransform>());
    auto* s = _uiSlider.get();
    if (!s) {
        engine::Log::Error("SliderHandler: no slider on " + gameObject()->name);
        return;
    }
    min_ = s->minValue;
    max_ = s->maxValue;
    // Half the maximum, as the objects' scales and turns are laid out around it.
    initialSliderValue = max_ * 0.5f;
    // The handle starts at half the maximum, 5 for a range of 0 to 10, without notifying, so the
    // setup does not count as a move by the user.
    s->SetValueWithoutNotify(initialSliderValue);
    CurrentSliderValue = initialSliderValue;
    // An empty or reversed range leaves valid_ false, and Connect then refuses for good, so later
    // ShowSlider calls can move the panel but never drive an object.
    valid_ = min_ < max_;
    if (!valid_) {
        engine::Log::Error(kInvalidRangeError);
        return;
    }
    Connect();
}

void SliderHandler::Connect() {
    // The connection_ test makes repeated calls harmless: a second listener would report each
    // change twice.
    if (!valid_ || !_uiSlider || connection_ >= 0) return;
    connection_ = _uiSlider->onValueChanged.AddListener(this, [this](float v) { OnSliderValueChange(v); });
}

void SliderHandler::Disconnect() {
    if (_uiSlider && connection_ >= 0) _uiSlider->onValueChanged.RemoveListener(connection_);
    connection_ = -1;
}

void SliderHandler::OnSliderValueChange(float sliderValue) {
    // The value is stored before the event fires because the listeners take no argument and read
    // CurrentSliderValue back from here.
    CurrentSliderValue = sliderValue;
    onSliderValueChange.Invoke();
    ResetAutoHideTimer();
}

void SliderHandler::ResetAutoHideTimer() {
    // Stopping the earlier countdown means the delay always runs from the latest change; otherwise
    // an old routine could hide the slider in the middle of a drag.
    StopCoroutine(_autoHideRoutine);
    _autoHideRoutine = StartCoroutine(AutoHideSlider());
}

engine::Routine SliderHandler::AutoHideSlider() {
    co_await engine::WaitForSeconds(autoHideDelay);
    // The flag is read after the wait, so letting go of the object during the delay still counts.
    // If it is false here the routine just ends, and the next change starts a new one.
    if (canHideSlider) HideSlider();
}

void SliderHandler::ShowSlider() {
    Disconnect();
    // Drops the listeners of the object shown before, so only one object is driven at a time. A
    // caller must therefore add its own listener after this call, not before it.
    onSliderValueChange.RemoveAllListeners();
    UpdateSliderValues();
    auto* rt = _uiSliderRectTF.get();
    if (!rt || !_uiSliderObject) return;
    // Being within 5 units of the shown position counts as displayed. The value has already been
    // updated above, so pressing another object still moves the handle even though the panel stays
    // put.
    if (_uiSliderObject->activeSelf() && (rt->anchoredPosition() - _sliderEnabledAnchoredPosition).Length() < 5) {
        engine::Log::Info("Slider Already Displayed");
        return;
    }
    if (_sliderEnableTweenPlaying) return;
    hideTween_.Kill();
    // The hide is cut short, so its flag is cleared by hand instead of by its OnComplete; left
    // set, it would make the next HideSlider return early.
    _sliderDisableTweenPlaying = false;
    _uiSliderObject->SetActive(true);
    _sliderEnableTweenPlaying = true;
    showTween_ = engine::ui::DoAnchorPos(rt, _sliderEnabledAnchoredPosition, _sliderEnableTimeDuration)
                     .SetDelay(0.1f)
                     .SetEase(engine::Ease::OutBack)
                     .SetTarget(this)
                     .OnComplete([this] {
                         _sliderEnableTweenPlaying = false;
                         if (toAutoHide) ResetAutoHideTimer();
                         onSliderGoingUp.Invoke();
                     });
}

void SliderHandler::UpdateSliderValues() {
    auto* s = _uiSlider.get();
    if (!s) return;
    // A glide still running for the previous object would pull the handle to the old value and
    // reconnect too early.
    valueTween_.Kill();
    // Within 0.0005 there is nothing to glide, so the listener is attached at once instead of
    // after half a second.
    if (std::abs(s->value() - CurrentSliderValue) > 0.0005f) {
        engine::Ref<engine::ui::Slider> ref(s);
        // The slider glides to the object's own value without driving it; then it drives it again.
        valueTween_ = engine::Tweens::To([ref] { return ref ? ref->value() : 0.f; },
                                         [ref](float v) {
                                             if (ref) ref->SetValueWithoutNotify(v);
                                         },
                                         CurrentSliderValue, 0.5f)
                          .SetEase(engine::Ease::OutQuad)
                          .SetTarget(this)
                          .OnComplete([this] { Connect(); });
    } else {
        Connect();
    }
}

void SliderHandler::HideSlider() {
    auto* rt = _uiSliderRectTF.get();
    // This mirrors ShowSlider: the panel must be active and at least 5 units from its hidden
    // position. It is only moved away, not deactivated.
    if (rt && _uiSliderObject && _uiSliderObject->activeSelf() && (rt->anchoredPosition() - _sliderDisabledAnchoredPosition).Length() >= 5) {
        if (_sliderDisableTweenPlaying) return;
        showTween_.Kill();
        _sliderEnableTweenPlaying = false;
        _sliderDisableTweenPlaying = true;
        hideTween_ = engine::ui::DoAnchorPos(rt, _sliderDisabledAnchoredPosition, _sliderDisableTimeDuration)
                         .SetDelay(0.1f)
                         .SetEase(engine::Ease::InBack)
                         .SetTarget(this)
                         .OnComplete([this] { _sliderDisableTweenPlaying = false; });
        onSliderGoingDown.Invoke();
        return;
    }
    engine::Log::Info("Slider Already Hidden");
}
