#pragma once
#include <string>

namespace engine {

enum class DeviceKind { Unknown, Handheld, Console, Desktop };
const char* DeviceKindName(DeviceKind kind);

// The device the program runs on, and the switches the app sets on it. Main thread.
class Device {
public:
    // Vibrates for `milliseconds` with a gamepad's rumble where SDL has one; otherwise the request
    // is noted (once in the log) and nothing moves.
    static void Vibrate(int milliseconds);
    static void CancelVibration();
    // What was asked for last, for tests: the length, and how many requests there were.
    static int LastVibrationMs();
    static int VibrationCount();

    // "device.model" setting, else the machine's product name, else "Desktop PC".
    static std::string Model();
    // "device.kind" setting (Unknown, Handheld, Console, Desktop), else Desktop.
    static DeviceKind Kind();
    // The system language as an English name ("English", "German"; "Unknown" if not known) and as
    // its two-letter code; "device.language" overrides, else the locale variables.
    static std::string SystemLanguage();
    static std::string LanguageCode();
    static std::string LanguageName(const std::string& code);

    static std::string AppIdentifier(); // "app.identifier"
    static std::string AppVersion();    // "app.version"

    // Frames per second the main loop aims for; -1: as fast as the display allows.
    static void SetTargetFrameRate(int fps);
    static int TargetFrameRate();
    static void SetScreenNeverSleeps(bool neverSleep);
    static bool ScreenNeverSleeps();
    static void SetMultiTouchEnabled(bool enabled);
    static bool MultiTouchEnabled();

    // Asks the main loop to end after this frame.
    static void RequestQuit();
    static bool QuitRequested();

    static void Reset();
};

} // namespace engine
