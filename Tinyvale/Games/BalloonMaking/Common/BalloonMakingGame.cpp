/*
 * Builds the balloon-making game out of code: the pump's drawn art, the animation controllers, the
 * balloon object and the scene around it. Registration ties two builder functions to template
 * names; the game builder wires pump, hint, look pools and game handler together, and the handler
 * later instantiates the balloon template by name. The builders fill in the references that the
 * scripts read, so the names and child order used here must match what the scripts and animation
 * curves look up.
 */
#include "Tinyvale/Games/BalloonMaking/Common/BalloonMakingGame.h"

#include <cmath>

#include "Tinyvale/Games/BalloonMaking/Common/BalloonMakingScripts.h"
#include "Tinyvale/Games/Balloons/Common/BalloonArt.h"
#include "Tinyvale/Games/Balloons/Common/BalloonTemplates.h"
#include "Tinyvale/Games/Common/GameTemplateParts.h"
#include "Tinyvale/Games/Floatsy/Scripts/BalloonCommonScripts/WaterBalloonParts.h"
#include "engine/render/ArtSprite.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ClipBuilders.h"
#include "engine/assets/SpriteArt.h"
#include "engine/audio/SoundSynth.h"
#include "engine/audio/VoiceOvers.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"

namespace BalloonMaking::Common {

namespace {

using namespace Scripts;
namespace Parts = Tinyvale::Games::Floatsy::Scripts::BalloonCommonScripts;
using engine::ArtPainter;
using engine::ArtPath;
using engine::Paint;
using engine::PaintColor;

constexpr const char* kLayer = "Midground";
// Height of the full-grown balloon before any outer scale. The skin, picture and both circles are
// placed as fractions of it, so they move together when it changes.
constexpr float kBalloonHeight = 2.6f;

struct Picture {
    const char* emoji;
    const char* word;
};
// The emoji becomes a sprite name, such as "emoji:🐶", and the word is what the voice-over says
// when that balloon pops. Each pair must name the same thing.
const Picture kPictures[] = {{"🐶", "Puppy"}, {"🐱", "Kitty"}, {"🦁", "Lion"},    {"🐸", "Frog"},  {"🦋", "Butterfly"},
                             {"⭐", "Star"},  {"🌈", "Rainbow"}, {"🍎", "Apple"}, {"🚗", "Car"},   {"🐘", "Elephant"}};

// Drawing coordinates run at 100 to the world unit: the body's 1.4 by 2 gives a canvas of 140 by
// 200, and the handle's 1.2 by 1.2 one of 120 by 120. Resizing a recipe means moving its shapes
// too.
void RegisterArt() {
    engine::SpriteRecipe body;
    body.width = 1.4f;
    body.height = 2;
    body.draw = [](ArtPainter& p) {
        engine::ShapeStyle s;
        s.fill = Paint::Linear(0, 0, 140, 0, {{0.f, PaintColor::Hex(0x4FA3F7FF)}, {1.f, PaintColor::Hex(0x2D74D2FF)}});
        s.outline = PaintColor::Hex(0x1F4F99FF);
        s.outlineWidth = 4;
        s.shadow = {0, 6, 10, PaintColor::Hex(0x00000040)};
        p.Draw(ArtPath::RoundedRect(22, 40, 96, 150, 26), s);
        p.Fill(ArtPath::RoundedRect(22, 70, 96, 14, 5), Paint::Solid(PaintColor::Hex(0xFFD23BFF)));
        p.Fill(ArtPath::RoundedRect(10, 182, 120, 16, 8), Paint::Solid(PaintColor::Hex(0x1F4F99FF)));
        p.DrawGloss(50, 120, 10, 40, 0, 0.45f);
        // The hose, out of the pump's side and up to the nozzle.
        ArtPath hose;
        hose.MoveTo(24, 160).CurveTo(-20, 160, 0, 40, 6, 30);
        p.Stroke(hose, PaintColor::Hex(0x333845FF), 9);
    };
    engine::SpriteArt::Register("BalloonPump_Body", body);
    engine::SpriteRecipe handle;
    handle.width = 1.2f;
    handle.height = 1.2f;
    handle.pivotY = 0;
    handle.draw = [](ArtPainter& p) {
        p.Fill(ArtPath::RoundedRect(54, 20, 12, 100, 5), Paint::Solid(PaintColor::Hex(0xB9C0CCFF)));
        engine::ShapeStyle s;
        s.fill = Paint::Linear(0, 4, 0, 30, {{0.f, PaintColor::Hex(0xFF6B6BFF)}, {1.f, PaintColor::Hex(0xD63B3BFF)}});
        s.outline = PaintColor::Hex(0x9A2222FF);
        s.outlineWidth = 3;
        p.Draw(ArtPath::RoundedRect(8, 6, 104, 26, 13), s);
    };
    engine::SpriteArt::Register("BalloonPump_Handle", handle);
}

engine::SpriteRenderer* AddSprite(engine::Transform* parent, const char* name, const std::string& sprite, float height,
                                  engine::Vec3 at, float scale, int order) {
    return engine::AddArtSprite(parent, name, sprite, height, at, scale, kLayer, order);
}

// The weak pointer lets live balloons share one controller without keeping it alive: once the last
// owner is gone, lock() fails and the next call builds a new one.
std::shared_ptr<engine::AnimatorController> BobController() {
    static std::weak_ptr<engine::AnimatorController> cached;
    if (auto c = cached.lock()) return c;
    auto c = std::make_shared<engine::AnimatorController>();
    // The clip drives the child "Body" rather than the root, whose scale belongs to the pumping
    // tweens and whose position belongs to the rigid body.
    c->AddState("Idle", engine::MakeBounceClip("Idle", 2.2f, 0.15f, 0, true, "Body"));
    cached = c;
    return c;
}

std::shared_ptr<engine::AnimatorController> PumpController() {
    static std::weak_ptr<engine::AnimatorController> cached;
    if (auto c = cached.lock()) return c;
    auto c = std::make_shared<engine::AnimatorController>();
    c->AddState("Idle", engine::MakeEmptyClip("Idle", 1, true));
    auto press = std::make_shared<engine::AnimationClip>(BalloonPumpHandler::PUMP_ANIM_NAME, false);
    // The handle drops from 0.6 to 0.05 in 0.15 seconds and is back at 0.6 by 0.45. Start and end
    // equal the rest height set in BuildGame, so a press neither begins nor ends with a jump.
    press->SetCurve("Handle", "Transform", "localPosition.y", engine::AnimationCurve::Smooth({{0, 0.6f}, {0.15f, 0.05f}, {0.45f, 0.6f}}));
    press->SetCurve("Body", "Transform", "localScale.y", engine::AnimationCurve::Smooth({{0, 1}, {0.15f, 0.93f}, {0.45f, 1}}));
    press->SetLength(0.45f);
    // Leaving for Idle when the clip ends is what tells CheckAnimationCompleted that the press is
    // over and the pump may take another.
    c->AddState(BalloonPumpHandler::PUMP_ANIM_NAME, press).AddTransition("Idle").ExitTime(1).Duration(0.05f);
    cached = c;
    return c;
}

void BuildBalloon(engine::GameObject& root) {
    // The root is the knot at the nozzle; the balloon grows upwards from it.
    auto* handler = root.AddComponent<BalloonHandler>();
    auto* rb = root.AddComponent<engine::Rigidbody2D>();
    // Without gravity the balloon keeps the direction MoveBalloon gives it, while drag slows it
    // down and the frozen rotation keeps its picture upright.
    rb->SetGravityScale(0);
    rb->SetDrag(0.35f);
    rb->SetAngularDrag(5);
    rb->SetFreezeRotation(true);
    root.AddComponent<engine::Animator>()->SetController(BobController());
    auto* tap = root.AddComponent<engine::CircleCollider2D>();
    // Taps land on this trigger circle, a little wider than the solid one below (1.05 against 1.0)
    // and centred on the balloon at 2.6 * 0.55 = 1.43 above the knot. As a trigger it pushes
    // nothing.
    tap->SetRadius(1.05f);
    tap->SetOffset({0, kBalloonHeight * 0.55f});
    tap->SetIsTrigger(true);
    root.AddComponent<ClickHandler>();
    // BalloonHandler::Awake finds the solid collider as first child of the first child, so "Body"
    // must be created first under the root and "Outline" first under "Body".
    auto* body = engine::GameObject::Create("Body", root.transform());
    auto* outline = engine::GameObject::Create("Outline", body->transform());
    auto* oc = outline->AddComponent<engine::CircleCollider2D>();
    oc->SetRadius(1.0f);
    oc->SetOffset({0, kBalloonHeight * 0.55f});
    // A sprite 1.1 high scaled by 2.6 / 1.1 comes out at kBalloonHeight. The sorting orders put
    // the thread (29) behind the skin (30) and the picture (31) in front.
    auto* skin = AddSprite(body->transform(), "Skin", BalloonArt::FaceSpriteName("Red", 0), 1.1f, {0, kBalloonHeight * 0.55f, 0},
                           kBalloonHeight / 1.1f, 30);
    // The star and the red skin are starting values; Initialize swaps in a drawn look and picture
    // when the pools have them.
    auto* overlay = AddSprite(body->transform(), "Picture", "emoji:⭐", 1, {0, kBalloonHeight * 0.58f, 0}, 1.1f, 31);
    auto* thread = AddSprite(root.transform(), "Thread", BalloonArt::kStringSprite, 1, {0, 0, 0}, 1.8f, 29);
    handler->_balloonSpriteRenderer = engine::Ref<engine::SpriteRenderer>(skin);
    handler->_balloonOverlaySpriteRenderer = engine::Ref<engine::SpriteRenderer>(overlay);
    handler->thread = engine::Ref<engine::GameObject>(thread->gameObject());
    handler->popEffect = BalloonTemplates::kPopEffect;
}

void BuildGame(engine::GameObject& root) {
    Tinyvale::Games::Common::EnsureGameCamera(root, {1, 1, 1, 1});
    Parts::AddPlayground(root, -4.6f);
    auto* objects = engine::GameObject::Create("Balloons", root.transform());

    auto* pumpGo = engine::GameObject::Create("Pump", root.transform());
    auto* pump = pumpGo->AddComponent<BalloonPumpHandler>();
    auto* anim = pumpGo->AddComponent<engine::Animator>();
    anim->SetController(PumpController());
    pump->_animator = engine::Ref<engine::Animator>(anim);
    // In the pump's own space the press area reaches from -1.1 to 1.1 across and from -1.2 to 2.0
    // up, so it takes in the raised handle as well as the body.
    auto* pb = pumpGo->AddComponent<engine::BoxCollider2D>();
    pb->SetSize({2.2f, 3.2f});
    pb->SetOffset({0, 0.4f});
    pb->SetIsTrigger(true); // presses only; floating balloons pass it
    auto* bodyGo = engine::GameObject::Create("Body", pumpGo->transform());
    AddSprite(bodyGo->transform(), "Art", "BalloonPump_Body", 2, {0, -0.2f, 0}, 1, 25);
    // The press clip finds "Body" and "Handle" by name under the pump, so renaming either cuts it
    // off from its curve. The art sits one level deeper, keeping its own offset out of the
    // animated values.
    auto* handleGo = engine::GameObject::Create("Handle", pumpGo->transform());
    handleGo->transform()->SetLocalPosition({0, 0.6f, 0});
    AddSprite(handleGo->transform(), "Art", "BalloonPump_Handle", 1.2f, {0, 0, 0}, 1, 24);
    auto* nozzle = engine::GameObject::Create("Nozzle", pumpGo->transform());
    // New balloons are put here. As a child of the pump it follows when Initialize moves the pump
    // to the screen's corner.
    nozzle->transform()->SetLocalPosition({-0.64f, 0.7f, 0});
    pump->BalloonSpawnPoint = engine::Ref<engine::Transform>(nozzle->transform());

    // The hint: a hand tapping the pump until the first press.
    auto* hand = AddSprite(pumpGo->transform(), "Hand Hint", "Hand_Pointer", 1, {0.35f, 0.1f, 0}, 1.3f, 40);
    hand->SetSortingLayerName("Overlay");
    auto* handAnim = hand->gameObject()->AddComponent<engine::Animator>();
    auto hc = std::make_shared<engine::AnimatorController>();
    hc->AddState("Tap", engine::MakePulseClip("Tap", 0.7f, 1.1f, 1.3f));
    handAnim->SetController(hc);
    // Hidden from the start; the game handler's Start shows it while the saved tutorial flag is
    // still 0.
    hand->gameObject()->SetActive(false);

    auto* data = root.AddComponent<BalloonDataHandler>();
    // With this flag set, SpawnBalloon takes balloonTemplate directly and does not draw from the
    // template pool filled below.
    data->_isCommonBalloonTemplate = true;
    data->balloonTemplate = kBalloonTemplate;
    data->randomize = true;
    std::vector<BalloonSpriteData> looks;
    // One look per colour, all with face 0. The colour goes along with the sprite so that the
    // burst can be tinted to match the skin.
    for (const auto& c : BalloonArt::kColours)
        looks.push_back({engine::SpriteCache::Get(BalloonArt::FaceSpriteName(c.name, 0), 110, 100), {c.r, c.g, c.b, 1}});
    std::vector<BalloonOverlayData> overlays;
    for (const auto& pic : kPictures) {
        auto sprite = engine::SpriteCache::Get(std::string("emoji:") + pic.emoji, 100, 100);
        overlays.push_back({sprite, engine::VoiceOvers::Say(pic.word)});
    }
    data->SetPools({kBalloonTemplate}, std::move(looks), std::move(overlays));

    // Start spawns the first balloon straight away, so the pools above and the pump and parent
    // references below have to be in place before it runs.
    auto* game = root.AddComponent<BalloonMakingGameHandler>();
    game->balloonPumpHandler = engine::Ref<BalloonPumpHandler>(pump);
    game->ObjectsParent = engine::Ref<engine::Transform>(objects->transform());
    game->_burstSound = engine::SoundSynth::Get("pop_balloon");
    game->_handTutorial = engine::Ref<engine::GameObject>(hand->gameObject());
}

} // namespace

// Shared balloon parts and pump art are registered along with the two templates because the
// builders ask for them by name. The balloon needs its own entry since a new one is instantiated
// each time the last is finished.
void RegisterBalloonMaking() {
    BalloonTemplates::RegisterBalloonTemplates();
    Parts::RegisterWaterBalloonParts();
    RegisterArt();
    engine::Templates::Register(kBalloonTemplate, BuildBalloon);
    engine::Templates::Register(kTemplate, BuildGame);
}

} // namespace BalloonMaking::Common
