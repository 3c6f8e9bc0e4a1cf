/*
 * Builds a playroom of floating animal faces that a finger can drag, fling or tap. Registration
 * stores the backdrop, one builder per face and one for the game itself. The game builder lays out
 * the room and fills the handler with friend template names, animation state names, sounds and
 * spots; a small starter component then calls StartGame. Contacts and quick presses both end up at
 * the friend's DragAndBounce_Object, as OnHit and OnTap.
 */
#include "Tinyvale/Games/GestureTemplates/DragAndBounceTemplate.h"

#include <algorithm>
#include <memory>
#include <string>

#include "RyxBase/Core/Scripts/MiniGameAudioHandler.h"
#include "RyxBase/GameTemplates/DragAndBounceGame/Scripts/DragAndBounceGameHandler.h"
#include "RyxBase/GameTemplates/DragAndBounceGame/Scripts/DragTarget.h"
#include "RyxBase/GameTemplates/DragAndBounceGame/Scripts/RigidBody2DCollisions.h"
#include "RyxBase/GameTemplates/DragAndBounceGame/Scripts/ScreenColliderHandler.h"
#include "RyxBase/GameUtils/Scripts/Basic/Tappable.h"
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
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ArtSprite.h"
#include "engine/render/SpriteRenderer.h"

