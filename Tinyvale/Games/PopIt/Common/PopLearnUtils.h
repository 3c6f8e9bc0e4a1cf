#pragma once
#include <cstdint>

#include "engine/platform/Device.h"

namespace Tinyvale::Games::Pop_Learn::Common::Scripts {

// Shortcuts the pop-it games use on every pop.
struct PopLearnUtils {
    static constexpr int64_t vibrationMilliseconds = 50;
    static void Vibrate() { engine::Device::Vibrate(static_cast<int>(vibrationMilliseconds)); }
};

} // namespace Tinyvale::Games::Pop_Learn::Common::Scripts
