/*
 * Builds the main colouring game and its trail in code and registers both builders by name. The
 * game builder puts the canvas, colour list, edit buttons and panel slider together and hands
 * their references to MainColoringHandler, which later instantiates the trail template for each
 * stroke. The trail builder combines a line, a looping hum that starts silent and sparkles under
 * one root, so moving that root drives the drawing.
 */
#include "Tinyvale/Games/MainColoring/MainTrailColoringTemplates.h"

#include <cmath>

#include "Tinyvale/Games/Common/GameTemplateParts.h"
#include "Tinyvale/Games/MainColoring/Common/ColoringTemplateParts.h"
#include "Tinyvale/Games/MainColoring/Common/MainColorButton.h"
#include "Tinyvale/Games/MainColoring/MainColoringHandler.h"
#include "Tinyvale/Games/MainColoring/MainTrailHandler.h"
#include "Tinyvale/Games/MainColoring/MainUIPanelVisibilityHandler.h"
#include "engine/assets/ArtPainter.h"
#include "engine/assets/SpriteArt.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace Tinyvale::MainColoring {
namespace {

namespace ui = engine::ui;
namespace parts = Games::MainColoring::Common;
using engine::Color;

// Across a trail: solid crayon colour with a softened edge, so curves stay smooth at any size.
std::shared_ptr<engine::Texture2D> SoftEdge() {
    static std::shared_ptr<engine::Texture2D> texture = [] {
        constexpr int kSize = 32;
        engine::Image img(2, kSize);
        for (int y = 0; y < kSize; ++y) {
            // d runs from near 0 at the middle rows to near 1 at the outer ones, and alpha falls
            // off over the last 0.18. Row 0 gives d = 0.969 and alpha 0.17, row 2 gives 0.844 and
            // 0.87, and row 3, at 0.781, is clamped to 1.
            float d = std::fabs((static_cast<float>(y) + 0.5f) / kSize - 0.5f) * 2.f;
            float a = std::clamp((1.f - d) / 0.18f, 0.f, 1.f);
            // White with the alpha in the lowest byte: row 0 stores 0.1736 * 255, cut to 44.
            for (int x = 0; x < 2; ++x) img.SetPixel(x, y, 0xFFFFFF00u | static_cast<uint32_t>(a * 255.f));
        }
        return engine::Texture2D::FromImage(std::move(img), "SoftEdgeTrail");
    }();
    return texture;
}

void BuildTrail(engine::GameObject& root) {
    auto* line = root.AddComponent<engine::TrailRenderer>();
    // A drawn line stays until it is undone or deleted.
    line->time = 1e6f;
    line->minVertexDistance = 0.04f;
    line->startWidth = line->endWidth = 0.55f;
    line->numCornerVertices = 4;
    line->numCapVertices = 5;
    line->sortingOrder = 10;
    auto material = engine::Material::Create("MainTrail");
    material->mainTexture = SoftEdge();
    line->material = material;
    auto* hum = root.AddComponent<engine::AudioSource>();
    hum->SetClip(engine::SoundSynth::Get("sparkle"));
    hum->SetLoop(true);
    hum->SetVolume(0);
    // Child 0 holds the sparkles; its child 0 is the system whose live count sets the hum.
    auto* holder = engine::GameObject::Create("Sparkles", root.transform());
    auto* ps = engine::GameObject::Create("SparkleSystem", holder->transform())->AddComponent<engine::ParticleSystem>();
    ps->main.loop = true;
    ps->main.startLifetime = engine::MinMaxCurve(0.3f, 0.7f);
    ps->main.startSpeed = engine::MinMaxCurve(0.4f, 1.6f);
    ps->main.startSize = engine::MinMaxCurve(0.15f, 0.32f);
    ps->main.startRotation = engine::MinMaxCurve(0.f, 360.f);
    // World space leaves each sparkle where it was dropped instead of dragging it along with the
    // finger.
    ps->main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
    // Sparkles come from movement alone: a trail that rests sheds none, and 0.5 units of travel
    // give about 6.
    ps->emission.rateOverTime = 0.f;
    ps->emission.rateOverDistance = 12.f;
    ps->shape.shapeType = engine::ParticleSystemShapeType::Circle;
    ps->shape.radius = 0.15f;
    ps->colorOverLifetime.enabled = true;
    ps->colorOverLifetime.color = engine::Gradient::TwoColors(Color::White(), Color(1, 1, 1, 0));
    if (auto* r = ps->GetRenderer()) {
        r->SetSprite("Star");
        // Above the line's order of 10, so the sparkles are drawn over the stroke.
        r->sortingOrder = 12;
    }
    root.AddComponent<MainTrailHandler>();
}

void RegisterRing() {
    // The sprite is registered under a shared name, so building the game again keeps the first
    // one.
    if (engine::SpriteArt::Has("MainColor_Ring")) return;
    engine::SpriteRecipe ring;
    ring.draw = [](engine::ArtPainter& p) {
        float c = p.Width() / 2;
        // The dark stroke goes first and the white one over its centre: widths 9 and 4 leave 2.5
        // of dark on either side. The outer rim ends at c - 7 + 4.5, which is 2.5 inside the edge.
        p.Stroke(engine::ArtPath::Circle(c, c, c - 7), engine::PaintColor::Hex(0x4A3F6BFF), 9);
        p.Stroke(engine::ArtPath::Circle(c, c, c - 7), engine::PaintColor::Hex(0xFFFFFFFF), 4);
    };
    engine::SpriteArt::Register("MainColor_Ring", ring);
}

// Listed in button order; the first entry is the colour the game starts with, and the list length
// follows the array.
const Color kColors[] = {
    Color(1, 0.2f, 0.25f, 1),    Color(1, 0.5f, 0.1f, 1),    Color(1, 0.85f, 0.05f, 1),  Color(0.55f, 0.88f, 0.15f, 1),
    Color(0.1f, 0.72f, 0.35f, 1), Color(0.1f, 0.8f, 0.92f, 1), Color(0.12f, 0.5f, 1, 1),   Color(0.45f, 0.3f, 0.95f, 1),
    Color(0.8f, 0.3f, 0.95f, 1), Color(1, 0.4f, 0.7f, 1),     Color(0.6f, 0.35f, 0.2f, 1), Color(0.25f, 0.25f, 0.3f, 1),
};

void BuildGame(engine::GameObject& root) {
    RegisterRing();
    Games::Common::EnsureGameCamera(root, Color(0.74f, 0.9f, 1, 1));
    parts::MakePaper(root);
    auto* canvas = Games::Common::MakeGameCanvas(root, "Colouring Canvas");
    auto* handler = root.AddComponent<MainColoringHandler>();
    handler->_canvas = canvas;
    handler->_trailTemplate = kMainTrail;
    handler->_tapClip = engine::SoundSynth::Get("tap");
    handler->_deleteClip = engine::SoundSynth::Get("whoosh");

    // Discs of 88 every 112 leave gaps of 24; the outline of 108 reaches 10 past its disc and
    // still keeps 4 from where a neighbour's outline would be.
    constexpr float kSpacing = 112, kSize = 88;
    constexpr int kCount = static_cast<int>(std::size(kColors));
    auto list = parts::MakeColorList(canvas->transform(), true, 140, kCount, kSpacing);
    for (int i = 0; i < kCount; ++i) {
        auto* slot = parts::ListSlot(list, true, i, kSpacing, kSize);
        auto* outline = Games::Common::UiNode("Outline", slot, {0.5f, 0.5f}, {0, 0}, {kSize + 20, kSize + 20});
        auto* ring = outline->gameObject()->AddComponent<ui::Image>();
        ring->SetSprite("MainColor_Ring");
        // Keeps the ring out of hit tests, so taps go to the disc that carries the button.
        ring->raycastTarget = false;
        outline->gameObject()->SetActive(false);
        auto* disc = slot->gameObject()->AddComponent<ui::Image>();
        disc->SetSprite("Circle");
        disc->color = kColors[i];
        auto* button = slot->gameObject()->AddComponent<ui::Button>();
        button->targetGraphic = disc;
        auto* colorButton = slot->gameObject()->AddComponent<Games::MainColoring::Common::Scripts::MainColorButton>();
        colorButton->button = button;
        colorButton->outline = outline->gameObject();
    }
    handler->_colorsParent = list.content;
    handler->scrollViewPort = list.viewport;

    auto edit = parts::MakeEditButtons(canvas->transform(), true);
    handler->_undoBtn = edit.undo;
    handler->_redoBtn = edit.redo;
    handler->_deleteBtn = edit.bin;

    // While drawing, the colours slide down out of sight and the edit buttons up.
    auto* panels = root.AddComponent<MainUIPanelVisibilityHandler>();
    // Each entry holds the panel, its shown height and its hidden height; the edit panel's shown
    // height is read from where MakeEditButtons placed it.
    panels->_panelStates = {{list.panel, 0, -760}, {edit.panel, edit.panel->anchoredPosition().y, 760}};
    handler->_uiPanelVisibilityHandler = panels;
}

} // namespace

void RegisterMainTrailColoring() {
    engine::Templates::Register(kMainTrail, BuildTrail);
    engine::Templates::Register(kMainColoringGame, BuildGame);
}

} // namespace Tinyvale::MainColoring
