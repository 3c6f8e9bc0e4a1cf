#pragma once
#include <cstdint>

#include "core/Vibrator.h"

namespace Tinyvale::Games::Pop_Learn::Common::Scripts {

// Shortcuts the pop-it games use on every pop.
struct PopLearnUtils {
    static constexpr int64_t vibrationMilliseconds = 50;
    static void Vibrate() { Vibrator::Vibrate(vibrationMilliseconds); }
};

} // namespace Tinyvale::Games::Pop_Learn::Common::Scripts
