/*
 * Builds the paint colouring scene, its stroke and its drip in code, as builders that the template
 * registry runs when one is instantiated. The pieces find each other by template name: the scene
 * gives DrawManager the stroke's name, and the stroke gives Line the drip's. The scene builder
 * registers the drop sprites first, then makes the canvas, a button for each entry in kPaints and
 * the edit buttons, and hands their references to DrawManager.
 */
#include "Tinyvale/Games/MainColoring/PaintColoring/PaintColoringTemplates.h"

#include <cmath>

#include "Tinyvale/Games/Common/GameTemplateParts.h"
#include "Tinyvale/Games/MainColoring/Common/ColoringTemplateParts.h"
#include "Tinyvale/Games/MainColoring/Common/DripColorButton.h"
#include "Tinyvale/Games/MainColoring/MainColoringTemplates.h"
#include "Tinyvale/Games/MainColoring/PaintColoring/DrawManager.h"
#include "Tinyvale/Games/MainColoring/PaintColoring/Line.h"
#include "engine/assets/ArtPainter.h"
#include "engine/assets/SpriteArt.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace Tinyvale::Games::MainColoring::PaintColoring {
namespace {

namespace ui = engine::ui;
using engine::Color;
using engine::PaintColor;
using Scripts::DrawManager;

constexpr int kStrokeOrder = 5;

// Across a stroke: wet paint, a little deeper at the edges with a soft sheen off-centre.
std::shared_ptr<engine::Texture2D> WetPaintProfile() {
    // Built on the first call and shared by every stroke's material afterwards.
    static std::shared_ptr<engine::Texture2D> texture = [] {
        constexpr int kSize = 32;
        // The shade changes only across the stroke, so two equal columns are enough.
        engine::Image img(2, kSize);
        for (int y = 0; y < kSize; ++y) {
            float v = (static_cast<float>(y) + 0.5f) / kSize;
            // The cube keeps the darkening near the rims: 0 in the middle, 0.125 halfway out and
            // about 0.91 in the first row.
            float edge = std::pow(std::fabs(v - 0.5f) * 2.f, 3.f);
            float sheen = std::exp(-std::pow((v - 0.68f) / 0.09f, 2.f));
            // The first row gives about 0.68, a grey of 172. At v = 0.68, the sheen's peak, it is
            // about 0.99, a grey of 252.
            float k = std::clamp(0.86f - 0.2f * edge + 0.14f * sheen, 0.f, 1.f);
            auto c = static_cast<uint32_t>(k * 255.f);
            for (int x = 0; x < 2; ++x) img.SetPixel(x, y, (c << 24) | (c << 16) | (c << 8) | 0xFFu);
        }
        return engine::Texture2D::FromImage(std::move(img), "WetPaintProfile");
    }();
    return texture;
}

// A drop of paint (point at y = h in the path's own units): white, tinted by the button's colour.
engine::ArtPath DropPath(float w, float h, float inset) {
    // The round end touches the inset on three sides. With w 80, h 100 and inset 6, the radius is
    // 34, the centre is (40, 40), the lowest point is at y = 6 and the tip at y = 94.
    float cx = w / 2, r = w / 2 - inset, cy = r + inset;
    engine::ArtPath p;
    p.MoveTo(cx, h - inset);
    p.CurveTo(cx + r * 0.35f, h - inset - r * 0.6f, cx + r, cy + r * 0.55f, cx + r, cy);
    p.CurveTo(cx + r, cy - r * 0.56f, cx + r * 0.56f, cy - r, cx, cy - r);
    p.CurveTo(cx - r * 0.56f, cy - r, cx - r, cy - r * 0.56f, cx - r, cy);
    p.CurveTo(cx - r, cy + r * 0.55f, cx - r * 0.35f, h - inset - r * 0.6f, cx, h - inset);
    return p.Close();
}

// The painter's y runs down; drops hang point up like falling paint.
void FlipUp(engine::ArtPainter& p) {
    // The shift has to come before the mirror: y = 0 then lands at Height() and y = Height() at 0.
    // The other way round, the drawing would fall outside the canvas.
    p.Translate(0, p.Height());
    p.ScaleBy(1, -1);
}

void RegisterArt() {
    // The three sprites are registered together, so finding this one means a rebuilt scene can
    // skip them all.
    if (engine::SpriteArt::Has("PaintDrop")) return;
    engine::SpriteRecipe drop;
    drop.width = 0.8f, drop.height = 1.f;
    drop.draw = [](engine::ArtPainter& p) {
        engine::ShapeStyle s;
        s.fill = engine::Paint::Solid(PaintColor::Hex(0xFFFFFFFF));
        s.shadow = {0, 4, 6, PaintColor::Hex(0x00000030)};
        FlipUp(p);
        p.Draw(DropPath(p.Width(), p.Height(), 6), s);
    };
    engine::SpriteArt::Register("PaintDrop", drop);
    engine::SpriteRecipe gloss;
    gloss.width = 0.8f, gloss.height = 1.f;
    gloss.draw = [](engine::ArtPainter& p) {
        // Not flipped, so 0.6 of the height counts from the top and puts the highlight on the
        // drop's round part, left of centre.
        p.DrawGloss(p.Width() * 0.36f, p.Height() * 0.6f, p.Width() * 0.12f, p.Height() * 0.16f, -0.5f, 0.8f);
    };
    engine::SpriteArt::Register("PaintDrop_Gloss", gloss);
    engine::SpriteRecipe ring;
    ring.width = 0.8f, ring.height = 1.f;
    ring.draw = [](engine::ArtPainter& p) {
        FlipUp(p);
        // The white goes over the wider dark stroke and leaves 2 of dark on either side. The inset
        // of 4 leaves room for half the dark width, 3.5.
        p.Stroke(DropPath(p.Width(), p.Height(), 4), PaintColor::Hex(0x4A3F6BFF), 7);
        p.Stroke(DropPath(p.Width(), p.Height(), 4), PaintColor::Hex(0xFFFFFFFF), 3);
    };
    engine::SpriteArt::Register("PaintDrop_Outline", ring);
}

void BuildStroke(engine::GameObject& g) {
    auto* r = g.AddComponent<engine::LineRenderer>();
    r->numCornerVertices = 4;
    r->numCapVertices = 6;
    r->sortingOrder = kStrokeOrder;
    auto* line = g.AddComponent<Line>();
    auto material = engine::Material::Create("WetPaint");
    material->mainTexture = WetPaintProfile();
    line->material = material;
    line->paintLineTemplate = kPaintDrip;
    line->createPaintLines = true;
    line->offsetBetweenPoints = 0.05f;
    // Line passes this value to its drips, so they draw at 4, under the strokes at 5, until
    // SetSortingOrder gives both the same order.
    line->sortingOrder = kStrokeOrder - 1;
}

void BuildDrip(engine::GameObject& g) {
    auto* r = g.AddComponent<engine::LineRenderer>();
    r->numCapVertices = 4;
    // Linked here so that MakeDrip gets the renderer from GetLineRenderer without relying on
    // PaintLine::Awake.
    g.AddComponent<PaintLine>()->lineRenderer = r;
}

// One button is made per entry, in this order. The list's length follows the array's size, so
// adding a colour needs no other change.
const Color kPaints[] = {
    Color(0.96f, 0.26f, 0.3f, 1), Color(1, 0.55f, 0.15f, 1),  Color(1, 0.84f, 0.1f, 1),   Color(0.55f, 0.85f, 0.2f, 1),
    Color(0.15f, 0.7f, 0.4f, 1),  Color(0.2f, 0.78f, 0.9f, 1), Color(0.18f, 0.5f, 0.95f, 1), Color(0.45f, 0.35f, 0.9f, 1),
    Color(0.75f, 0.35f, 0.9f, 1), Color(1, 0.45f, 0.7f, 1),   Color(0.6f, 0.38f, 0.22f, 1), Color(0.2f, 0.2f, 0.25f, 1),
};

void BuildGame(engine::GameObject& root) {
    RegisterArt();
    Games::Common::EnsureGameCamera(root, Color(0.74f, 0.9f, 1, 1));
    Common::MakePaper(root);

    auto* canvas = Games::Common::MakeGameCanvas(root, "Paint Canvas");
    auto* manager = root.AddComponent<DrawManager>();
    manager->lineTemplate = kPaintStroke;
    manager->canvas = canvas;
    manager->_tapClip = engine::SoundSynth::Get("tap");
    manager->_deleteClip = engine::SoundSynth::Get("whoosh");

    constexpr float kSpacing = 118, kSize = 96;
    constexpr int kCount = static_cast<int>(std::size(kPaints));
    auto list = Common::MakeColorList(canvas->transform(), true, 140, kCount, kSpacing);
    for (int i = 0; i < kCount; ++i) {
        auto* slot = Common::ListSlot(list, true, i, kSpacing, kSize);
        // Keeps the drop sprite's 0.8 to 1 proportions: 76.8 by 96.
        slot->SetSizeDelta({kSize * 0.8f, kSize});
        auto* drop = slot->gameObject()->AddComponent<ui::Image>();
        drop->SetSprite("PaintDrop");
        drop->color = kPaints[i];
        auto* button = slot->gameObject()->AddComponent<ui::Button>();
        button->targetGraphic = drop;
        auto* gloss = Games::Common::UiNode("Gloss", slot, {0.5f, 0.5f}, {0, 0}, {kSize * 0.8f, kSize})->gameObject()->AddComponent<ui::Image>();
        gloss->SetSprite("PaintDrop_Gloss");
        // The gloss and the ring lie over the drop, so they must let touches through to the
        // button's own graphic.
        gloss->raycastTarget = false;
        // Larger than the drop by 7 at each side and 8 at top and bottom, so the ring shows around
        // it.
        auto* outline = Games::Common::UiNode("Outline", slot, {0.5f, 0.5f}, {0, 0}, {kSize * 0.8f + 14, kSize + 16});
        auto* ring = outline->gameObject()->AddComponent<ui::Image>();
        ring->SetSprite("PaintDrop_Outline");
        ring->raycastTarget = false;
        // Starts hidden; the handler below keeps the reference.
        outline->gameObject()->SetActive(false);
        auto* handler = slot->gameObject()->AddComponent<Common::Scripts::DripColorButton>();
        handler->button = button;
        handler->outline = outline->gameObject();
    }
    manager->_colorsParent = list.content;
    manager->scrollViewPort = list.viewport;

    auto edit = Common::MakeEditButtons(canvas->transform(), true);
    manager->_undoBtn = edit.undo;
    manager->_redoBtn = edit.redo;
    manager->_deleteBtn = edit.bin;
}

} // namespace

void RegisterPaintColoring() {
    engine::Templates::Register(kPaintStroke, BuildStroke);
    engine::Templates::Register(kPaintDrip, BuildDrip);
    engine::Templates::Register(kPaintColoringGame, BuildGame);
}

} // namespace Tinyvale::Games::MainColoring::PaintColoring
