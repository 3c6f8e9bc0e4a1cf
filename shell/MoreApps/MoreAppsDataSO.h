#pragma once
#include <memory>

#include "shell/MoreApps/PromotedApp.h"

// One promoted app of the more-apps screen.
struct AppData : PromotedApp {};

// The promoted apps of the more-apps screen.
struct MoreAppsDataSO : PromotedAppLists<AppData> {};

// The app's own more-apps data, shared by every visit for the whole run.
std::shared_ptr<MoreAppsDataSO> DefaultMoreAppsData();
