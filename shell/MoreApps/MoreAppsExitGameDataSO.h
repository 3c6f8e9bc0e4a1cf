#pragma once
#include <memory>
#include <string>
#include <vector>

// One promoted app of the game screen's exit popup. The icon is kept by sprite name and drawn
// when a button shows it, so the data can outlive the renderer of one run.
struct ExitAppData {
    std::string appIcon;
    std::string gpLink;
    std::string iOSLink;    // carried, not read
    std::string amazonLink; // carried, not read

    const std::string& StoreLink() const { return gpLink; }
    const std::string& GetStoreLink() const { return gpLink; }
};

// The promoted apps of the exit popup: the dynamic list is shown in a new random order each time
// the game screen opens, the static one always in its own order. The lists keep their shuffled
// order for the rest of the run.
struct MoreAppsExitGameDataSO {
    std::vector<ExitAppData> staticMoreAppsData;
    std::vector<ExitAppData> dynamicMoreAppsData;
};

// The app's own exit-popup data, shared by every visit of the game screen for the whole run.
std::shared_ptr<MoreAppsExitGameDataSO> DefaultMoreAppsExitGameData();
