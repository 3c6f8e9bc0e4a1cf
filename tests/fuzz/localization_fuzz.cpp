// A localisation table's file: any text gives a table (empty, with a log line, when malformed)
// whose lookups always answer, in any language.
#include "FuzzSupport.h"
#include "engine/services/Localization.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    auto table = engine::Localization::ParseTable("Fuzz", fuzz::Text(data, size));
    FUZZ_CHECK(table != nullptr);
    for (const char* key : {"ok", "Success!", "", "entries"}) {
        if (!table->Has(key)) FUZZ_CHECK(table->GetLocalizedString(key) == key);
        for (const char* language : {"en", "de", "pt-br", "", "zz-zz-zz"}) (void)table->GetLocalizedString(key, language);
    }
    return 0;
}
