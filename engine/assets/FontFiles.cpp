/*
 * Finds font files through fontconfig and holds the one FreeType library, with the mutex that
 * guards opening and closing faces. The configuration, library and both mutexes are function-local
 * statics, so each is built on the first call that reaches it, once, even when several threads
 * arrive together.
 */
#include "engine/assets/FontFiles.h"

#include "engine/core/Log.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cctype>
#include <memory>
#include <mutex>

namespace engine {

namespace {
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}
} // namespace

std::string FindFontFile(const std::string& pattern, const std::string& requiredFamily) {
    static std::mutex mutex;
    std::lock_guard<std::mutex> lock(mutex);
    // Our own configuration, released at exit, rather than fontconfig's process-wide one.
    static std::unique_ptr<FcConfig, void (*)(FcConfig*)> config(FcInitLoadConfigAndFonts(), FcConfigDestroy);
    if (!config) return "";
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
    if (!pat) return "";
    // FcFontMatch expects both substitutions to have been applied: first the configuration's
    // rules, then defaults for whatever the pattern leaves unset.
    FcConfigSubstitute(config.get(), pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config.get(), pat, &result);
    std::string path;
    if (match) {
        FcChar8* file = nullptr;
        FcChar8* family = nullptr;
        // The family test ignores case and accepts a substring, so "dejavu" accepts "DejaVu Sans".
        // Both strings belong to `match`, so the path is copied before the match is destroyed.
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
            FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
            Lower(reinterpret_cast<const char*>(family)).find(Lower(requiredFamily)) != std::string::npos)
            path = reinterpret_cast<const char*>(file);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pat);
    return path;
}

FT_Library FreeTypeLibrary() {
    // A failed start is remembered too: the initializer runs once, so later calls return null
    // without trying or logging again.
    static FT_Library library = [] {
        FT_Library lib = nullptr;
        if (FT_Init_FreeType(&lib) != 0) {
            Log::Error("fonts: FreeType failed to start; text and emoji will be blank");
            lib = nullptr;
        }
        return lib;
    }();
    return library;
}

std::mutex& FreeTypeMutex() {
    static std::mutex mutex;
    return mutex;
}

} // namespace engine
