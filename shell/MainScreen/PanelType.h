#pragma once

// The two panels of the main screen, side by side on one sliding root.
enum class PanelType { HomeScreenPanel = 0, SelectionScreenPanel = 1 };
