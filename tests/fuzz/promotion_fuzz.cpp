// The flagship promotion's description from the content server: any text gives a description or
// nothing with a reason, and a description writes back text that reads again.
#include "FuzzSupport.h"
#include "shell/QuenbyPromo/MorviPromoServerData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    std::string error;
    auto promo = ParseMorviPromoServerData(fuzz::Text(data, size), &error);
    if (!promo) {
        FUZZ_CHECK(!error.empty());
        return 0;
    }
    auto again = ParseMorviPromoServerData(ToJson(*promo));
    FUZZ_CHECK(again && again->thumbnailVideoLink == promo->thumbnailVideoLink);
    return 0;
}
