/*
 * Builds the rolling balloons game in code and registers it by template name. The scene is a flat
 * floor between two mirrored hills, with a large invisible surface that catches presses and a
 * manager that turns them into balloons. The hill exists twice, as a drawn picture and as a
 * collision line, and both are made from the same curve so that balloons appear to roll on the
 * grass. The art must be registered before a game is instantiated, because AddRamp fetches its
 * sprite by name.
 */
#include "Tinyvale/Games/Floatsy/Games/RollingBalloons/RollingBalloonsGame.h"

#include <memory>

#include "Tinyvale/Games/Balloons/Common/BalloonDataSetter.h"
#include "Tinyvale/Games/Balloons/Common/BalloonTemplates.h"
#include "Tinyvale/Games/Balloons/SplashCharacters/SplashCharacterTemplates.h"
#include "Tinyvale/Games/Common/GameTemplateParts.h"
#include "Tinyvale/Games/Floatsy/Games/RollingBalloons/RollingBalloonManager.h"
#include "Tinyvale/Games/Floatsy/Games/RollingBalloons/RollingBalloonSplatHandler.h"
#include "Tinyvale/Games/Floatsy/Scripts/BalloonCommonScripts/WaterBalloonParts.h"
#include "core/ScreenBoundsManager.h"
#include "engine/assets/SpriteArt.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"

