#pragma once
#include <string>
#include <utility>

namespace KidsAppPlugin::Modules::MoreApps {

// One promoted app ready to show: its cached icon's file name and its store page.
struct MoreApp {
    std::string spriteName;
    std::string storeLink;
    std::string appleAppId;
    std::string campaignParameter;

    MoreApp() = default;
    MoreApp(std::string spriteName_, std::string storeLink_) : spriteName(std::move(spriteName_)), storeLink(std::move(storeLink_)) {}
    MoreApp(std::string spriteName_, std::string storeLink_, std::string appleAppId_, std::string campaignParameter_)
        : spriteName(std::move(spriteName_)), storeLink(std::move(storeLink_)), appleAppId(std::move(appleAppId_)),
          campaignParameter(std::move(campaignParameter_)) {}
};

} // namespace KidsAppPlugin::Modules::MoreApps
