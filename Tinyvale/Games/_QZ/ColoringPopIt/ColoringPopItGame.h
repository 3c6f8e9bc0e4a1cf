#pragma once
#include <string>
#include <vector>

namespace _QZ::Games::ColoringPopIt::Scripts {

inline constexpr const char* kColoringPopItTemplate = "ColoringPopIt";

// The picture templates ("ColoringPopIt_<name>"), in carousel order.
const std::vector<std::string>& ColoringPopItPictures();

// The game screen "ColoringPopIt" and its picture templates.
void RegisterColoringPopIt();

} // namespace _QZ::Games::ColoringPopIt::Scripts
