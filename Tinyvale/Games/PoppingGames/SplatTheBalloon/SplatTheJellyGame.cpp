/*
 * Supplies the pictures and object templates of the jelly game. RegisterSplatTheJelly first
 * registers the drawing recipes under sprite names, then hands the template registry one Build
 * function each for a jelly, a splat and the whole game. Each Build function fills the root object
 * it is given with art and components and refers to its pictures by those names. The table of
 * kinds feeds both the recipes and the game handler's data, so a jelly's picture and the colour of
 * its splat come from the same row.
 */
#include "Tinyvale/Games/PoppingGames/SplatTheBalloon/SplatTheJellyGame.h"

#include <cmath>

#include "RyxBase/GameUtils/Scripts/BalloonEffect.h"
#include "RyxBase/GameUtils/Scripts/MoveObject.h"
#include "RyxBase/GameUtils/Scripts/ObjectClickHandler.h"
#include "RyxBase/GameUtils/Scripts/ParticleColorHandler.h"
#include "Tinyvale/Games/Common/GameTemplateParts.h"
#include "Tinyvale/Games/PoppingGames/Common/PoppingParts.h"
#include "Tinyvale/Games/PoppingGames/SplatTheBalloon/STJGameHandler.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ClipBuilders.h"
#include "engine/assets/SpriteArt.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"

