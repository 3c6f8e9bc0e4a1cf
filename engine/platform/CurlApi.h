#pragma once
// The libcurl functions web requests call, loaded the first time a request is made: linked into the
// program, libcurl and the TLS, Kerberos and LDAP libraries it needs were loaded and relocated (some
// 5 MB resident) before the first screen, in a run that may never make a request.
#include <curl/curl.h>

namespace engine {

#define TINYVALE_CURL_FUNCTIONS(X)                                                                                  \
    X(curl_global_init) X(curl_easy_init) X(curl_easy_cleanup) X(curl_easy_setopt) X(curl_easy_getinfo)             \
    X(curl_easy_strerror) X(curl_slist_append) X(curl_slist_free_all) X(curl_multi_init) X(curl_multi_cleanup)      \
    X(curl_multi_add_handle) X(curl_multi_remove_handle) X(curl_multi_perform) X(curl_multi_poll)                  \
    X(curl_multi_wakeup) X(curl_multi_info_read)

struct CurlApi {
#define TINYVALE_CURL_POINTER(name) decltype(&::name) name = nullptr;
    TINYVALE_CURL_FUNCTIONS(TINYVALE_CURL_POINTER)
#undef TINYVALE_CURL_POINTER
};

// The functions, loaded (and curl initialised) on the first call; null, the reason logged once, when
// the library or one of its functions cannot be found.
const CurlApi* Curl();

} // namespace engine
