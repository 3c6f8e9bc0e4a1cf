/*
 * Builds the colouring pop-it from code: a set of picture templates and the screen that shows
 * them. RegisterColoringPopIt stores the builders, which run when a template is instantiated. A
 * picture starts as a shape mask; MakeArt turns it into bubble cells, fillable bands and an
 * outline, and BuildPicture lays these out as a drawing and a bubble grid on the same scale.
 * BuildScreen makes the palette, buttons, hint and effects and wires them to
 * ColoringPopItGameHandler, which picks pictures by template name. PictureSpecs is the one list
 * behind names, art and carousel order.
 */
#include "Tinyvale/Games/_QZ/ColoringPopIt/ColoringPopItGame.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>

#include "RyxBase/Common/Scripts/VictoryAnimationHandler.h"
#include "RyxBase/Core/GameTemplates/Coloring/ColoringSprite.h"
#include "RyxBase/Core/Scripts/MiniGameAudioHandler.h"
#include "RyxBase/Samples/FeedbackTemplates.h"
#include "Tinyvale/Games/Common/GameTemplateParts.h"
#include "Tinyvale/Games/PopIt/Common/PopHandler.h"
#include "Tinyvale/Games/PopIt/Common/PopItObjectHandler.h"
#include "Tinyvale/Games/PopIt/Common/PopItShapeArt.h"
#include "Tinyvale/Games/PopIt/Common/PopItUi.h"
#include "Tinyvale/Games/_QZ/ColoringPopIt/ColoringPopItGameHandler.h"
#include "Tinyvale/Games/_QZ/ColoringPopIt/ColoringPopItObject.h"
#include "core/Common/GallerySaveHandler.h"
#include "core/Screenshot/ScreenShotManager.h"
#include "engine/assets/KeptWhileUsed.h"
#include "engine/assets/BubbleLayout.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticlePresets.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Shapes.h"

