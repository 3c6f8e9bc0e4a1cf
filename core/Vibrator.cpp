/*
 * Passes requests to the device, with durations held to 0 to 60000 milliseconds before they narrow
 * to int.
 */
#include "core/Vibrator.h"

#include <algorithm>

#include "engine/platform/Device.h"

void Vibrator::Vibrate(int64_t milliseconds) {
    engine::Device::Vibrate(static_cast<int>(std::clamp<int64_t>(milliseconds, 0, 60'000)));
}

void Vibrator::Cancel() { engine::Device::CancelVibration(); }
