// The downloaded more-apps list: any text gives a list or nothing with a reason, a list writes back
// text that reads again, and server-chosen file names stay plain base names.
#include "FuzzSupport.h"
#include "shell/MoreApps/MoreAppData.h"

namespace MoreApps = KidsAppPlugin::Modules::MoreApps;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    std::string error;
    auto list = MoreApps::ParseMoreAppData(fuzz::Text(data, size), &error);
    if (!list) {
        FUZZ_CHECK(!error.empty());
        return 0;
    }
    auto again = MoreApps::ParseMoreAppData(MoreApps::ToJson(*list));
    FUZZ_CHECK(again && again->moreApps.size() == list->moreApps.size());
    for (const auto& app : list->moreApps) {
        (void)MoreApps::IsWebAddress(app.imageLink);
        (void)MoreApps::IsWebAddress(app.storeLink);
        if (auto name = MoreApps::SafeBaseName(MoreApps::LastLinkPart(app.imageLink))) {
            FUZZ_CHECK(!name->empty() && *name != "." && *name != "..");
            FUZZ_CHECK(name->find('/') == std::string::npos && name->find('\\') == std::string::npos);
        }
    }
    return 0;
}
