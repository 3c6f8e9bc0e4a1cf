// The remote-configuration document: any text gives values or nothing, and every value reads as
// each type without a crash.
#include "FuzzSupport.h"
#include "engine/services/RemoteConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    auto values = engine::ParseRemoteConfigDocument(fuzz::Text(data, size));
    if (!values) return 0;
    for (const auto& [key, text] : *values) {
        engine::ConfigValue v{text, engine::ConfigValueSource::Remote};
        (void)v.BooleanValue();
        (void)v.DoubleValue();
        (void)v.LongValue();
    }
    return 0;
}
