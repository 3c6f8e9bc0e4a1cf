/*
 * Draws the colouring game's art from vector outlines and assembles its objects from that art.
 * Registration comes first: recipes are stored under sprite names, then each template name gets a
 * builder that looks sprites up through the same name helpers, so a recipe has to be registered
 * before its sprite is asked for. The game builder hands template names, balloon looks and splash
 * shapes to the data handler and the manager as plain fields. Pictures, balloons and splashes are
 * separate templates, tied together by those names and by sorting order.
 */
#include "Tinyvale/Games/PopColoring/PopColoringTemplates.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "RyxBase/Common/Scripts/TutorialPrefsHandler.h"
#include "RyxBase/Common/Scripts/VictoryAnimationHandler.h"
#include "RyxBase/Samples/FeedbackTemplates.h"
#include "Tinyvale/Games/Balloons/Common/BalloonArt.h"
#include "Tinyvale/Games/Common/GameTemplateParts.h"
#include "Tinyvale/Games/PopColoring/Scripts/Balloon/BalloonMovement.h"
#include "Tinyvale/Games/PopColoring/Scripts/Balloon/BalloonSplashHandler.h"
#include "Tinyvale/Games/PopColoring/Scripts/Balloon/BalloonSpriteHandler.h"
#include "Tinyvale/Games/PopColoring/Scripts/Balloon/Splash/SplashHandler.h"
#include "Tinyvale/Games/PopColoring/Scripts/Main/BalloonDataHandler.h"
#include "Tinyvale/Games/PopColoring/Scripts/Main/BalloonSpawner.h"
#include "Tinyvale/Games/PopColoring/Scripts/Main/PopColoringManager.h"
#include "Tinyvale/Games/PopColoring/Scripts/PaintObject/PaintObjectHandler.h"
#include "Tinyvale/Games/PoppingGames/Common/PoppingParts.h"
#include "core/ScreenBoundsManager.h"
#include "engine/assets/KeptWhileUsed.h"
#include "engine/assets/SpriteArt.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/paint/PaintInputController.h"
#include "engine/paint/PaintManager.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace Tinyvale::Games::PopColoring {

