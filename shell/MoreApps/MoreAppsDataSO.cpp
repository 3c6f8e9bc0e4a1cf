/*
 * Builds the more-apps screen's promoted apps on the first call and hands out the same object
 * afterwards. Since it is shared and mutable, a reorder made by one visit is still there at the
 * next.
 */
#include "shell/MoreApps/MoreAppsDataSO.h"

#include "shell/MoreApps/MoreAppIconArt.h"

std::shared_ptr<MoreAppsDataSO> DefaultMoreAppsData() {
    namespace MA = KidsAppPlugin::Modules::MoreApps;
    static const std::shared_ptr<MoreAppsDataSO> data = [] {
        // The entries refer to icons by sprite name, so the art is registered along with them.
        MA::RegisterMoreAppIconArt();
        auto d = std::make_shared<MoreAppsDataSO>();
        // Two fixed and four shuffled apps, matching the six buttons BuildMoreAppsScreen makes.
        d->staticMoreAppsData = {MakePromotedApp<AppData>(MA::kIconBalloons, "com.tinyvale.balloons"),
                                 MakePromotedApp<AppData>(MA::kIconColouring, "com.tinyvale.colouring")};
        d->dynamicMoreAppsData = {MakePromotedApp<AppData>(MA::kIconMusic, "com.tinyvale.music"),
                                  MakePromotedApp<AppData>(MA::kIconFarm, "com.tinyvale.farm"),
                                  MakePromotedApp<AppData>(MA::kIconPuzzles, "com.tinyvale.puzzles"),
                                  MakePromotedApp<AppData>(MA::kIconPuppies, "com.tinyvale.puppies")};
        return d;
    }();
    return data;
}
