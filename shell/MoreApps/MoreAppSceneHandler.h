#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "shell/MoreApps/MoreAppsDataSO.h"

namespace engine::ui {
class Button;
}

// Runs the more-apps screen: promoted-app buttons from its data (the dynamic ones in a new random
// order each visit), a pulsing play button that leads to the main screen, and the back key asking
// whether to leave the app.
class MoreAppSceneHandler : public engine::Component {
public:
    std::shared_ptr<MoreAppsDataSO> moreAppsDataSO;
    std::vector<engine::Ref<engine::ui::Button>> staticMoreAppButtons;
    std::vector<engine::Ref<engine::ui::Button>> dynamicMoreAppButtons;
    engine::Ref<engine::ui::Button> playButton;
    float playBtnSpeed = 0.2f;

    void Awake() override;
    void Start() override;
    void Update() override;

    // The play button's extra scale at a running time: 0 up to 0.04 and back, linearly.
    static float PulseAt(float time, float speed);
};
