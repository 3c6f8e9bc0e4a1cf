#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Transform;
} // namespace engine
namespace engine::ui {
class Button;
class RectTransform;
} // namespace engine::ui

// Pieces the main and paint colouring games build their screens from.
namespace Tinyvale::Games::MainColoring::Common {

// A scrolling list of colour buttons: `viewport` is the masked, draggable area (its top edge is the
// one a banner pushes down), `content` holds one child per button, laid out along the list.
struct ColorList {
    engine::ui::RectTransform* panel = nullptr;
    engine::ui::RectTransform* viewport = nullptr;
    engine::Transform* content = nullptr;
};
// Vertical: a column down the right side, `width` wide. Horizontal: a row along the bottom, `width` high.
ColorList MakeColorList(engine::Transform* canvas, bool vertical, float width, int count, float spacing);
// The place of button i of a list, centred across it.
engine::ui::RectTransform* ListSlot(const ColorList& list, bool vertical, int i, float spacing, float size);

// The three editing buttons (undo, redo, bin) as round-cornered tiles with picture icons, in a column
// down the left side or a row along the top right.
struct EditButtons {
    engine::ui::RectTransform* panel = nullptr;
    engine::ui::Button *undo = nullptr, *redo = nullptr, *bin = nullptr;
};
EditButtons MakeEditButtons(engine::Transform* canvas, bool column);

// A sheet of soft cream paper filling the space between the colour list and the edit buttons.
void MakePaper(engine::GameObject& root);

} // namespace Tinyvale::Games::MainColoring::Common
