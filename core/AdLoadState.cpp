#include "core/AdLoadState.h"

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
    if (failuresInARow > kLastRetriedFailure) return -999.f;
    if (failuresInARow <= kMaxAdFailedRetryCount) return baseDelay;
    return baseDelay + static_cast<float>(failuresInARow - kMaxAdFailedRetryCount) * 10.f;
}
