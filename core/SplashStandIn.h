#pragma once
#include <string>

#include "engine/core/Component.h"

namespace KidsAppPlugin::Scripts {

// Does the splash screen's service start until that screen exists: starts the services and stores
// the device information the ads front end waits for.
class SplashStandIn : public engine::Component {
public:
    void Start() override;
};

// "Tablet" for a screen diagonal of at least 6.5 inches or, without a known density, a width of at
// least 1080 pixels; "Phone" otherwise.
std::string DeviceKindFromScreen(int widthPixels, int heightPixels, float dpi);

} // namespace KidsAppPlugin::Scripts