namespace _QZ::Games::ColoringPopIt::Scripts {

namespace {

using engine::Vec2;
using Tinyvale::Games::Common::UiNode;

constexpr float kPictureHeight = 6.f; // world height of a picture's shape
constexpr int kMaskPixels = 240;
// Upper limit on fillable bands; a picture with one to four bubble rows gets one band per row.
constexpr int kMaxParts = 5;

// The name must be unique: it goes into the template name and is the key under which ArtFor keeps
// the art. The mask is a function, so no shape is drawn until its art is needed.
struct PictureSpec {
    const char* name;
    std::function<engine::ShapeMask()> mask;
};

// The list is filled on the first call and not changed afterwards, so references to its entries
// stay valid; RegisterColoringPopIt depends on that.
const std::vector<PictureSpec>& PictureSpecs() {
    static const std::vector<PictureSpec> specs = {
        {"Heart", [] { return engine::ShapeMask::FromOutline(engine::ArtPath::Heart(120, 124, 236), 240, 240).Trimmed(2); }},
        {"Star", [] { return engine::ShapeMask::FromOutline(engine::ArtPath::Star(120, 128, 124, 5, 0.55f), 240, 240).Trimmed(2); }},
        {"Butterfly", [] { return engine::ShapeMask::FromEmoji("\xF0\x9F\xA6\x8B", kMaskPixels).Trimmed(2); }},
        {"Fish", [] { return engine::ShapeMask::FromEmoji("\xF0\x9F\x90\xA0", kMaskPixels).Trimmed(2); }},
        {"Flower", [] {
             engine::ArtPath petals;
             // Six petals of radius 52 sit 62 from the centre. Neighbouring centres are also 62
             // apart, so the petals overlap, and they reach out to 62 + 52 = 114, inside the 120
             // that the canvas allows.
             for (int i = 0; i < 6; ++i) {
                 float a = 6.2831853f * static_cast<float>(i) / 6.f;
                 petals.Append(engine::ArtPath::Circle(120 + 62 * std::cos(a), 120 + 62 * std::sin(a), 52));
             }
             // Fills the middle: the petals begin 62 - 52 = 10 from the centre and would leave a
             // hole there.
             petals.Append(engine::ArtPath::Circle(120, 120, 70));
             return engine::ShapeMask::FromOutline(petals, 240, 240).Trimmed(2);
         }},
    };
    return specs;
}

// A picture's drawing: the shape grown into a silicone body, cut into bands between bubble rows (the
// parts a press fills), the outline over them, and the bubble cells of the shape. Built once a name.
struct PictureArt {
    // Positions and sizes here are fractions of the shape's height, measured from its centre with
    // y up.
    engine::BubbleLayout layout;
    int width = 0, height = 0;  // the drawing's pixels
    float pixelsPerUnit = 1;
    struct Part {
        std::shared_ptr<engine::Sprite> sprite;
        Vec2 centre;           // in pixels of the drawing, from its top-left
        int w = 0, h = 0;
    };
    std::vector<Part> parts;
    // As large as the whole drawing, so unlike the parts it needs no offset.
    std::shared_ptr<engine::Sprite> border;
};

// Works in the pixels of the grown body. The bubble rows set the cut lines, each band is copied
// into its own trimmed sprite, and the outline is drawn from the same cut lines, so seams and
// parts meet.
std::shared_ptr<PictureArt> MakeArt(const PictureSpec& spec) {
    auto made = std::make_shared<PictureArt>();
    PictureArt& art = *made;
    engine::ShapeMask shape = spec.mask();
    // If the mask comes back without pixels, a plain disc takes its place, so the sizes below have
    // something to work from.
    if (shape.Empty()) shape = engine::ShapeMask::FromOutline(engine::ArtPath::Circle(120, 120, 116), 240, 240);
    engine::BubbleLayoutOptions o;
    o.spacing = 0.145f;
    // The bubbles are laid out before the shape is grown, which leaves a rim of body around them:
    // 9 pixels for a shape 200 tall.
    art.layout = engine::LayOutBubbles(shape, o);
    const float grow = 0.045f * shape.height;
    engine::ShapeMask body = shape.Grown(grow, 0);
    const int pad = (body.width - shape.width) / 2;
    art.width = body.width, art.height = body.height;
    // Scaled by the shape and not by the larger body, because the bubbles are placed with the
    // shape at kPictureHeight. A shape 240 pixels tall gives 40 pixels per unit.
    art.pixelsPerUnit = static_cast<float>(shape.height) / kPictureHeight;
    // Band edges (drawing rows) halfway between groups of bubble rows.
    const auto& rows = art.layout.rows;
    // Having no rows still gives one band, the whole body. Otherwise there are never more bands
    // than rows, which keeps last within 1 .. rows.size() - 1 in the loop.
    int bands = std::clamp(static_cast<int>(rows.size()), 1, kMaxParts);
    std::vector<int> edges{0};
    for (int b = 1; b < bands; ++b) {
        // Integer division spreads the rows: 7 rows in 5 bands give last = 1, 2, 4, 5, so the
        // bands hold 1, 1, 2, 1 and 2 rows.
        size_t last = rows.size() * static_cast<size_t>(b) / static_cast<size_t>(bands);
        float y = last > 0 && last < rows.size() ? (rows[last - 1].front().y + rows[last].front().y) / 2 : 0.f;
        // Turns a height above the centre into a pixel row counted from the top. With a body 218
        // tall around a shape 200 tall, y = 0.25 becomes 109 - 50 = row 59.
        edges.push_back(static_cast<int>(std::lround(body.height / 2.f - y * shape.height)));
    }
    // Band b now covers the rows from edges[b] up to, but not including, edges[b + 1].
    edges.push_back(body.height);
    (void)pad;
    for (int b = 0; b < bands; ++b) {
        int y0 = edges[static_cast<size_t>(b)], y1 = edges[static_cast<size_t>(b) + 1];
        // Starts as an impossible range; if no covered pixel narrows it, x1 stays below x0 and the
        // band is skipped.
        int x0 = body.width, x1 = -1;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < body.width; ++x)
                if (body.At(x, y) > 0) x0 = std::min(x0, x), x1 = std::max(x1, x);
        if (x1 < x0 || y1 <= y0) continue;
        engine::Image img(x1 - x0 + 1, y1 - y0);
        // White with the mask's coverage as alpha, so the band keeps its soft edge and can take
        // any tint.
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x <= x1; ++x) img.SetPixel(x - x0, y - y0, 0xFFFFFF00u | body.At(x, y));
        PictureArt::Part part;
        part.w = img.width, part.h = img.height;
        // x1 is the last covered column, hence the + 1, while y1 is already one past the end.
        // Columns 10 to 19 have their centre at 15.
        part.centre = {(x0 + x1 + 1) / 2.f, (y0 + y1) / 2.f};
        part.sprite = engine::Sprite::FromTexture(
            engine::Texture2D::FromImage(std::move(img), std::string("ColoringPopIt ") + spec.name + " part " + std::to_string(b)),
            art.pixelsPerUnit);
        art.parts.push_back(std::move(part));
    }
    // The outline: the body's rim and the lines between bands.
    engine::Image border(body.width, body.height);
    const uint32_t ink = 0x5B3A7AFF;
    // The line grows with the picture: a height of 236 gives 2 pixels and 360 gives 4.
    const int r = std::max(2, shape.height / 90);
    for (int y = 0; y < body.height; ++y)
        for (int x = 0; x < body.width; ++x) {
            // Less than half covered counts as outside, which keeps the ink, seams included,
            // within the body.
            if (body.At(x, y) < 128) continue;
            // A pixel belongs to the rim when a step of r left, right, up or down leaves the body,
            // so the line lies on the inner side of the edge.
            bool rim = body.At(x - r, y) < 128 || body.At(x + r, y) < 128 || body.At(x, y - r) < 128 || body.At(x, y + r) < 128;
            bool seam = false;
            // The first and last edges are the drawing's top and bottom, not cuts, so they are
            // left out. With r = 2 a seam takes three rows: the edge and one on either side.
            for (size_t e = 1; e + 1 < edges.size(); ++e) seam |= std::abs(y - edges[e]) <= r / 2;
            if (rim || seam) border.SetPixel(x, y, ink);
        }
    art.border = engine::Sprite::FromTexture(engine::Texture2D::FromImage(std::move(border), std::string("ColoringPopIt ") + spec.name + " border"),
                                             art.pixelsPerUnit);
    return made;
}

