// Downloaded and stored text files: any bytes, with or without a byte-order mark, decode to text
// without a crash.
#include "FuzzSupport.h"
#include "engine/platform/Files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    std::string text = engine::Files::DecodeText(fuzz::Text(data, size));
    // UTF-16 never grows past one and a half times its bytes as UTF-8; other text only loses a mark.
    FUZZ_CHECK(text.size() <= size * 3 / 2 + 3);
    return 0;
}
