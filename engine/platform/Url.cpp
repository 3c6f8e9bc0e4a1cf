/*
 * Takes URL text apart by hand: it finds the scheme, cuts a URL down to what a log may show and
 * tests its characters. UrlScheme and UrlForLog both rest on SchemeLength, so they agree on what
 * counts as a scheme.
 */
#include "engine/platform/Url.h"

#include <cctype>

namespace engine {
namespace {

bool IsAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHex(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Length of the scheme before ':' (0 when there is none).
size_t SchemeLength(std::string_view url) {
    if (url.empty() || !IsAlpha(url[0])) return 0;
    for (size_t i = 1; i < url.size(); ++i) {
        char c = url[i];
        if (c == ':') return i;
        if (!IsAlpha(c) && !IsDigit(c) && c != '+' && c != '-' && c != '.') return 0;
    }
    return 0;
}

} // namespace

std::string UrlScheme(std::string_view url) {
    size_t n = SchemeLength(url);
    std::string scheme(url.substr(0, n));
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return scheme;
}

std::string UrlForLog(std::string_view url) {
    size_t schemeLength = SchemeLength(url);
    std::string out;
    std::string_view rest = url;
    if (schemeLength > 0) {
        out = UrlScheme(url) + ":";
        rest = url.substr(schemeLength + 1);
    }
    // Cut first, so that a '/' or '@' inside the query is not taken for part of the address.
    rest = rest.substr(0, rest.find_first_of("?#"));
    if (rest.substr(0, 2) == "//") {
        rest.remove_prefix(2);
        size_t authorityEnd = rest.find('/');
        std::string_view authority = rest.substr(0, authorityEnd);
        // The last '@' ends the user part: "//me:a@b@host/x" becomes "//host/x".
        size_t at = authority.rfind('@');
        if (at != std::string_view::npos) authority.remove_prefix(at + 1);
        out += "//";
        out += authority;
        if (authorityEnd != std::string_view::npos) out += rest.substr(authorityEnd);
        return out;
    }
    out += rest;
    return out;
}

bool UrlCharactersValid(std::string_view url) {
    static constexpr std::string_view kAllowed =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"
        "-._~:/?#[]@!$&'()*+,;=";
    for (size_t i = 0; i < url.size(); ++i) {
        char c = url[i];
        if (c == '%') {
            // Both digits must be there: in "a%4" the '%' is at 1, and 1 + 2 >= 3 refuses it.
            if (i + 2 >= url.size() || !IsHex(url[i + 1]) || !IsHex(url[i + 2])) return false;
            i += 2;
            continue;
        }
        if (kAllowed.find(c) == std::string_view::npos) return false;
    }
    return true;
}

} // namespace engine
