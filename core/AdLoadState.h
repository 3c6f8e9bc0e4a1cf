#pragma once
#include <string>

// Where a full-screen ad's load stands.
enum class AdLoadState { None = 0, Loading = 1, Loaded = 2, Failed = 3 };
const char* AdLoadStateName(AdLoadState state);

// How long to wait before loading again after `failuresInARow` failed loads or shows: the base delay
// for the first five, then 10 seconds longer for each further one; negative (no automatic retry)
// after the twentieth.
float AdRetryDelay(int failuresInARow, float baseDelay = 10.f);
inline constexpr int kMaxAdFailedRetryCount = 5;
inline constexpr int kLastRetriedFailure = 20;

// A number of seconds as the ad lines write it: shortest form, a point for decimals on every device.
std::string SecondsText(float seconds);
