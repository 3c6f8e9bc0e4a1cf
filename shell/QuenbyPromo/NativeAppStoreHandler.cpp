/*
 * Passes the store link to engine::Links and logs a failure, since callers get no result.
 */
#include "shell/QuenbyPromo/NativeAppStoreHandler.h"

#include "engine/core/Log.h"
#include "engine/platform/Links.h"

void NativeAppStoreHandler::OpenApp(const std::string&, const std::string&, const std::string& storeLink) {
    if (!engine::Links::Open(storeLink)) engine::Log::Warning("App store: the store link \"" + storeLink + "\" did not open");
}
