#pragma once

namespace RyxBase::GameTemplates::DragAndBounceGame {

// "DragAndBounce": round animal friends float in a playroom; a finger grabs one and flings it, and they
// bounce off the walls and each other, squeaking at a tap and wincing at a hard bump.
inline constexpr const char* kDragAndBounceGame = "DragAndBounce";

void RegisterDragAndBounce();

} // namespace RyxBase::GameTemplates::DragAndBounceGame
