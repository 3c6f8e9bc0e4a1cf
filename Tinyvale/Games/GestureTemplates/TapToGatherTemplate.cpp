/*
 * Paints the sea and builds the template objects for a game in which fish come to eat food dropped
 * by a tap. RegisterTapToGather stores the art and one builder per template name; a builder runs
 * later, when its name is instantiated. BuildGame sets up the scene and gives the game handler the
 * fish and food template names plus sounds, so fish and food are made from those names during
 * play. The names from FishTemplate and FoodTemplate are the link between registration and
 * handler, so both sides must use the same index ranges.
 */
#include "Tinyvale/Games/GestureTemplates/TapToGatherTemplate.h"

#include <algorithm>
#include <string>

#include "RyxBase/Core/Hand_Tutorial/Scripts/HandTutorialHandler.h"
#include "RyxBase/Core/Scripts/MiniGameAudioHandler.h"
#include "RyxBase/GameTemplates/TapToGather/Scripts/TapToGatherGameHandler.h"
#include "RyxBase/Samples/FeedbackTemplates.h"
#include "Tinyvale/Games/Common/GameTemplateParts.h"
#include "Tinyvale/Games/GestureTemplates/GestureTemplateParts.h"
#include "core/ScreenBoundsManager.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ClipBuilders.h"
#include "engine/assets/ArtPainter.h"
#include "engine/assets/SpriteArt.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/ArtSprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenAnimation.h"

