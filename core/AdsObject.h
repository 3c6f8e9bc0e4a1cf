#pragma once

namespace engine {
class GameObject;
}

namespace KidsAppPlugin::Scripts {

// The persistent ads object of the first scene: the remote-configuration manager, the ads front end,
// the mediation viewer and the house-ad canvas. Its switches come from the settings file ("services.ads", "services.mediation").
inline constexpr const char* kAdsObjectTemplate = "AdsObject";

void RegisterAdsObjectTemplate();
// Makes the ads object in the scene being built.
void CreateServiceObjects();

} // namespace KidsAppPlugin::Scripts
