#pragma once
#include <string_view>

namespace KidsAppPlugin::Modules::Misc {

// The developer log: prefixed lines on the engine console, written only while the app object's
// showLog switch is on (and never before the app object exists).
class Log {
public:
    static void Print(std::string_view msg);
    static void PrintWarning(std::string_view msg);
    static void PrintError(std::string_view msg);
};

} // namespace KidsAppPlugin::Modules::Misc
