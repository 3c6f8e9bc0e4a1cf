#pragma once
#include <string>
#include <string_view>

namespace engine {

// The scheme of a URL, lower-cased; empty when the text has no valid scheme.
std::string UrlScheme(std::string_view url);

// What may be written to a log: scheme, host (with port) and path. The query, the fragment and
// any user:password part are dropped, since they may carry keys or personal text.
std::string UrlForLog(std::string_view url);

// True when every character may appear in a URL as written (RFC 3986 characters, with
// well-formed percent escapes); rejects spaces, control characters, quotes, backslashes,
// backticks, angle brackets, braces, pipes and carets.
bool UrlCharactersValid(std::string_view url);

} // namespace engine
