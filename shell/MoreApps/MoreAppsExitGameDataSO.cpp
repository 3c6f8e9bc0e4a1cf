#include "shell/MoreApps/MoreAppsExitGameDataSO.h"

namespace {
ExitAppData App(const char* icon, const char* id) {
    ExitAppData a;
    a.appIcon = icon;
    a.gpLink = std::string("https://play.google.com/store/apps/details?id=") + id;
    return a;
}
} // namespace

std::shared_ptr<MoreAppsExitGameDataSO> DefaultMoreAppsExitGameData() {
    static const std::shared_ptr<MoreAppsExitGameDataSO> data = [] {
        auto d = std::make_shared<MoreAppsExitGameDataSO>();
        d->staticMoreAppsData = {App("emoji:\U0001F388", "com.tinyvale.balloons")};
        d->dynamicMoreAppsData = {App("emoji:\U0001F3A8", "com.tinyvale.colouring"), App("emoji:\U0001F3B9", "com.tinyvale.music"),
                                  App("emoji:\U0001F404", "com.tinyvale.farm")};
        return d;
    }();
    return data;
}
