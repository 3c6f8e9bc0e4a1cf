#pragma once
#include <string>
#include <vector>

namespace _QZ::Games::ConnectDotsPopIt::Scripts {

inline constexpr const char* kConnectDotsTemplate = "ConnectTheDotsPopIt";

// The picture templates ("CTDPopIt_<name>"), in order.
const std::vector<std::string>& ConnectDotsPictures();
void RegisterConnectDotsPopIt();

} // namespace _QZ::Games::ConnectDotsPopIt::Scripts
