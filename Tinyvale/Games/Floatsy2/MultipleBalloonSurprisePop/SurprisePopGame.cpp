/*
 * Builds the two templates of the game in code: a three-skin balloon with a hidden toy inside, and
 * the scene with floor, toy box, manager and spawner. The builders only create objects and wire
 * references; the behaviour lives in the scripts they attach. The spawner finds the balloon by
 * template name, and the scripts recognise the floor and the box mouth by tag, so those strings
 * tie the parts together. A toy falls on the floor trigger, is carried left and ends in the mouth
 * of the box.
 */
#include "Tinyvale/Games/Floatsy2/MultipleBalloonSurprisePop/SurprisePopGame.h"

#include <cmath>

#include "RyxBase/Core/Hand_Tutorial/Scripts/FingerTapScript.h"
#include "RyxBase/Samples/FeedbackTemplates.h"
#include "Tinyvale/Games/Balloons/Common/BalloonArt.h"
#include "Tinyvale/Games/Balloons/Common/BalloonEffectDirection.h"
#include "Tinyvale/Games/Balloons/Common/BalloonMainMovement.h"
#include "Tinyvale/Games/Balloons/Common/BalloonTemplates.h"
#include "Tinyvale/Games/Common/GameTemplateParts.h"
#include "Tinyvale/Games/Floatsy/Scripts/BalloonCommonScripts/WaterBalloonParts.h"
#include "Tinyvale/Games/Floatsy2/MultipleBalloonSurprisePop/SurprisePopScripts.h"
#include "core/ScreenBoundsManager.h"
#include "engine/render/ArtSprite.h"
#include "engine/assets/SpriteArt.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"

