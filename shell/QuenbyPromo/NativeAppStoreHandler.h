#pragma once
#include <string>

// The bridge to the platform's app store. On the desktop the store page opens as a link (allowed
// schemes only, no shell); the store id and campaign tag have no use here.
class NativeAppStoreHandler {
public:
    static void OpenApp(const std::string& appleAppId, const std::string& campaignParameter, const std::string& storeLink);
};