namespace PoppingGames::SplatTheBalloon {

namespace {

using engine::ArtPath;
using engine::Paint;
using engine::PaintColor;

constexpr float kJellySize = 1.9f;

struct Kind {
    const char* name;
    uint32_t rgba;
};
// Colours are packed as red, green, blue, alpha. A new row here gets a recipe in RegisterArt and
// an entry in BuildGame without further changes, but BuildJelly names "Strawberry" directly, so
// that row can't be renamed alone.
constexpr Kind kKinds[] = {{"Strawberry", 0xFF4B6EFF}, {"Lime", 0x52D05AFF}, {"Grape", 0xA46BFFFF},
                           {"Orange", 0xFF9A2EFF},     {"Blueberry", 0x3DA5F5FF}};

// Registration and lookup both build the name here, for example "STJ_Jelly_Lime", so the two can't
// drift apart.
std::string JellySprite(const char* kind) { return std::string("STJ_Jelly_") + kind; }

// A wobbly jelly dome with a glossy top and a happy face.
void DrawJelly(engine::ArtPainter& p, PaintColor c) {
    ArtPath dome;
    dome.MoveTo(12, 88).CurveTo(8, 40, 28, 14, 50, 14).CurveTo(72, 14, 92, 40, 88, 88);
    // Four scallops close the bottom from right to left, each 19 wide: 88 to 69, 69 to 50, 50 to
    // 31 and 31 to 12. The last one ends at the dome's starting point, so a change of count or
    // width must still add up to 76.
    for (int i = 0; i < 4; ++i) {
        float x0 = 88 - i * 19, x1 = x0 - 19;
        dome.CurveTo(x0 - 4, 96, x1 + 4, 96, x1, 88);
    }
    dome.Close();
    engine::ShapeStyle style;
    style.fill = Paint::RadialFocus(38, 34, 50, 55, 55, {{0, c.Lighter(0.45f)}, {0.6f, c}, {1, c.Darker(0.18f)}});
    style.outline = c.Darker(0.3f);
    style.outlineWidth = 2.5f;
    style.shadow = {0, 4, 5, PaintColor::Hex(0x00000030)};
    p.Draw(dome, style);
    p.DrawGloss(34, 32, 11, 6, -0.6f, 0.75f);
    PaintColor ink = PaintColor::Hex(0x2B2340FF);
    p.Fill(ArtPath::Ellipse(39, 56, 4.5f, 6), Paint::Solid(ink));
    p.Fill(ArtPath::Ellipse(61, 56, 4.5f, 6), Paint::Solid(ink));
    p.Fill(ArtPath::Circle(40.5f, 53.5f, 1.7f), Paint::Solid({1, 1, 1, 1}));
    p.Fill(ArtPath::Circle(62.5f, 53.5f, 1.7f), Paint::Solid({1, 1, 1, 1}));
    ArtPath smile;
    smile.MoveTo(42, 67).CurveTo(46, 74, 54, 74, 58, 67);
    p.Stroke(smile, ink, 3);
    p.Fill(ArtPath::Ellipse(31, 66, 5, 3), Paint::Solid(PaintColor::Hex(0xFF6B8A70)));
    p.Fill(ArtPath::Ellipse(69, 66, 5, 3), Paint::Solid(PaintColor::Hex(0xFF6B8A70)));
}

// A white splat (tinted at run time): a round blob with droplets and short drips.
void DrawSplat(engine::ArtPainter& p) {
    PaintColor w = PaintColor::Hex(0xFFFFFFFF);
    ArtPath blob;
    const int lobes = 11;
    // Even points lie about 38 from the centre and odd ones about 30, which makes the lobes; the
    // sine shifts each by up to 4 so that they look uneven. The radius thus stays between 26 and
    // 42, inside a canvas of 100. The last point comes back to the starting angle with a slightly
    // different radius, and Close joins the two.
    for (int i = 0; i <= lobes * 2; ++i) {
        float a = 6.2831853f * i / (lobes * 2);
        float r = (i % 2 ? 30.f : 38.f) + 4 * std::sin(i * 1.7f);
        float x = 50 + r * std::cos(a), y = 50 + r * std::sin(a);
        if (i == 0) blob.MoveTo(x, y);
        else blob.LineTo(x, y);
    }
    blob.Close();
    p.Fill(blob, Paint::Solid(w));
    // Each droplet is x, y and radius.
    const float drops[][3] = {{12, 20, 5}, {88, 26, 4}, {90, 70, 6}, {14, 78, 4}, {50, 6, 3.5f}, {70, 92, 4.5f}, {30, 94, 3}};
    for (const auto& d : drops) p.Fill(ArtPath::Circle(d[0], d[1], d[2]), Paint::Solid(w));
    p.DrawGloss(40, 38, 10, 5, -0.5f, 0.45f);
}

void RegisterArt() {
    for (const auto& k : kKinds) {
        engine::SpriteRecipe r;
        // Drawn at the size it shows, so what rides on a jelly (the hint hand) keeps its own size.
        r.width = r.height = kJellySize;
        // The colour is copied into the lambda, because the recipe keeps the lambda after this
        // loop's variable is gone.
        r.draw = [c = PaintColor::Hex(k.rgba)](engine::ArtPainter& p) {
            // DrawJelly works on a 100 by 100 canvas; the scaling fits that to whatever size the
            // painter has.
            p.ScaleBy(p.Width() / 100, p.Height() / 100);
            DrawJelly(p, c);
        };
        engine::SpriteArt::Register(JellySprite(k.name), r);
    }
    engine::SpriteRecipe splat;
    splat.draw = DrawSplat;
    engine::SpriteArt::Register("STJ_Splat", splat);
}

void BuildJelly(engine::GameObject& root) {
    Common::AddArt(&root, JellySprite("Strawberry"), kJellySize, 0);
    // The touch circle is a little smaller than the picture: 1.9 * 0.48 = 0.912 against a half
    // width of 0.95.
    root.AddComponent<engine::CircleCollider2D>()->SetRadius(kJellySize * 0.48f);
    root.AddComponent<ObjectClickHandler>();
    // Two movers share the path: this one carries the jelly down while BalloonEffect sways it
    // sideways.
    auto* fall = root.AddComponent<MoveObject>();
    fall->_moveDirection = MoveObject::Direction::Bottom;
    fall->_speed = 2.3f;
    auto* sway = root.AddComponent<BalloonEffect>();
    sway->_effectType = BalloonEffect::EffectType::Horizontal;
    sway->_amplitude = 0.25f;
    sway->_speed = 2.2f;
}

// The curves set the scale itself and not a factor of it, so each key is multiplied by the size
// the splat should rest at. With a size of 2 it swells to 2.4 at 0.1 seconds and settles at 2 by
// 0.35.
std::shared_ptr<engine::AnimatorController> SplatController(float size) {
    auto c = std::make_shared<engine::AnimatorController>();
    auto clip = std::make_shared<engine::AnimationClip>("Splat", false);
    // Squashes on, settles, rests, then fades; the end removes it.
    clip->SetLocalScaleCurves("", engine::AnimationCurve::Smooth({{0, 0.3f * size}, {0.1f, 1.2f * size}, {0.25f, 0.95f * size},
                                                                  {0.35f, size}, {1.8f, size}, {2.2f, 0.9f * size}}));
    clip->SetCurve("", "SpriteRenderer", "color.a", engine::AnimationCurve::Linear({{0, 1}, {1.5f, 1}, {2.2f, 0}}));
    // The event sits on the clip's last moment, when the alpha has just reached 0. Its time, the
    // last keys and the clip length must move together, or the splat would go while still visible
    // or miss its removal.
    clip->AddEvent(2.2f, "OnAnimComplete");
    clip->SetLength(2.2f);
    c->AddState("Splat", clip);
    return c;
}

void BuildSplat(engine::GameObject& root) {
    auto* sprite = Common::AddArt(&root, "STJ_Splat", 2.4f, 0);
    // Read after AddArt, so the animation keeps the scale the root has once its art is in place.
    float size = root.transform()->localScale().x;
    root.AddComponent<engine::Animator>()->SetController(SplatController(size));
    auto* drops = root.AddComponent<engine::ParticleSystem>();
    drops->main.loop = false;
    drops->main.duration = 0.1f;
    drops->main.startLifetime = engine::MinMaxCurve(0.35f, 0.6f);
    drops->main.startSpeed = engine::MinMaxCurve(2.f, 4.5f);
    drops->main.startSize = engine::MinMaxCurve(0.08f, 0.16f);
    drops->main.gravityModifier = 0.8f;
    drops->main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
    drops->main.scalingMode = engine::ParticleSystemScalingMode::Local;
    // No steady flow: the single burst of 16 at time 0 is the whole spray. Its drops live 0.6
    // seconds at most, well within the splat's 2.2.
    drops->emission.rateOverTime = 0.f;
    drops->emission.SetBursts({engine::ParticleBurst(0.f, 16.f)});
    drops->shape.shapeType = engine::ParticleSystemShapeType::Circle;
    drops->shape.radius = 0.2f;
    drops->GetRenderer()->SetSprite("Circle");
    // The colour and layer handlers point at the same particle system, so the drops can be tinted
    // and ordered along with the sprite.
    root.AddComponent<ParticleColorHandler>()->_particleSystems = {engine::Ref<engine::ParticleSystem>(drops)};
    root.AddComponent<ParticleLayerHandler>()->_particleSystems = {engine::Ref<engine::ParticleSystem>(drops)};
    root.AddComponent<SplatHandler>()->_spriteRenderer = engine::Ref<engine::SpriteRenderer>(sprite);
}

void AddBackdrop(engine::Transform* parent) {
    // A white table with soft pastel dots.
    const uint32_t dots[] = {0xFFE1ECFF, 0xE3F3FFFF, 0xE8FCE4FF, 0xFFF4D6FF, 0xF0E6FFFF};
    // Three rows of six, the middle row shifted by half a step. Dot 7 is column 1 of row 1: x =
    // -10.5 + 4.2 + 2.1 = -4.2 and y = -4.6 + 4.3 = -0.3. Sizes repeat every three dots and
    // colours every five.
    for (int i = 0; i < 18; ++i) {
        auto* dot = engine::GameObject::Create("Dot", parent);
        float x = -10.5f + (i % 6) * 4.2f + (i / 6 % 2) * 2.1f, y = -4.6f + (i / 6) * 4.3f;
        dot->transform()->SetLocalPosition({x, y, 0});
        auto* r = Common::AddArt(dot, "Circle", 1.6f + 0.4f * (i % 3), -100);
        PaintColor c = PaintColor::Hex(dots[i % 5]);
        r->color = {c.r, c.g, c.b, 1};
    }
}

void BuildGame(engine::GameObject& root) {
    Tinyvale::Games::Common::EnsureGameCamera(root, {1, 1, 1, 1});
    AddBackdrop(root.transform());
    auto* jellies = engine::GameObject::Create("Jellies", root.transform());
    auto* game = root.AddComponent<STJGameHandler>();
    game->_jellyParentTransform = engine::Ref<engine::Transform>(jellies->transform());
    game->_jellyTemplate = kJelly;
    game->_splatTemplate = kSplat;
    game->_handTutorialTemplate = Common::kHandHint;
    auto squelch = engine::SoundSynth::Get("squelch");
    // The entries keep the order of kKinds, and all of them share the one squelch clip. Each
    // sprite is asked for at about 190 pixels with 100 pixels to a unit, which gives the 1.9 units
    // of kJellySize.
    for (const auto& k : kKinds) {
        PaintColor c = PaintColor::Hex(k.rgba);
        game->_jellyDataArray.push_back(
            {engine::SpriteCache::Get(JellySprite(k.name), static_cast<int>(kJellySize * 100), 100), {c.r, c.g, c.b, 1}, squelch});
    }
}

} // namespace

void RegisterSplatTheJelly() {
    RegisterArt();
    Common::RegisterPoppingTemplates();
    engine::Templates::Register(kJelly, BuildJelly);
    engine::Templates::Register(kSplat, BuildSplat);
    engine::Templates::Register(kTemplate, BuildGame);
}

} // namespace PoppingGames::SplatTheBalloon
