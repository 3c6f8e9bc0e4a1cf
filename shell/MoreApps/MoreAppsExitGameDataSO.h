#pragma once
#include <memory>

#include "shell/MoreApps/PromotedApp.h"

// One promoted app of the game screen's exit popup.
struct ExitAppData : PromotedApp {};

// The promoted apps of the exit popup.
struct MoreAppsExitGameDataSO : PromotedAppLists<ExitAppData> {};

// The app's own exit-popup data, shared by every visit of the game screen for the whole run.
std::shared_ptr<MoreAppsExitGameDataSO> DefaultMoreAppsExitGameData();
