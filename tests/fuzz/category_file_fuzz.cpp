// A category's own file: its records, colours and music keys read without a crash whatever the text.
#include "FuzzSupport.h"
#include "core/GameRecords.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    auto file = ParseSubSelectionData(fuzz::Text(data, size));
    if (!file) {
        FUZZ_CHECK(fuzz::LinesLogged() > 0);
        return 0;
    }
    for (const auto* colour : {&file->bgColor, &file->textcolor})
        if (auto c = ParseHtmlColor(*colour)) {
            for (float v : {c->r, c->g, c->b, c->a}) FUZZ_CHECK(v >= 0.f && v <= 1.f);
        }
    for (const auto& game : file->gameDataArray) {
        auto keys = SplitMusicKeys(game.bgMusic);
        size_t bars = 0;
        for (char ch : game.bgMusic) bars += ch == '|';
        FUZZ_CHECK(game.bgMusic.empty() ? keys.empty() : keys.size() == bars + 1);
    }
    return 0;
}
