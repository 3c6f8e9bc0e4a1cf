/*
 * Builds the colouring game's art and objects in code. RegisterAnimatedColoring stores drawing
 * recipes for the part shapes and backgrounds, then one template per character and one for the
 * whole game. BuildGame lists the character templates by name in animatedColoringData, and
 * AnimatedColoring later instantiates them from there, which runs BuildCharacter. The table in
 * Characters feeds both sides, so names, backgrounds and dance times stay in step. Recipes have to
 * be registered before a sprite is asked for by its key.
 */
#include "Tinyvale/Games/Coloring/AnimatedColoringTemplates.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "Tinyvale/Games/Coloring/AnimatedColoring.h"
#include "Tinyvale/Games/Coloring/PaintManagerHandler.h"
#include "Tinyvale/Games/Coloring/PartWiseColor.h"
#include "Tinyvale/Games/Common/GameTemplateParts.h"
#include "Tinyvale/Games/MainColoring/Common/AnimatedColorButton.h"
#include "core/ScreenBoundsManager.h"
#include "engine/assets/KeptWhileUsed.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ClipBuilders.h"
#include "engine/assets/SpriteArt.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/paint/PaintInputController.h"
#include "engine/paint/PaintManager.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace Tinyvale::Games::Coloring {

namespace {

namespace ui = engine::ui;
using engine::ArtPainter;
using engine::ArtPath;
using engine::Color;
using engine::Paint;
using engine::PaintColor;
using engine::Vec2;
using engine::Vec3;

// PartSprite uses this for both the pixel height and the scale, so changing it alters how sharp a
// part is and hardly its size.
constexpr float kPpu = 60;        // part sprites: canvas pixels per world unit
// Added on both sides of a part, in RegisterShape and in PartSprite; the two must agree or the
// sprites come out at the wrong scale.
constexpr float kRim = 0.09f;     // ink rim around every part, world units
const PaintColor kInk = PaintColor::Hex(0x3A2E5CFF);

// A new shape needs a case in ShapePath and a letter of its own in ShapeKey, which gives T to
// whatever is neither ellipse nor rounded rectangle.
enum class Shape { Ellipse, RoundRect, Triangle };

// One part: its shape and size (world units), place and tilt on the character, and its drawing order.
struct PartSpec {
    const char* name;
    Shape shape;
    Vec2 size;
    // Measured from the centre of the rig, with y pointing up.
    Vec2 at;
    float degrees;
    // Doubled when the sprites are made, so it should stay below 19: order 18 gives 36 and 37,
    // while 19 would reach the eyes, which begin at 39.
    int order;
};
// Drawn on top, never painted.
struct EyeSpec {
    Vec2 at;
    // Diameter of the white of the eye, in world units.
    float size;
};
// The name becomes part of the template key and so must be unique. The background must be one that
// RegisterBackgrounds knows, and time is the length of the dance in seconds.
struct CharacterSpec {
    const char* name;
    std::vector<PartSpec> parts;
    std::vector<EyeSpec> eyes;
    const char* bg;
    const char* sound;
    float time;
};

// The table is static because the registered templates keep pointers to its entries. Its order is
// the order of play, and the first entry also supplies the opening background.
const std::vector<CharacterSpec>& Characters() {
    static const std::vector<CharacterSpec> specs = {
        {"Fish",
         {{"Tail", Shape::Triangle, {1.7f, 2.1f}, {2.05f, 0}, 90, 1},
          {"Top Fin", Shape::Triangle, {1.6f, 1.0f}, {0.2f, 1.2f}, -10, 2},
          {"Body", Shape::Ellipse, {3.8f, 2.6f}, {0, 0}, 0, 3},
          {"Belly", Shape::Ellipse, {2.3f, 0.9f}, {0.1f, -0.6f}, 0, 4},
          {"Side Fin", Shape::Triangle, {0.9f, 0.8f}, {0.3f, 0.1f}, 100, 5}},
         {{{-1.05f, 0.35f}, 0.55f}},
         "AnimColor_Bg_Sea",
         "squelch",
         2.5f},
        {"Bird",
         {{"Tail", Shape::Triangle, {1.2f, 1.4f}, {1.55f, 0.35f}, 70, 1},
          {"Body", Shape::Ellipse, {2.8f, 2.3f}, {0.2f, -0.2f}, 0, 2},
          {"Head", Shape::Ellipse, {1.7f, 1.7f}, {-1.05f, 0.95f}, 0, 3},
          {"Wing", Shape::Ellipse, {1.8f, 1.0f}, {0.45f, -0.1f}, -20, 4},
          {"Beak", Shape::Triangle, {0.6f, 0.7f}, {-2.05f, 0.85f}, 90, 5}},
         {{{-1.25f, 1.15f}, 0.45f}},
         "AnimColor_Bg_Sky",
         "duck",
         2.5f},
        {"Dinosaur",
         {{"Back Leg", Shape::RoundRect, {0.8f, 1.3f}, {0.9f, -1.25f}, 0, 1},
          {"Tail", Shape::Triangle, {1.3f, 2.6f}, {2.1f, -0.2f}, 95, 2},
          {"Body", Shape::Ellipse, {3.2f, 2.2f}, {0.3f, -0.2f}, 0, 3},
          {"Neck", Shape::RoundRect, {0.9f, 2.0f}, {-1.05f, 1.1f}, -20, 4},
          {"Head", Shape::Ellipse, {1.6f, 1.0f}, {-1.55f, 2.05f}, 10, 5},
          {"Front Leg", Shape::RoundRect, {0.8f, 1.3f}, {-0.5f, -1.25f}, 0, 6},
          {"Spike", Shape::Triangle, {0.7f, 0.6f}, {0.6f, 1.05f}, 0, 7}},
         {{{-1.85f, 2.2f}, 0.38f}},
         "AnimColor_Bg_Jungle",
         "boing",
         3.f},
        {"Car",
         {{"Roof", Shape::RoundRect, {2.7f, 1.4f}, {-0.2f, 0.95f}, 0, 1},
          {"Body", Shape::RoundRect, {4.6f, 1.5f}, {0, 0}, 0, 2},
          {"Window", Shape::RoundRect, {2.0f, 0.8f}, {-0.2f, 1.0f}, 0, 3},
          {"Front Wheel", Shape::Ellipse, {1.3f, 1.3f}, {-1.35f, -0.85f}, 0, 4},
          {"Back Wheel", Shape::Ellipse, {1.3f, 1.3f}, {1.35f, -0.85f}, 0, 5},
          {"Lamp", Shape::Ellipse, {0.5f, 0.5f}, {2.1f, 0.2f}, 0, 6}},
         {},
         "AnimColor_Bg_Road",
         "pump_squeak",
         2.5f},
    };
    return specs;
}

// Takes the top left corner and size of a box in canvas pixels, with y pointing down. Rounded
// corners are 0.35 of the shorter side: a 4.6 by 1.5 car body gets a radius equal to 0.525 units.
ArtPath ShapePath(Shape s, float x, float y, float w, float h) {
    switch (s) {
    case Shape::Ellipse: return ArtPath::Ellipse(x + w / 2, y + h / 2, w / 2, h / 2);
    case Shape::RoundRect: return ArtPath::RoundedRect(x, y, w, h, std::min(w, h) * 0.35f);
    case Shape::Triangle: {
        ArtPath t;
        // Pulls the three points in from the box by 0.12 of its shorter side, so a 0.7 by 0.6
        // spike is inset by 0.072 units.
        float r = std::min(w, h) * 0.12f;
        t.MoveTo(x + w / 2, y + r).LineTo(x + w - r, y + h - r).LineTo(x + r, y + h - r).Close();
        return t;
    }
    }
    return {};
}

// Names a picture by shape and size in hundredths of a unit, so the 0.5 by 0.5 lamp is
// AnimColor_E_50x50. Fractions are cut off, which does no harm while registering and lookup both
// come through here, but sizes less than 0.01 apart may share a key.
std::string ShapeKey(Shape s, Vec2 size) {
    const char* kind = s == Shape::Ellipse ? "E" : s == Shape::RoundRect ? "R" : "T";
    return std::string("AnimColor_") + kind + "_" + std::to_string(static_cast<int>(size.x * 100)) + "x" +
           std::to_string(static_cast<int>(size.y * 100));
}

// The white part and, behind it, its ink rim: the same shape drawn on a canvas a rim wider all round.
void RegisterShape(Shape s, Vec2 size) {
    std::string key = ShapeKey(s, size);
    // Parts of equal shape and size share one picture, as the car's two wheels do. Finding the
    // white part is enough, because its rim is registered in the same call.
    if (engine::SpriteArt::Has(key)) return;
    for (bool rim : {false, true}) {
        engine::SpriteRecipe r;
        // The white part gets the same margin as the rim although it leaves it empty. Both
        // canvases then match, and the two sprites line up when placed at the same point.
        r.width = size.x + 2 * kRim;
        r.height = size.y + 2 * kRim;
        r.pixelsPerUnit = 100;
        r.draw = [s, size, rim](ArtPainter& p) {
            // Canvas pixels per world unit at whatever size the picture is drawn. The lamp's
            // canvas is 0.68 units wide; at 41 pixels that gives about 60.3 per unit and a margin
            // of about 5.4 pixels.
            float k = p.Width() / (size.x + 2 * kRim);
            float pad = kRim * k, w = size.x * k, h = size.y * k;
            if (rim) {
                // The stroke is centred on the outline, so a width of twice the margin reaches
                // just to the canvas edge. The fill below closes the middle.
                p.Stroke(ShapePath(s, pad, pad, w, h), kInk, 2 * pad);
                p.Fill(ShapePath(s, pad, pad, w, h), Paint::Solid(kInk));
            } else {
                p.Fill(ShapePath(s, pad, pad, w, h), Paint::Solid(PaintColor::Hex(0xFFFFFFFF)));
            }
        };
        engine::SpriteArt::Register(rim ? key + "_Rim" : key, r);
    }
}

engine::SpriteRenderer* AddSprite(engine::Transform* parent, const std::string& name, std::shared_ptr<engine::Sprite> sprite, Vec3 at,
                                  int order) {
    auto* go = engine::GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(at);
    auto* r = go->AddComponent<engine::SpriteRenderer>();
    r->sprite = std::move(sprite);
    r->sortingOrder = order;
    return r;
}

// Rounds the height up to whole pixels: the fish's body is (2.6 + 0.18) * 60 = 166.8, so 167. A
// rim is fetched with the size of its part, not its own larger one, since the margin is added
// here.
std::shared_ptr<engine::Sprite> PartSprite(const std::string& key, Vec2 size) {
    return engine::SpriteCache::Get(key, static_cast<int>(std::ceil((size.y + 2 * kRim) * kPpu)), kPpu);
}

// One controller serves all characters. Its clips are aimed at the child called Rig, so
// BuildCharacter must keep that name.
std::shared_ptr<engine::AnimatorController> DanceController() {
    static auto controller = [] {
        auto c = std::make_shared<engine::AnimatorController>();
        c->name = "Animated Colouring Dance";
        c->AddState("Idle", engine::MakePulseClip("Idle", 1.6f, 1.03f, 1, true, "Rig"));
        c->AddState("Tap1", engine::MakeBounceClip("Tap1", 0.5f, 0.9f, 0, true, "Rig"));
        c->AddState("Tap2", engine::MakeWiggleClip("Tap2", 0.6f, 14, true, "Rig"));
        c->AddState("Tap3", engine::MakePulseClip("Tap3", 0.45f, 1.18f, 1, true, "Rig"));
        return c;
    }();
    return controller;
}

void BuildCharacter(engine::GameObject& root, const CharacterSpec& spec) {
    auto* handler = root.AddComponent<PaintManagerHandler>();
    // The dance moves this child while AnimatedColoring moves the root, so the two motions don't
    // overwrite each other.
    auto* rig = engine::GameObject::Create("Rig", root.transform());
    for (const PartSpec& part : spec.parts) {
        std::string key = ShapeKey(part.shape, part.size);
        // Each part's own draw order is two steps apart: its rim sits just behind it.
        auto* rim = AddSprite(rig->transform(), std::string(part.name) + " Rim", PartSprite(key + "_Rim", part.size),
                              {part.at.x, part.at.y, 0}, part.order * 2);
        // Rim and part need the same tilt, or the ink would show unevenly around the edge.
        rim->transform()->SetLocalEulerAngles({0, 0, part.degrees});
        auto* r = AddSprite(rig->transform(), part.name, PartSprite(key, part.size), {part.at.x, part.at.y, 0}, part.order * 2 + 1);
        r->transform()->SetLocalEulerAngles({0, 0, part.degrees});
        // Only the white sprite takes paint; rims and eyes have no manager.
        r->gameObject()->AddComponent<engine::PaintManager>();
        // AnimatedColoring finds the managers through this list, both to set them up and to
        // unregister them, so a part left out of it would get no brush.
        handler->partWiseColors.emplace_back(r->gameObject()->AddComponent<PartWiseColor>());
    }
    for (const EyeSpec& e : spec.eyes) {
        // One unit-wide circle scaled to each size (the sprite cache keeps one picture per height).
        auto dot = [&](const char* name, float d, Vec2 at, int order, Color colour) {
            auto* r = AddSprite(rig->transform(), name, engine::SpriteCache::Get("Circle", 64, 64), {at.x, at.y, 0}, order);
            r->transform()->SetLocalScale({d, d, 1});
            r->color = colour;
        };
        const Color ink(0.23f, 0.18f, 0.36f, 1);
        // Orders 39 to 42 keep the eye above the parts, whose highest here is 15. For the fish's
        // 0.55 eye the rim is 0.65 across, the pupil 0.275 and the shine 0.099. The pupil sits
        // 0.044 to the left, the way the characters face.
        dot("Eye Rim", e.size + 0.1f, e.at, 39, ink);
        dot("Eye", e.size, e.at, 40, Color::White());
        dot("Pupil", e.size * 0.5f, {e.at.x - e.size * 0.08f, e.at.y - e.size * 0.05f}, 41, ink);
        dot("Shine", e.size * 0.18f, {e.at.x - e.size * 0.02f, e.at.y + e.size * 0.06f}, 42, Color::White());
    }
    auto* animator = root.AddComponent<engine::Animator>();
    animator->SetController(DanceController());
    handler->animator = animator;
    handler->animNo = kTapAnimations;
    handler->audioClip = engine::SoundSynth::Get(spec.sound);
    // After the handler, so the handler has picked the part before the strokes are fed each frame.
    root.AddComponent<engine::PaintInputController>();
}

void RegisterBackgrounds() {
    struct Bg {
        const char* name;
        uint32_t top, bottom, ground;
    };
    const Bg bgs[] = {{"AnimColor_Bg_Sea", 0x7FD8F5FF, 0x2F8FD8FF, 0xF3DDA0FF},
                      {"AnimColor_Bg_Sky", 0x9AD9FFFF, 0xE6F7FFFF, 0x8FDB7AFF},
                      {"AnimColor_Bg_Jungle", 0xBDF0A8FF, 0xFFF3C4FF, 0x5DBB4DFF},
                      {"AnimColor_Bg_Road", 0xA8DEFFFF, 0xFFF0D0FF, 0x8C8C9EFF}};
    for (const Bg& b : bgs) {
        engine::SpriteRecipe r;
        // World units. BuildGame divides the screen by these same numbers, and the sprite is
        // swapped later without rescaling, so all backgrounds must share this size.
        r.width = 32, r.height = 18;
        bool sea = std::string(b.name) == "AnimColor_Bg_Sea";
        // Captured by value, because the recipe outlives this loop and its local table.
        r.draw = [b, sea](ArtPainter& p) {
            float w = p.Width(), h = p.Height();
            p.Fill(ArtPath::RoundedRect(0, 0, w, h, 0), Paint::Linear(0, 0, 0, h, {{0.f, PaintColor::Hex(b.top)}, {1.f, PaintColor::Hex(b.bottom)}}));
            ArtPath ground;
            // The sides of the ground start at 0.8 of the height and the middle rises to 0.76,
            // since a curve of this kind goes halfway to its control point.
            ground.MoveTo(0, h * 0.8f).QuadTo(w * 0.5f, h * 0.72f, w, h * 0.8f).LineTo(w, h).LineTo(0, h).Close();
            p.Fill(ground, Paint::Solid(PaintColor::Hex(b.ground)));
            for (int i = 0; i < 7; ++i) {
                // Seven marks run from 0.08 to 0.92 of the width, with heights cycling through
                // 0.12, 0.22 and 0.32. Bubbles in the sea sit 0.3 lower, which still keeps them
                // above the ground.
                float x = w * (0.08f + 0.14f * static_cast<float>(i)), y = h * (0.12f + 0.1f * static_cast<float>(i % 3));
                if (sea) p.Stroke(ArtPath::Circle(x, y + h * 0.3f, h * 0.02f), PaintColor::Hex(0xFFFFFFB0), h * 0.005f);
                else p.Fill(ArtPath::Ellipse(x, y, h * 0.06f, h * 0.025f), Paint::Solid(PaintColor::Hex(0xFFFFFFC8)));
            }
        };
        engine::SpriteArt::Register(b.name, r);
    }
}

// Pattern tiles: small textures that repeat over a part.
std::shared_ptr<engine::Sprite> MakePatternSprite(const std::string& kind) {
    // Keep this a multiple of 24. Checks repeat every 24 pixels and the other patterns every 12,
    // so at other sizes the tiles would show a seam.
    const int n = 24;
    engine::Image img(n, n, 0xFFFFFFFF);
    const uint32_t a = 0xFF5C8AFF, b = 0xFFD23FFF, c = 0x4DB6F5FF, d = 0x5FD068FF;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            uint32_t px = 0xFFFFFFFF;
            // Slanting bands 6 pixels wide: x + y from 0 to 5 gives b, 6 to 11 gives a, and so on.
            if (kind == "Stripes") px = ((x + y) / 6) % 2 ? a : b;
            else if (kind == "Checks") px = ((x / 12) + (y / 12)) % 2 ? c : 0xFFFFFFFF;
            else if (kind == "Dots") {
                // Offsets from the middle of a 12 pixel cell, which lies between pixels 5 and 6.
                // An offset of 2.5 can still pass the test below, while 3.5 gives at least 12.5
                // and fails, so dots are 6 pixels across.
                float dx = static_cast<float>(x % 12) - 5.5f, dy = static_cast<float>(y % 12) - 5.5f;
                px = dx * dx + dy * dy < 12 ? d : 0xFFF3B0FF;
            } else { // Stars: a plus-shaped twinkle on each cell
                int cx = x % 12, cy = y % 12;
                // Each arm is 2 pixels wide and 8 long, from 2 to 9, leaving a gap of 2 at the
                // cell's edges so neighbouring stars don't touch.
                bool arm = (cx == 5 || cx == 6) && cy > 1 && cy < 10;
                bool bar = (cy == 5 || cy == 6) && cx > 1 && cx < 10;
                px = arm || bar ? b : 0x7C6BFFFF;
            }
            img.SetPixel(x, y, px);
        }
    auto texture = engine::Texture2D::FromImage(std::move(img), "AnimColor_Pattern_" + kind);
    auto s = engine::Sprite::Create(texture, engine::Rect{0, 0, static_cast<float>(n), static_cast<float>(n)}, {0.5f, 0.5f}, 100);
    s->name = "AnimColor_Pattern_" + kind;
    return s;
}

