#pragma once
#include <cstdint>

// The device's vibration, for pops and alarms.
class Vibrator {
public:
    static void Vibrate(int64_t milliseconds);
    static void Cancel();
    static bool isAndroid() { return true; }
};
