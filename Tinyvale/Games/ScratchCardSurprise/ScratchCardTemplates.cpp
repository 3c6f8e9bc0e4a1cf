/*
 * Builds the scratch game in code: six animals hidden under a painted snow cover that a finger
 * rubs away. Registration comes first and supplies the sprites and the named templates for the
 * animals, bursts, hint marks and the game itself. The finger works on two things at once: the
 * paint manager erases the cover, while a trigger circle of the same size touches the probes
 * around each animal. Those probes report to the animal's HiddenObjectHandler, which is given the
 * wrapper and the name of the dance to play. The game handler creates animals and effects from
 * their template names.
 */
#include "Tinyvale/Games/ScratchCardSurprise/ScratchCardTemplates.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "RyxBase/Common/Scripts/TutorialPrefsHandler.h"
#include "Tinyvale/Games/Common/GameTemplateParts.h"
#include "Tinyvale/Games/ScratchCardSurprise/Scripts/BgScratchHandler.h"
#include "Tinyvale/Games/ScratchCardSurprise/Scripts/ColliderHandler.h"
#include "Tinyvale/Games/ScratchCardSurprise/Scripts/HiddenObjectHandler.h"
#include "Tinyvale/Games/ScratchCardSurprise/Scripts/PaintingCorrection.h"
#include "Tinyvale/Games/ScratchCardSurprise/Scripts/ScratchCardGameHandler.h"
#include "Tinyvale/Games/ScratchCardSurprise/Scripts/SpawnPositionsHandler.h"
#include "core/ScreenBoundsManager.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/CharacterKit.h"
#include "engine/anim/ClipBuilders.h"
#include "engine/assets/SpriteArt.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/paint/PaintInputController.h"
#include "engine/paint/PaintManager.h"
#include "engine/particles/ParticlePresets.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"

