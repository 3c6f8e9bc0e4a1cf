/*
 * Forms a store page address by appending the app id unchanged.
 */
#include "shell/MoreApps/PromotedApp.h"

std::string StorePageLink(const std::string& appId) { return "https://play.google.com/store/apps/details?id=" + appId; }
