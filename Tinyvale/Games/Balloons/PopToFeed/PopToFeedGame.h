#pragma once

namespace PopToFeed {

// "PopToFeed": pop a swaying bunch of balloons so its food drops into the frog's mouth.
inline constexpr const char* kTemplate = "PopToFeed";
inline constexpr const char* kBunchTemplate = "PopToFeedBunch";
inline constexpr float kWaterTop = -3.1f;
inline constexpr float kFrogHeight = 2.9f;

void RegisterPopToFeed();

} // namespace PopToFeed
