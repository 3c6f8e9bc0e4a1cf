/*
 * Builds four fireworks toys in code: it registers drawing recipes for the sprites, then builder
 * functions that put together camera, background, objects and handlers when a template is
 * instantiated. Strings link the two halves: a builder asks SpriteCache for the key that
 * RegisterArt registered, and handlers are given template names or references to objects built
 * beside them. Play itself is left to the attached handler components; here their fields,
 * colliders, paths and particle settings are filled in. The sticker table drives both sprites and
 * templates, so a new row reaches both.
 */
#include "Tinyvale/Games/Fireworks/Toys/FireworkToys.h"

#include <cmath>

#include "RyxBase/Common/Scripts/TutorialPrefsHandler.h"
#include "RyxBase/GameTemplates/Coloring/Scripts/StickerColoring.h"
#include "RyxBase/GameUtils/Scripts/ParticleColorHandler.h"
#include "Tinyvale/Games/Common/GameTemplateParts.h"
#include "Tinyvale/Games/Fireworks/Common/FireworksArt.h"
#include "Tinyvale/Games/Fireworks/Toys/FireworkToyHandlers.h"
#include "Tinyvale/Games/PoppingGames/Common/PoppingParts.h"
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
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/WaypointPath.h"

namespace Tinyvale::Fireworks::Toys {

namespace {

using engine::ArtPath;
using engine::Paint;
using engine::PaintColor;
using Fireworks::Common::AddPresetSystem;
using Fireworks::Common::FireworkColors;
using PoppingGames::Common::AddArt;

constexpr engine::Color kBlack{0, 0, 0, 1};

struct RocketLook {
    const char* name;
    uint32_t body, fins;
};
// BuildRocketFireworks gives rocket i the look in row i and makes four rockets, so the table needs
// at least four rows. A fifth would be registered and join _rocketSprites, but no rocket would
// start with it.
constexpr RocketLook kRockets[] = {{"Red", 0xFF4B5CFF, 0xFFD23BFF}, {"Blue", 0x3DA5F5FF, 0xFF9A2EFF},
                                   {"Green", 0x52D05AFF, 0xFF79C6FF}, {"Purple", 0xA46BFFFF, 0x26CDBEFF}};

std::string RocketSprite(const char* name) { return std::string("Fireworks_Rocket_") + name; }

// An upright toy rocket: a round-nosed body with a window, fins and a flame.
void DrawRocket(engine::ArtPainter& p, PaintColor body, PaintColor fins) {
    // Everything below is laid out on a 60 by 100 grid, whatever size is being painted. The
    // recipe's 0.96 by 1.6 has the same 0.6 ratio, so both axes scale equally and the window stays
    // round.
    p.ScaleBy(p.Width() / 60, p.Height() / 100);
    ArtPath flame;
    // Painted back to front: flame and fins come first so that the hull hides their inner edges.
    // The curve never reaches its control point at y 104; the tip lies at (80 + 104) / 2 = 92,
    // inside the grid.
    flame.MoveTo(22, 80).QuadTo(30, 104, 38, 80).Close();
    p.Fill(flame, Paint::Linear(0, 78, 0, 100, {{0, PaintColor::Hex(0xFFE36BFF)}, {1, PaintColor::Hex(0xFF6B2EFF)}}));
    ArtPath left = ArtPath::Polygon({16, 56, 4, 78, 18, 76}), right = ArtPath::Polygon({44, 56, 56, 78, 42, 76});
    p.Fill(left, Paint::Solid(fins));
    p.Fill(right, Paint::Solid(fins));
    ArtPath hull;
    hull.MoveTo(30, 4).CurveTo(48, 18, 46, 50, 42, 80).LineTo(18, 80).CurveTo(14, 50, 12, 18, 30, 4).Close();
    engine::ShapeStyle style{Paint::Linear(14, 0, 46, 0, {{0, body.Darker(0.15f)}, {0.45f, body.Lighter(0.25f)}, {1, body.Darker(0.2f)}}),
                             body.Darker(0.35f), 1.5f, {}};
    p.Draw(hull, style);
    p.Fill(ArtPath::Circle(30, 36, 8), Paint::Solid(PaintColor::Hex(0xFFFFFFFF)));
    p.Fill(ArtPath::Circle(30, 36, 5.5f), Paint::Solid(PaintColor::Hex(0x7CD3FFFF)));
    p.Fill(ArtPath::RoundedRect(18, 70, 24, 6, 3), Paint::Solid(fins));
}

// A round sticker: a white die-cut edge around a bright picture.
void DrawSticker(engine::ArtPainter& p, const std::string& emoji, PaintColor back) {
    engine::ShapeStyle edge{Paint::Solid(PaintColor::Hex(0xFFFFFFFF)), PaintColor::Clear(), 0, {1, 3, 4, PaintColor::Hex(0x00000035)}};
    // The painter must already be scaled to 100 by 100. The white disc has radius 46 and the
    // picture 39, which leaves a rim 7 units wide.
    p.Draw(ArtPath::Circle(50, 50, 46), edge);
    p.Fill(ArtPath::Circle(50, 50, 39), Paint::Radial(42, 40, 45, {{0, back.Lighter(0.35f)}, {1, back}}));
    p.DrawEmoji(emoji, 50, 52, 56);
    p.DrawGloss(36, 28, 12, 6, -0.6f, 0.5f);
}

// The name goes into both the sprite key and the template key, so it must be unique in the table.
struct Sticker {
    const char* name;
    const char* emoji;
    uint32_t back;
};
constexpr Sticker kStickers[] = {{"Star", "⭐", 0x8FD3FFFF}, {"Heart", "❤️", 0xFFD6E5FF}, {"Rainbow", "🌈", 0xFFF1B0FF},
                                 {"Flower", "🌸", 0xC9F2C2FF}, {"Unicorn", "🦄", 0xE6D6FFFF}, {"Sun", "☀️", 0xFFD6A8FF}};

std::string StickerTemplate(const char* name) { return std::string("Sticker_") + name; }

void RegisterArt() {
    for (const auto& r : kRockets) {
        engine::SpriteRecipe recipe;
        recipe.width = 0.96f;
        recipe.height = 1.6f;
        // The lambda is kept in the recipe beyond this pass of the loop, so it holds its own
        // converted colours.
        recipe.draw = [b = PaintColor::Hex(r.body), f = PaintColor::Hex(r.fins)](engine::ArtPainter& p) { DrawRocket(p, b, f); };
        engine::SpriteArt::Register(RocketSprite(r.name), recipe);
    }
    for (const auto& s : kStickers) {
        engine::SpriteRecipe recipe;
        recipe.width = recipe.height = 3;
        recipe.draw = [e = std::string(s.emoji), b = PaintColor::Hex(s.back)](engine::ArtPainter& p) {
            p.ScaleBy(p.Width() / 100, p.Height() / 100);
            DrawSticker(p, e, b);
        };
        engine::SpriteArt::Register(std::string("Fireworks_Sticker_") + s.name, recipe);
    }
    engine::SpriteRecipe dusk;
    dusk.draw = [](engine::ArtPainter& p) {
        p.Fill(ArtPath::RoundedRect(0, 0, p.Width(), p.Height(), 0),
               Paint::Linear(0, 0, 0, p.Height(), {{0, PaintColor::Hex(0x0B1038FF)}, {0.55f, PaintColor::Hex(0x3B2A78FF)},
                                                   {0.85f, PaintColor::Hex(0xC55A8CFF)}, {1, PaintColor::Hex(0xFFB36BFF)}}));
    };
    engine::SpriteArt::Register("Fireworks_DuskSky", dusk);
    engine::SpriteRecipe paper;
    paper.draw = [](engine::ArtPainter& p) {
        float w = p.Width(), h = p.Height();
        p.Fill(ArtPath::RoundedRect(0, 0, w, h, 0), Paint::Solid(PaintColor::Hex(0xFFF8EEFF)));
        // Odd rows shift by w / 12, half the w / 6 column spacing, which staggers the dots. At a
        // width of 240 the columns are 40 apart and odd rows start 20 further right.
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 6; ++x)
                p.Fill(ArtPath::Circle(x * w / 6 + (y % 2) * w / 12 + 4, y * h / 6 + 8, 3), Paint::Solid(PaintColor::Hex(0xF8EDDFFF)));
    };
    engine::SpriteArt::Register("Fireworks_StickerPaper", paper);
}

// ----- Rocket fireworks -----

void BuildRocketExplosion(engine::GameObject& root) {
    auto* ps = AddPresetSystem(&root, "FireworkBurst", engine::Color::White());
    ps->main.playOnAwake = true;
    // Gone once its sparks are: the toy makes one for every tap.
    ps->main.stopAction = engine::ParticleSystemStopAction::Destroy;
    auto* ring = engine::GameObject::Create("Glitter", root.transform());
    auto* g = AddPresetSystem(ring, "FireworkBurst", engine::Color::White());
    g->main.playOnAwake = true;
    g->main.stopAction = engine::ParticleSystemStopAction::Destroy;
    g->main.startSpeed = engine::MinMaxCurve(1.f, 2.5f);
    g->GetRenderer()->SetSprite("Circle");
    // The handler on root is used straight away, so it has to be in place by now. Adding g to its
    // list makes the child layer one of the systems it holds.
    root.GetComponent<ParticleColorHandler>()->_particleSystems.emplace_back(g);
}

void BuildRocketFireworks(engine::GameObject& root) {
    Games::Common::EnsureGameCamera(root, kBlack);
    Fireworks::Common::AddNightSky(root.transform());
    auto* game = root.AddComponent<RocketGameHandler>();
    game->_explosionEffect = kRocketExplosion;
    game->_rocketEffect = engine::SoundSynth::Get("firework_crackle");
    for (const auto& r : kRockets) game->_rocketSprites.push_back(engine::SpriteCache::Get(RocketSprite(r.name), 160, 100));
    game->_explosionColors = FireworkColors();
    const float xs[] = {-7.2f, -2.4f, 2.4f, 7.2f};
    for (int i = 0; i < 4; ++i) {
        auto* rocket = engine::GameObject::Create("Rocket", root.transform());
        auto* r = rocket->AddComponent<engine::SpriteRenderer>();
        r->sprite = game->_rocketSprites[static_cast<size_t>(i)];
        r->sortingOrder = 5;
        rocket->AddComponent<engine::CircleCollider2D>()->SetRadius(0.85f);
        auto* path = rocket->AddComponent<engine::WaypointPath>();
        // Neighbours sway opposite ways. Rocket 0 at x -7.2 with sway -1.4 passes -8.6, then -5.8,
        // and leaves at -7.9; rocket 1 mirrors this around -2.4, so at the third waypoint the two
        // are still 2 units apart.
        float x = xs[i], sway = i % 2 ? 1.4f : -1.4f;
        path->waypoints = {{x, -7.8f, 0}, {x + sway, -3, 0}, {x - sway, 2, 0}, {x + sway * 0.5f, 7.8f, 0}};
        // Durations run 5.5, 6.1, 6.7 and 7.3 seconds, so the rockets climb at different speeds
        // instead of as one row.
        path->duration = 5.5f + 0.6f * static_cast<float>(i);
        rocket->AddComponent<RocketHandler>();
    }
}

// ----- Surprise box -----

engine::ParticleSystem* AddShowBurst(engine::Transform* parent, engine::Vec3 at, float delay, engine::Color color) {
    auto* go = engine::GameObject::Create("Burst", parent);
    go->transform()->SetLocalPosition(at);
    go->transform()->SetLocalScale({10, 10, 10});
    auto* ps = AddPresetSystem(go, "FireworkBurst", color);
    // A burst repeats on a 1.6 second cycle. The caller's delays of 0 to 1.75 seconds spread the
    // eight starts over slightly more than one cycle, so they do not all go off together.
    ps->main.loop = true;
    ps->main.duration = 1.6f;
    ps->main.startDelay = delay;
    ps->main.playOnAwake = true;
    return ps;
}

void BuildSurpriseBox(engine::GameObject& root) {
    Games::Common::EnsureGameCamera(root, {0.05f, 0.06f, 0.2f, 1});
    auto* sky = engine::GameObject::Create("Dusk", root.transform());
    AddArt(sky, "Fireworks_DuskSky", 1, -100)->sprite = engine::SpriteCache::Get("Fireworks_DuskSky", 256, 256);
    // Big enough for the view pulled back to its widest.
    sky->transform()->SetLocalPosition({0, 28, 0});
    sky->transform()->SetLocalScale({200, 90, 1});
    auto* hill = engine::GameObject::Create("Hill", root.transform());
    hill->transform()->SetLocalPosition({0, -9.5f, 0});
    hill->transform()->SetLocalScale({110, 12, 1});
    auto* h = hill->AddComponent<engine::SpriteRenderer>();
    h->sprite = engine::SpriteCache::Get("Circle", 64, 64);
    h->color = {0.33f, 0.72f, 0.38f, 1};
    h->sortingOrder = -90;

    auto* box = engine::GameObject::Create("Surprise Box", root.transform());
    box->transform()->SetLocalPosition({0, -1.2f, 0});
    // The animator sits on this child, so the wiggle moves the picture and leaves the box, with
    // its collider and click handler, still.
    auto* art = engine::GameObject::Create("Box Art", box->transform());
    AddArt(art, "emoji:🎁", 4.2f, 5);
    float s = art->transform()->localScale().x;
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddState("Wiggle", engine::MakeWiggleClip("Wiggle", 1.2f, 6));
    art->AddComponent<engine::Animator>()->SetController(controller);
    (void)s;
    box->AddComponent<engine::CircleCollider2D>()->SetRadius(2.1f);
    box->AddComponent<SurpriseBoxClickHandler>();

    auto* show = engine::GameObject::Create("Fireworks Show", root.transform());
    show->transform()->SetLocalPosition({0, 30, 0});
    const auto& colors = FireworkColors();
    // Offsets from the show at y 30, so the bursts lie between y 24 and 56, well above the box.
    // Colours are reused by modulo when the palette has fewer than eight; it must not be empty.
    const engine::Vec3 at[] = {{0, 6, 0}, {-22, 0, 0}, {20, 10, 0}, {-10, 18, 0}, {12, -6, 0}, {30, 20, 0}, {-32, 16, 0}, {0, 26, 0}};
    for (int i = 0; i < 8; ++i) AddShowBurst(show->transform(), at[i], 0.25f * static_cast<float>(i), colors[static_cast<size_t>(i) % colors.size()]);
    // Hidden because the bursts are set to play on awake and would otherwise start before the box
    // is tapped.
    show->SetActive(false);
    auto* handler = root.AddComponent<SurpriseFireworkHandler>();
    handler->_fireworkTemplate = {engine::Ref<engine::GameObject>(show)};
    handler->_launchSound = engine::SoundSynth::Get("firework_launch");
}

// ----- Star trail -----

void BuildStarTrail(engine::GameObject& root) {
    Games::Common::EnsureGameCamera(root, kBlack);
    Fireworks::Common::AddNightSky(root.transform());
    auto* sparkle = engine::GameObject::Create("Star Sparkle", root.transform());
    auto* trail = AddPresetSystem(sparkle, "SparkleTrail", {1, 1, 1, 0.95f});
    trail->main.playOnAwake = true;
    // Sparks are laid down by distance travelled, 18 to a unit, so their spacing does not depend
    // on how fast the trail moves.
    trail->emission.rateOverDistance = 18.f;
    sparkle->AddComponent<StarTrailHandler>();

    auto* star = engine::GameObject::Create("Collectable", root.transform());
    auto* glow = AddPresetSystem(star, "SparkleTrail", engine::Color::White());
    // A star must glow while standing still, so it emits by time. At 26 a second and an average
    // life of 0.7 seconds, roughly 18 particles are alive at once.
    glow->emission.rateOverTime = 26.f;
    glow->main.startSize = engine::MinMaxCurve(0.7f, 1.4f);
    glow->main.startSpeed = engine::MinMaxCurve(0.1f, 0.5f);
    glow->main.startLifetime = engine::MinMaxCurve(0.5f, 0.9f);
    star->AddComponent<engine::CircleCollider2D>()->SetRadius(1.1f);
    // Parented to the star so that it goes where the star goes. No stop action is set here, unlike
    // the rocket explosion, because the handler keeps a reference to this one system.
    auto* burstGo = engine::GameObject::Create("Burst", star->transform());
    auto* burst = AddPresetSystem(burstGo, "FireworkBurst", engine::Color::White());
    auto* collectable = star->AddComponent<TrailCollectableHandler>();
    collectable->_fireworkEffect = engine::Ref<engine::ParticleSystem>(burst);
    collectable->_collectableColors = FireworkColors();
}

// ----- Sticker trail -----

void BuildSticker(engine::GameObject& root, const Sticker& s) {
    auto* r = root.AddComponent<engine::SpriteRenderer>();
    r->sprite = engine::SpriteCache::Get(std::string("Fireworks_Sticker_") + s.name, 300, 100);
    r->sortingOrder = 5;
    root.AddComponent<RyxBase::GameTemplates::Coloring::Scripts::SelfDestroyAfterDelay>();
}

void BuildStickerTrail(engine::GameObject& root) {
    Games::Common::EnsureGameCamera(root, {1, 0.97f, 0.93f, 1});
    auto* paper = engine::GameObject::Create("Paper", root.transform());
    AddArt(paper, "Fireworks_StickerPaper", 1, -100)->sprite = engine::SpriteCache::Get("Fireworks_StickerPaper", 256, 256);
    paper->transform()->SetLocalScale({26, 14, 1});

    auto* board = engine::GameObject::Create("Sticker Board", root.transform());
    board->AddComponent<engine::BoxCollider2D>()->SetSize({40, 20});
    auto* stickers = board->AddComponent<RyxBase::GameTemplates::Coloring::Scripts::StickerColoring>();
    // These are template names, not objects, and must match what RegisterFireworkToys registers;
    // both sides use StickerTemplate for that.
    for (const auto& s : kStickers) stickers->stickerObjects.push_back(StickerTemplate(s.name));
    stickers->_stampSound = engine::SoundSynth::Get("sticker_plip");

    // The swiggle hint: a hand sweeping side to side until the first touch.
    auto* hint = engine::GameObject::Create("Swipe Hint", root.transform());
    auto* hand = engine::GameObject::Create("Hand", hint->transform());
    AddArt(hand, "Hand_Pointer", 1.4f, 0)->SetSortingLayerName("Overlay");
    auto sweep = std::make_shared<engine::AnimationClip>("Sweep", true);
    // One pass takes 1.1 seconds and y peaks halfway through each, at 0.55 and 1.65, so the hand
    // moves in an arc. The last keys equal the first, which lets the loop restart without a jump.
    sweep->SetCurve("", "Transform", "localPosition.x", engine::AnimationCurve::Smooth({{0, -3.5f}, {1.1f, 3.5f}, {2.2f, -3.5f}}));
    sweep->SetCurve("", "Transform", "localPosition.y", engine::AnimationCurve::Smooth({{0, -1}, {0.55f, 0.6f}, {1.1f, -1}, {1.65f, 0.6f}, {2.2f, -1}}));
    sweep->SetLength(2.2f);
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddState("Sweep", sweep);
    hand->AddComponent<engine::Animator>()->SetController(controller);
    hint->SetActive(false);
    auto* prefs = root.AddComponent<Tinyvale::Games::Common::Scripts::TutorialPrefsHandler>();
    prefs->_swipeSwiggleTutorial = engine::Ref<engine::GameObject>(hint);
}

} // namespace

// Call this before instantiating any of the toys. Builders run on instantiation and look up
// sprites and templates by key, so everything they name has to be registered by then.
void RegisterFireworkToys() {
    RegisterArt();
    PoppingGames::Common::RegisterPoppingTemplates();
    engine::Templates::Register(kRocketExplosion, BuildRocketExplosion);
    // s is captured by value; its pointers lead to string literals, so the copy stays valid for as
    // long as the builder is kept.
    for (const auto& s : kStickers)
        engine::Templates::Register(StickerTemplate(s.name), [s](engine::GameObject& root) { BuildSticker(root, s); });
    engine::Templates::Register(kRocketFireworks, BuildRocketFireworks);
    engine::Templates::Register(kSurpriseBox, BuildSurpriseBox);
    engine::Templates::Register(kStarTrail, BuildStarTrail);
    engine::Templates::Register(kStickerTrail, BuildStickerTrail);
}

} // namespace Tinyvale::Fireworks::Toys
