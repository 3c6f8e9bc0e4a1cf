#pragma once
#include <string>
#include <vector>

namespace Tinyvale::Games::Dressup {

inline constexpr const char* kDressUpTemplate = "DressUp";
inline constexpr const char* kDressButtonTemplate = "DressUp_DressButton";
inline constexpr const char* kStripButtonTemplate = "DressUp_StripButton";
// The object that carries the game's manager; its name keys the stored hint flag.
inline constexpr const char* kManagerObjectName = "Dress Up Friends";

// Four jointed friends (a bunny, a cat, a frog and a chick), each with its own room, wipe colour and
// four or five things to wear.
void RegisterDressUp();
// The friends' templates, in the order they come.
const std::vector<std::string>& DressUpFriends();

} // namespace Tinyvale::Games::Dressup
