#pragma once
#include "core/PopupBackAction.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace KidsAppPlugin {

// The app's own star-rating popup. Every way out of it towards the store, the review prompt or the
// mail goes through the parental gate: a child meets this popup after every fifth game.
class RateUsHandler : public engine::Component {
public:
    engine::Ref<engine::GameObject> rateUsPopUp;

    void Start() override;
    void ToggleLocalRateUs(bool value);
    void OnRateUsClicked();
    void OnFeedbackClicked();
    bool IsShowing() const { return showing_; }

private:
    PopupBackAction back_;
    bool showing_ = false;
};

} // namespace KidsAppPlugin
