/*
 * Assembles the dolphin game in code: it paints the backdrop and registers named templates for the
 * water, the swimmers and the game root. The root carries the game handler, which looks up the
 * water and swimmers by name at run time, so the strings in BuildGame must match those registered
 * at the end. A leap comes back here through the handler's start and end events, which splash the
 * water and fire a particle burst at the last jumper.
 */
#include "Tinyvale/Games/DolphinJump/DolphinJumpGame.h"

#include <memory>

#include "RyxBase/Common/Scripts/TutorialPrefsHandler.h"
#include "RyxBase/Core/Scripts/MiniGameAudioHandler.h"
#include "RyxBase/Samples/FeedbackTemplates.h"
#include "Tinyvale/Games/Common/GameTemplateParts.h"
#include "Tinyvale/Games/DolphinJump/TapToJumpGameHandler.h"
#include "Tinyvale/Games/DolphinJump/TapToJumpObject.h"
#include "Tinyvale/Games/PopToFill/WaterManager.h"
#include "Tinyvale/Games/PopToFill/WaterSegmentRenderer.h"
#include "engine/assets/ArtPainter.h"
#include "engine/assets/SpriteArt.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticlePresets.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ArtSprite.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TransformTweens.h"

namespace DolphinJump {

using PopToFill::Scripts::WaterManager;

namespace {

using engine::ArtPainter;
using engine::ArtPath;
using engine::Paint;
using engine::PaintColor;

constexpr const char* kWater = "DolphinJump_Water";
constexpr const char* kWaterMesh = "DolphinJump_WaterMesh";
constexpr float kSurface = -0.3f;

// The leaping look of a dolphin: an arc out of the water and back while it is shown.
class LeapArc : public engine::Component {
public:
    // The dolphin's leap shows this look for 0.75 + 0.5 = 1.25 seconds, so a 1.2-second arc
    // finishes just before the picture is hidden. A longer duration would be cut off in the air
    // unless respawnDelay grows with it.
    float height = 3.2f, duration = 1.2f;
    void OnEnable() override {
        // Runs on each activation, so the pose is put back first: the last leap left the picture
        // tilted at -35 degrees, and the new one has to start nose up at 35.
        transform()->SetLocalPosition({0, 0, 0});
        transform()->SetLocalRotation(engine::Quat::Euler(0, 0, 35));
        engine::DoLocalJump(transform(), {0, 0, 0}, height, 1, duration);
        engine::DoLocalRotate(transform(), {0, 0, -35}, duration);
    }
};

// Little waves now and then, so the sea never lies flat.
class WaterWaves : public engine::Component {
public:
    void Start() override { StartCoroutine(Waves()); }

private:
    engine::Routine Waves() {
        for (;;) {
            co_await engine::WaitForSeconds(0.5f);
            auto* water = gameObject()->GetComponent<WaterManager>();
            // The surface may not have its points yet, and front() or back() on an empty list is
            // undefined. Going on to the next round still passes the wait, so the loop cannot spin
            // without yielding.
            if (!water || water->xpositions.empty()) continue;
            water->Splash(engine::Random::Range(water->xpositions.front(), water->xpositions.back()), engine::Random::Range(-0.25f, 0.25f));
        }
    }
};

void RegisterArt() {
    engine::SpriteRecipe bg;
    // These set the canvas size in pixels: 20.48 x 50 = 1024 wide and 11.52 x 50 = 576 high, the
    // same W and H the drawing uses. Change one and the other must follow.
    bg.width = 20.48f;
    bg.height = 11.52f;
    bg.pixelsPerUnit = 50;
    bg.draw = [](ArtPainter& p) {
        const float W = 1024, H = 576;
        p.Fill(ArtPath::RoundedRect(0, 0, W, H, 0), Paint::Linear(0, 0, 0, H * 0.55f, {{0.f, PaintColor::Hex(0x7CC8FFFF)}, {1.f, PaintColor::Hex(0xD8F1FFFF)}}));
        p.Fill(ArtPath::Circle(150, 100, 50), Paint::Solid(PaintColor::Hex(0xFFE680FF)));
        for (int i = 0; i < 3; ++i) {
            float cx = 420 + 230 * static_cast<float>(i), cy = 80 + 25 * static_cast<float>(i % 2);
            for (float dx : {-28.f, 0.f, 30.f}) p.Fill(ArtPath::Circle(cx + dx, cy + (dx == 0 ? -10 : 0), 26), Paint::Solid(PaintColor::Hex(0xFFFFFFE0)));
        }
        // A far island and the deep sea under the surface line.
        ArtPath island;
        island.MoveTo(700, 300).CurveTo(760, 250, 860, 250, 920, 300).Close();
        p.Fill(island, Paint::Solid(PaintColor::Hex(0x8FD07AFF)));
        // The order matters: the island's base lies at 300, so the sea starting at 298 covers its
        // lowest two pixels and leaves no gap at the shore.
        p.Fill(ArtPath::RoundedRect(0, 298, W, H - 298, 0), Paint::Linear(0, 298, 0, H, {{0.f, PaintColor::Hex(0x4FB3E8FF)}, {1.f, PaintColor::Hex(0x1F6FB8FF)}}));
        for (int i = 0; i < 12; ++i)
            p.Fill(ArtPath::Circle(60 + 85 * static_cast<float>(i), 420 + 60 * static_cast<float>(i % 3), 6 + static_cast<float>(i % 2) * 4),
                   Paint::Solid(PaintColor::Hex(0xFFFFFF40)));
    };
    engine::SpriteArt::Register("DolphinJump_Backdrop", bg);
}

void BuildWaterMesh(engine::GameObject& g) {
    g.AddComponent<engine::MeshFilter>();
    auto* r = g.AddComponent<PopToFill::Scripts::WaterSegmentRenderer>();
    r->SetSortingLayerName("Foreground");
    r->color = engine::Color::White();
}

void BuildWater(engine::GameObject& g) {
    auto* w = g.AddComponent<WaterManager>();
    // LeftPosition and Width are not set here because they follow from the camera's view;
    // CreateWater fills them in before it calls StartWater.
    w->TopPosition = kSurface;
    w->BottomPosition = -6.5f;
    w->watermesh = kWaterMesh;
    auto material = engine::Material::Create("DolphinJump water");
    material->color = engine::Color(0.25f, 0.62f, 0.95f, 0.55f);
    w->watermeshMaterial = material;
    g.AddComponent<WaterWaves>();
}

engine::SortingGroup* Swimmer(engine::GameObject& g, TapToJumpObject* s, float speed) {
    auto* rb = g.AddComponent<engine::Rigidbody2D>();
    // Swimmers hold their depth because nothing pulls them down; the spinning leaper turns gravity
    // on for its flight and back to 0 on landing.
    rb->SetGravityScale(0);
    rb->interpolation = engine::RigidbodyInterpolation2D::Interpolate;
    auto* c = g.AddComponent<engine::CircleCollider2D>();
    c->SetRadius(1.2f);
    // As a trigger the collider can be found by taps without swimmers bumping into each other.
    c->SetIsTrigger(true);
    auto* group = g.AddComponent<engine::SortingGroup>();
    group->SetSortingLayerName("Midground");
    s->sortingGroup = group;
    s->speed = speed;
    s->jumpingLayer = "Selection";
    return group;
}

// The emoji animals face left; the swimmers' own right is their front, so the picture is mirrored.
engine::SpriteRenderer* Picture(engine::Transform* parent, const char* name, const char* emoji, float size) {
    auto* r = engine::AddArtSprite(parent, name, std::string("emoji:") + emoji, size, {0, 0, 0}, 1.f, "Default", 0);
    r->transform()->SetLocalScale({-1, 1, 1});
    engine::ScaleToHeight(r, size);
    return r;
}

void BuildDolphin(engine::GameObject& g, const char* emoji, float speed) {
    auto* d = g.AddComponent<TapToJump_Dolphin>();
    Swimmer(g, d, speed);
    auto* idle = engine::GameObject::Create("Idle", g.transform());
    Picture(idle->transform(), "Picture", emoji, 3.f);
    auto* jumping = engine::GameObject::Create("Jumping", g.transform());
    Picture(jumping->transform(), "Picture", emoji, 3.f);
    // The arc moves this child and not the swimmer itself, so the root body goes on swimming level
    // while the picture leaps. Jump activates the child, and that starts the arc through OnEnable.
    jumping->AddComponent<LeapArc>();
    jumping->SetActive(false);
    d->idleTemplate = idle;
    d->jumpingTemplate = jumping;
}

void BuildSpinner(engine::GameObject& g, const char* emoji, float speed) {
    auto* s = g.AddComponent<TapToJumpObject_WithRotation>();
    Swimmer(g, s, speed);
    Picture(g.transform(), "Picture", emoji, 2.7f);
    s->angleMultiplier = 0.9f;
    s->jumpHeight = 4.5f;
}

void BuildGame(engine::GameObject& root) {
    Tinyvale::Games::Common::EnsureGameCamera(root, {0.5f, 0.8f, 1, 1});
    Tinyvale::Games::Common::ScreenBackdrop(root, "DolphinJump_Backdrop");

    root.AddComponent<RyxBase::Core::Scripts::MiniGameAudioHandler>();
    auto* game = root.AddComponent<TapToJumpGameHandler>();
    game->water = kWater;
    // With a view 20.48 units wide, the slowest swimmer needs 20.48 / 2.4, about 8.5 seconds, to
    // cross. At one spawn per 2 seconds roughly five are out together, within the handler's pool
    // of ten.
    game->spawnInterval = 2.f;
    game->spawnableObjects = {"DolphinJump_Dolphin", "DolphinJump_Turtle", "DolphinJump_Whale", "DolphinJump_Fish"};
    game->jumpStartClips = {engine::SoundSynth::Get("whoosh")};
    game->jumpEndClips = {engine::SoundSynth::Get("splash")};

    auto* region = engine::GameObject::Create("Tap Region", root.transform());
    region->transform()->SetLocalPosition({0, 0, 5});
    auto* box = region->AddComponent<engine::BoxCollider2D>();
    // Much larger than the fallback view of 20.48 by 11.52, so taps out to the screen edges still
    // land on it.
    box->SetSize({60, 30});
    box->SetIsTrigger(true);
    game->tapRegion = region->AddComponent<TapToJumpRegion>();

    // A splash where a leap starts and where it lands.
    auto* splash = engine::GameObject::Create("Splash", root.transform());
    auto* ps = splash->AddComponent<engine::ParticleSystem>();
    engine::ParticlePresets::Configure(*ps, "FireworkBurst", engine::Color(0.85f, 0.95f, 1, 1));
    ps->main.loop = false;
    ps->main.playOnAwake = false;
    ps->main.duration = 0.25f;
    // Together with playOnAwake off, this keeps the burst unseen until a leap calls Play.
    ps->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    splash->transform()->SetLocalScale({0.4f, 0.4f, 1});
    game->particle = ps;
    engine::Ref<TapToJumpGameHandler> self(game);
    auto splashAtJumper = [self] {
        // The events carry no argument, so the place comes from lastJumper, which the handler sets
        // just before raising them.
        if (!self || !self->lastJumper) return;
        engine::Vec3 p = self->lastJumper->transform()->position();
        if (auto* w = self->currentLiquid()) w->Splash(p.x, 0.6f);
        if (self->particle) {
            // Takes x from the swimmer but the height from the waterline, as swimmers spawn below
            // it, between -4.76 and -1 with the usual view.
            self->particle->transform()->SetPosition({p.x, kSurface, 0});
            self->particle->Play();
        }
    };
    game->onJumpStartEvent.AddListener(splashAtJumper);
    game->onJumpEndEvent.AddListener(splashAtJumper);

    auto* hintGo = engine::GameObject::Create("Hint", root.transform());
    auto* hint = hintGo->AddComponent<Tinyvale::Games::Common::Scripts::TutorialPrefsHandler>();
    hint->_tapTutorialTemplate = RyxBase::Samples::kHintHand;
    hint->isTutorialActive = true;
}

} // namespace

void RegisterDolphinJump() {
    // The flag keeps the art to one registration per process; the templates below are registered
    // again on each call.
    static bool artDone = false;
    if (!artDone) {
        RegisterArt();
        artDone = true;
    }
    engine::Templates::Register(kWaterMesh, BuildWaterMesh);
    engine::Templates::Register(kWater, BuildWater);
    engine::Templates::Register("DolphinJump_Dolphin", [](engine::GameObject& g) { BuildDolphin(g, "\xF0\x9F\x90\xAC", 3.2f); });
    engine::Templates::Register("DolphinJump_Whale", [](engine::GameObject& g) { BuildDolphin(g, "\xF0\x9F\x90\xB3", 2.6f); });
    engine::Templates::Register("DolphinJump_Turtle", [](engine::GameObject& g) { BuildSpinner(g, "\xF0\x9F\x90\xA2", 2.4f); });
    engine::Templates::Register("DolphinJump_Fish", [](engine::GameObject& g) { BuildSpinner(g, "\xF0\x9F\x90\xA0", 3.0f); });
    engine::Templates::Register(kTemplate, BuildGame);
}

} // namespace DolphinJump
