/*
 * Builds the glow drawing games and their trails in code and registers them as templates.
 * BuildTrail makes the line, its sparkles and, for main strokes, a looping sound; BuildGame makes
 * the camera, canvas, palette, edit buttons and sliding panels and stores them in the handler's
 * public fields. The handlers later create trails by template name, so the names registered here
 * must be the ones put in _trailTemplate and _childTrailTemplate. The order of toggles matters as
 * well, because the handlers derive colours and point counts from a toggle's index.
 */
#include "Tinyvale/Games/GlowColoring/GlowGameTemplates.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Tinyvale/Games/Common/GameTemplateParts.h"
#include "Tinyvale/Games/GlowColoring/GlowColoringHandler.h"
#include "Tinyvale/Games/GlowColoring/MandalaArtHandler.h"
#include "Tinyvale/Games/GlowColoring/MirrorColoringHandler.h"
#include "Tinyvale/Games/GlowColoring/PointSelectionToggleHandler.h"
#include "Tinyvale/Games/GlowColoring/TrailHandler.h"
#include "Tinyvale/Games/GlowColoring/UIPanelVisibilityHandler.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundSynth.h"
#include "engine/assets/Image.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "Tinyvale/Games/GlowGames/Common/GlowGamesCameraHandler.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace Tinyvale::GlowColoring {
namespace {
namespace ui = engine::ui;
using engine::Color;
using engine::Vec2;

// Across a trail: a solid core fading into a soft halo, so that the line glows on the black screen.
std::shared_ptr<engine::Texture2D> GlowProfile() {
    // Made once, on first use, and shared by the materials of all trails.
    static std::shared_ptr<engine::Texture2D> texture = [] {
        constexpr int kSize = 64;
        engine::Image img(4, kSize);
        for (int y = 0; y < kSize; ++y) {
            // Distance of the row's centre from the middle of the texture, scaled so that the edge
            // is 1: row 0 gives about 0.98 and row 32 about 0.02.
            float d = std::fabs((y + 0.5f) / kSize - 0.5f) * 2.f;
            // Zero inside the solid core, then rising to 1 at the edge; d = 0.64 gives k = 0.5.
            float k = d < 0.28f ? 0.f : (d - 0.28f) / 0.72f;
            // The second factor thins the halo further towards the edge. At k = 0.5 this is about
            // 0.32 * 0.8 = 0.26, an alpha of 66; the outermost rows end at 2, so the line has no
            // hard border.
            float a = std::exp(-k * k * 4.5f) * (1.f - k * 0.4f);
            auto alpha = static_cast<uint32_t>(std::clamp(a, 0.f, 1.f) * 255.f);
            // White in the upper three bytes and the coverage in the low one, so the stroke's hue
            // does not come from the texture.
            for (int x = 0; x < 4; ++x) img.SetPixel(x, y, 0xFFFFFF00u | alpha);
        }
        return engine::Texture2D::FromImage(std::move(img), "GlowTrailProfile");
    }();
    return texture;
}

void BuildTrail(engine::GameObject& root, bool withSound) {
    auto* line = root.AddComponent<engine::TrailRenderer>();
    // A drawn line stays until it is undone or deleted.
    line->time = 1e6f;
    line->minVertexDistance = 0.04f;
    // Equal widths keep the stroke from tapering towards its tail.
    line->startWidth = 0.75f;
    line->endWidth = 0.75f;
    line->numCornerVertices = 4;
    // The profile is the same all along, so it runs by length: a growing stroke keeps what it drew.
    line->textureMode = engine::LineTextureMode::Tile;
    line->sortingOrder = 10;
    auto material = engine::Material::Create("GlowTrail");
    // Light adds up where lines cross, so crossings get brighter instead of one line covering the
    // other.
    material->blend = engine::BlendMode::Additive;
    material->mainTexture = GlowProfile();
    line->material = material;
    // Copies come without sound, so a stroke with nine points has one sound source and not nine.
    if (withSound) {
        auto* hum = root.AddComponent<engine::AudioSource>();
        hum->SetClip(engine::SoundSynth::Get("sparkle"));
        hum->SetLoop(true);
        // Silent until something raises the volume.
        hum->SetVolume(0);
    }
    auto* holder = engine::GameObject::Create("Sparkles", root.transform());
    auto* go = engine::GameObject::Create("SparkleSystem", holder->transform());
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    ps->main.loop = true;
    ps->main.duration = 1.f;
    ps->main.startLifetime = engine::MinMaxCurve(0.35f, 0.8f);
    ps->main.startSpeed = engine::MinMaxCurve(0.3f, 1.4f);
    ps->main.startSize = engine::MinMaxCurve(0.12f, 0.3f);
    ps->main.startRotation = engine::MinMaxCurve(0.f, 360.f);
    // Stars stay where they were shed instead of moving along with the finger.
    ps->main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
    // Stars come from movement alone: a resting finger sheds none, and half a unit of travel sheds
    // about seven.
    ps->emission.rateOverTime = 0.f;
    ps->emission.rateOverDistance = 14.f;
    ps->shape.shapeType = engine::ParticleSystemShapeType::Circle;
    ps->shape.radius = 0.12f;
    auto* r = ps->GetRenderer();
    r->SetSprite("Star");
    r->blendMode = engine::BlendMode::Additive;
    // Above the line, which sorts at 10.
    r->sortingOrder = 12;
}

ui::Image* Disc(engine::Transform* parent, const char* name, Vec2 pos, float size, Color color) {
    auto* img = Tinyvale::Games::Common::UiNode(name, parent, {0.5f, 0.5f}, pos, {size, size})->gameObject()->AddComponent<ui::Image>();
    img->SetSprite("Circle");
    img->color = color;
    return img;
}

ui::Button* IconButton(engine::Transform* parent, const char* name, Vec2 pos, const char* icon, Color face) {
    auto* img = Disc(parent, name, pos, 104, face);
    auto* button = img->gameObject()->AddComponent<ui::Button>();
    button->targetGraphic = img;
    auto* label = Tinyvale::Games::Common::UiNode("Icon", img->transform(), {0.5f, 0.5f}, {0, 0}, {100, 100})->gameObject()->AddComponent<ui::Text>();
    label->text = icon;
    label->fontSize = 56;
    label->color = Color::White();
    label->alignment = ui::TextAnchor::MiddleCenter;
    // The label lies over the disc, so it must not catch presses meant for the button.
    label->raycastTarget = false;
    return button;
}

// One toggle of a row: a white ring (its background) with a coloured swatch on child 0.
ui::Toggle* RowToggle(engine::Transform* parent, ui::ToggleGroup* group, int i, Vec2 pos, bool on, ui::Image** ring) {
    auto* rt = Tinyvale::Games::Common::UiNode(("Toggle" + std::to_string(i)).c_str(), parent, {0.5f, 0.5f}, pos, {92, 92});
    auto* back = rt->gameObject()->AddComponent<ui::Image>();
    back->SetSprite("Circle");
    back->color = Color(1, 1, 1, 0.9f);
    // Has to be child 0, since InitToggle tints the image it finds there; anything else on the
    // toggle is added after it.
    auto* swatch = Disc(rt, "Swatch", {0, 0}, 70, Color::White());
    // Lets presses through to the ring behind it, which is the toggle's target graphic.
    swatch->raycastTarget = false;
    auto* toggle = rt->gameObject()->AddComponent<ui::Toggle>();
    toggle->targetGraphic = back;
    toggle->SetIsOnWithoutNotify(on);
    toggle->SetGroup(group);
    if (ring) *ring = back;
    return toggle;
}

// Builds the parts that all the games share. A pointToggles of 0 leaves out the points panel. The
// handler is returned with its own type so that the caller can set _childTrailTemplate, a field
// the plain colouring handler does not have.
template <class Handler>
Handler* BuildGame(engine::GameObject& root, int pointToggles) {
    Tinyvale::Games::Common::EnsureGameCamera(root, {0, 0, 0, 1});
    auto* canvas = Tinyvale::Games::Common::MakeGameCanvas(root, "Glow Canvas");
    auto* canvasGo = canvas->gameObject();

    auto* handler = root.AddComponent<Handler>();
    handler->_canvas = canvas;
    handler->_postProcessingCamera = Tinyvale::Games::GlowGames::Common::MakePostProcessingCamera(root);
    handler->_trailTemplate = kGlowTrail;
    handler->_tapClip = engine::SoundSynth::Get("tap");
    handler->_deleteClip = engine::SoundSynth::Get("whoosh");

    // Palette along the bottom: nine colours and the rainbow.
    auto* bottom = Tinyvale::Games::Common::UiNode("Palette Panel", canvasGo->transform(), {0.5f, 0}, {0, 70}, {1100, 120});
    auto* bottomBack = bottom->gameObject()->AddComponent<ui::Image>();
    bottomBack->SetSprite("Square_Rounded");
    bottomBack->color = Color(1, 1, 1, 0.12f);
    auto* palette = Tinyvale::Games::Common::UiNode("Colors", bottom, {0.5f, 0.5f}, {0, 0}, {1080, 100});
    auto* paletteGroup = palette->gameObject()->AddComponent<ui::ToggleGroup>();
    // Ten toggles to match BuildColorToggles: nine palette colours and the rainbow on the last.
    // Steps of 108 from -486 end at 486, which centres the row.
    for (int i = 0; i < 10; ++i) {
        auto* toggle = RowToggle(palette, paletteGroup, i, {-486.f + 108.f * i, 0}, i == 0, nullptr);
        // A star on the chosen swatch.
        auto* mark = Tinyvale::Games::Common::UiNode("Chosen", toggle->transform(), {0.5f, 0.5f}, {0, 0}, {46, 46})
                         ->gameObject()->AddComponent<ui::Image>();
        mark->SetSprite("Star");
        mark->raycastTarget = false;
        toggle->graphic = mark;
        // Repeated now that the star is assigned, because RowToggle set the state before there was
        // a graphic to show it.
        toggle->SetIsOnWithoutNotify(i == 0);
    }
    // The rainbow toggle wears a rainbow ring so that it reads as "all the colours".
    if (auto* last = palette->GetChild(9)->GetComponent<ui::Image>()) last->color = Color(1, 0.55f, 0.9f, 1);
    // The inner node and not the panel behind it, because BuildColorToggles treats each child of
    // this transform as a palette toggle.
    handler->_togglesParent = palette;

    // Editing buttons along the top.
    auto* top = Tinyvale::Games::Common::UiNode("Edit Panel", canvasGo->transform(), {1, 1}, {-200, -70}, {380, 120});
    handler->_undoBtn = IconButton(top, "Undo", {-120, 0}, "\xE2\x86\xB6", Color(0.2f, 0.6f, 1, 1));
    handler->_redoBtn = IconButton(top, "Redo", {0, 0}, "\xE2\x86\xB7", Color(0.35f, 0.85f, 0.35f, 1));
    handler->_deleteBtn = IconButton(top, "Delete", {120, 0}, "\xE2\x9C\x96", Color(1, 0.3f, 0.35f, 1));

    auto* panels = root.AddComponent<UIPanelVisibilityHandler>();
    // The banner sits at the top centre, clear of both panels, so they keep their places when it shows.
    panels->_panelStates = {{bottom, 70, 70, -90}, {top, -70, -70, 90}};
    handler->_uiPanelVisibilityHandler = panels;

    // This body is compiled for every handler type, so the members that only the mandala handler
    // has are reached through a run-time cast.
    if (pointToggles > 0)
        if (auto* mandala = dynamic_cast<MandalaArtHandler*>(handler)) {
            auto* left = Tinyvale::Games::Common::UiNode("Points Panel", canvasGo->transform(), {0, 0.5f}, {75, -75}, {120, 440});
            auto* group = left->gameObject()->AddComponent<ui::ToggleGroup>();
            mandala->_pointToggleGroup = group;
            for (int i = 0; i < pointToggles; ++i) {
                ui::Image* ring = nullptr;
                // Four toggles stand at 165, 55, -55 and -165, from the top down.
                auto* toggle = RowToggle(left, group, i, {0, 165.f - 110.f * i}, i == 0, &ring);
                // The number takes the place of the colour swatch, which is hidden but remains
                // child 0.
                toggle->transform()->GetChild(0)->gameObject()->SetActive(false);
                auto* count = Tinyvale::Games::Common::UiNode("Count", toggle->transform(), {0.5f, 0.5f}, {0, 0}, {90, 90})->gameObject()->AddComponent<ui::Text>();
                // Gives 3, 5, 7 and 9. MandalaArtHandler::SetUp works out the real count from the
                // index with the same formula, so change both together.
                count->text = std::to_string(MandalaArtHandler::MIN_POINTS + 2 * i);
                count->fontSize = 44;
                count->color = Color(0.35f, 0.2f, 0.6f, 1);
                count->alignment = ui::TextAnchor::MiddleCenter;
                count->raycastTarget = false;
                // Added here with its ring, so SetUp finds this component and does not add another
                // without one.
                toggle->gameObject()->AddComponent<PointSelectionToggleHandler>()->_backgroundImg = ring;
                // The position in this list decides the point count, so the order must follow the
                // labels.
                mandala->_pointToggles.push_back(toggle);
            }
        }
    return handler;
}

} // namespace

// Registers builders only; objects are made when a template is instantiated by name.
void RegisterGlowGames() {
    engine::Templates::Register(kGlowTrail, [](engine::GameObject& g) {
        BuildTrail(g, true);
        g.AddComponent<TrailHandler>();
    });
    engine::Templates::Register(kGlowTrailCopy, [](engine::GameObject& g) {
        BuildTrail(g, false);
        // Copies need the handler too: MatchStroke leaves an object without one untouched.
        g.AddComponent<TrailHandler>();
    });
    engine::Templates::Register(kGlowColoringGame, [](engine::GameObject& g) { BuildGame<GlowColoringHandler>(g, 0); });
    engine::Templates::Register(kMirrorDrawingGame, [](engine::GameObject& g) {
        BuildGame<Games::GlowColoring::MirrorDrawing::MirrorColoringHandler>(g, 0)->_childTrailTemplate = kGlowTrailCopy;
    });
    engine::Templates::Register(kMandalaDrawingGame, [](engine::GameObject& g) {
        BuildGame<MandalaArtHandler>(g, 4)->_childTrailTemplate = kGlowTrailCopy;
    });
}

} // namespace Tinyvale::GlowColoring
