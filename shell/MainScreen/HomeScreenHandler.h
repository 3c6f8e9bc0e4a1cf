#pragma once
#include "engine/core/Component.h"

// The home panel's back key (the exit popup), its settings button (behind the parental gate) and a
// developer's button that opens the ad network's inspector.
class HomeScreenHandler : public engine::Component {
public:
    static constexpr const char* kAdInspectorSetting = "developer.showAdInspector";

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void OpenSettings();
    void OnNewMediationAdButtonClick();
    void OnHomeScreenOpened();

    // Whether the ad-inspector button belongs on the panel: only on a developer's build.
    static bool ShowsAdInspectorButton();

private:
    void Listen();
    int listener_ = 0;
};