// Made once per picture while a screen shows it; gone with the screen.
std::shared_ptr<PictureArt> ArtFor(const PictureSpec& spec) {
    static engine::KeptWhileUsed<PictureArt> built;
    return built.Get(spec.name, [&] { return MakeArt(spec); });
}

// Names the template both at registration and in the handler's list; the two must agree for a
// picture to be found.
std::string PictureTemplate(const PictureSpec& spec) { return std::string("ColoringPopIt_") + spec.name; }

// Puts the drawing and the bubble grid under one root with a common centre and scale, so the
// bubbles fall on their bands. ColoringPopItObject is then given a reference to each half.
void BuildPicture(engine::GameObject& root, const PictureSpec& spec) {
    // held must live to the end of the function, because art refers into it.
    const auto held = ArtFor(spec);
    const PictureArt& art = *held;
    auto* picture = root.AddComponent<ColoringPopItObject>();
    auto* drawingGo = engine::GameObject::Create("Drawing", root.transform());
    auto* coloring = drawingGo->AddComponent<RyxBase::Core::GameTemplates::Coloring::ColoringSprite>();
    coloring->FillDuration = 0.5f;
    coloring->CurrentBrushData.BrushSize = 0.35f;
    // Part centres count pixels from the top-left with y down, so placing them subtracts the
    // drawing's middle and flips y. In a 260 by 260 drawing at 40 pixels per unit, centre (150,
    // 50) lands at (0.5, 2).
    const float ppu = art.pixelsPerUnit;
    int i = 0;
    for (const auto& part : art.parts) {
        auto* go = engine::GameObject::Create("Part " + std::to_string(i++), drawingGo->transform());
        // Nearer the camera than the bubbles: while colouring, a press reaches the part first.
        go->transform()->SetLocalPosition({(part.centre.x - art.width / 2.f) / ppu, (art.height / 2.f - part.centre.y) / ppu, -0.2f});
        auto* sr = go->AddComponent<engine::SpriteRenderer>();
        sr->sprite = part.sprite;
        sr->sortingOrder = 0;
        // The collider is the band's whole rectangle, transparent corners included. Bands share no
        // pixel rows, so these rectangles do not overlap.
        float hw = part.w / 2.f / ppu, hh = part.h / 2.f / ppu;
        go->AddComponent<engine::PolygonCollider2D>()->SetPoints({{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}});
        coloring->parts.emplace_back(sr);
    }
    auto* borderGo = engine::GameObject::Create("Border", drawingGo->transform());
    auto* border = borderGo->AddComponent<engine::SpriteRenderer>();
    border->sprite = art.border;
    // Above the parts, which are at 0, so paint does not cover the lines.
    border->sortingOrder = 4;
    coloring->border = engine::Ref<engine::SpriteRenderer>(border);

    auto* popGo = engine::GameObject::Create("PopIt", root.transform());
    auto* pop = popGo->AddComponent<PopItGames::Common::Scripts::PopItObjectHandler>();
    pop->initializeOnStart = false; // the picture sets it up when it is shown
    const float worldHeight = kPictureHeight;
    const float diameter = art.layout.bubbleDiameter * worldHeight;
    auto white = PopItGames::Common::Scripts::BubbleSprites("White", diameter);
    auto rows = PopItGames::Common::Scripts::BuildBubbleRows(
        popGo->transform(), art.layout, worldHeight, [&](int) { return white; }, 6, [](engine::GameObject& b, float d) {
            auto* h = b.AddComponent<PopItGames::Common::Scripts::PopHandler>();
            h->_setCustomColliderSize = true;
            h->_customColliderSize = 0.5f * d;
        });
    for (size_t r = 0; r < rows.size(); ++r) pop->popSprites.push_back(white);
    picture->coloringManager = engine::Ref<RyxBase::Core::GameTemplates::Coloring::ColoringSprite>(coloring);
    picture->popItObject = engine::Ref<PopItGames::Common::Scripts::PopItObjectHandler>(pop);
}

