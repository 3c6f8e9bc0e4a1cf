// Links from outside data: the scheme check and the log form never crash, and the log form never
// carries the query, the fragment or a user:password part.
#include <string>

#include "FuzzSupport.h"
#include "engine/platform/Url.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    std::string_view url = fuzz::Text(data, size);
    std::string scheme = engine::UrlScheme(url);
    for (char c : scheme) FUZZ_CHECK(!(c >= 'A' && c <= 'Z'));
    (void)engine::UrlCharactersValid(url);
    std::string shown = engine::UrlForLog(url);
    FUZZ_CHECK(shown.find_first_of("?#") == std::string::npos);
    const std::string authorityStart = scheme + "://";
    if (!scheme.empty() && shown.compare(0, authorityStart.size(), authorityStart) == 0) {
        std::string_view authority = std::string_view(shown).substr(authorityStart.size());
        FUZZ_CHECK(authority.substr(0, authority.find('/')).find('@') == std::string_view::npos);
    }
    return 0;
}
