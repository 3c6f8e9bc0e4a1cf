#include "engine/platform/CurlApi.h"

#include "engine/platform/RuntimeLibraries.h"

namespace engine {
namespace {

// The library by the major version the code was built against (its ABI).
constexpr const char* kLibrary = "libcurl.so.4";

bool Load(CurlApi& api) {
    // Kept loaded for the rest of the run: the worker's handles may live until exit.
    RuntimeLibraries library({kLibrary}, "Web requests need", "they fail");
    if (!library.loaded()) return false;
    bool complete = true;
#define TINYVALE_CURL_FIND(name)                                                                                    \
    api.name = reinterpret_cast<decltype(api.name)>(library.Find(#name));                                          \
    complete = complete && api.name != nullptr;
    TINYVALE_CURL_FUNCTIONS(TINYVALE_CURL_FIND)
#undef TINYVALE_CURL_FIND
    return complete && api.curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
}

} // namespace

const CurlApi* Curl() {
    static CurlApi api;
    static const bool ok = Load(api);
    return ok ? &api : nullptr;
}

} // namespace engine
