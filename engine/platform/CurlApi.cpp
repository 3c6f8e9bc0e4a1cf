#include "engine/platform/CurlApi.h"

#include <dlfcn.h>

#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

// The library by the major version the code was built against (its ABI).
constexpr const char* kLibrary = "libcurl.so.4";

bool Load(CurlApi& api) {
    // Kept loaded for the rest of the run: the worker's handles may live until exit.
    void* handle = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        Log::Error(std::string("Web requests need ") + kLibrary + ", which cannot be loaded (" + (why ? why : "?") +
                   "); they fail");
        return false;
    }
    bool complete = true;
#define TINYVALE_CURL_FIND(name)                                                                                    \
    api.name = reinterpret_cast<decltype(api.name)>(dlsym(handle, #name));                                         \
    if (!api.name) Log::Error(std::string(kLibrary) + " lacks " #name "; web requests fail");                       \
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