// The first colour is the one the game starts with, and the dots follow this order.
const engine::Color kPalette[] = {
    {1.f, 0.29f, 0.36f, 1}, {1.f, 0.6f, 0.18f, 1}, {1.f, 0.82f, 0.23f, 1}, {0.32f, 0.82f, 0.35f, 1},
    {0.15f, 0.8f, 0.75f, 1}, {0.24f, 0.65f, 0.96f, 1}, {0.64f, 0.42f, 1.f, 1}, {1.f, 0.47f, 0.78f, 1},
};

// The handler's references have to be filled in before its Start runs, since InitializeGame reads
// them there to wire the buttons and show the first picture.
void BuildScreen(engine::GameObject& root) {
    Tinyvale::Games::Common::EnsureGameCamera(root, {0.99f, 0.93f, 0.97f, 1});
    auto* parent = engine::GameObject::Create("Coloring Template Parent", root.transform());
    // The handler takes this height as the picture's resting place: it drops from 0.75 to -0.15
    // for popping and then returns.
    parent->transform()->SetLocalPosition({0, 0.75f, 0});

    auto* hand = engine::Instantiate(RyxBase::Samples::kHandTutorialHand, root.transform());
    auto* victory = root.AddComponent<Tinyvale::Games::Common::Scripts::VictoryAnimationHandler>();
    victory->starTemplate = RyxBase::Samples::kVictoryStar;
    root.AddComponent<RyxBase::Core::Scripts::MiniGameAudioHandler>();
    // This manager and the gallery handler are reached through Instance(), so each is added only
    // when none exists yet.
    if (!Tinyvale::Scripts::Screenshot::ScreenShotManager::Instance())
        root.AddComponent<Tinyvale::Scripts::Screenshot::ScreenShotManager>();
    if (!Tinyvale::MainApp::Scripts::Common::GallerySaveHandler::Instance())
        root.AddComponent<Tinyvale::MainApp::Scripts::Common::GallerySaveHandler>();

    auto* canvas = Tinyvale::Games::Common::MakeGameCanvas(root, "ColoringPopIt Canvas");
    auto* ct = canvas->transform();
    // The palette: a white bar along the bottom holding a row of paint dots.
    auto* palette = UiNode("Palette Panel", ct, {0.5f, 0}, {0, 0}, {1000, 130});
    // With the pivot on the bottom edge, the handler's y of 0 rests the panel on the screen's
    // edge, and -220 puts all 130 of its height below it.
    palette->SetPivot({0.5f, 0});
    auto* bar = UiNode("Bar", palette, {0.5f, 0.5f}, {0, 6}, {980, 116});
    auto* barShape = bar->gameObject()->AddComponent<engine::ui::RoundedRect>();
    barShape->cornerRadius = 58;
    barShape->color = {1, 1, 1, 0.92f};
    auto* handler = root.AddComponent<ColoringPopItGameHandler>();
    const int n = static_cast<int>(std::size(kPalette));
    for (int i = 0; i < n; ++i) {
        // The dots are centred on the bar. Eight colours give offsets from -402.5 to 402.5, and
        // with half a dot, 43, they reach 445.5 of the bar's 490. A ninth would reach 503 and
        // stick out.
        auto* b = PopItGames::Common::Scripts::MakeIconButton("Color " + std::to_string(i), palette, {0.5f, 0.5f},
                                                             {(i - (n - 1) / 2.f) * 115.f, 6}, 86, "Circle");
        ColorHolder h;
        h.colorButton = engine::Ref<engine::ui::Button>(b);
        auto* icon = b->transform()->Find("Icon");
        auto* img = icon ? icon->gameObject()->GetComponent<engine::ui::Image>() : nullptr;
        // This image's colour is the paint itself: the handler reads it back on a click and for
        // the first picture.
        if (img) img->color = kPalette[i];
        h.buttonImage = engine::Ref<engine::ui::Image>(img);
        if (auto* o = b->transform()->Find("Outline")) {
            if (auto* ring = o->gameObject()->GetComponent<engine::ui::RoundedRect>()) ring->color = {0.36f, 0.23f, 0.48f, 0.9f};
            h.outline = engine::Ref<engine::GameObject>(o->gameObject());
        }
        handler->colorHolders.push_back(h);
    }
    // Start places the tick and camera buttons again, with its own x values and topButtonsY, so a
    // new position has to be set there as well.
    auto* tick = PopItGames::Common::Scripts::MakeIconButton("Tick", ct, {1, 1}, {-95, -105}, 100, "emoji:\xE2\x9C\x85");
    auto* shot = PopItGames::Common::Scripts::MakeIconButton("Screenshot", ct, {1, 1}, {-215, -105}, 100, "emoji:\xF0\x9F\x93\xB7");
    auto* prev = PopItGames::Common::Scripts::MakeIconButton("Previous", ct, {0, 0.5f}, {90, 40}, 110, "emoji:\xE2\x97\x80\xEF\xB8\x8F");
    auto* next = PopItGames::Common::Scripts::MakeIconButton("Next", ct, {1, 0.5f}, {-90, 40}, 110, "emoji:\xE2\x96\xB6\xEF\xB8\x8F");

    // Hint steps: a tap on the picture (the first paint is already chosen), and again after a colour
    // is picked. The hand is drawn in the world, under the game's UI, so it cannot point at a paint dot.
    auto* pictureHint = engine::GameObject::Create("Picture Hint Point", root.transform());
    pictureHint->transform()->SetPosition({0.5f, 0.3f, 0});
    auto* tutorial = hand ? hand->GetComponent<RyxBase::Core::Hand_Tutorial::Scripts::HandTutorialHandler>() : nullptr;
    if (tutorial)
        for (int step = 0; step < 2; ++step)
            tutorial->handAnimations.push_back({RyxBase::Core::Hand_Tutorial::Scripts::HandTutorialType::Tap,
                                                engine::Ref<engine::Transform>(pictureHint->transform()), {}, 1});

    handler->coloringTemplateParent = engine::Ref<engine::Transform>(parent->transform());
    // Same order as PictureSpecs, which makes it the carousel's order, with index 0 shown first.
    for (const auto& spec : PictureSpecs()) handler->coloringTemplates.push_back(PictureTemplate(spec));
    handler->palettePanel = engine::Ref<engine::ui::RectTransform>(palette);
    handler->doneButton = engine::Ref<engine::ui::RectTransform>(tick->GetComponent<engine::ui::RectTransform>());
    handler->ssButton = engine::Ref<engine::ui::RectTransform>(shot->GetComponent<engine::ui::RectTransform>());
    handler->tickButton = engine::Ref<engine::ui::Button>(tick);
    handler->screenShotButton = engine::Ref<engine::ui::Button>(shot);
    handler->previousButton = engine::Ref<engine::ui::Button>(prev);
    handler->nextButton = engine::Ref<engine::ui::Button>(next);
    engine::Ref<ColoringPopItGameHandler> self(handler);
    // InitializeGame does not touch this button, so its listener is added here. The tick, next,
    // previous and colour buttons have their listeners cleared there, and any added to them here
    // would be lost.
    shot->onClick.AddListener([self] {
        if (self) self->TakeScreenShot();
    });
    handler->gameCompletedSound = engine::SoundSynth::Get("tada");
    handler->correctSound = engine::SoundSynth::Get("right");
    handler->popSound = engine::SoundSynth::Get("pop_popit");
    handler->buttonSound = engine::SoundSynth::Get("click");
    handler->sparksParticle = engine::Ref<engine::ParticleSystem>(PopItGames::Common::Scripts::AddParticleEffect(root.transform(), "Sparks", "FireworkBurst"));
    handler->starParticle = engine::Ref<engine::ParticleSystem>(PopItGames::Common::Scripts::AddParticleEffect(root.transform(), "Stars", "Confetti"));
    handler->handTutorial = engine::Ref<RyxBase::Core::Hand_Tutorial::Scripts::HandTutorialHandler>(tutorial);
    handler->canvas = engine::Ref<engine::ui::Canvas>(canvas);
}

} // namespace

const std::vector<std::string>& ColoringPopItPictures() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v;
        for (const auto& s : PictureSpecs()) v.push_back(PictureTemplate(s));
        return v;
    }();
    return names;
}

void RegisterColoringPopIt() {
    RyxBase::Samples::RegisterFeedbackTemplates();
    // spec is captured by reference and used when the template is built, after this loop has
    // ended; it refers into the static list, so it is still valid then.
    for (const auto& spec : PictureSpecs())
        engine::Templates::Register(PictureTemplate(spec), [&spec](engine::GameObject& g) { BuildPicture(g, spec); });
    engine::Templates::Register(kColoringPopItTemplate, BuildScreen);
}

} // namespace _QZ::Games::ColoringPopIt::Scripts