namespace RyxBase::GameTemplates::DragAndBounceGame {

namespace {

using engine::ArtPainter;
using engine::ArtPath;
using engine::Paint;
using engine::PaintColor;
using namespace Scripts;

constexpr const char* kPlayroom = "DragAndBounce_Playroom";
// Given to each friend's contact component and to the screen walls; sharing one constant keeps the
// two from drifting apart.
constexpr const char* kTag = "Bouncy";
// Round animal faces.
const char* const kFaces[] = {"\xF0\x9F\x90\xB7", "\xF0\x9F\x90\xB8", "\xF0\x9F\x90\xBB", "\xF0\x9F\x90\xBC", "\xF0\x9F\x90\xA8",
                              "\xF0\x9F\x90\xAF", "\xF0\x9F\x90\xB0", "\xF0\x9F\x90\xB1", "\xF0\x9F\x90\xB6", "\xF0\x9F\x90\xB5",
                              "\xF0\x9F\xA6\x81", "\xF0\x9F\x90\xB9"};
constexpr int kFaceCount = static_cast<int>(std::size(kFaces));
// Registration and the handler's spawn list both get their names here, so index 3 means
// "DragAndBounce_Friend3" in both places.
std::string FriendTemplate(int i) { return "DragAndBounce_Friend" + std::to_string(i); }

void RegisterArt() {
    engine::SpriteRecipe room;
    // The world size times pixelsPerUnit has to match the W and H used for drawing: 20.48 * 50 =
    // 1024 and 11.52 * 50 = 576.
    room.width = 20.48f;
    room.height = 11.52f;
    room.pixelsPerUnit = 50;
    room.draw = [](ArtPainter& p) {
        const float W = 1024, H = 576;
        p.Fill(ArtPath::RoundedRect(0, 0, W, H, 0), Paint::Linear(0, 0, 0, H, {{0.f, PaintColor::Hex(0xFFE9F3FF)}, {1.f, PaintColor::Hex(0xFFD3E6FF)}}));
        // Polka dots and soft padded edges, like the inside of a bouncy castle.
        const uint32_t dots[] = {0xFFB3D1FF, 0xB8E4FFFF, 0xFFF0A8FF, 0xC8F2C2FF};
        // The multipliers scatter the dots without a random source, so the room looks the same on
        // each run. For i = 5, x is 40 + 1055 % 960 = 135, y is 40 + 685 % 500 = 225, and the
        // radius is 14 + 2 * 6 = 26.
        for (int i = 0; i < 40; ++i) {
            float x = 40 + float((i * 211) % 960), y = 40 + float((i * 137) % 500);
            p.Fill(ArtPath::Circle(x, y, 14 + float(i % 3) * 6), Paint::Solid(PaintColor::Hex(dots[i % 4])));
        }
        for (float inset : {10.f, 26.f}) p.Stroke(ArtPath::RoundedRect(inset, inset, W - 2 * inset, H - 2 * inset, 40), PaintColor::Hex(inset < 20 ? 0xFF8FB8FF : 0xFFFFFFC0), inset < 20 ? 18 : 6);
    };
    engine::SpriteArt::Register(kPlayroom, room);
}

void BuildFriend(engine::GameObject& root, int kind) {
    constexpr float kSize = 2.3f;
    auto* body = root.AddComponent<engine::Rigidbody2D>();
    // With no gravity a friend floats where it is left, and the two drags below bring its drift
    // and spin slowly to rest.
    body->SetGravityScale(0);
    body->SetDrag(0.35f);
    body->SetAngularDrag(0.8f);
    // A hard fling can cover a lot of ground in one physics step; continuous detection stops the
    // friend from skipping through a thin collider.
    body->SetCollisionDetectionMode(engine::CollisionDetectionMode2D::Continuous);
    // 2.3 * 0.47 gives a radius of 1.081, a little under half the picture size, so faces overlap
    // slightly before they bounce.
    root.AddComponent<engine::CircleCollider2D>()->SetRadius(kSize * 0.47f);
    root.AddComponent<DragAndBounce_Object>();
    auto* contacts = root.AddComponent<RigidBody2DCollisions>();
    contacts->SetTag(kTag);
    engine::Ref<DragAndBounce_Object> self(root.GetComponent<DragAndBounce_Object>());
    contacts->onCollisionStart.AddListener([self](const engine::Collision2D&) {
        if (self) self->OnHit();
    });
    // The face moves about a rest pose of its own, so its clips key plain values.
    auto* face = engine::GameObject::Create("Face", root.transform());
    // The modulo wraps a kind past the last face back to the start of the table.
    Tinyvale::Games::GestureTemplates::AddEmoji(face->transform(), "Picture", kFaces[kind % kFaceCount], kSize, {0, 0, 0}, 10);
    auto controller = std::make_shared<engine::AnimatorController>();
    // This looping empty clip is the rest state that the one-shots below name as their target, so
    // renaming it means changing each transition too.
    controller->AddState("Idle", engine::MakeEmptyClip("Idle", 1, true));
    // Each one-shot goes back to rest when it ends.
    controller->AddState("Hop", engine::MakeBounceClip("Hop", 0.45f, 0.5f, 0, false)).AddTransition("Idle").ExitTime(1);
    controller->AddState("Giggle", engine::MakeWiggleClip("Giggle", 0.5f, 14, false)).AddTransition("Idle").ExitTime(1);
    controller->AddState("Squish", engine::MakePulseClip("Squish", 0.35f, 0.78f, 1, false)).AddTransition("Idle").ExitTime(1);
    controller->AddState("Blink", engine::MakePulseClip("Blink", 0.6f, 1.08f, 1, false)).AddTransition("Idle").ExitTime(1);
    controller->AddState("Sway", engine::MakeWiggleClip("Sway", 1.2f, 6, false)).AddTransition("Idle").ExitTime(1);
    face->AddComponent<engine::Animator>()->SetController(controller);
}

// The template's start binding: the friends are placed on the game's first frame.
class DragAndBounceStarter : public engine::Component {
public:
    engine::Ref<DragAndBounceGameHandler> handler;
    void Start() override {
        if (handler) handler->StartGame();
    }
};

void BuildGame(engine::GameObject& root) {
    Tinyvale::Games::Common::EnsureGameCamera(root, {1, 0.9f, 0.95f, 1});
    const float halfW = ScreenBoundsManager::GetScreenHalfWidth(), halfH = ScreenBoundsManager::GetScreenHalfHeight();
    auto* bg = Tinyvale::Games::Common::AddScreenArt(root.transform(), "Playroom", kPlayroom, 11.52f, -100);
    // Widens the art only when the screen is wider than it: a half width of 12 gives 24 / 20.48,
    // about 1.17, while 9 would give 0.88 and stays at 1. Height is left alone.
    bg->transform()->SetLocalScale({std::max(1.f, halfW * 2 / 20.48f), 1, 1});

    auto* walls = engine::GameObject::Create("Screen Walls", root.transform());
    walls->AddComponent<ScreenColliderHandler>()->tagOnColliders = kTag;

    // The whole room takes the finger; only the friends' colliders can be grabbed.
    auto* area = root.AddComponent<engine::BoxCollider2D>();
    // A trigger covering the screen receives the press without pushing the friends about. Its
    // layer is outside the drag mask below, so the area itself is not picked up; friends need to
    // stay on Default to be grabbed.
    area->SetSize({halfW * 2, halfH * 2});
    area->SetIsTrigger(true);
    root.layer = engine::LayerMask::NameToLayer("Ignore Raycast");
    auto* drag = root.AddComponent<DragTarget>();
    drag->dragLayers = engine::LayerMask::GetMask("Default");
    drag->frequency = 4;
    drag->damping = 0.7f;

    root.AddComponent<RyxBase::Core::Scripts::MiniGameAudioHandler>();
    auto* handler = root.AddComponent<DragAndBounceGameHandler>();
    for (int i = 0; i < kFaceCount; ++i) handler->spawnableObjects.push_back(FriendTemplate(i));
    // These names, and those in the two lists below, have to match states added in BuildFriend.
    handler->moveAnimations = {"Hop", "Giggle"};
    handler->hitAnimations = {"Squish"};
    handler->expressionAnimations = {"Blink", "Sway"};
    handler->tapSoundClips = {engine::SoundSynth::Get("squeak")};
    handler->hitSoundClips = {engine::SoundSynth::Get("oof"), engine::SoundSynth::Get("boing")};
    handler->physicMaterial = std::make_shared<engine::PhysicsMaterial2D>(engine::PhysicsMaterial2D{0.1f, 0.9f});
    // Three rows of five across the room, below the banner's strip; the first, top middle, is always used.
    auto* spots = engine::GameObject::Create("Spawn Positions", root.transform());
    // The middle column comes first so that the first spot pushed is the top middle one.
    const float xs[] = {0, -0.8f, 0.8f, -0.4f, 0.4f};
    const float ys[] = {2.3f, -0.5f, -3.3f};
    for (int row = 0; row < 3; ++row)
        for (int c = 0; c < 5; ++c) {
            auto* spot = engine::GameObject::Create("Spot", spots->transform());
            // The middle row is shifted by 1.1 to stagger it, then clamped to keep 1.3 from the
            // sides. With halfW = 6, the 0.8 column gives 3.68 + 1.1 = 4.78, clamped to 4.7. The
            // clamp needs halfW to be at least 1.3.
            float x = xs[c] * (halfW - 1.4f) + (row == 1 ? 1.1f : 0.f);
            spot->transform()->SetPosition({std::clamp(x, -halfW + 1.3f, halfW - 1.3f), ys[row], 0});
            handler->spawnPositions.emplace_back(spot->transform());
        }
    // A quick press and release on a friend that hardly moved it is a tap; anything else is a fling.
    struct Press {
        float time = 0;
        engine::Vec3 at{};
        engine::Ref<DragAndBounce_Object> body;
    };
    // Both listeners share this one record, and their copies of the pointer keep it alive after
    // BuildGame returns.
    auto press = std::make_shared<Press>();
    engine::Ref<DragTarget> d(drag);
    drag->onPointerDownEvent.AddListener([d, press] {
        press->time = engine::Time::time();
        // A press that grabbed nothing, or something without the friend component, leaves the body
        // null, and the release then counts as no tap.
        press->body = d && d->grabbed() ? d->grabbed()->GetComponent<DragAndBounce_Object>() : nullptr;
        if (auto* b = press->body.get()) press->at = b->transform()->position();
    });
    drag->onPointerUpEvent.AddListener([press] {
        auto* b = press->body.get();
        // The distance is how far the friend moved, not the finger, so a friend pulled 0.5 units
        // is no tap even after a quick release.
        if (b && engine::Time::time() - press->time < RyxBase::GameUtils::Scripts::Tappable::kTapTime &&
            engine::Vec3::Distance(b->transform()->position(), press->at) < 0.4f)
            b->OnTap();
        press->body = nullptr;
    });
    handler->onHitEvent.AddListener([] { engine::Log::Info("DragAndBounce: a friend bounced off hard"); });
    handler->onTapEvent.AddListener([] { engine::Log::Info("DragAndBounce: a friend was tapped"); });
    // StartGame runs from the starter's Start, by which time the lists and listeners above have to
    // be in place.
    root.AddComponent<DragAndBounceStarter>()->handler = handler;
}

} // namespace

// A repeated call skips the art but registers the templates again.
void RegisterDragAndBounce() {
    static bool artDone = false;
    if (!artDone) {
        RegisterArt();
        artDone = true;
    }
    // The index is captured by value because the builder runs after this loop has ended.
    for (int i = 0; i < kFaceCount; ++i) engine::Templates::Register(FriendTemplate(i), [i](engine::GameObject& g) { BuildFriend(g, i); });
    engine::Templates::Register(kDragAndBounceGame, BuildGame);
}

} // namespace RyxBase::GameTemplates::DragAndBounceGame
