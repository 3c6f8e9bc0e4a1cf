#pragma once
#include <string>
#include <vector>

namespace engine {

// Opens outbound links in the desktop's own handler (xdg-open, started without a shell).
// Allowed schemes: http and https (with a host), mailto, and the app-store schemes market
// (Android store), itms-apps (Apple store) and amzn (Amazon store). Anything else, and any text
// with characters a URL cannot hold as written (spaces, control characters, quotes, backslashes,
// backticks, angle brackets, braces, pipes, carets), is refused.
class Links {
public:
    // False when the link was refused or the handler could not be started.
    static bool Open(const std::string& url);
    static bool IsAllowed(const std::string& url);

    // Headless runs record links instead of opening them. Starts on when TINYVALE_HEADLESS=1.
    static void SetHeadless(bool headless);
    static bool Headless();
    static std::vector<std::string> OpenedInHeadless();
    static void ClearOpenedInHeadless();
};

} // namespace engine