namespace Tinyvale::Games::Floatsy2::MultipleBalloonSurprisePop {

namespace {

using namespace Scripts;
namespace Parts = Tinyvale::Games::Floatsy::Scripts::BalloonCommonScripts;
using engine::ArtPainter;
using engine::ArtPath;
using engine::Paint;
using engine::PaintColor;

// Shared by the sprites added here, so their order numbers alone decide what covers what.
constexpr const char* kLayer = "Midground";
const char* const kToys[] = {"🧸", "🚗", "🦆", "⚽", "🦖", "🚀", "🐞", "🪁", "🎺", "🐳"};

// The shapes are laid out at a hundred points per unit: the body ends at 248 by 212, inside the
// 260 by 220 of a 2.6 by 2.2 picture. Later shapes cover earlier ones, so the lid comes first and
// the body overlaps its edge.
void RegisterArt() {
    engine::SpriteRecipe box;
    box.width = 2.6f;
    box.height = 2.2f;
    box.pivotY = 0;
    box.draw = [](ArtPainter& p) {
        // A toy chest, lid tipped open at the back.
        engine::ShapeStyle lid;
        lid.fill = Paint::Linear(0, 0, 0, 60, {{0.f, PaintColor::Hex(0xFF8FB8FF)}, {1.f, PaintColor::Hex(0xE85C92FF)}});
        lid.outline = PaintColor::Hex(0xB8376AFF);
        lid.outlineWidth = 4;
        p.Save();
        // Moves the origin to the lid's lower left corner, so the rotation swings the lid about
        // that corner. Save and Restore keep the tilt away from the body.
        p.Translate(40, 70);
        p.Rotate(-0.35f);
        p.Draw(ArtPath::RoundedRect(0, -40, 190, 40, 14), lid);
        p.Restore();
        engine::ShapeStyle body;
        body.fill = Paint::Linear(0, 80, 0, 220, {{0.f, PaintColor::Hex(0xFFB347FF)}, {1.f, PaintColor::Hex(0xF28C28FF)}});
        body.outline = PaintColor::Hex(0xB8621AFF);
        body.outlineWidth = 4;
        body.shadow = {0, 6, 10, PaintColor::Hex(0x00000040)};
        p.Draw(ArtPath::RoundedRect(12, 80, 236, 132, 22), body);
        p.Fill(ArtPath::RoundedRect(12, 104, 236, 16, 6), Paint::Solid(PaintColor::Hex(0xFFD66BFF)));
        p.Fill(ArtPath::Star(130, 172, 22, 5, 0.5f), Paint::Solid(PaintColor::Hex(0xFFF3A8FF)));
        p.DrawGloss(60, 130, 28, 9, -0.2f, 0.5f);
    };
    engine::SpriteArt::Register("SurprisePop_Box", box);
}

engine::SpriteRenderer* AddSprite(engine::Transform* parent, const char* name, const std::string& sprite, float height,
                                  engine::Vec3 at, float scale, int order) {
    return engine::AddArtSprite(parent, name, sprite, height, at, scale, kLayer, order);
}

// Template builder for one balloon. The sprites given here are placeholders: the spawner replaces
// the skins of each new balloon, and the toy picture is chosen when the toy comes out.
void BuildBalloon(engine::GameObject& root) {
    auto* setter = root.AddComponent<MultiBalloonDataSetter>();
    auto* tap = root.AddComponent<MultiBalloonSurpriseTapHandler>();
    auto* move = root.AddComponent<BalloonMainMovement>();
    auto* wobble = root.AddComponent<BalloonEffectDirection>();
    // One collider on the root serves the three skins, so the touch area stays the same size as
    // the balloon is peeled.
    root.AddComponent<engine::CircleCollider2D>()->SetRadius(0.95f);
    auto* string = AddSprite(root.transform(), "String", BalloonArt::kStringSprite, 1, {0, -0.95f, 0}, 1.4f, 20);
    string->color = {1, 1, 1, 0.9f};
    // Skins from the inside out; the inner ones are a little smaller, so each peel shows a new balloon.
    setter->visual_Layer_1 = engine::Ref<engine::SpriteRenderer>(
        AddSprite(root.transform(), "Layer_1", BalloonArt::FaceSpriteName("Red", 1), 1.1f, {0, 0, 0}, 1.25f, 21));
    setter->visual_Layer_2 = engine::Ref<engine::SpriteRenderer>(
        AddSprite(root.transform(), "Layer_2", BalloonArt::FaceSpriteName("Blue", 0), 1.1f, {0, 0.03f, 0}, 1.5f, 22));
    setter->visual_Layer_3 = engine::Ref<engine::SpriteRenderer>(
        AddSprite(root.transform(), "Layer_3", BalloonArt::FaceSpriteName("Green", 0), 1.1f, {0, 0.06f, 0}, 1.75f, 23));
    setter->balloonMainMovement = engine::Ref<BalloonMainMovement>(move);
    setter->balloonEffectDirection = engine::Ref<BalloonEffectDirection>(wobble);
    tap->popEffectTemplate = BalloonTemplates::kPopEffect;
    tap->popEffectScaleFactor = 1.3f;
    // Indexed by the skins left minus one: with three skins, the first peel leaves two and picks
    // 1.9, the second leaves one and picks 2.3. Both exceed the starting speed of 1.5 set by the
    // game.
    tap->moveSpeed = {2.3f, 1.9f}; // lighter balloons rise faster

    auto* surprise = engine::GameObject::Create("Surprise", root.transform());
    auto* picture = AddSprite(surprise->transform(), "Picture", "emoji:🧸", 1.3f, {0, 0, 0}, 1, 40);
    auto* script = surprise->AddComponent<MultiSurpriseAttachmentScript>();
    auto* body = surprise->AddComponent<engine::Rigidbody2D>();
    // Kinematic keeps gravity off while the toy is shown; the attachment script makes it dynamic
    // when it should fall.
    body->SetBodyType(engine::RigidbodyType2D::Kinematic);
    body->SetGravityScale(0.8f);
    auto* c = surprise->AddComponent<engine::CircleCollider2D>();
    c->SetRadius(0.5f);
    // A trigger, so the toy reports the floor and the box without being pushed by them.
    c->SetIsTrigger(true);
    // A second mover, separate from the balloon's. It is configured to run left, but the
    // attachment script disables it in Start and enables it only once the toy has landed.
    auto* carry = surprise->AddComponent<BalloonMainMovement>();
    carry->SetBalloonMoveDirection(BalloonDataSO::BalloonMoveDirection::Left);
    carry->SetBalloonSpeed(6);
    carry->SetCanMove(true);
    script->visualSR = engine::Ref<engine::SpriteRenderer>(picture);
    script->myBody = engine::Ref<engine::Rigidbody2D>(body);
    script->movementScript = engine::Ref<BalloonMainMovement>(carry);
    surprise->transform()->SetLocalScale({1.4f, 1.4f, 1});
    // Hidden until the last skin pops; a balloon that holds no surprise takes the inactive toy
    // with it when destroyed.
    surprise->SetActive(false);
    setter->attachmentParemtGo = engine::Ref<engine::GameObject>(surprise);
    setter->attachmentVisual = engine::Ref<engine::SpriteRenderer>(picture);
}

// Template builder for the whole scene. The positions of box and floor both derive from kFloorY,
// so changing that constant moves them together.
void BuildGame(engine::GameObject& root) {
    Tinyvale::Games::Common::EnsureGameCamera(root, {1, 1, 1, 1});
    Parts::AddPlayground(root, kFloorY - 0.4f);
    // Where a falling toy lands and is carried left, into the box.
    auto* floor = engine::GameObject::Create("Toy Floor", root.transform());
    // The attachment script compares this tag to know that a toy has landed.
    floor->tag = "Detector";
    floor->transform()->SetLocalPosition({0, kFloorY, 0});
    auto* fb = floor->AddComponent<engine::BoxCollider2D>();
    // Far wider than the play area, so a toy meets it wherever it comes down.
    fb->SetSize({60, 0.3f});
    fb->SetIsTrigger(true);

    auto* boxHolder = engine::GameObject::Create("Box", root.transform());
    boxHolder->transform()->SetLocalPosition({0, kFloorY - 0.55f, 0});
    AddSprite(boxHolder->transform(), "Chest", "SurprisePop_Box", 2.2f, {0, 0, 0}, 1, 30);
    auto* boxScript = boxHolder->AddComponent<CollectableBoxScript>();
    // Slots sit at x -0.75, 0 and 0.75, one order behind the chest so its front covers their lower
    // part.
    for (int i = 0; i < 3; ++i) {
        auto* slot = AddSprite(boxHolder->transform(), "Slot", "emoji:⭐", 0.7f, {-0.75f + 0.75f * static_cast<float>(i), 1.55f, 0},
                               1, 29);
        // The star only gives the renderer something to be built from; the renderer itself must
        // stay, since CollectItem writes the toy's sprite into it.
        slot->sprite = nullptr; // empty until a toy arrives
        boxScript->itemsTransformArray.emplace_back(slot->transform());
    }
    auto* mouth = engine::GameObject::Create("Box Mouth", boxHolder->transform());
    // Touching this trigger is what collects a toy. Being a child of the box, it follows when the
    // manager shifts the box at Start.
    mouth->tag = "Destroyer";
    auto* mb = mouth->AddComponent<engine::BoxCollider2D>();
    // With the offset it spans x -0.6 to 1.0 and y 0 to 2.2 from the box origin, which includes
    // the height of the floor, so a toy sliding along the floor runs into it.
    mb->SetSize({1.6f, 2.2f});
    mb->SetOffset({0.2f, 1.1f});
    mb->SetIsTrigger(true);

    auto* balloons = engine::GameObject::Create("Balloons", root.transform());
    auto* finger = engine::Instantiate(RyxBase::Samples::kTapHand, root.transform());
    // Stays hidden until the first balloon has grown in; without a finger the spawner simply skips
    // the tutorial.
    if (finger) finger->SetActive(false);

    auto* manager = root.AddComponent<MultipleBalloonSurprisePopManager>();
    manager->boxScript = engine::Ref<CollectableBoxScript>(boxScript);
    manager->boxHolder = engine::Ref<engine::Transform>(boxHolder->transform());
    manager->balloonPopAudioArray = {engine::SoundSynth::Get("pop_balloon")};
    manager->surpriseFoundAudioArray = {engine::SoundSynth::Get("tada")};
    manager->surpriseMoveAudioArray = {engine::SoundSynth::Get("whoosh")};
    manager->fallAudioArray = {engine::SoundSynth::Get("boing")};
    manager->collectedPuffAudioArray = {engine::SoundSynth::Get("box_creak")};

    auto* spawner = root.AddComponent<MultiBalloonSurpriseSpawnner>();
    spawner->balloonTemplate = kBalloonTemplate;
    spawner->balloonParent = engine::Ref<engine::Transform>(balloons->transform());
    // Sprites and burst colours are pushed in step, because the spawner uses one index for both
    // lists of a layer.
    for (const auto& c : BalloonArt::kColours) {
        engine::Color colour{c.r, c.g, c.b, 1};
        // Only the innermost skin gets one of the faces 1 to 3, cycling with the colour's
        // position: positions 0, 1, 2, 3 give 1, 2, 3, 1. The outer skins use face 0.
        spawner->balloonsSpriteArray_Layer_1.push_back(engine::SpriteCache::Get(BalloonArt::FaceSpriteName(c.name, 1 + static_cast<int>(&c - BalloonArt::kColours) % 3), 110, 100));
        spawner->balloonsSpriteArray_Layer_2.push_back(engine::SpriteCache::Get(BalloonArt::FaceSpriteName(c.name, 0), 110, 100));
        spawner->balloonsSpriteArray_Layer_3.push_back(engine::SpriteCache::Get(BalloonArt::FaceSpriteName(c.name, 0), 110, 100));
        spawner->popEffectColorArrayAccordingTo_Layer_1.push_back(colour);
        spawner->popEffectColorArrayAccordingTo_Layer_2.push_back(colour);
        spawner->popEffectColorArrayAccordingTo_Layer_3.push_back(colour);
    }
    for (const char* toy : kToys) spawner->attachmentsSpriteArray.push_back(engine::SpriteCache::Get(std::string("emoji:") + toy, 130, 100));
    spawner->balloonSpawnInterval = 2.2f;
    // Balloons start out rising at 1.5; peeling changes the speed afterwards.
    spawner->balloonMovementData = {true, BalloonDataSO::BalloonMoveDirection::Top, 1.5f};
    if (finger) spawner->fingerTapScript = engine::Ref<FingerTapScript>(finger->GetComponent<FingerTapScript>());
}

} // namespace

// Call before either template is instantiated. The builders refer to the pop effect, the tap hand
// and the chest art by name, so the registrations they rely on are made here together.
void RegisterSurprisePop() {
    BalloonTemplates::RegisterBalloonTemplates();
    Parts::RegisterWaterBalloonParts();
    RyxBase::Samples::RegisterFeedbackTemplates();
    RegisterArt();
    engine::Templates::Register(kBalloonTemplate, BuildBalloon);
    engine::Templates::Register(kTemplate, BuildGame);
}

} // namespace Tinyvale::Games::Floatsy2::MultipleBalloonSurprisePop
