#pragma once

// The category screens' templates, listed in the asset catalogue under "GamePrefabs": the two panel
// kinds, their game buttons and a background for every category.
namespace SubSelectionTemplates {

inline constexpr const char* kHorizontalPanel = "HorizontalSelectionPanel";
inline constexpr const char* kCircularPanel = "CircularSelectionPanel";
inline constexpr const char* kCardButton = "SubSelectionGameButton";
inline constexpr const char* kRoundButton = "SubSelectionRoundButton";

void RegisterSubSelectionTemplates();

} // namespace SubSelectionTemplates
