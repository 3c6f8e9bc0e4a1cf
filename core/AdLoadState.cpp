/*
 * Names ad load states, computes the pause before the next load attempt and formats seconds for
 * log lines.
 */
#include "core/AdLoadState.h"

#include <sstream>

const char* AdLoadStateName(AdLoadState state) {
    switch (state) {
    case AdLoadState::None: return "None";
    case AdLoadState::Loading: return "Loading";
    case AdLoadState::Loaded: return "Loaded";
    case AdLoadState::Failed: return "Failed";
    }
    return "None";
}

float AdRetryDelay(int failuresInARow, float baseDelay) {
    // This test comes first so the growing delay stops. With base 10, failure 5 waits 10, failure
    // 6 waits 20, failure 20 waits 160 and failure 21 returns -999.
    if (failuresInARow > kLastRetriedFailure) return -999.f;
    if (failuresInARow <= kMaxAdFailedRetryCount) return baseDelay;
    return baseDelay + static_cast<float>(failuresInARow - kMaxAdFailedRetryCount) * 10.f;
}

std::string SecondsText(float seconds) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << seconds;
    return out.str();
}
