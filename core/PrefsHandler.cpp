/*
 * Stores on/off switches as the integers 1 and 0 in the engine settings, reading just 1 as on.
 */
#include "core/PrefsHandler.h"

#include <iterator>

#include "engine/platform/Settings.h"

namespace KidsAppPlugin {

namespace {
const char* KeyOf(PrefsAttribute a) {
    auto i = static_cast<size_t>(a);
    // A value outside the enum falls back to the first key: 2 is not below the array size of 2, so
    // it gives "music".
    return i < std::size(PrefsHandler::attributes) ? PrefsHandler::attributes[i] : PrefsHandler::attributes[0];
}
} // namespace

bool PrefsHandler::GetStatus(PrefsAttribute attribute) {
    // The write makes the key exist, so the read below needs no default of its own.
    if (!HasKey(KeyOf(attribute))) SetPrefValue(attribute, true);
    return engine::Settings::GetInt(KeyOf(attribute)) == 1;
}

void PrefsHandler::SetPrefValue(PrefsAttribute attribute, bool status) {
    engine::Settings::SetInt(KeyOf(attribute), status ? 1 : 0);
    engine::Settings::Save();
}

bool PrefsHandler::HasKey(std::string_view key) { return engine::Settings::HasKey(key); }

void PrefsHandler::SetBool(std::string_view key, bool value) { engine::Settings::SetInt(key, value ? 1 : 0); }

bool PrefsHandler::GetBool(std::string_view key) { return engine::Settings::GetInt(key, 0) == 1; }

} // namespace KidsAppPlugin
