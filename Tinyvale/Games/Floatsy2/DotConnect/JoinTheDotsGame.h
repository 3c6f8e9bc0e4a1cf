#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

namespace Tinyvale::Games::Floatsy2::DotConnect {

inline constexpr const char* kTemplate = "JoinTheDotsBalloons";
// The game and one picture template per dot picture of the art library.
void RegisterJoinTheDots();
// Builds a dot picture on `root`: a dot balloon at each point, the line piece from each to the next
// (closing back to the first when `closed`), and a big final balloon showing `emoji`.
void BuildDotPicture(engine::GameObject& root, const std::vector<engine::Vec2>& points, bool closed, const std::string& emoji);
// The template names of the pictures, in order.
std::vector<std::string> PictureTemplates();

} // namespace Tinyvale::Games::Floatsy2::DotConnect