namespace Tinyvale::Games::Floatsy::Games::RollingBalloons {

namespace {

namespace Parts = Tinyvale::Games::Floatsy::Scripts::BalloonCommonScripts;
using Scripts::RollingBalloonManager;

constexpr float kRampWidth = 5.5f, kRampHeight = 3.f; // each side's slope, from the wall down to the valley floor

// Describes the hill's picture at 100 pixels per unit, so 5.5 by 4.5 units becomes 550 by 450
// pixels. The extra 1.5 units are earth below floor level.
void RegisterRampArt() {
    engine::SpriteRecipe ramp;
    ramp.width = kRampWidth;
    ramp.height = kRampHeight + 1.5f;
    ramp.pivotX = 0; // the wall side
    // The pivot is a fraction of the height measured from the bottom: 1.5 / 4.5 is about 0.33. It
    // puts the object's origin at the wall side on floor level, which is also the origin RampLine
    // uses.
    ramp.pivotY = 1.5f / (kRampHeight + 1.5f); // the floor's level
    ramp.draw = [](engine::ArtPainter& p) {
        // The slope seen from the side: high at the wall (left), down to the floor (right), grass on top.
        float w = kRampWidth * 100, top = 0, floor = kRampHeight * 100, bottom = (kRampHeight + 1.5f) * 100;
        engine::ArtPath hill;
        // In the picture y grows downwards, so a pixel height converts to units as (300 - y) /
        // 100: the start at 6 is 2.94 above the floor and the end at 296 is 0.04. Change these
        // control points together with those in RampLine, or balloons will float above the grass
        // or sink into it.
        hill.MoveTo(0, top + 6).CurveTo(w * 0.35f, top + 20, w * 0.6f, floor - 40, w, floor - 4).LineTo(w, bottom)
            .LineTo(0, bottom).Close();
        p.Fill(hill, engine::Paint::Linear(0, 0, 0, bottom, {{0.f, engine::PaintColor::Hex(0x7FD96BFF)},
                                                               {1.f, engine::PaintColor::Hex(0x49B04AFF)}}));
        // The top curve is repeated as an open path so that the dark outline follows the grass but
        // not the sides and bottom of the hill.
        engine::ArtPath edge;
        edge.MoveTo(0, top + 6).CurveTo(w * 0.35f, top + 20, w * 0.6f, floor - 40, w, floor - 4);
        p.Stroke(edge, engine::PaintColor::Hex(0x3E9A3FFF), 10);
        // Scatters dots down the slope, alternately white and yellow. Each is 75 pixels right of
        // the last and 24 lower: the first is centred at (40, 190), the second at (115, 214).
        for (int i = 0; i < 9; ++i) {
            float x = 40 + 75.f * static_cast<float>(i), y = floor * 0.3f + 0.6f * static_cast<float>(i) * 40 + 60;
            p.Fill(engine::ArtPath::Circle(x, y + 40, 7), engine::Paint::Solid(i % 2 ? engine::PaintColor::Hex(0xFFF27AFF)
                                                                                       : engine::PaintColor::Hex(0xFFFFFFFF)));
        }
    };
    engine::SpriteArt::Register("RollingBalloons_Ramp", ramp);
}

// The slope's line in the ramp's own units, matching its art (wall at x 0, floor at y 0).
std::vector<engine::Vec2> RampLine() {
    std::vector<engine::Vec2> pts;
    // The art's curve, sampled: from (0, kRampHeight - 0.06) to (kRampWidth, 0.04).
    const engine::Vec2 a{0, kRampHeight - 0.06f}, b{kRampWidth * 0.35f, kRampHeight - 0.2f},
        c{kRampWidth * 0.6f, 0.4f}, d{kRampWidth, 0.04f};
    // Sixteen steps give 17 points, both ends included, so the line starts exactly at the wall and
    // ends exactly at the valley floor.
    for (int i = 0; i <= 16; ++i) {
        float t = static_cast<float>(i) / 16, u = 1 - t;
        // The cubic Bezier formula, whose four weights add up to 1. At t = 0 it gives a and at t =
        // 1 it gives d; halfway the weights are 1/8, 3/8, 3/8 and 1/8, which gives about (2.65,
        // 1.57).
        pts.push_back(a * (u * u * u) + b * (3 * u * u * t) + c * (3 * u * t * t) + d * (t * t * t));
    }
    return pts;
}

// Places one hill against a side of the screen. The width is read while the game is being built,
// so the hills do not move if the screen changes later. With a half width of 9 the left hill runs
// from x = -9.3 to -3.8, leaving a flat valley up to 3.8.
void AddRamp(engine::Transform* parent, bool left) {
    float halfWidth = ScreenBoundsManager::GetScreenHalfWidth();
    auto* ramp = engine::GameObject::Create(left ? "Left Hill" : "Right Hill", parent);
    // The wall edge sits just past the screen's side; the right hill is the left one mirrored.
    ramp->transform()->SetLocalPosition({left ? -halfWidth - 0.3f : halfWidth + 0.3f, kGroundTop, 0});
    // A negative x scale mirrors the picture and the collision line together, so one recipe and
    // one set of points serve both sides.
    ramp->transform()->SetLocalScale({left ? 1.f : -1.f, 1, 1});
    auto* r = ramp->AddComponent<engine::SpriteRenderer>();
    r->sprite = engine::SpriteCache::Get("RollingBalloons_Ramp", static_cast<int>((kRampHeight + 1.5f) * 100), 100);
    r->SetSortingLayerName("Background");
    r->sortingOrder = 2;
    // The collider is an open line along the slope, not a filled shape. The hill is given no tag,
    // and the splat handler needs "Ground" to burst, so touching the slope lets a balloon roll on.
    ramp->AddComponent<engine::EdgeCollider2D>()->SetPoints(RampLine());
}

// Makes a balloon moved by physics, unlike the kinematic one in the hanging game. The setter is
// given no movement component, since gravity and the slope do that work.
void BuildBalloon(engine::GameObject& root) {
    auto* setter = root.AddComponent<BalloonDataSetter>();
    auto* tap = root.AddComponent<RollingBalloonSplatHandler>();
    auto* body = root.AddComponent<engine::Rigidbody2D>();
    body->SetGravityScale(0.55f); // a gentle fall a small child can follow
    // Slows the spin a little, so a balloon does not keep turning at full speed.
    body->SetAngularDrag(0.4f);
    // Left solid and not made a trigger, because the balloon has to rest on the slopes and receive
    // collision callbacks from the ground. The character is still noticed, as it is a trigger
    // itself.
    auto* circle = root.AddComponent<engine::CircleCollider2D>();
    circle->SetRadius(0.58f);
    auto material = std::make_shared<engine::PhysicsMaterial2D>();
    material->friction = 0.9f; // rolls rather than slides
    material->bounciness = 0.15f;
    circle->SetSharedMaterial(material);
    auto* art = engine::GameObject::Create("Body", root.transform());
    auto* r = art->AddComponent<engine::SpriteRenderer>();
    r->sprite = engine::SpriteCache::Get(Parts::kBalloonSprite, static_cast<int>(Parts::kBalloonHeight * 100), 100);
    r->SetSortingLayerName(Parts::kPlayLayer);
    r->sortingOrder = 30;
    // The scale is applied to the picture's child object alone, so the collision radius stays at
    // 0.58.
    art->transform()->SetLocalScale({0.9f, 0.9f, 1});
    setter->balloonSpriteRenderer = engine::Ref<engine::SpriteRenderer>(r);
    setter->balloonTapHandler = engine::Ref<BalloonTapHandler>(tap);
    tap->popEffectTemplate = BalloonTemplates::kPopEffect;
    tap->popEffectScaleFactor = 0.8f;
}

// Assembles the scene first and adds the manager last, when the objects it must refer to exist.
void BuildGame(engine::GameObject& root) {
    Tinyvale::Games::Common::EnsureGameCamera(root, {1, 1, 1, 1});
    engine::Transform* ground = Parts::AddPlayground(root, kGroundTop);
    (void)ground;
    AddRamp(root.transform(), true);
    AddRamp(root.transform(), false);
    // The play surface: presses on it make balloons.
    auto* surface = engine::GameObject::Create("Play Surface", root.transform());
    auto* box = surface->AddComponent<engine::BoxCollider2D>();
    // Far larger than the visible area, so a press anywhere on the screen lands on it; the
    // manager's safe area then sets the real limits.
    box->SetSize({60, 30});
    // A solid box here would collide with the balloons created inside it. As a trigger it lets
    // them fall freely and can still be found by the point query.
    box->SetIsTrigger(true);
    // New balloons are parented here, which keeps them under the game root so that they go away
    // with it.
    auto* balloons = engine::GameObject::Create("Balloons", root.transform());
    auto* holder = engine::GameObject::Create("Character Holder", root.transform());
    holder->transform()->SetLocalPosition({0, kGroundTop - 0.25f, 0});
    Parts::AddTapHint(root);
    // The hint is found by name after AddTapHint has made it, and raised to y = 2.2, above the
    // valley, where a new balloon has room to fall.
    if (auto* hand = root.transform()->Find("Tap Hint")) hand->SetLocalPosition({0, 2.2f, 0});

    auto* m = root.AddComponent<RollingBalloonManager>();
    // The family names this game's own balloon template, which is what MakeBalloon instantiates.
    m->balloonDataSO = std::make_shared<BalloonDataSO>(Parts::MakeWaterBalloonFamily(kBalloonTemplate));
    m->balloonParent = engine::Ref<engine::Transform>(balloons->transform());
    m->raycastHitCollider = engine::Ref<engine::Collider2D>(box);
    // The plain name takes the stain and the _New name the particle splash; swapping them would
    // hand each spawn function the wrong kind of template.
    m->waterSplashTemplate = Parts::kWaterStain;
    m->waterSplashTemplate_New = Parts::kWaterSplash;
    m->allCharacterArray = SplashCharacters::TemplateNames();
    m->characterHolder = engine::Ref<engine::Transform>(holder->transform());
    m->waterSplashAudioArray = {engine::SoundSynth::Get("splash")};
    m->balloonSpawnAudioArray = {engine::SoundSynth::Get("plop")};
    m->characterReactionSoundArray = {engine::SoundSynth::Get("boing")};
}

} // namespace

// Registers the shared parts, then the hill art, then this game's two templates. The builders
// refer to one another by name, so this must have run before the game is instantiated.
void RegisterRollingBalloons() {
    BalloonTemplates::RegisterBalloonTemplates();
    Parts::RegisterWaterBalloonParts();
    SplashCharacters::RegisterSplashCharacters();
    RegisterRampArt();
    engine::Templates::Register(kBalloonTemplate, BuildBalloon);
    engine::Templates::Register(kTemplate, BuildGame);
}

} // namespace Tinyvale::Games::Floatsy::Games::RollingBalloons
