// The category list ("Categories.json"): any text gives a list or nothing with a log line.
#include "FuzzSupport.h"
#include "core/GameRecords.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    auto list = ParseCategoriesData(fuzz::Text(data, size));
    if (!list) {
        FUZZ_CHECK(fuzz::LinesLogged() > 0);
        return 0;
    }
    for (const auto& category : list->categoryDataArray) {
        (void)KindOf(category);
        (void)IsNewCategory(category);
        GameData single = MakeSingleGameData(category);
        FUZZ_CHECK(single.gamePrefabName == category.gamePrefabName);
    }
    return 0;
}
