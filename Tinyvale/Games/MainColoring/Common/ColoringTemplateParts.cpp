/*
 * Builds pieces for the colouring games' templates: a scrolling palette, a panel of undo, redo and
 * delete tiles, and the paper behind the drawing. MakeColorList() nests a long content strip in a
 * masked viewport inside a panel, and ListSlot() then places numbered slots on that strip, so both
 * calls need the same direction and spacing. MakeEditButtons() arranges three tiles from
 * EditTile(). The nodes are handed back for the caller to fill and connect, as no click listeners
 * are added here.
 */
#include "Tinyvale/Games/MainColoring/Common/ColoringTemplateParts.h"

#include "Tinyvale/Games/Common/GameTemplateParts.h"
#include "engine/assets/ArtPainter.h"
#include "engine/assets/SpriteArt.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Shapes.h"

namespace Tinyvale::Games::MainColoring::Common {

namespace ui = engine::ui;
using engine::Color;
using engine::Vec2;

ColorList MakeColorList(engine::Transform* canvas, bool vertical, float width, int count, float spacing) {
    ColorList list;
    auto* panel = engine::GameObject::Create("Colors Panel", canvas)->AddComponent<ui::RectTransform>();
    if (vertical) {
        // Down the right side: the game screen's back button holds the top left corner.
        panel->SetAnchors({1, 0}, {1, 1});
        panel->SetPivot({1, 0.5f});
        // The anchors stretch from bottom to top, so these offsets are insets: the panel is
        // exactly `width` wide and stays 16 away from the right, top and bottom edges.
        panel->SetOffsetMin({-16 - width, 16});
        panel->SetOffsetMax({-16, -16});
    } else {
        panel->SetAnchors({0, 0}, {1, 0});
        panel->SetPivot({0.5f, 0});
        // Here `width` is the height of the strip, which stops 170 short of either side.
        panel->SetOffsetMin({170, 12});
        panel->SetOffsetMax({-170, 12 + width});
    }
    list.panel = panel;
    // The viewport is the whole panel: its soft backing, its mask and its drag area shorten together.
    auto* view = engine::GameObject::Create("Viewport", panel)->AddComponent<ui::RectTransform>();
    view->SetAnchors({0, 0}, {1, 1});
    view->SetOffsetMin({0, 0});
    view->SetOffsetMax({0, 0});
    auto* back = view->gameObject()->AddComponent<ui::RoundedRect>();
    back->color = Color(1, 1, 1, 0.75f);
    back->cornerRadius = 36;
    auto* shadow = view->gameObject()->AddComponent<ui::Shadow>();
    shadow->effectColor = Color(0.2f, 0.25f, 0.4f, 0.18f);
    shadow->effectDistance = {0, -6};
    // The rounded backing is the mask's own graphic, so it has to be shown explicitly to stay
    // visible.
    view->gameObject()->AddComponent<ui::RectMask>()->showMaskGraphic = true;
    list.viewport = view;

    auto* content = engine::GameObject::Create("Content", view)->AddComponent<ui::RectTransform>();
    // One spacing for each slot and 0.15 of a spacing at either end: 10 slots at 100 make 1030.
    const float length = spacing * static_cast<float>(count) + spacing * 0.3f;
    if (vertical) {
        // Pinned to the viewport's top and stretched across it, so a size delta of 0 keeps the
        // full width and only the length is set.
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, length});
    } else {
        content->SetAnchors({0, 0}, {0, 1});
        content->SetPivot({0, 0.5f});
        content->SetSizeDelta({length, 0});
    }
    content->SetAnchoredPosition({0, 0});
    auto* scroll = view->gameObject()->AddComponent<ui::ScrollRect>();
    scroll->content = content;
    scroll->viewport = view;
    // Scrolls along the list's length only.
    scroll->horizontal = !vertical;
    scroll->vertical = vertical;
    list.content = content;
    return list;
}

ui::RectTransform* ListSlot(const ColorList& list, bool vertical, int i, float spacing, float size) {
    // The centre of slot i, measured from the start of the strip. The 0.15 is half of the 0.3 that
    // MakeColorList() adds: at a spacing of 100 the slots sit at 65, 165 and so on, and the tenth,
    // at 965, is again 65 from the end of 1030.
    float along = spacing * (static_cast<float>(i) + 0.5f) + spacing * 0.15f;
    auto* slot = engine::GameObject::Create("Color" + std::to_string(i), list.content)->AddComponent<ui::RectTransform>();
    if (vertical) {
        slot->SetAnchors({0.5f, 1}, {0.5f, 1});
        // Negative, as the slot hangs from the top edge and y grows upwards.
        slot->SetAnchoredPosition({0, -along});
    } else {
        slot->SetAnchors({0, 0.5f}, {0, 0.5f});
        slot->SetAnchoredPosition({along, 0});
    }
    slot->SetSizeDelta({size, size});
    return slot;
}

