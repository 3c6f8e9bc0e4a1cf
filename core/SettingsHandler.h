#pragma once
#include <string>

#include "core/PopupBackAction.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine::ui {
class Toggle;
}

namespace KidsAppPlugin {

// The settings panel (behind the parental gate): music and sounds switches, rating and support.
class SettingsHandler : public engine::Component {
public:
    engine::Ref<engine::GameObject> settings;
    engine::Ref<engine::ui::Toggle> musicToggleBtn;
    engine::Ref<engine::ui::Toggle> soundsToggleBtn;
    std::string VersionName;

    void Start() override;
    void ShowSettings();
    void HideSettings();
    void OnMusicToggled(bool status);
    void OnSoundsToggled(bool status);
    void OnSupportClicked();
    void CustomerSupport();
    void OnRateUsClicked();
    bool IsShowing() const { return showing_; }

    // The device details a support request carries.
    static std::string DeviceInformationMessage();

private:
    void RefreshSettings();

    PopupBackAction back_;
    bool showing_ = false;
};

} // namespace KidsAppPlugin
