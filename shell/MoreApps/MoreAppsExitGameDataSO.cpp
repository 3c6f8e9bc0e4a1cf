/*
 * Builds the exit popup's promoted apps once and shares that one object with every caller,
 * separately from the more-apps screen's data, so reordering one does not touch the other.
 */
#include "shell/MoreApps/MoreAppsExitGameDataSO.h"

#include "shell/MoreApps/MoreAppIconArt.h"

std::shared_ptr<MoreAppsExitGameDataSO> DefaultMoreAppsExitGameData() {
    namespace MA = KidsAppPlugin::Modules::MoreApps;
    static const std::shared_ptr<MoreAppsExitGameDataSO> data = [] {
        MA::RegisterMoreAppIconArt();
        auto d = std::make_shared<MoreAppsExitGameDataSO>();
        // The colouring app sits in the dynamic list here, unlike on the more-apps screen, leaving
        // one static entry.
        d->staticMoreAppsData = {MakePromotedApp<ExitAppData>(MA::kIconBalloons, "com.tinyvale.balloons")};
        d->dynamicMoreAppsData = {MakePromotedApp<ExitAppData>(MA::kIconColouring, "com.tinyvale.colouring"),
                                  MakePromotedApp<ExitAppData>(MA::kIconMusic, "com.tinyvale.music"),
                                  MakePromotedApp<ExitAppData>(MA::kIconFarm, "com.tinyvale.farm")};
        return d;
    }();
    return data;
}