std::shared_ptr<engine::Sprite> PatternSprite(const std::string& kind) {
    // Shared between calls and keyed by kind, so a tile is drawn only when the store has none to
    // give.
    static engine::KeptWhileUsed<engine::Sprite> made(engine::SpritePixelBytes);
    return made.Get(kind, [&] { return MakePatternSprite(kind); });
}

void BuildGame(engine::GameObject& root) {
    Common::EnsureGameCamera(root, {0.75f, 0.9f, 1, 1});
    auto* game = root.AddComponent<AnimatedColoring>();
    const auto& specs = Characters();
    // The larger ratio makes the picture cover the screen both ways, with 4 per cent to spare. A
    // view 20 wide and 10 high gives 0.556 and 0.625, so the scale is 0.65 and the picture
    // measures 20.8 by 11.7.
    float cover = std::max(ScreenBoundsManager::GetScreenHeight() / 18.f, ScreenBoundsManager::GetScreenWidth() / 32.f) * 1.04f;
    auto* bg = AddSprite(root.transform(), "Background", engine::SpriteCache::Get(specs[0].bg, 360, 20), {0, 0, 0}, -50);
    bg->transform()->SetLocalScale({cover, cover, 1});
    game->currentBg = bg;
    // These names must match the ones RegisterAnimatedColoring uses, or the characters can't be
    // instantiated.
    for (const auto& c : specs)
        game->animatedColoringData.push_back({std::string("AnimatedColoring_") + c.name, engine::SpriteCache::Get(c.bg, 360, 20), c.time});

    auto* canvas = Common::MakeGameCanvas(root, "Animated Colouring Canvas");
    game->canvas = canvas;
    // The painting controls, hidden while the character dances: the palette and the edit buttons.
    auto* controls = engine::GameObject::Create("Edit Panel", canvas->transform())->AddComponent<ui::RectTransform>();
    controls->SetAnchors({0, 0}, {1, 1});
    controls->SetOffsetMin({0, 0});
    controls->SetOffsetMax({0, 0});
    game->editPanel = controls->gameObject();
    // The palette: a tall card at the right, colours then patterns.
    auto* palette = Common::UiNode("Palette", controls, {1, 0.5f}, {-150, 0}, {250, 640});
    auto* card = palette->gameObject()->AddComponent<ui::Image>();
    card->SetSprite("Square_Rounded");
    card->color = Color(1, 1, 1, 0.88f);
    game->palette = palette;
    auto* view = engine::GameObject::Create("Viewport", palette)->AddComponent<ui::RectTransform>();
    view->SetAnchors({0, 0}, {1, 1});
    view->SetOffsetMin({10, 10});
    view->SetOffsetMax({-10, 0});
    game->scrollViewPort = view;
    // Start sets this same position again, so moving the header means changing both places.
    auto* header = Common::UiNode("Header", palette, {0.5f, 0.5f}, {0, 250}, {180, 60});
    header->gameObject()->AddComponent<ui::Text>()->text = "\xF0\x9F\x8E\xA8";
    game->image = header;
    const Color colours[] = {{1, 0.25f, 0.3f, 1}, {1, 0.6f, 0.15f, 1}, {1, 0.87f, 0.2f, 1}, {0.35f, 0.82f, 0.3f, 1},
                             {0.2f, 0.7f, 0.95f, 1}, {0.55f, 0.4f, 0.95f, 1}, {1, 0.5f, 0.8f, 1}, {0.55f, 0.35f, 0.2f, 1}};
    const char* patterns[] = {"Stripes", "Dots", "Stars", "Checks"};
    for (int i = 0; i < 12; ++i) {
        // Two columns, with rows 85 apart from the top: swatch 5 is in the right column of row 2,
        // at 165 - 170 = -5.
        Vec2 pos{(i % 2 == 0 ? -55.f : 55.f), 165.f - 85.f * static_cast<float>(i / 2)};
        auto* cell = Common::UiNode("Swatch " + std::to_string(i), view, {0.5f, 0.5f}, pos, {86, 86});
        // Made before the pot so that it lies behind it. With 86 against 70 across, a ring 8 wide
        // shows. It ignores touches, which are meant for the pot.
        auto* outline = Common::UiNode("Outline", cell, {0.5f, 0.5f}, {0, 0}, {86, 86})->gameObject()->AddComponent<ui::Image>();
        outline->SetSprite("Circle");
        outline->color = Color(0.23f, 0.18f, 0.36f, 1);
        outline->raycastTarget = false;
        auto* pot = Common::UiNode("Pot", cell, {0.5f, 0.5f}, {0, 0}, {70, 70})->gameObject()->AddComponent<ui::Image>();
        // The first eight swatches are colours and the last four patterns, so swatch 8 takes
        // patterns[0]. The loop count has to change with either list.
        bool pattern = i >= 8;
        if (pattern) {
            pot->SetSprite(PatternSprite(patterns[i - 8]));
        } else {
            pot->SetSprite("Circle");
            pot->color = colours[i];
        }
        auto* button = pot->gameObject()->AddComponent<ui::Button>();
        button->targetGraphic = pot;
        // Fields before the component wakes: it binds its button then.
        engine::GameObject* go = cell->gameObject();
        go->SetActive(false);
        auto* swatch = go->AddComponent<MainColoring::Common::Scripts::AnimatedColorButton>();
        swatch->button = button;
        swatch->_image = pot;
        swatch->outline = outline->gameObject();
        swatch->isPattern = pattern;
        go->SetActive(true);
    }
    // Undo, redo and delete along the bottom: the top belongs to the banner and the back button.
    auto* panel = Common::UiNode("Edit Buttons", controls, {0.5f, 0}, {-150, 75}, {420, 120});
    game->undoButton = Common::LabelledButton(panel, "Undo", {0.5f, 0.5f}, {-130, 0}, 104, "Button_Round_Blue", "\xE2\x86\xB6");
    game->redoButton = Common::LabelledButton(panel, "Redo", {0.5f, 0.5f}, {-10, 0}, 104, "Button_Round_Blue", "\xE2\x86\xB7");
    auto* del = Common::LabelledButton(panel, "Delete", {0.5f, 0.5f}, {110, 0}, 104, "Button_Round_Orange", "\xF0\x9F\x97\x91");
    game->deleteButton = del;
    // Play, edit and the arrows hang from the canvas and not from the edit panel, because they
    // must stay usable while AnimMode hides that panel.
    game->animModeButton = Common::LabelledButton(canvas->transform(), "Play", {0, 0}, {110, 100}, 140, "Button_Round_Green", "\xE2\x96\xB6");
    game->editModeButton = Common::LabelledButton(canvas->transform(), "Edit", {0, 0}, {270, 100}, 120, "Button_Round_Orange", "\xF0\x9F\x96\x8C");
    game->previousButton = Common::LabelledButton(canvas->transform(), "Previous", {0, 0.5f}, {90, 0}, 110, "Button_Round_Blue", "\xE2\x97\x80");
    game->nextButton = Common::LabelledButton(canvas->transform(), "Next", {1, 0.5f}, {-90, 0}, 110, "Button_Round_Blue", "\xE2\x96\xB6");
    // Matches what EditMode would set, so the game opens ready for painting without a button
    // press.
    for (auto* b : {game->editModeButton.get(), game->previousButton.get(), game->nextButton.get()}) b->gameObject()->SetActive(false);
}

} // namespace

// Call before any of these templates is instantiated. Shapes are registered for all characters up
// front, and repeated ones are skipped.
void RegisterAnimatedColoring() {
    RegisterBackgrounds();
    for (const auto& c : Characters()) {
        for (const PartSpec& p : c.parts) RegisterShape(p.shape, p.size);
        // Points into the static table, so it stays valid when the template is built long after
        // this loop has ended.
        const CharacterSpec* spec = &c;
        engine::Templates::Register(std::string("AnimatedColoring_") + c.name, [spec](engine::GameObject& g) { BuildCharacter(g, *spec); });
    }
    engine::Templates::Register(kAnimatedColoring, BuildGame);
}

} // namespace Tinyvale::Games::Coloring