namespace {

namespace ui = engine::ui;
using engine::ArtPainter;
using engine::ArtPath;
using engine::Color;
using engine::PaintColor;
using engine::Vec2;
using engine::Vec3;
using namespace Scripts;

// Spread over kPictureSize this gives 560 / 9, about 62 pixels a world unit, which the card, fill
// and ink sprites share so that they line up.
constexpr int kPicturePixels = 560; // canvas size of a picture: crisp at 720p, cheap to stamp
// Sets both the drawn size of a splash and, halved, the brush that stamps it, so the paint matches
// what was seen growing.
constexpr float kSplashSize = 2.6f;  // world units of a full-grown splash
constexpr int kSplashCount = 4;
// Applied to the body child and not to the root, so the string's offset and the collider radius
// have to multiply by it themselves.
constexpr float kBalloonScale = 1.45f;
// Must stay darker than white: MakeInkSprite divides by the gap between white and this colour's
// darkest channel.
const PaintColor kInk = PaintColor::Hex(0x3A2E5CFF);

// A picture is a list of outlines in a 100 x 100 box (y down). The fill sprite is their white union,
// the part that takes paint; the line sprite strokes the same outlines plus a few line-only details.
struct Picture {
    // Back to front: in the line sprite a later shape hides the outlines of earlier ones, so
    // reordering changes the picture.
    std::vector<ArtPath> shapes;
    // Stroked last and absent from the fill sprite, so a detail outside the shapes gets no paint
    // beneath it.
    std::vector<ArtPath> lines;
};

// The middle point is a control point that the curve bends towards without reaching. Arc(46, 31,
// 54, 50, 46, 69) bulges only to x = 46/4 + 54/2 + 46/4 = 50.
ArtPath Arc(float x0, float y0, float cx, float cy, float x1, float y1) {
    ArtPath p;
    p.MoveTo(x0, y0).QuadTo(cx, cy, x1, y1);
    return p;
}

// Coordinates are in the 100 x 100 box. A name without its own branch falls through to the
// butterfly, so a new entry in kPictureNames needs a branch here as well.
Picture MakePicture(const std::string& name) {
    Picture p;
    if (name == "House") {
        // The chimney comes before the roof, which hides its lower end, and the walls start at y
        // 46 to cover the roof's base line at 48.
        p.shapes = {ArtPath::RoundedRect(64, 16, 10, 22, 2), ArtPath::Polygon({10, 48, 50, 12, 90, 48}),
                    ArtPath::RoundedRect(18, 46, 64, 46, 3),   ArtPath::RoundedRect(42, 64, 16, 28, 6),
                    ArtPath::RoundedRect(24, 54, 13, 13, 2),   ArtPath::RoundedRect(63, 54, 13, 13, 2),
                    ArtPath::Circle(50, 34, 6)};
        // Two-point polygons serve as single strokes. These cross at the window centres: the left
        // one spans x 24 to 37, so its bar stands at 30.5.
        p.lines = {ArtPath::Polygon({30.5f, 54, 30.5f, 67}), ArtPath::Polygon({24, 60.5f, 37, 60.5f}),
                   ArtPath::Polygon({69.5f, 54, 69.5f, 67}), ArtPath::Polygon({63, 60.5f, 76, 60.5f}), ArtPath::Circle(54, 79, 1.5f)};
    } else if (name == "Fish") {
        // Tail and fins come first so that the body covers their roots: the tail's tip at x 70
        // lies inside the body, which reaches x 76.
        p.shapes = {ArtPath::Polygon({70, 50, 95, 28, 90, 50, 95, 72}), ArtPath::Polygon({36, 33, 52, 14, 62, 36}),
                    ArtPath::Polygon({42, 66, 54, 84, 60, 64}),         ArtPath::Ellipse(44, 50, 32, 21),
                    ArtPath::Circle(28, 45, 6),                         ArtPath::Circle(12, 20, 5),
                    ArtPath::Circle(20, 10, 3.5f)};
        p.lines = {Arc(46, 31, 54, 50, 46, 69), Arc(56, 33, 64, 50, 56, 67), Arc(18, 57, 24, 61, 30, 57), ArtPath::Circle(28, 45, 2)};
    } else if (name == "Flower") {
        p.shapes = {ArtPath::RoundedRect(47, 50, 6, 36, 3), ArtPath::Ellipse(36, 70, 12, 6), ArtPath::Ellipse(64, 64, 12, 6)};
        // Six petals 60 degrees apart, 17 from the centre. With radius 11.5 neighbours overlap,
        // which leaves no gap in the ring.
        for (int i = 0; i < 6; ++i) {
            float a = static_cast<float>(i) * 3.14159f / 3.f;
            p.shapes.push_back(ArtPath::Circle(50 + 17 * std::cos(a), 34 + 17 * std::sin(a), 11.5f));
        }
        // Drawn after the petals to hide where they overlap in the middle; the pot likewise
        // follows the stem and covers its foot.
        p.shapes.push_back(ArtPath::Circle(50, 34, 11));
        p.shapes.push_back(ArtPath::RoundedRect(30, 84, 40, 14, 4));
        p.lines = {Arc(26, 70, 36, 68, 46, 70), Arc(54, 64, 64, 62, 74, 64), Arc(44, 36, 50, 41, 56, 36)};
    } else if (name == "Car") {
        // The body follows the cabin and hides its lower edge; windows, wheels and hubs come later
        // so that their outlines stay visible.
        p.shapes = {ArtPath::Polygon({24, 46, 34, 24, 66, 24, 80, 46}), ArtPath::RoundedRect(6, 44, 88, 28, 9),
                    ArtPath::Polygon({36, 44, 41, 29, 49, 29, 49, 44}), ArtPath::Polygon({53, 44, 53, 29, 63, 29, 71, 44}),
                    ArtPath::Circle(28, 74, 12),                        ArtPath::Circle(72, 74, 12),
                    ArtPath::Circle(28, 74, 5),                         ArtPath::Circle(72, 74, 5),
                    ArtPath::RoundedRect(84, 50, 8, 7, 2)};
        p.lines = {ArtPath::Polygon({51, 46, 51, 70}), ArtPath::Polygon({40, 54, 46, 54}), ArtPath::Polygon({56, 54, 62, 54})};
    } else { // Butterfly
        // The upper wings cross the middle, reaching x 52 from the left and 48 from the right, so
        // the body from 46 to 54 must come after them.
        p.shapes = {ArtPath::Ellipse(31, 35, 21, 17), ArtPath::Ellipse(69, 35, 21, 17), ArtPath::Ellipse(35, 64, 15, 13),
                    ArtPath::Ellipse(65, 64, 15, 13), ArtPath::Circle(28, 33, 7),      ArtPath::Circle(72, 33, 7),
                    ArtPath::Circle(36, 65, 5),      ArtPath::Circle(64, 65, 5),       ArtPath::RoundedRect(46, 26, 8, 52, 4),
                    ArtPath::Circle(50, 22, 6)};
        p.lines = {Arc(47, 17, 42, 8, 36, 6), Arc(53, 17, 58, 8, 64, 6), ArtPath::Circle(35, 6, 2.5f), ArtPath::Circle(65, 6, 2.5f)};
    }
    return p;
}

std::string FillSprite(const std::string& name) { return "PopColoring_" + name + "_Fill"; }
std::string LineSprite(const std::string& name) { return "PopColoring_" + name + "_Lines"; }
std::string PictureTemplate(const std::string& name) { return "PopColoring_Picture_" + name; }
// Indices count from 0 but the names from 1: index 0 gives "PopColoring_Splash1".
std::string SplashSprite(int i) { return "PopColoring_Splash" + std::to_string(i + 1); }

// The lambda captures the name and flag by value because the recipe outlives this call and draws
// later, whenever the sprite is rendered.
engine::SpriteRecipe PictureRecipe(const std::string& name, bool lines) {
    engine::SpriteRecipe r;
    r.width = r.height = kPictureSize;
    r.draw = [name, lines](ArtPainter& p) {
        // From here on one drawing unit is a hundredth of the canvas, so the outlines hold at any
        // render size.
        p.ScaleBy(p.Width() / 100, p.Height() / 100);
        Picture pic = MakePicture(name);
        engine::Paint white = engine::Paint::Solid(PaintColor::Hex(0xFFFFFFFF));
        // With one colour and no strokes the overlapping shapes merge into a single silhouette.
        if (!lines) {
            for (const auto& s : pic.shapes) p.Fill(s, white);
            return;
        }
        // Each shape hides the outlines of those drawn before it, as on a printed page.
        for (const auto& s : pic.shapes) {
            p.Fill(s, white);
            p.Stroke(s, kInk, 1.7f);
        }
        for (const auto& s : pic.lines) p.Stroke(s, kInk, 1.4f);
    };
    return r;
}

// The ink of the printed page alone, so paint under it shows through everywhere but the lines.
std::shared_ptr<engine::Sprite> MakeInkSprite(const std::string& name) {
    // Rendered at the fill sprite's pixel height so that lines and paint match. If no page comes
    // back, a single transparent pixel stands in and the picture merely lacks its lines.
    std::shared_ptr<const engine::Image> page = engine::SpriteArt::Render(LineSprite(name), kPicturePixels);
    engine::Image ink(page ? page->width : 1, page ? page->height : 1, 0x00000000);
    if (page) {
        // The smallest channel has the widest span between ink and white, so it measures coverage
        // most finely. For this ink it is green, 0x2E or 46 of 255, about 0.18.
        const float inkLight = std::min({kInk.r, kInk.g, kInk.b});
        for (int y = 0; y < ink.height; ++y)
            for (int x = 0; x < ink.width; ++x) {
                const uint8_t* s = page->At(x, y);
                float light = std::min({s[0], s[1], s[2]}) / 255.f;
                // Turns brightness back into ink coverage: white paper gives 0, pure ink 1, and an
                // edge pixel at 0.59 gives 0.41 / 0.82 = 0.5. The clamp absorbs rounding beyond
                // either end.
                float t = std::clamp((1 - light) / (1 - inkLight), 0.f, 1.f);
                uint8_t* d = ink.At(x, y);
                // The colour is full ink in every pixel and only alpha varies, so soft edges fade
                // into the paint instead of keeping a pale rim of paper.
                d[0] = static_cast<uint8_t>(kInk.r * 255), d[1] = static_cast<uint8_t>(kInk.g * 255), d[2] = static_cast<uint8_t>(kInk.b * 255);
                // Multiplying by the page's own alpha keeps the area outside the picture clear;
                // adding 0.5 rounds to the nearest step.
                d[3] = static_cast<uint8_t>(s[3] * t + 0.5f);
            }
    }
    auto texture = engine::Texture2D::FromImage(std::move(ink), LineSprite(name));
    float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
    // Pixels per unit come from the real height, so the sprite is kPictureSize high whatever size
    // was rendered, the one-pixel fallback included.
    auto sprite = engine::Sprite::Create(texture, engine::Rect{0, 0, w, h}, {0.5f, 0.5f}, h / kPictureSize);
    sprite->name = LineSprite(name);
    return sprite;
}

// Made once per picture and kept while the game shows it.
std::shared_ptr<engine::Sprite> InkSprite(const std::string& name) {
    static engine::KeptWhileUsed<engine::Sprite> made(engine::SpritePixelBytes);
    return made.Get(name, [&] { return MakeInkSprite(name); });
}

// A splat: a round body with blobs and drops around it, each shape a little different.
engine::SpriteRecipe SplashRecipe(int n) {
    engine::SpriteRecipe r;
    r.width = r.height = kSplashSize;
    r.draw = [n](ArtPainter& p) {
        p.ScaleBy(p.Width() / 100, p.Height() / 100);
        engine::Paint white = engine::Paint::Solid(PaintColor::Hex(0xFFFFFFFF));
        p.Fill(ArtPath::Circle(50, 50, 27), white);
        // Shapes 0 to 3 get 6 to 9 blobs, spaced evenly around the body and turned 0.7 radians
        // further for each shape.
        int blobs = 6 + n;
        for (int i = 0; i < blobs; ++i) {
            float a = static_cast<float>(i) * 6.2832f / static_cast<float>(blobs) + 0.7f * static_cast<float>(n);
            // Sine stands in for a random number, so a given index draws the same splat on each
            // render. It keeps blob distance within 20 to 32 and radius within 6 to 12.
            float wobble = std::sin(static_cast<float>(i * (n + 2)) * 1.3f);
            float d = 26 + 6 * wobble, rad = 9 + 3 * std::cos(static_cast<float>(i + n));
            p.Fill(ArtPath::Circle(50 + d * std::cos(a), 50 + d * std::sin(a), rad), white);
            // Every second blob also throws a small drop. At most it reaches 44 + 3.5 = 47.5 from
            // the centre, still inside the 50 available, so nothing is cut off at the sprite's
            // edge.
            if (i % 2 == 0) {
                float far = 41 + 3 * wobble;
                p.Fill(ArtPath::Circle(50 + far * std::cos(a + 0.3f), 50 + far * std::sin(a + 0.3f), 3.5f), white);
            }
        }
    };
    return r;
}

void RegisterArt() {
    for (const char* name : kPictureNames) {
        engine::SpriteArt::Register(FillSprite(name), PictureRecipe(name, false));
        engine::SpriteArt::Register(LineSprite(name), PictureRecipe(name, true));
    }
    for (int i = 0; i < kSplashCount; ++i) engine::SpriteArt::Register(SplashSprite(i), SplashRecipe(i));
    engine::SpriteRecipe back;
    // BuildGame divides the screen size by these same 32 x 18 units to find its scale; change both
    // together.
    back.width = 32, back.height = 18;
    back.draw = [](ArtPainter& p) {
        p.Fill(ArtPath::RoundedRect(0, 0, p.Width(), p.Height(), 0),
               engine::Paint::Linear(0, 0, 0, p.Height(),
                                     {{0.f, PaintColor::Hex(0xBFE6FFFF)}, {0.65f, PaintColor::Hex(0xE9F6FFFF)}, {1.f, PaintColor::Hex(0xFFF1C9FF)}}));
    };
    engine::SpriteArt::Register("PopColoring_Backdrop", back);
    engine::SpriteRecipe card;
    card.width = card.height = kPictureSize;
    card.draw = [](ArtPainter& p) {
        engine::ShapeStyle sheet;
        sheet.fill = engine::Paint::Solid(PaintColor::Hex(0xFFF8E8FF));
        sheet.outline = PaintColor::Hex(0xF1DDB8FF);
        sheet.outlineWidth = 4;
        sheet.shadow = {0, 8, 14, PaintColor::Hex(0x3A2E5C33)};
        // The margin leaves room inside the sprite for the outline and the shadow, which would
        // otherwise be clipped.
        float m = p.Width() * 0.04f;
        p.Draw(ArtPath::RoundedRect(m, m, p.Width() - 2 * m, p.Height() - 2 * m, p.Width() * 0.06f), sheet);
    };
    engine::SpriteArt::Register("PopColoring_Card", card);
}

// Renders at 100 rows a world unit and shows it at the same density, so the sprite appears at the
// height asked for: a splash of 2.6 units gets 260 rows. Rounding up avoids losing a partial row.
std::shared_ptr<engine::Sprite> Art(const std::string& name, float height) {
    return engine::SpriteCache::Get(name, static_cast<int>(std::ceil(height * 100)), 100);
}

// The position is relative to the parent. Returns the renderer so that callers can reach both it
// and, through it, the new object.
engine::SpriteRenderer* AddSprite(engine::Transform* parent, const char* name, std::shared_ptr<engine::Sprite> sprite, Vec3 at, int order) {
    auto* go = engine::GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(at);
    auto* r = go->AddComponent<engine::SpriteRenderer>();
    r->sprite = std::move(sprite);
    r->sortingOrder = order;
    return r;
}

// Stacks three layers on one centre: card at -2, paintable fill at 0, ink at 1. The ink must stay
// above the fill, or paint would cover the lines.
void BuildPicture(engine::GameObject& root, const std::string& name) {
    auto* handler = root.AddComponent<PaintObject::PaintObjectHandler>();
    auto* prefs = root.AddComponent<PaintObject::PaintObjectPrefs>();
    float ppu = kPicturePixels / kPictureSize;
    // A sheet of paper with a soft shadow lifts the picture off the sky.
    AddSprite(root.transform(), "Card", engine::SpriteCache::Get("PopColoring_Card", kPicturePixels, ppu), {0, 0, 0}, -2);
    auto* fill = AddSprite(root.transform(), "Fill", engine::SpriteCache::Get(FillSprite(name), kPicturePixels, ppu), {0, 0, 0}, 0);
    // The paint manager goes on the object that carries the fill sprite, so neither the card nor
    // the ink takes paint.
    handler->_paintManager = fill->gameObject()->AddComponent<engine::PaintManager>();
    AddSprite(root.transform(), "Lines", InkSprite(name), {0, 0, 0}, 1);
    auto* left = engine::GameObject::Create("Left Limit", root.transform());
    // Both limits stand 0.42 x 9 = 3.78 units from the centre, a little inside the picture's half
    // width of 4.5.
    left->transform()->SetLocalPosition({-kPictureSize * 0.42f, 0, 0});
    auto* right = engine::GameObject::Create("Right Limit", root.transform());
    right->transform()->SetLocalPosition({kPictureSize * 0.42f, 0, 0});
    prefs->leftLimit = left->transform();
    prefs->rightLimit = right->transform();
}

void BuildBalloon(engine::GameObject& root) {
    // Red is only the starting look; SetBalloonSprite replaces it.
    auto* body = AddSprite(root.transform(), "Body", Art(BalloonArt::FaceSpriteName("Red", 0), BalloonArt::kBodyHeight), {0, 0, 0}, 11);
    body->transform()->SetLocalScale({kBalloonScale, kBalloonScale, 1});
    // Centred on the body's bottom edge and sorted one step behind it, so the upper half of the
    // string is tucked behind the balloon.
    auto* string = AddSprite(root.transform(), "String", Art(BalloonArt::kStringSprite, BalloonArt::kStringHeight),
                             {0, -BalloonArt::kBodyHeight * kBalloonScale * 0.5f, 0}, 10);
    string->transform()->SetLocalScale({1.1f, 1.1f, 1});
    root.AddComponent<Balloon::BalloonSpriteHandler>()->_balloonSpriteRenderer = body;
    root.AddComponent<Balloon::BalloonMovement>()->_moveSpeed = 1.5f;
    auto* splash = root.AddComponent<Balloon::BalloonSplashHandler>();
    splash->_popEffectTemplate = PoppingGames::Common::kBurst;
    splash->_popScaleMultiplier = 2.4f;
    splash->_splashTemplate = kSplash;
    splash->_splashAudio = engine::SoundSynth::Get("splash");
    // Slightly under half the scaled body height, so the touch circle ends just inside the top and
    // bottom of the balloon and leaves out the hanging string.
    root.AddComponent<engine::CircleCollider2D>()->SetRadius(BalloonArt::kBodyHeight * kBalloonScale * 0.48f);
}

// Has no sprite or colour of its own: SplashHandler::Initialize supplies both. Order 20 puts it
// above the balloons and the picture.
void BuildSplash(engine::GameObject& root) {
    auto* r = root.AddComponent<engine::SpriteRenderer>();
    r->sortingOrder = 20;
    auto* s = root.AddComponent<Balloon::Splash::SplashHandler>();
    s->_spriteRenderer = r;
    s->_splashScale = 1;
    // Growth ends at 0.35 s, the fade starts at 0.55 s and ends at 1 s. Keep the delay longer than
    // the growth so that the paint lands while the splash is still opaque.
    s->_scaleDuration = 0.35f;
    s->_fadeDelay = 0.55f;
    s->_fadeDuration = 0.45f;
}

void BuildGame(engine::GameObject& root) {
    Common::EnsureGameCamera(root, {0.75f, 0.9f, 1, 1});
    // The larger ratio makes the backdrop fill the screen in both directions, with 5% to spare. A
    // view 18 high and 40 wide gives max(1, 1.25) x 1.05 = 1.31, so 42 x 23.6 units.
    float cover = std::max(ScreenBoundsManager::GetScreenHeight() / 18.f, ScreenBoundsManager::GetScreenWidth() / 32.f) * 1.05f;
    // Drawn at the rows it covers on screen, not at 100 a unit (3200 x 1800, 23 MB, for a 720-row screen).
    auto* back = AddSprite(root.transform(), "Backdrop", engine::SpriteCache::Get("PopColoring_Backdrop", Common::ScreenPixelsFor(18 * cover, 1800), 100),
                           {0, 0, 0}, -50);
    back->transform()->SetLocalScale({cover, cover, 1});

    auto* hint = engine::GameObject::Create("Hint", root.transform())->AddComponent<Common::Scripts::TutorialPrefsHandler>();
    hint->_tapTutorialTemplate = PoppingGames::Common::kHandHint;
    root.AddComponent<Common::Scripts::VictoryAnimationHandler>()->starTemplate = RyxBase::Samples::kVictoryStar;
    // Touches reach the paint layer as they would in any colouring game; the picture turns its own input off.
    root.AddComponent<engine::PaintInputController>();

    auto* effects = engine::GameObject::Create("Effects", root.transform());
    auto* spawnerGo = engine::GameObject::Create("Balloon Spawner", root.transform());
    // 1.3 units above the top edge of the screen, since balloons travel downwards.
    spawnerGo->transform()->SetLocalPosition({0, ScreenBoundsManager::GetScreenHalfHeight() + 1.3f, 0});
    auto* data = spawnerGo->AddComponent<Main::BalloonDataHandler>();
    data->_balloonTemplate = kBalloon;
    // Sprite and colour are taken from the same entry, so the burst, splash and paint agree with
    // the balloon that was popped.
    for (const auto& c : BalloonArt::kColours)
        data->_balloonDataList.push_back({Art(BalloonArt::FaceSpriteName(c.name, 0), BalloonArt::kBodyHeight), {c.r, c.g, c.b, 1}});
    // The brush size is half the stamp's width, 1.3 for a splash of 2.6 units.
    for (int i = 0; i < kSplashCount; ++i) data->_splashDataList.push_back({Art(SplashSprite(i), kSplashSize), kSplashSize * 0.5f});
    auto* spawner = spawnerGo->AddComponent<Main::BalloonSpawner>();
    spawner->_spawnInterval = 1.1f;

    auto* manager = root.AddComponent<Main::PopColoringManager>();
    manager->_effectsParent = effects->transform();
    for (const char* name : kPictureNames) manager->_paintObjectTemplates.push_back(PictureTemplate(name));
    manager->_victorySound = engine::SoundSynth::Get("tada");
    manager->_buttonTap = engine::SoundSynth::Get("tap");

    auto* canvas = Common::MakeGameCanvas(root, "Pop Colouring Canvas");
    manager->canvas = canvas;
    // The listeners hold this checked reference instead of the raw pointer, so a click that
    // arrives after the manager is gone does nothing.
    engine::Ref<Main::PopColoringManager> m(manager);
    auto* prev = Common::LabelledButton(canvas->transform(), "Previous", {0, 0.5f}, {90, -40}, 118, "Button_Round_Blue", "\xE2\x97\x80");
    prev->onClick.AddListener([m] { if (m) m->OnPreviousClick(); });
    auto* next = Common::LabelledButton(canvas->transform(), "Next", {1, 0.5f}, {-90, -40}, 118, "Button_Round_Blue", "\xE2\x96\xB6");
    next->onClick.AddListener([m] { if (m) m->OnNextClick(); });
    auto* done = Common::LabelledButton(canvas->transform(), "Done", {1, 0}, {-90, 90}, 128, "Button_Round_Green", "\xE2\x9C\x94");
    done->onClick.AddListener([m] { if (m) m->OnClick_Done(); });
    manager->_previousButton = prev;
    manager->_nextButton = next;
    manager->_doneButton = done;
    // Comes after the three assignments, so the manager already holds the buttons it is told to
    // switch off.
    manager->SetButtonsInteractive(false);
}

} // namespace

void RegisterPopColoring() {
    RegisterArt();
    BalloonArt::RegisterBalloonArt();
    PoppingGames::Common::RegisterPoppingTemplates();
    for (const char* name : kPictureNames) {
        // Each builder keeps its own copy of the name, since it runs later, when the template is
        // instantiated.
        std::string n = name;
        engine::Templates::Register(PictureTemplate(n), [n](engine::GameObject& g) { BuildPicture(g, n); });
    }
    engine::Templates::Register(kBalloon, BuildBalloon);
    engine::Templates::Register(kSplash, BuildSplash);
    engine::Templates::Register(kPopColoring, BuildGame);
}

} // namespace Tinyvale::Games::PopColoring
