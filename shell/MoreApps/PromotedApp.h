#pragma once
#include <string>
#include <vector>

// One promoted app of a screen's data: its icon by sprite name (drawn when a button shows it, so
// the data can outlive the renderer of one run) and its store links.
struct PromotedApp {
    std::string appIcon;
    std::string gpLink;
    std::string iOSLink;    // carried, not read
    std::string amazonLink; // carried, not read

    const std::string& StoreLink() const { return gpLink; }
    const std::string& GetStoreLink() const { return gpLink; }
};

// A screen's promoted apps: the dynamic ones show in a new random order on every visit, the static
// ones always in their own order. Shuffles stay for the rest of the run.
template <class App>
struct PromotedAppLists {
    std::vector<App> staticMoreAppsData;
    std::vector<App> dynamicMoreAppsData;
};

// The store page of one of the maker's apps.
std::string StorePageLink(const std::string& appId);

template <class App>
App MakePromotedApp(const char* icon, const char* appId) {
    App a;
    a.appIcon = icon;
    a.gpLink = StorePageLink(appId);
    return a;
}
