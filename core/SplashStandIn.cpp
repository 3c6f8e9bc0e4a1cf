/*
 * Starts the services, then works out once whether the device is a phone or tablet and leaves the
 * answer on the plugin manager, raising its flag last.
 */
#include "core/SplashStandIn.h"

#include <cmath>

#include "core/PluginManager.h"
#include "core/ServicesInitHandler.h"
#include "engine/platform/Device.h"
#include "engine/render/Screen.h"

namespace KidsAppPlugin::Scripts {

std::string DeviceKindFromScreen(int widthPixels, int heightPixels, float dpi) {
    if (dpi <= 0) return widthPixels >= 1080 ? "Tablet" : "Phone";
    // 1200x1920 pixels at 320 dpi: a 2264-pixel diagonal, about 7.1 inches, so a tablet.
    double diagonal = std::hypot(static_cast<double>(widthPixels), static_cast<double>(heightPixels)) / dpi;
    return diagonal >= 6.5 ? "Tablet" : "Phone";
}

void SplashStandIn::Start() {
    ServicesInitHandler::Init();
    if (auto* app = PluginManager::Instance(); app && !app->isGotDeviceInfo) {
        app->device_type = DeviceKindFromScreen(engine::Screen::width(), engine::Screen::height(), engine::Screen::dpi());
        app->device_info = engine::DeviceKindName(engine::Device::Kind());
        app->isGotDeviceInfo = true;
    }
}

} // namespace KidsAppPlugin::Scripts
