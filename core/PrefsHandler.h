#pragma once
#include <string>
#include <string_view>

namespace KidsAppPlugin {

enum class PrefsAttribute { MusicStatus = 0, SoundsStatus = 1 };

// The user's music and sounds switches (1 on, 0 off) and a few boolean helpers on the stored settings.
class PrefsHandler {
public:
    static constexpr const char* attributes[] = {"music", "sounds"};

    // A switch never set counts as on, and is stored as on by this first read.
    static bool GetStatus(PrefsAttribute attribute);
    // Stores the switch and saves the settings file.
    static void SetPrefValue(PrefsAttribute attribute, bool status);

    static bool HasKey(std::string_view key);
    // Stored but not saved to the file yet.
    static void SetBool(std::string_view key, bool value);
    // False when missing.
    static bool GetBool(std::string_view key);
};

} // namespace KidsAppPlugin
