// Picture bytes from a download: any bytes give a picture within the bound or nothing with a
// reason, never more pixels than the bound allows, and a decoded picture encodes again.
#include "FuzzSupport.h"
#include "engine/assets/Image.h"

namespace {
// The app-list icons' bound; small enough that a fuzz run decodes quickly.
constexpr int kMaxSide = 2048;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    std::vector<uint8_t> bytes(data, data + size);
    engine::Image picture;
    std::string why;
    if (!engine::DecodePng(bytes, picture, &why, kMaxSide)) {
        FUZZ_CHECK(!why.empty());
        FUZZ_CHECK(picture.Empty());
        return 0;
    }
    FUZZ_CHECK(picture.width > 0 && picture.height > 0 && picture.width <= kMaxSide && picture.height <= kMaxSide);
    FUZZ_CHECK(picture.pixels.size() == static_cast<size_t>(picture.width) * picture.height * 4);
    std::vector<uint8_t> again;
    FUZZ_CHECK(engine::EncodePng(picture, again));
    engine::Image back;
    FUZZ_CHECK(engine::DecodePng(again, back, nullptr, kMaxSide));
    FUZZ_CHECK(back.width == picture.width && back.height == picture.height && back.pixels == picture.pixels);
    return 0;
}
