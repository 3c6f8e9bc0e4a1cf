// The headless script: any text gives commands and "line N" reports, never a crash, and every
// command it keeps has sane numbers.
#include <cmath>
#include <string>

#include "FuzzSupport.h"
#include "app/src/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    auto script = tinyvale::program::ParseScript(std::string(fuzz::Text(data, size)));
    for (const auto& c : script.commands) {
        FUZZ_CHECK(std::isfinite(c.seconds) && c.seconds >= 0);
        for (float v : {c.x1, c.y1, c.x2, c.y2}) FUZZ_CHECK(std::isfinite(v));
    }
    for (const auto& e : script.errors) FUZZ_CHECK(e.rfind("line ", 0) == 0);
    return 0;
}
