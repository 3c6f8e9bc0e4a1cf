#pragma once
#include "engine/core/Component.h"

// Tells gameplay touches from touches that began on the UI: a first touch that starts over a UI
// element is ignored until it lifts.
class TouchBlocker : public engine::Component {
public:
    bool touchStartedOnUI = false;

    void Update() override;
    // True while the first touch counts for gameplay.
    bool gameplayTouch() const { return gameplayTouch_; }

private:
    bool gameplayTouch_ = false;
};
