/*
 * Registers the dart game's art and templates and assembles its scene. Templates are builders
 * stored under a name, so the build functions run only when that name is instantiated. BuildGame
 * lays out the playground, corner markers, refill zone, dart and hint targets, then hands
 * references to the spawner and the manager, which run the game from there. The spawner creates
 * places and balloons by template name, so both names must be registered before it starts.
 */
#include "Tinyvale/Games/Balloons/DartPop/DartPopGame.h"

#include <cmath>

#include "RyxBase/GameTemplates/DragAndBounceGame/Scripts/ScreenColliderHandler.h"
#include "Tinyvale/Games/Balloons/Common/BalloonArt.h"
#include "Tinyvale/Games/Balloons/Common/BalloonDataSetter.h"
#include "Tinyvale/Games/Balloons/Common/BalloonEffectDirection.h"
#include "Tinyvale/Games/Balloons/Common/BalloonTemplates.h"
#include "Tinyvale/Games/Balloons/DartPop/DartPopScripts.h"
#include "Tinyvale/Games/Common/GameTemplateParts.h"
#include "Tinyvale/Games/Floatsy/Scripts/BalloonCommonScripts/WaterBalloonParts.h"
#include "engine/render/ArtSprite.h"
#include "engine/assets/SpriteArt.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"