namespace {
ui::Button* EditTile(engine::Transform* parent, const char* name, Vec2 pos, const char* emoji, Color face) {
    auto* rt = Games::Common::UiNode(name, parent, {0.5f, 0.5f}, pos, {112, 112});
    auto* tile = rt->gameObject()->AddComponent<ui::RoundedRect>();
    tile->color = face;
    tile->cornerRadius = 32;
    auto* shadow = rt->gameObject()->AddComponent<ui::Shadow>();
    shadow->effectColor = Color(0.15f, 0.2f, 0.35f, 0.3f);
    shadow->effectDistance = {0, -6};
    auto* button = rt->gameObject()->AddComponent<ui::Button>();
    button->targetGraphic = tile;
    auto* icon = Games::Common::UiNode("Icon", rt, {0.5f, 0.5f}, {0, 0}, {76, 76})->gameObject()->AddComponent<ui::Image>();
    icon->SetSprite(std::string("emoji:") + emoji);
    icon->preserveAspect = true;
    // Touches pass through the icon to the tile, which is the button's target graphic.
    icon->raycastTarget = false;
    return button;
}
} // namespace

EditButtons MakeEditButtons(engine::Transform* canvas, bool column) {
    EditButtons b;
    // A column down the left, under the game screen's back button, or a row along the top right.
    Vec2 anchor = column ? Vec2{0, 0.5f} : Vec2{1, 1};
    Vec2 pos = column ? Vec2{90, -90} : Vec2{-220, -80};
    Vec2 size = column ? Vec2{140, 420} : Vec2{420, 140};
    b.panel = Games::Common::UiNode("Edit Panel", canvas, anchor, pos, size);
    // Centres lie 135 apart around the panel's middle: a column has y at 135, 0 and -135, a row
    // has x at -135, 0 and 135. Tiles of 112 leave gaps of 23.
    auto at = [column](int i) { return column ? Vec2{0, 135.f - 135.f * i} : Vec2{-135.f + 135.f * i, 0}; };
    b.undo = EditTile(b.panel, "Undo", at(0), "\xE2\x86\xA9\xEF\xB8\x8F", Color(0.35f, 0.7f, 1, 1));
    b.redo = EditTile(b.panel, "Redo", at(1), "\xE2\x86\xAA\xEF\xB8\x8F", Color(0.45f, 0.85f, 0.45f, 1));
    b.bin = EditTile(b.panel, "Delete", at(2), "\xF0\x9F\x97\x91\xEF\xB8\x8F", Color(1, 0.5f, 0.5f, 1));
    return b;
}

void MakePaper(engine::GameObject& root) {
    constexpr const char* kPaper = "Coloring_Paper";
    // The recipe is registered once under this name, and later calls reuse it.
    if (!engine::SpriteArt::Has(kPaper)) {
        engine::SpriteRecipe paper;
        paper.width = 15.f, paper.height = 10.6f;
        paper.draw = [](engine::ArtPainter& p) {
            using engine::PaintColor;
            engine::ShapeStyle s;
            s.fill = engine::Paint::Linear(0, 0, 0, p.Height(), {{0, PaintColor::Hex(0xFFFDF6FF)}, {1, PaintColor::Hex(0xFFF8EAFF)}});
            s.shadow = {0, -10, 18, PaintColor::Hex(0x3040601A)};
            // A margin of 3% of the height on all sides leaves the shadow room inside the picture.
            float m = p.Height() * 0.03f;
            p.Draw(engine::ArtPath::RoundedRect(m, m, p.Width() - 2 * m, p.Height() - 2 * m, p.Height() * 0.05f), s);
        };
        engine::SpriteArt::Register(kPaper, paper);
    }
    auto* sheet = engine::GameObject::Create("Paper", root.transform())->AddComponent<engine::SpriteRenderer>();
    // Soft shapes only: a modest picture stretched over the screen keeps it cheap to paint.
    sheet->sprite = engine::SpriteCache::Get(kPaper, 480, 480.f / 10.6f);
    sheet->transform()->SetPosition({0, -0.2f, 0});
    // Negative, so the sheet lies behind sprites of order 0 and up.
    sheet->sortingOrder = -10;
}

} // namespace Tinyvale::Games::MainColoring::Common
