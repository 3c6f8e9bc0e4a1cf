#pragma once
#include <string>
#include <string_view>

namespace engine {

// The app's stored settings: typed values (int, float, string) under string keys.
// Writes land in memory at once and reach the SQLite file, in one transaction, on Save(),
// SaveIfDirty() or Close(); a crash loses at most what was set since the last save.
// A Get of a missing key, or of a key holding another type, answers the given default.
// Safe to call from any thread.
class Settings {
public:
    // Loads the database at `path` (empty: DataDir()/settings.db), closing any open one first.
    // A corrupt or unreadable file is moved aside as <path>.corrupt-<n> and a fresh one started.
    // False when no file could be used; the settings then live in memory only.
    static bool Open(const std::string& path = "");
    // Saves and closes; afterwards the settings are empty and in memory only until the next Open.
    static void Close();
    static bool IsOpen();
    static std::string FilePath();

    static int GetInt(std::string_view key, int def = 0);
    static void SetInt(std::string_view key, int value);
    static float GetFloat(std::string_view key, float def = 0.f);
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view def = "");
    static void SetString(std::string_view key, std::string_view value);

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Commits every change since the last save. True when the file now holds them all
    // (and when nothing needed saving); on failure the changes stay pending for the next try.
    static bool Save();
    // For the main loop: saves only when something changed, so it is cheap to call often.
    static bool SaveIfDirty();
    static bool IsDirty();
};

} // namespace engine