namespace DartPop {

namespace {

namespace Parts = Tinyvale::Games::Floatsy::Scripts::BalloonCommonScripts;
using engine::ArtPainter;
using engine::ArtPath;
using engine::Paint;
using engine::PaintColor;

constexpr const char* kLayer = "Midground";
// World length of the dart. The collider, the tip position and the starting height are derived
// from it, but the drawing below uses fixed coordinates and would have to be changed by hand.
constexpr float kDartLength = 2.0f;

// The shapes lie within x 4 to 66 and y 2 to 196, which matches a sprite of 0.7 by 2.0 units at
// 100 to the unit. Y grows downwards, so the tip is at the small values.
void RegisterArt() {
    engine::SpriteRecipe dart;
    dart.width = 0.7f;
    dart.height = kDartLength;
    dart.draw = [](ArtPainter& p) {
        // Pointing up: a silver tip, a round yellow body and red fins.
        ArtPath tip;
        tip.MoveTo(35, 2).LineTo(44, 40).LineTo(26, 40).Close();
        p.Fill(tip, Paint::Linear(26, 0, 44, 0, {{0.f, PaintColor::Hex(0xE8ECF2FF)}, {1.f, PaintColor::Hex(0x9AA3B2FF)}}));
        engine::ShapeStyle body;
        body.fill = Paint::Linear(18, 0, 52, 0, {{0.f, PaintColor::Hex(0xFFE680FF)}, {1.f, PaintColor::Hex(0xF2B51CFF)}});
        body.outline = PaintColor::Hex(0xB07F0AFF);
        body.outlineWidth = 3;
        body.shadow = {2, 4, 6, PaintColor::Hex(0x00000033)};
        p.Draw(ArtPath::RoundedRect(21, 38, 28, 110, 14), body);
        p.Fill(ArtPath::RoundedRect(21, 70, 28, 10, 3), Paint::Solid(PaintColor::Hex(0x3DA5F5FF)));
        engine::ShapeStyle fin;
        fin.fill = Paint::Solid(PaintColor::Hex(0xFF4B5CFF));
        fin.outline = PaintColor::Hex(0xB52532FF);
        fin.outlineWidth = 3;
        ArtPath left, right;
        left.MoveTo(24, 135).LineTo(4, 196).LineTo(30, 180).Close();
        right.MoveTo(46, 135).LineTo(66, 196).LineTo(40, 180).Close();
        // The fins are drawn after the body, so they overlap its lower end.
        p.Draw(left, fin);
        p.Draw(right, fin);
        p.DrawGloss(30, 70, 4, 18, 0, 0.6f);
    };
    engine::SpriteArt::Register("DartPop_Dart", dart);
}

// Keeps all sprites of the game on one layer, so the order number alone decides what covers what:
// string 29, body 30, dart 40.
engine::SpriteRenderer* AddSprite(engine::Transform* parent, const char* name, const std::string& sprite, float height,
                                  engine::Vec3 at, float scale, int order) {
    return engine::AddArtSprite(parent, name, sprite, height, at, scale, kLayer, order);
}

// Builds one grid balloon. The face set here is only a starting look; the spawner applies a family
// entry through the setter afterwards.
void BuildBalloon(engine::GameObject& root) {
    auto* setter = root.AddComponent<BalloonDataSetter>();
    auto* tap = root.AddComponent<DartBalloonPopHandler>();
    auto* wobble = root.AddComponent<BalloonEffectDirection>();
    auto* c = root.AddComponent<engine::CircleCollider2D>();
    c->SetRadius(0.72f);
    // As a trigger the balloon reports the tip's touch without deflecting the dart.
    c->SetIsTrigger(true);
    auto* body = AddSprite(root.transform(), "Body", BalloonArt::FaceSpriteName("Red", 1), 1.1f, {0, 0, 0}, 1.45f, 30);
    auto* string = AddSprite(root.transform(), "String", BalloonArt::kStringSprite, 1, {0, -0.78f, 0}, 1.1f, 29);
    // The setter reaches the balloon's parts only through these references, so they must be filled
    // before balloon data is applied.
    setter->balloonSpriteRenderer = engine::Ref<engine::SpriteRenderer>(body);
    setter->threadSpriteRenderer = engine::Ref<engine::SpriteRenderer>(string);
    setter->balloonTapHandler = engine::Ref<BalloonTapHandler>(tap);
    setter->balloonEffectDirection = engine::Ref<BalloonEffectDirection>(wobble);
    tap->popEffectTemplate = BalloonTemplates::kPopEffect;
    // No falling string: it would stay in the place and count as a balloon there.
    tap->popAudio = engine::SoundSynth::Get("pop_balloon");
    tap->popEffectScaleFactor = 1;
}

// Builds the dart from one solid box and two trigger circles on child objects. The children are
// separate so that the tip and the grab area can be switched off on their own during a flight
// while the box keeps colliding.
engine::GameObject* BuildDart(engine::GameObject& root, float y) {
    auto* dart = engine::GameObject::Create("Dart", root.transform());
    dart->transform()->SetLocalPosition({0, y, 0});
    // Both scripts added below look this body up in their Awake, so it has to be on the object
    // before them.
    auto* body = dart->AddComponent<engine::Rigidbody2D>();
    // A mass worked out from the colliders would replace the 1 set next, and the throw speed
    // depends on that 1.
    body->SetUseAutoMass(false);
    body->SetMass(1);
    body->SetAngularDrag(2);
    auto* solid = dart->AddComponent<engine::BoxCollider2D>();
    // 1.84 units tall, a little shorter than the art.
    solid->SetSize({0.4f, kDartLength * 0.92f});
    auto bounce = std::make_shared<engine::PhysicsMaterial2D>();
    bounce->friction = 0.8f;
    bounce->bounciness = 0.2f;
    solid->SetSharedMaterial(bounce);
    AddSprite(dart->transform(), "Art", "DartPop_Dart", kDartLength, {0, 0, 0}, 1, 40);
    auto* nail = engine::GameObject::Create("Nail", dart->transform());
    // The balloons and the refill zone react to this tag alone; the box and the grab area carry no
    // such tag and pop nothing.
    nail->tag = "Nail";
    // 0.92 above the centre, exactly the top face of the box, so the circle sticks out 0.2 beyond
    // it and touches a balloon first.
    nail->transform()->SetLocalPosition({0, kDartLength * 0.46f, 0});
    auto* nc = nail->AddComponent<engine::CircleCollider2D>();
    nc->SetRadius(0.2f);
    nc->SetIsTrigger(true);
    auto* area = engine::GameObject::Create("HitArea", dart->transform());
    auto* ac = area->AddComponent<engine::CircleCollider2D>();
    ac->SetRadius(1.2f); // easy for a small finger to take
    ac->SetIsTrigger(true);
    auto* script = dart->AddComponent<DartScript>();
    // Only the solid box is handed over: it turns into a trigger while the dart is carried.
    script->myCollidingCollider = engine::Ref<engine::Collider2D>(solid);
    auto* controller = dart->AddComponent<DartController>();
    controller->dartMoveSpeed = 3.6f; // with a mass of 1: a 3-unit drag throws at about 11 units a second
    controller->nail = engine::Ref<engine::GameObject>(nail);
    controller->dartHitArea = engine::Ref<engine::GameObject>(area);
    // A press counts as taking the dart only if it lands on this circle, so it must be the
    // collider of the object in dartHitArea.
    controller->dartRaycastHitCollider = engine::Ref<engine::Collider2D>(ac);
    return dart;
}

// Builds the whole scene under root. The spawner and the manager are added last because they refer
// to objects made before them.
void BuildGame(engine::GameObject& root) {
    Tinyvale::Games::Common::EnsureGameCamera(root, {1, 1, 1, 1});
    Parts::AddPlayground(root, kGroundTop);
    auto* walls = root.AddComponent<RyxBase::GameTemplates::DragAndBounceGame::Scripts::ScreenColliderHandler>();
    (void)walls;
    // Two markers span the balloon grid; the spawner reads only their positions and spaces the
    // places evenly between them.
    auto* corners = engine::GameObject::Create("Grid Corners", root.transform());
    auto* first = engine::GameObject::Create("Top Left", corners->transform());
    first->transform()->SetLocalPosition({-5.5f, 4.2f, 0});
    auto* last = engine::GameObject::Create("Bottom Right", corners->transform());
    last->transform()->SetLocalPosition({5.5f, 0.4f, 0});
    // Holds nothing but places: the spawner counts each child as one, so any other object here
    // would distort the refill share.
    auto* grid = engine::GameObject::Create("Balloons", root.transform());
    auto* zone = engine::GameObject::Create("Refill Zone", root.transform());
    // The zone spans y 5.1 to 5.7, above the top balloon row at 4.2, and is wide enough to catch a
    // steeply slanted throw.
    zone->transform()->SetLocalPosition({0, 5.4f, 0});
    auto* zb = zone->AddComponent<engine::BoxCollider2D>();
    zb->SetSize({40, 0.6f});
    zb->SetIsTrigger(true);
    zone->AddComponent<RespawnTriggerScript>();
    // -4.6 + 1 + 0.05 gives -3.55, so the art starts 0.05 above the ground and the dart settles by
    // gravity.
    engine::GameObject* dart = BuildDart(root, kGroundTop + kDartLength * 0.5f + 0.05f);
    // Possible end points for the swipe hint; the manager picks one at random.
    auto* helpers = engine::GameObject::Create("Hint Targets", root.transform());
    for (float x : {-3.f, 0.f, 3.f})
        engine::GameObject::Create("Target", helpers->transform())->transform()->SetLocalPosition({x, 0.2f, 0});
    Parts::AddTapHint(root);

    // Speed 0 because these balloons do not rise; the loop below gives them a gentle vertical
    // wobble instead.
    auto family = std::make_shared<BalloonDataSO>(BalloonTemplates::MakeColourfulFamily(kBalloonTemplate, 0));
    for (auto& e : family->balloonData) {
        e.overRideBalloonMovement = false; // they hang in their places
        e.balloonEffectType = BalloonDataSO::BalloonEffectType::Vertical;
        e.balloonEffectAmplitude = 0.12f;
    }
    // The fields are filled after the component is added, which works because the spawner reads
    // them in Start and later, not in Awake.
    auto* spawner = root.AddComponent<DartBalloonSpawnner>();
    spawner->balloonDataSO = family;
    spawner->initialTransform = engine::Ref<engine::Transform>(first->transform());
    spawner->finalTransform = engine::Ref<engine::Transform>(last->transform());
    spawner->balloonParent = engine::Ref<engine::Transform>(grid->transform());
    spawner->balloonsParentTemplate = kPlaceTemplate;
    auto* manager = root.AddComponent<PopWithDartManager>();
    // The hint needs both this and the dart; the manager's Start shows none if either is missing.
    manager->tutoHelperParent = engine::Ref<engine::Transform>(helpers->transform());
    manager->dartTransform = engine::Ref<engine::Transform>(dart->transform());
    // Each list may hold several clips, one of which is drawn at random per play; an empty list is
    // silent.
    manager->dartPickAudioArray = {engine::SoundSynth::Get("click")};
    manager->dartShootAudioArray = {engine::SoundSynth::Get("whoosh")};
    manager->dartFallAudioArray = {engine::SoundSynth::Get("squeak")};
    manager->dartDropAudioArray = {engine::SoundSynth::Get("dart_thunk")};
    manager->dartWallAudioArray = {engine::SoundSynth::Get("dart_thunk")};
}

} // namespace

// Registers the shared parts first, then this game's own. The place template is deliberately bare:
// a child under a place means it is taken, so a new one must have none.
void RegisterDartPop() {
    BalloonTemplates::RegisterBalloonTemplates();
    Parts::RegisterWaterBalloonParts();
    RegisterArt();
    engine::Templates::Register(kPlaceTemplate, [](engine::GameObject&) {});
    engine::Templates::Register(kBalloonTemplate, BuildBalloon);
    engine::Templates::Register(kTemplate, BuildGame);
}

} // namespace DartPop