namespace Tinyvale::Games::ScratchCardSurprise {

namespace {

using engine::ArtPainter;
using engine::ArtPath;
using engine::Color;
using engine::Paint;
using engine::PaintColor;
using engine::Vec3;
using namespace Scripts;

// An animal's root is at its feet, so the centre is half of the height. Change the two together,
// or the dances turn around the wrong point.
constexpr float kCharacterHeight = 2.6f;
constexpr float kBodyCentre = 1.3f; // above the feet
// Used for both the eraser brush and the finger's trigger circle, so that what is wiped and what
// is found agree.
constexpr float kBrushSize = 0.62f; // world units: half the width the finger wipes
constexpr int kCoverPixels = 300;   // tall; soft snow needs no more, and every stamp stays cheap
// Cover, hint marks, bursts and the trail draw above the characters in this order.
constexpr int kCoverOrder = 100, kMarkOrder = 120, kBurstOrder = 150, kTrailOrder = 160, kHandOrder = 170;

// Both the registration and the game's character list build their names here, so they match.
std::string AnimalTemplate(const std::string& a) { return "ScratchCard_" + a; }

void RegisterArt() {
    engine::SpriteRecipe meadow;
    meadow.width = 32, meadow.height = 18;
    // Shapes are placed as fractions of the width and height, so the picture keeps its layout at
    // any pixel size.
    meadow.draw = [](ArtPainter& p) {
        float w = p.Width(), h = p.Height();
        p.Fill(ArtPath::RoundedRect(0, 0, w, h, 0),
               Paint::Linear(0, 0, 0, h, {{0.f, PaintColor::Hex(0x8FD3FFFF)}, {0.6f, PaintColor::Hex(0xD9F1FFFF)}, {1.f, PaintColor::Hex(0xFFF4D6FF)}}));
        p.Fill(ArtPath::Circle(w * 0.86f, h * 0.16f, h * 0.09f), Paint::Solid(PaintColor::Hex(0xFFD84DFF)));
        ArtPath far, near;
        // Each hill follows two curves along its ridge and is then closed through the bottom
        // corners. The far one is filled first so that the near one overlaps it.
        far.MoveTo(0, h * 0.62f).QuadTo(w * 0.25f, h * 0.48f, w * 0.5f, h * 0.6f).QuadTo(w * 0.75f, h * 0.72f, w, h * 0.55f).LineTo(w, h).LineTo(0, h).Close();
        near.MoveTo(0, h * 0.78f).QuadTo(w * 0.35f, h * 0.64f, w * 0.62f, h * 0.76f).QuadTo(w * 0.85f, h * 0.86f, w, h * 0.74f).LineTo(w, h).LineTo(0, h).Close();
        p.Fill(far, Paint::Solid(PaintColor::Hex(0x9BDB7AFF)));
        p.Fill(near, Paint::Solid(PaintColor::Hex(0x6CC45AFF)));
        const uint32_t petals[] = {0xFF7BA9FF, 0xFFE066FF, 0xB69CFFFF, 0xFFFFFFFF};
        for (int i = 0; i < 26; ++i) {
            // Flowers go from 3% to about 95% of the width in even steps, while the sine moves
            // them between 82% and 94% of the height, within the near hill.
            float x = w * (0.03f + 0.037f * static_cast<float>(i)), y = h * (0.82f + 0.12f * std::fabs(std::sin(static_cast<float>(i) * 2.1f)));
            p.Fill(ArtPath::Circle(x, y, h * 0.012f), Paint::Solid(PaintColor::Hex(petals[i % 4])));
        }
    };
    engine::SpriteArt::Register("Scratch_Meadow", meadow);

    for (int n = 0; n < 2; ++n) {
        engine::SpriteRecipe snow;
        snow.width = 32, snow.height = 18;
        snow.draw = [n](ArtPainter& p) {
            float w = p.Width(), h = p.Height();
            p.Fill(ArtPath::RoundedRect(0, 0, w, h, 0),
                   Paint::Radial(w * 0.5f, h * 0.45f, w * 0.7f, {{0.f, PaintColor::Hex(0xFFFFFFFF)}, {1.f, PaintColor::Hex(n ? 0xDDEBFFFF : 0xE4F4FFFF)}}));
            // Snowflakes: pale stars scattered in a loose grid.
            auto scatter = [](float v) {
                // The fraction of a large multiple of a sine looks random but depends only on the
                // input, so repainting gives the same snow. Subtracting the floor keeps the result
                // from 0 up to 1, also for negative sines.
                float f = std::sin(v) * 43758.5453f;
                return f - std::floor(f);
            };
            for (int i = 0; i < 60; ++i) {
                // The second cover starts at 100 and the first ends at 59, so their flakes are
                // scattered differently.
                float k = static_cast<float>(i) + 100.f * static_cast<float>(n);
                float x = w * scatter(k * 12.9898f + 1.f), y = h * scatter(k * 78.233f + 2.f);
                float r = h * (0.012f + 0.01f * std::fabs(std::sin(static_cast<float>(i))));
                p.Fill(ArtPath::Star(x, y, r, 6, 0.45f), Paint::Solid(PaintColor::Hex(0xB7D6F5C0)));
            }
        };
        engine::SpriteArt::Register("Scratch_Snow" + std::to_string(n + 1), snow);
    }

    engine::SpriteRecipe cloud;
    cloud.width = cloud.height = 3.6f;
    cloud.draw = [](ArtPainter& p) {
        p.ScaleBy(p.Width() / 100, p.Height() / 100);
        engine::ShapeStyle s;
        // White and light grey, because each animal's cloud colour is laid over this sprite as a
        // tint.
        s.fill = Paint::Radial(50, 45, 50, {{0.f, PaintColor::Hex(0xFFFFFFFF)}, {1.f, PaintColor::Hex(0xE8E8E8FF)}});
        ArtPath puff;
        for (int i = 0; i < 9; ++i) {
            // Nine puffs 40 degrees apart form a ring. They reach 30 + 17 = 47 from the centre and
            // so stay inside the 50 available; the circle of 34 added afterwards fills the middle.
            float a = static_cast<float>(i) * 6.2832f / 9.f;
            puff.Append(ArtPath::Circle(50 + 30 * std::cos(a), 50 + 30 * std::sin(a), 17));
        }
        puff.Append(ArtPath::Circle(50, 50, 34));
        p.Draw(puff, s);
    };
    engine::SpriteArt::Register("Scratch_Cloud", cloud);

    engine::SpriteRecipe mark;
    mark.width = mark.height = 0.7f;
    mark.draw = [](ArtPainter& p) {
        p.ScaleBy(p.Width() / 100, p.Height() / 100);
        engine::ShapeStyle s;
        s.fill = Paint::Radial(50, 50, 50, {{0.f, PaintColor::Hex(0xFFF3A0FF)}, {1.f, PaintColor::Hex(0xFFB62EFF)}});
        s.outline = PaintColor::Hex(0xFFFFFFFF);
        s.outlineWidth = 6;
        // The star's 44 and half of the outline's 6 reach 47 of 50, so the points are not cut off.
        p.Draw(ArtPath::Star(50, 50, 44, 5, 0.5f), s);
    };
    engine::SpriteArt::Register("Scratch_HintMark", mark);
}

engine::SpriteRenderer* AddSprite(engine::Transform* parent, const char* name, const std::string& art, float height, Vec3 at, int order) {
    auto* go = engine::GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(at);
    auto* r = go->AddComponent<engine::SpriteRenderer>();
    // The sprite is painted at 100 pixels a unit, rounded up: a height of 1.3 gives 130 pixels.
    r->sprite = engine::SpriteCache::Get(art, static_cast<int>(std::ceil(height * 100)), 100);
    r->sortingOrder = order;
    return r;
}

// The reveal dance of the wrapper around the character: its pivot is the body's middle.
std::shared_ptr<engine::AnimatorController> RevealController() {
    // Made on the first call and then shared by the wrappers of all animals. The states hold no
    // data of a single animal, so a change here changes every dance.
    static auto controller = [] {
        auto c = std::make_shared<engine::AnimatorController>();
        c->name = "Scratch Reveal";
        c->AddState("Rest", engine::MakeEmptyClip("Rest", 1, true));
        c->AddState("Hop", engine::MakeBounceClip("Hop", 0.6f, 0.9f, kBodyCentre, true));
        auto spin = std::make_shared<engine::AnimationClip>("Spin", true);
        // A full turn ends where it began, so the looping clip has no jump. Linear keys keep the
        // speed even across the seam.
        spin->SetLocalRotationZ("", engine::AnimationCurve::Linear({{0.f, 0.f}, {0.9f, 360.f}}));
        c->AddState("Spin", spin);
        c->AddState("Wave", engine::MakeWiggleClip("Wave", 0.8f, 16, true));
        return c;
    }();
    return controller;
}

// The clip must be one of the state names in RevealController, and the length is that clip's
// duration in seconds. Neither is checked here, so a change to a dance has to be repeated in the
// table.
struct AnimalSetup {
    const char* name;
    const char* clip;
    float length;
    bool waitForTap;
    Color cloud;
};
const AnimalSetup kSetups[] = {
    {"Bear", "Hop", 0.6f, false, {1, 0.82f, 0.55f, 1}},  {"Bunny", "Wave", 0.8f, true, {1, 0.7f, 0.86f, 1}},
    {"Cat", "Spin", 0.9f, false, {0.75f, 0.85f, 1, 1}},  {"Frog", "Hop", 0.6f, true, {0.72f, 0.95f, 0.68f, 1}},
    {"Chick", "Spin", 0.9f, false, {1, 0.95f, 0.6f, 1}}, {"Pig", "Wave", 0.8f, false, {1, 0.76f, 0.72f, 1}},
};

// Objects are placed relative to the feet. The cloud draws at order 4 and the animal at 10, both
// well under the snow at 100, so nothing shows before it is rubbed free.
void BuildAnimal(engine::GameObject& root, const AnimalSetup& a) {
    auto* hidden = root.AddComponent<HiddenObjectHandler>();
    auto* cloud = AddSprite(root.transform(), "Cloud Cover", "Scratch_Cloud", 3.6f, {0, kBodyCentre, 0}, 4);
    cloud->color = a.cloud;
    // The dance moves this wrapper, not the character, so its origin is at the body's middle.
    // Setting the character 1.3 lower inside it brings the feet back to the root, and a spin turns
    // around the belly.
    auto* wrapper = engine::GameObject::Create("Character", root.transform());
    wrapper->transform()->SetLocalPosition({0, kBodyCentre, 0});
    engine::CharacterOptions options;
    options.height = kCharacterHeight;
    options.sortingOrder = 10;
    // Six breathe at once over the rubbed holes; their breath moves them by under a pixel in a
    // twentieth of a second, and each of their poses redraws the cover over them.
    options.idlePosesPerSecond = 20;
    auto* kit = engine::CharacterKit::Build(a.name, wrapper->transform(), options);
    if (kit) kit->transform()->SetLocalPosition({0, -kBodyCentre, 0});
    wrapper->AddComponent<engine::Animator>()->SetController(RevealController());
    auto* probes = engine::GameObject::Create("Probes", root.transform());
    // One probe in the middle, two low at the sides and two high. A kProbeCount above five would
    // leave the extra ones at zero, on the animal's feet.
    const Vec3 at[kProbeCount] = {{0, kBodyCentre, 0}, {-0.75f, 0.55f, 0}, {0.75f, 0.55f, 0}, {-0.6f, 2.1f, 0}, {0.6f, 2.1f, 0}};
    for (int i = 0; i < kProbeCount; ++i) {
        auto* probe = engine::GameObject::Create("Probe", probes->transform());
        probe->transform()->SetLocalPosition(at[i]);
        auto* c = probe->AddComponent<engine::CircleCollider2D>();
        // A probe is touched when the finger comes within 0.3 + 0.62 = 0.92 units of its centre.
        c->SetRadius(0.3f);
        c->SetIsTrigger(true);
        auto* h = probe->AddComponent<ColliderHandler>();
        h->_hiddenObjectHandler = hidden;
        h->_collider = c;
    }
    hidden->_character = wrapper;
    hidden->_coverSpriteRenderer = cloud;
    hidden->_collidersParent = probes->transform();
    hidden->_animationClip = a.clip;
    hidden->_animationLength = a.length;
    hidden->_waitUntilClicked = a.waitForTap;
    // These animals, Bunny and Frog, also need a tap, so the root gets one large circle around the
    // body. Its radius of 1.5 is a little more than half the character's height.
    if (a.waitForTap) {
        auto* finish = root.AddComponent<engine::CircleCollider2D>();
        finish->SetRadius(1.5f);
        finish->SetOffset({0, kBodyCentre});
        finish->SetIsTrigger(true);
    }
}

void BuildBurst(engine::GameObject& root, const char* preset, float scale) {
    auto* ps = root.AddComponent<engine::ParticleSystem>();
    // Stopped and emptied before the preset is applied, so that no particle with default settings
    // appears. Play comes last, once order and scale are set.
    ps->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    engine::ParticlePresets::Configure(*ps, preset, Color::White());
    // The burst removes its own object when it ends, so whoever creates one need not keep track of
    // it.
    ps->main.stopAction = engine::ParticleSystemStopAction::Destroy;
    if (auto* r = root.GetComponent<engine::ParticleSystemRenderer>()) r->sortingOrder = kBurstOrder;
    root.transform()->SetLocalScale({scale, scale, scale});
    ps->Play();
}

void BuildHintMark(engine::GameObject& root) {
    auto* r = root.AddComponent<engine::SpriteRenderer>();
    // 70 pixels at 100 a unit match the 0.7 units of the recipe.
    r->sprite = engine::SpriteCache::Get("Scratch_HintMark", 70, 100);
    r->sortingOrder = kMarkOrder;
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddState("Pulse", engine::MakePulseClip("Pulse", 0.7f, 1.35f, 1, true));
    root.AddComponent<engine::Animator>()->SetController(controller);
}

// The shared hint: a hand that rubs to and fro in the middle, or points at a character to tap.
void AddHints(engine::GameObject& root) {
    auto* swiggle = engine::GameObject::Create("Rub Hint", root.transform());
    auto* hand = AddSprite(swiggle->transform(), "Hand", "Hand_Pointer", 1.3f, {0, 0, 0}, kHandOrder);
    auto rub = std::make_shared<engine::AnimationClip>("Rub", true);
    // One round takes 1.2 seconds. The hand goes right from -1.6 to 1.6 and back, while the other
    // curve lifts it by 0.5 on the way out and lowers it by 0.5 on the way home, so it rubs in a
    // loop instead of a line.
    auto x = engine::AnimationCurve::Smooth({{0.f, -1.6f}, {0.6f, 1.6f}, {1.2f, -1.6f}});
    auto y = engine::AnimationCurve::Smooth({{0.f, 0.f}, {0.3f, 0.5f}, {0.6f, 0.f}, {0.9f, -0.5f}, {1.2f, 0.f}});
    // The clip finds its target by path, so this text must equal the name of the child created
    // above. The pulse for the tap hint depends on its own "Hand" in the same way.
    rub->SetLocalPositionCurves("Hand", &x, &y);
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddState("Rub", rub);
    swiggle->AddComponent<engine::Animator>()->SetController(controller);
    (void)hand;
    // Both hints are built hidden and handed to the hint handler below, so neither shows as soon
    // as the game starts.
    swiggle->SetActive(false);
    auto* tap = engine::GameObject::Create("Tap Hint", root.transform());
    auto* tapHand = AddSprite(tap->transform(), "Hand", "Hand_Pointer", 1.3f, {0.4f, 0.6f, 0}, kHandOrder);
    auto pulse = std::make_shared<engine::AnimatorController>();
    pulse->AddState("Pulse", engine::MakePulseClip("Pulse", 0.8f, 1.2f, 1, true, "Hand"));
    tap->AddComponent<engine::Animator>()->SetController(pulse);
    (void)tapHand;
    tap->SetActive(false);
    auto* hint = engine::GameObject::Create("Hint", root.transform())->AddComponent<Common::Scripts::TutorialPrefsHandler>();
    hint->_swipeSwiggleTutorial = swiggle;
    hint->_tapTutorial = tap;
}

void BuildGame(engine::GameObject& root) {
    Common::EnsureGameCamera(root, {0.56f, 0.83f, 1, 1});
    float halfW = ScreenBoundsManager::GetScreenHalfWidth(), halfH = ScreenBoundsManager::GetScreenHalfHeight();
    // The art is 32 by 18 units. The larger of the two ratios fills the screen in both directions,
    // and 4% extra hides the edges. With half sizes of 10.8 and 5 the width decides: 0.675 * 1.04
    // is about 0.70.
    float cover = std::max(2 * halfH / 18.f, 2 * halfW / 32.f) * 1.04f;
    // Drawn at the rows it covers on screen: at 100 a unit it would be about 2.5 times the rows a 720-row
    // screen shows (23 MB to paint and upload where 4 MB look the same).
    auto* meadowObject = engine::GameObject::Create("Meadow", root.transform());
    auto* meadow = meadowObject->AddComponent<engine::SpriteRenderer>();
    meadow->sprite = engine::SpriteCache::Get("Scratch_Meadow", Common::ScreenPixelsFor(18 * cover, 1800), 100);
    meadow->sortingOrder = -50;
    meadow->transform()->SetLocalScale({cover, cover, 1});

    auto* positions = engine::GameObject::Create("Spawn Positions", root.transform());
    // Six places for six characters: this count, the spawn number set below and the length of
    // kSetups belong together. The places start at the origin, and their parent is passed to the
    // positions handler.
    for (int i = 0; i < 6; ++i) engine::GameObject::Create("Position " + std::to_string(i), positions->transform());
    auto* characters = engine::GameObject::Create("Characters", root.transform());

    // The covers: drawn small and stretched over the screen at scale 1 (their sprite is the screen's size).
    auto* covers = engine::GameObject::Create("Covers", root.transform());
    auto* bg = covers->AddComponent<BgScratchHandler>();
    bg->_refMaterial = engine::Material::Create("Snow Cover");
    float coverH = 18 * cover;
    for (int n = 0; n < 2; ++n) {
        auto* go = engine::GameObject::Create("Cover " + std::to_string(n + 1), covers->transform());
        auto* r = go->AddComponent<engine::SpriteRenderer>();
        // Pixels per unit are worked out from the wanted height, so the sprite has the right size
        // without scaling. At a height of 10.4 units, 300 pixels give about 28.8 a unit, and 300 /
        // 28.8 is 10.4 again.
        r->sprite = engine::SpriteCache::Get("Scratch_Snow" + std::to_string(n + 1), kCoverPixels, kCoverPixels / coverH);
        r->sortingOrder = kCoverOrder;
        auto* paint = go->AddComponent<engine::PaintManager>();
        paint->tool = engine::PaintTool::TransparentEraser;
        paint->brush.size = kBrushSize;
        paint->brush.color = Color::White();
        go->AddComponent<PaintingCorrection>()->_paintManager = paint;
        // The list follows the order of creation, so the cover that starts active is its first
        // entry.
        bg->_whiteBgList.emplace_back(r);
        // Both covers have the same sorting order and cover the same area, so only one starts
        // active. Two at once would leave snow behind wherever the first is rubbed off.
        if (n > 0) go->SetActive(false);
    }
    auto* input = engine::GameObject::Create("Paint Input", root.transform())->AddComponent<engine::PaintInputController>();

    // The finger: a snow trail and the trigger circle that scratches the probes it passes.
    auto* finger = engine::GameObject::Create("Finger", root.transform());
    // Parked far below the screen, so that the circle touches no probe before it is first moved.
    finger->transform()->SetPosition({0, -40, 0});
    // Trigger contacts need a body on at least one side, and the probes have none. Kinematic means
    // that gravity does not pull the finger away and only code moves it.
    auto* body = finger->AddComponent<engine::Rigidbody2D>();
    body->SetBodyType(engine::RigidbodyType2D::Kinematic);
    auto* circle = finger->AddComponent<engine::CircleCollider2D>();
    circle->SetIsTrigger(true);
    circle->SetRadius(kBrushSize);
    // Takes the first cover, the active one, and so must come after the loop that creates the
    // covers.
    finger->AddComponent<MouseColliderHandler>()->WhiteBg = covers->transform()->GetChild(0);
    auto* trail = finger->AddComponent<engine::ParticleSystem>();
    engine::ParticlePresets::Configure(*trail, "SparkleTrail", Color(0.85f, 0.93f, 1, 1));
    if (auto* r = finger->GetComponent<engine::ParticleSystemRenderer>()) r->sortingOrder = kTrailOrder;
    finger->AddComponent<SnowTrailHandler>()->_particleSystem = trail;

    AddHints(root);

    root.AddComponent<SpawnPositionsHandler>()->positionsParent = positions->transform();
    auto* game = root.AddComponent<ScratchCardGameHandler>();
    // Only names are stored here; the animals themselves are created from their templates when the
    // game needs them.
    for (const auto& a : kSetups) game->_characterList.push_back(AnimalTemplate(a.name));
    game->_characterParent = characters->transform();
    game->_positionsParent = positions->transform();
    game->_numberOfCharactersSpawned = 6;
    // These three names must equal the ones registered in RegisterScratchCardSurprise, as nothing
    // but the text links them.
    game->_smallHitParticleEffect = "ScratchCard_SmallHit";
    game->_bigHitParticleEffect = "ScratchCard_BigHit";
    game->_colliderIndicator = "ScratchCard_HintMark";
    for (const char* s : {"chime", "sparkle", "ding"}) game->_revealSoundEffects.push_back(engine::SoundSynth::Get(s));
    game->_popSoundEffect = engine::SoundSynth::Get("pop_balloon");
    game->spawnAfterAllCharacterRevealed = true;
    game->inputController = input;
}

} // namespace

// Art and character defaults go first because the builders below ask for them by name. The whole
// function must run before any of these templates is created.
void RegisterScratchCardSurprise() {
    RegisterArt();
    engine::CharacterKit::RegisterDefaults();
    // Each builder captures its own copy of the setup, so one function serves all six animals. The
    // text in the setup consists of literals, so the copied pointers stay valid.
    for (const auto& a : kSetups) engine::Templates::Register(AnimalTemplate(a.name), [a](engine::GameObject& g) { BuildAnimal(g, a); });
    // Both bursts share one builder and differ in preset and scale: the small hit is drawn at
    // about a third of full size.
    engine::Templates::Register("ScratchCard_SmallHit", [](engine::GameObject& g) { BuildBurst(g, "FireworkBurst", 0.35f); });
    engine::Templates::Register("ScratchCard_BigHit", [](engine::GameObject& g) { BuildBurst(g, "Confetti", 1.f); });
    engine::Templates::Register("ScratchCard_HintMark", BuildHintMark);
    engine::Templates::Register(kScratchCardSurprise, BuildGame);
}

} // namespace Tinyvale::Games::ScratchCardSurprise