namespace RyxBase::GameTemplates::TapToGather {

namespace {

using engine::ArtPainter;
using engine::ArtPath;
using engine::Paint;
using engine::PaintColor;
using namespace Scripts;

constexpr const char* kSea = "TapToGather_Sea";
// Tropical fish, fish, blowfish; shrimp and a little worm to eat.
const char* const kFish[] = {"\xF0\x9F\x90\xA0", "\xF0\x9F\x90\x9F", "\xF0\x9F\x90\xA1"};
// The index into these lists is also the kind passed to the builders and the number in the
// template name. The loops in BuildGame and RegisterTapToGather use literal counts, 3 fish and 2
// foods, so a longer list needs those counts raised too.
const char* const kFood[] = {"\xF0\x9F\xA6\x90", "\xF0\x9F\x90\x9B"};
std::string FishTemplate(int i) { return "TapToGather_Fish" + std::to_string(i); }
std::string FoodTemplate(int i) { return "TapToGather_Food" + std::to_string(i); }

void RegisterArt() {
    engine::SpriteRecipe sea;
    // The drawing below works in pixels with y growing downwards: 20.48 x 50 gives 1024 across and
    // 11.52 x 50 gives 576 down, the W and H used in the painter.
    sea.width = 20.48f;
    sea.height = 11.52f;
    sea.pixelsPerUnit = 50;
    sea.draw = [](ArtPainter& p) {
        const float W = 1024, H = 576, sand = 500;
        p.Fill(ArtPath::RoundedRect(0, 0, W, H, 0), Paint::Linear(0, 0, 0, H, {{0.f, PaintColor::Hex(0x7FDBFFFF)}, {0.55f, PaintColor::Hex(0x2FA8E0FF)}, {1.f, PaintColor::Hex(0x1A6FB8FF)}}));
        // Light falling in from the surface.
        for (float x : {150.f, 420.f, 700.f, 930.f}) {
            // The ray is 60 pixels wide at the surface and 120 at the sand, leaning right. Its
            // white fades to zero alpha at the sand line, so it has no visible lower edge.
            ArtPath ray;
            ray.MoveTo(x - 30, 0).LineTo(x + 30, 0).LineTo(x + 110, sand).LineTo(x - 10, sand).Close();
            p.Fill(ray, Paint::Linear(0, 0, 0, sand, {{0.f, PaintColor::Hex(0xFFFFFF38)}, {1.f, PaintColor::Hex(0xFFFFFF00)}}));
        }
        ArtPath dunes;
        dunes.MoveTo(0, sand).CurveTo(200, sand - 30, 380, sand + 10, 560, sand - 18).CurveTo(760, sand - 40, 900, sand, W, sand - 20).LineTo(W, H).LineTo(0, H).Close();
        p.Fill(dunes, Paint::Linear(0, sand - 40, 0, H, {{0.f, PaintColor::Hex(0xFBE3A6FF)}, {1.f, PaintColor::Hex(0xE8C27AFF)}}));
        // Seaweed swaying up from the sand, pebbles and a shell.
        for (int i = 0; i < 7; ++i) {
            // Multiplying by i and taking a remainder scatters the weeds without a random source,
            // so the picture is the same each time it is painted. For i = 3, x is 60 + 450 + 39 =
            // 549 and h is 120 + 33 = 153, which puts the tip at y = 347.
            float x = 60 + float(i) * 150 + float((i * 53) % 40), h = 120 + float((i * 71) % 90);
            ArtPath weed;
            weed.MoveTo(x, sand + 10).CurveTo(x - 30, sand - h * 0.3f, x + 30, sand - h * 0.6f, x, sand - h);
            p.Stroke(weed, PaintColor::Hex(i % 2 ? 0x2FB36BFF : 0x55C94AFF), 14);
        }
        for (int i = 0; i < 9; ++i)
            p.Fill(ArtPath::Ellipse(40 + float(i) * 118, sand + 40 + float((i * 29) % 30), 14, 9), Paint::Solid(PaintColor::Hex(0xC9A46AFF)));
        p.DrawEmoji("\xF0\x9F\x90\x9A", 820, sand + 30, 46);
        // Bubbles drifting up.
        for (int i = 0; i < 14; ++i) {
            // The same fixed scatter as the seaweed. For i = 6, x is 30 + 58 = 88, y is 40 + 162 =
            // 202 and r is 5 + 2 * 3 = 11; the small glint then sits up and left of the centre.
            float x = 30 + float((i * 173) % 980), y = 40 + float((i * 97) % 420), r = 5 + float(i % 4) * 3;
            p.Stroke(ArtPath::Circle(x, y, r), PaintColor::Hex(0xFFFFFF90), 2);
            p.Fill(ArtPath::Circle(x - r * 0.35f, y - r * 0.35f, r * 0.25f), Paint::Solid(PaintColor::Hex(0xFFFFFFB0)));
        }
    };
    engine::SpriteArt::Register(kSea, sea);
}

void BuildFish(engine::GameObject& root, int kind) {
    root.AddComponent<TapToGatherMovingObject>();
    // The body carries the swim and chomp clips about a rest pose of its own; the picture under it
    // faces right (the emoji face left).
    auto* body = engine::GameObject::Create("Body", root.transform());
    const float height = kind == 2 ? 1.7f : 1.5f;
    auto* art = engine::AddArtSprite(body->transform(), "Fish", std::string("emoji:") + kFish[kind], height, {0, 0, 0}, 1, "Default", 10 + kind);
    // Mirroring needs a negative x scale, and setting it replaces the whole local scale, so the
    // factor that gives the wanted height is worked out again here. A sprite 3 units tall shown at
    // 1.5 gets s = 0.5 and a scale of (-0.5, 0.5, 1). The size check keeps a missing or empty
    // sprite from being used or divided by.
    if (art && art->sprite && art->sprite->size().y > 0) {
        float s = height / art->sprite->size().y;
        art->transform()->SetLocalScale({-s, s, 1});
    }
    auto controller = std::make_shared<engine::AnimatorController>();
    // The states are keyed by the hashes that TapToGatherMovingObject itself declares, so the
    // component and this controller agree on which clip is meant. The clips run on the body, which
    // leaves the mirrored scale of the picture below it alone.
    controller->AddState(TapToGatherMovingObject::_idleHash, engine::MakeWiggleClip(TapToGatherMovingObject::_idleHash, 0.9f, 7));
    controller->AddState(TapToGatherMovingObject::_pickupHash, engine::MakePulseClip(TapToGatherMovingObject::_pickupHash, 0.35f, 1.2f));
    body->AddComponent<engine::Animator>()->SetController(controller);
}

void BuildFood(engine::GameObject& root, int kind) {
    root.AddComponent<TapToGatherCollectible>();
    Tinyvale::Games::GestureTemplates::AddEmoji(root.transform(), "Food", kFood[kind], 0.7f, {0, 0, 0}, 30);
    // Drops in with a little bounce where the finger was.
    auto* drop = root.AddComponent<engine::TweenAnimation>();
    drop->recipe = engine::TweenRecipe::Scale;
    // With isFrom set, the value given is the start of the tween: the food grows from zero to the
    // scale it already has, and OutBack carries it slightly past that before it settles.
    drop->endValue = {0, 0, 0};
    drop->isFrom = true;
    drop->duration = 0.3f;
    drop->ease = engine::Ease::OutBack;
}

void BuildGame(engine::GameObject& root) {
    Tinyvale::Games::Common::EnsureGameCamera(root, {0.18f, 0.62f, 0.88f, 1});
    auto* bg = Tinyvale::Games::Common::AddScreenArt(root.transform(), "Sea", kSea, 11.52f, -100);
    // Stretches the sea sideways only when the screen is wider than the picture. A 24 unit wide
    // screen gives about 1.17, while a 16 unit one stays at 1 and lets the sides run off screen.
    bg->transform()->SetLocalScale({std::max(1.f, ScreenBoundsManager::GetScreenWidth() / 20.48f), 1, 1});
    // The whole sea takes taps.
    root.AddComponent<engine::BoxCollider2D>()->SetSize({ScreenBoundsManager::GetScreenWidth(), ScreenBoundsManager::GetScreenHeight()});
    root.AddComponent<RyxBase::Core::Scripts::MiniGameAudioHandler>();
    auto* handler = root.AddComponent<TapToGatherGameHandler>();
    // The handler receives template names, not objects, so these must be names that
    // RegisterTapToGather has registered.
    for (int i = 0; i < 3; ++i) handler->movingObjects.push_back(FishTemplate(i));
    for (int i = 0; i < 2; ++i) handler->collectibleTemplates.push_back(FoodTemplate(i));
    handler->swimSound = engine::SoundSynth::Get("swish");
    handler->eatSound = engine::SoundSynth::Get("munch");
    handler->tapSound = engine::SoundSynth::Get("plop");

    // The hint is optional: if the hand template is not registered, cannot be made or lacks its
    // handler component, the tutorial field is left as it was and the rest of the game is already
    // built.
    if (engine::Templates::Has(RyxBase::Samples::kHandTutorialHand))
        if (auto* hand = engine::Instantiate(RyxBase::Samples::kHandTutorialHand, root.transform()))
            if (auto* hint = hand->GetComponent<RyxBase::Core::Hand_Tutorial::Scripts::HandTutorialHandler>()) {
                auto* spot = engine::GameObject::Create("Hint Spot", root.transform());
                spot->transform()->SetPosition({1.5f, 0.5f, 0});
                RyxBase::Core::Hand_Tutorial::Scripts::HandAnimation tap;
                tap.handTutorialType = RyxBase::Core::Hand_Tutorial::Scripts::HandTutorialType::Tap;
                tap.fromPositionTransform = spot->transform();
                // Shown once at the start; the first tap hides it.
                hint->handAnimations = {tap};
                handler->tutorial = hint;
            }
}

} // namespace

void RegisterTapToGather() {
    // The art is registered on the first call only, while the templates below are registered on
    // each call.
    static bool artDone = false;
    if (!artDone) {
        RegisterArt();
        artDone = true;
    }
    // The index is captured by value because the builder runs long after this loop has ended.
    for (int i = 0; i < 3; ++i) engine::Templates::Register(FishTemplate(i), [i](engine::GameObject& g) { BuildFish(g, i); });
    for (int i = 0; i < 2; ++i) engine::Templates::Register(FoodTemplate(i), [i](engine::GameObject& g) { BuildFood(g, i); });
    engine::Templates::Register(kTapToGatherGame, BuildGame);
}

} // namespace RyxBase::GameTemplates::TapToGather
