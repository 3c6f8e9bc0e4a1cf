/*
 * Runs the settings popup and builds the device report for support mail. Start binds the toggles
 * and the panel's close button; ShowSettings fills the toggles from the stored preferences,
 * installs the back action and slides the panel in, and HideSettings takes the last two back. A
 * toggle change is written to PrefsHandler, music is then played or paused through PluginManager,
 * and RefreshSettings sets both toggles from the store again.
 */
#include "core/SettingsHandler.h"

#include "core/CommonCanvasHandler.h"
#include "core/EmailHandler.h"
#include "core/PluginManager.h"
#include "core/PrefsHandler.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/platform/AppConfig.h"
#include "engine/platform/Device.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <fstream>
#include <sys/utsname.h>
#include <thread>
#include <unistd.h>

namespace KidsAppPlugin {

namespace {
std::string OperatingSystem() {
    utsname u{};
    if (uname(&u) != 0) return "Unknown";
    return std::string(u.sysname) + " " + u.release;
}
long SystemMemoryMb() {
    // sysconf returns -1 for a value it cannot tell, which ends as 0 MB. The product is widened to
    // long long so that it cannot overflow a 32-bit long; 2097152 pages of 4096 bytes give 8192
    // MB.
    const long pages = sysconf(_SC_PHYS_PAGES), size = sysconf(_SC_PAGE_SIZE);
    return (pages > 0 && size > 0) ? static_cast<long>((static_cast<long long>(pages) * size) / (1024 * 1024)) : 0;
}
std::string Processor() {
    std::ifstream in("/proc/cpuinfo");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("model name", 0) == 0) {
            // The value follows the colon and its padding, so both are skipped.
            const size_t colon = line.find(':');
            if (colon != std::string::npos) return line.substr(line.find_first_not_of(' ', colon + 1));
        }
    // Reached when the file cannot be opened or holds no model name line, as on many ARM systems.
    // The count itself may be 0 if the library cannot tell.
    return std::to_string(std::thread::hardware_concurrency()) + " cores";
}
} // namespace

// Works without a graphics device: the name then reads None and the memory size unknown.
std::string SettingsHandler::DeviceInformationMessage() {
    auto* device = engine::GraphicsDevice::Instance();
    const std::string gpu = device ? device->RendererName() : "None";
    const std::optional<int> vram = device ? device->VideoMemoryMb() : std::nullopt;
    return std::string("\n\n\nApp Name - ") + engine::AppConfig::GetString("app.name", "Tinyvale") + "\nApp version - " +
           engine::Device::AppVersion() + "\nDevice Model - " + engine::Device::Model() + "\nDevice Type - " +
           engine::DeviceKindName(engine::Device::Kind()) + "\nOperating System - " + OperatingSystem() +
           "\nSystem Memory Size - " + std::to_string(SystemMemoryMb()) + " MB\nProcessor Type - " + Processor() +
           "\nGraphics Device Name - " + gpu + "\nGraphics Memory Size - " + (vram ? std::to_string(*vram) + " MB" : "unknown");
}

void SettingsHandler::Start() {
    VersionName = engine::Device::AppVersion();
    engine::Log::Info("version here " + VersionName);
    if (musicToggleBtn) musicToggleBtn->onValueChanged.AddListener(this, [this](bool on) { OnMusicToggled(on); });
    if (soundsToggleBtn) soundsToggleBtn->onValueChanged.AddListener(this, [this](bool on) { OnSoundsToggled(on); });
    if (engine::GameObject* panel = settings.get()) {
        // The button is found by its child name, so renaming that object in the panel leaves it
        // without this handler.
        if (engine::Transform* close = panel->transform()->Find("CloseButton"))
            if (auto* b = close->gameObject()->GetComponent<engine::ui::Button>())
                b->onClick.AddListener(this, [this] { HideSettings(); });
        if (auto* canvas = CommonCanvasHandler::Instance()) canvas->InitPanel(panel);
    }
}

void SettingsHandler::RefreshSettings() {
    // Set without notifying, because the toggle handlers call this method themselves and would
    // otherwise be triggered again by it.
    if (soundsToggleBtn) soundsToggleBtn->SetIsOnWithoutNotify(PrefsHandler::GetStatus(PrefsAttribute::SoundsStatus));
    if (musicToggleBtn) musicToggleBtn->SetIsOnWithoutNotify(PrefsHandler::GetStatus(PrefsAttribute::MusicStatus));
}

void SettingsHandler::ShowSettings() {
    RefreshSettings();
    back_.Install([this] { HideSettings(); });
    showing_ = true;
    SlidePopup(settings.get(), true);
}

void SettingsHandler::HideSettings() {
    // The close button and the back action both lead here; the flag makes a second call do
    // nothing, so the panel is not slid out twice.
    if (!showing_) return;
    showing_ = false;
    back_.Remove();
    SlidePopup(settings.get(), false);
}

void SettingsHandler::OnMusicToggled(bool status) {
    // Stored before the music is touched, so the choice is kept even when there is no
    // PluginManager to act on it.
    PrefsHandler::SetPrefValue(PrefsAttribute::MusicStatus, status);
    if (PluginManager* app = PluginManager::Instance()) {
        if (status) app->PlayBgMusic(1.f);
        else app->PauseBgMusic();
    }
    RefreshSettings();
}

// Just records the choice; unlike the music handler, it does nothing to audio already playing.
void SettingsHandler::OnSoundsToggled(bool status) {
    PrefsHandler::SetPrefValue(PrefsAttribute::SoundsStatus, status);
    RefreshSettings();
}

void SettingsHandler::OnSupportClicked() { EmailHandler::SendEmail(""); }

void SettingsHandler::CustomerSupport() {
    const std::string message = DeviceInformationMessage();
    engine::Log::Info("CustomerSupport message ::: " + message);
    EmailHandler::SendEmail(message);
}

void SettingsHandler::OnRateUsClicked() {
    if (PluginManager* app = PluginManager::Instance()) app->OpenRateUsInStore();
}

} // namespace KidsAppPlugin
