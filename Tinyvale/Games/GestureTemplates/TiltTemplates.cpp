/*
 * Builds two games steered by tilting the device: a rocket roaming a starry sky, and a small
 * painter drawing with its trail. RegisterTiltGames registers the art and the builders; BuildRoam
 * and BuildDraw then assemble a scene, fill in its game handler and leave a starter component that
 * calls StartGame from Start, after the wiring is complete. In the roaming game the handler knows
 * stars, clouds and asteroids by template name, BuildThing makes them, and RoamToucher turns the
 * rocket's overlaps with them into reactions. The drawing handler likewise gets its painter by
 * name and BuildPainter makes it.
 */
#include "Tinyvale/Games/GestureTemplates/TiltTemplates.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <tuple>
#include <string>
#include <vector>

#include "RyxBase/GameTemplates/DrawWithGyroScope/Scripts/DrawWithGyroHandler.h"
#include "RyxBase/GameTemplates/RoamWithGyroscope/Scripts/WanderGameHandler.h"
#include "RyxBase/GameUtils/Scripts/Basic/GyroInputHandler.h"
#include "RyxBase/GameUtils/Scripts/Basic/ParticleEffectOnShow.h"
#include "RyxBase/Samples/FeedbackTemplates.h"
#include "Tinyvale/Games/Common/GameTemplateParts.h"
#include "Tinyvale/Games/GestureTemplates/GestureTemplateParts.h"
#include "core/ScreenBoundsManager.h"
#include "engine/assets/ArtPainter.h"
#include "engine/assets/Image.h"
#include "engine/assets/SpriteArt.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/ArtSprite.h"
#include "engine/render/BackdropCopy.h"
#include "engine/render/Camera.h"
#include "engine/render/FollowCamera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TrailRenderer.h"
#include "engine/tween/TweenAnimation.h"

namespace RyxBase::GameTemplates::RoamWithGyroscope {

namespace {

using engine::ArtPainter;
using engine::ArtPath;
using engine::Paint;
using engine::PaintColor;
using namespace Scripts;
using RyxBase::GameUtils::Scripts::Basic::GyroInputHandler;
namespace Parts = Tinyvale::Games::GestureTemplates;

const char* const kRocketLooks[] = {"\xF0\x9F\x9A\x80", "\xF0\x9F\x9B\xB8", "\xF0\x9F\x8E\x88"}; // rocket, saucer, balloon
const char* const kFaces[] = {"\xF0\x9F\x98\x8A", "\xF0\x9F\x98\x84", "\xF0\x9F\x98\x8D", "\xF0\x9F\x98\xAE", "\xF0\x9F\x98\x9C"};
constexpr const char* kStar = "TiltAndRoam_Star";
constexpr const char* kCloud = "TiltAndRoam_Cloud";
constexpr const char* kAsteroid = "TiltAndRoam_Asteroid";
constexpr const char* kStarArt = "TiltAndRoam_StarArt";
constexpr const char* kCloudArt = "TiltAndRoam_CloudArt";
constexpr const char* kRockArt = "TiltAndRoam_RockArt";

// BuildThing uses this to pick the picture, size, face and spin of an object, and RoamToucher uses
// it to pick the reaction.
enum class Touch { Good, Bad, Obstacle };

// How the rocket's touch counts on an object of the world (the template's binding of the touches).
class RoamTouchKind : public engine::Component {
public:
    Touch kind = Touch::Good;
};

// The rocket's touches: objects whose collider it newly overlaps react once per touch. The lists are
// members kept between frames, so a frame's check allocates nothing once they have grown.
class RoamToucher : public engine::Component {
public:
    // Reach of the rocket in world units. A star's collider has radius 1.6 * 0.42 = 0.672, so it
    // counts as touched once the centres are within about 1.37 units.
    float radius = 0.7f;
    // Compares this frame's overlaps with those of the last frame, so a reaction comes on entry
    // and not while the contact lasts. A star overlapped in frames 1 to 3 reacts in frame 1; once
    // a frame passes without contact it drops out of the list and can react again. Working in
    // LateUpdate means the check follows the frame's Update movement.
    void LateUpdate() override {
        // What OverlapCircleAll sees: the default raycast layers, triggers as the world's queries take them.
        engine::ContactFilter2D filter;
        filter.useTriggers = engine::Physics2D::queriesHitTriggers();
        filter.SetLayerMask(engine::Physics2D::kDefaultRaycastLayers);
        engine::Physics2D::OverlapCircle(transform()->position().xy(), radius, filter, found_);
        now_.clear();
        for (engine::Collider2D* c : found_) {
            engine::GameObject* go = c->gameObject();
            auto* kind = go->GetComponent<RoamTouchKind>();
            auto* thing = go->GetComponent<Wanderer_Interactable>();
            // Colliders without both components are no part of the touch game and are passed over.
            if (!kind || !thing) continue;
            // The object is noted before the check against the last frame, so a contact that goes
            // on stays in the list. Noting it after the check would drop it and make it react
            // again every second frame.
            if (std::find(now_.begin(), now_.end(), go) == now_.end()) now_.push_back(go);
            if (std::find(touching_.begin(), touching_.end(), go) != touching_.end()) continue;
            switch (kind->kind) {
            case Touch::Good:
                thing->ShowPositiveImpact(go->transform());
                engine::Log::Info("TiltAndRoam: the rocket touched a star");
                break;
            case Touch::Bad: thing->ShowNegativeImpact(go->transform()); break;
            case Touch::Obstacle: thing->ShowImpactReaction(); break;
            }
        }
        // This frame's list becomes the one to compare with next time. The swap keeps the storage
        // of both vectors, and the old entries left in now_ are cleared at the next check.
        touching_.swap(now_);
    }

private:
    std::vector<engine::Collider2D*> found_;
    std::vector<engine::GameObject*> now_, touching_; // compared by address only, never read through
};

// Hands the screen's camera back where it was when the game goes.
class CameraGiveBack : public engine::Component {
public:
    engine::Ref<engine::Transform> camera;
    // BuildRoam sets only the camera and leaves this default, so the camera ends at the origin, 10
    // units back.
    engine::Vec3 home{0, 0, -10};
    void OnDestroy() override {
        // The reference can be empty if the camera went first, for instance when a whole scene is
        // torn down.
        if (camera) camera->SetPosition(home);
    }
};

// The template's start binding: the game starts on its first frame.
class RoamStarter : public engine::Component {
public:
    engine::Ref<SpaceWanderGameHandler> handler;
    // Start comes after BuildRoam has returned, so StartGame finds the sprites, templates, effects
    // and sky in place.
    void Start() override {
        if (handler) handler->StartGame();
    }
};

void RegisterArt() {
    engine::SpriteRecipe star;
    star.width = star.height = 1.6f;
    star.draw = [](ArtPainter& p) {
        // The start angle is minus a quarter turn in radians; with y growing downwards this points
        // the first tip straight up.
        ArtPath s = ArtPath::Star(80, 84, 74, 5, 0.5f, -1.5708f);
        p.DropShadow(s, {0, 3, 8, PaintColor::Hex(0x00000055)});
        p.Fill(s, Paint::Radial(70, 70, 90, {{0.f, PaintColor::Hex(0xFFF7A8FF)}, {1.f, PaintColor::Hex(0xFFC21FFF)}}));
        p.Stroke(s, PaintColor::Hex(0xFFFFFFB0), 4);
    };
    engine::SpriteArt::Register(kStarArt, star);
    engine::SpriteRecipe cloud;
    cloud.width = 2.6f;
    cloud.height = 1.5f;
    cloud.draw = [](ArtPainter& p) {
        ArtPath puff;
        // The four circles are joined into one path so that the cloud gets a single shadow and one
        // gradient across its whole shape, rather than one for each puff.
        for (auto [x, y, r] : {std::tuple{70.f, 95.f, 45.f}, {125.f, 70.f, 55.f}, {185.f, 95.f, 45.f}, {130.f, 110.f, 40.f}}) puff.Append(ArtPath::Circle(x, y, r));
        p.DropShadow(puff, {0, 4, 10, PaintColor::Hex(0x00000040)});
        p.Fill(puff, Paint::Linear(0, 20, 0, 150, {{0.f, PaintColor::Hex(0xFFFFFFFF)}, {1.f, PaintColor::Hex(0xCFE3FFFF)}}));
    };
    engine::SpriteArt::Register(kCloudArt, cloud);
    engine::SpriteRecipe rock;
    rock.width = rock.height = 1.8f;
    rock.draw = [](ArtPainter& p) {
        ArtPath r = ArtPath::Polygon({40, 30, 110, 14, 160, 50, 168, 120, 120, 165, 50, 158, 16, 100});
        p.DropShadow(r, {0, 4, 10, PaintColor::Hex(0x00000060)});
        p.Fill(r, Paint::Radial(70, 60, 130, {{0.f, PaintColor::Hex(0xB9A28CFF)}, {1.f, PaintColor::Hex(0x6E5A48FF)}}));
        for (auto [x, y, rr] : {std::tuple{70.f, 70.f, 16.f}, {120.f, 110.f, 22.f}, {112.f, 50.f, 10.f}, {60.f, 120.f, 9.f}})
            p.Fill(ArtPath::Circle(x, y, rr), Paint::Solid(PaintColor::Hex(0x5A483A90)));
    };
    engine::SpriteArt::Register(kRockArt, rock);
}

// A tile of night sky with stars, repeated across the background quad.
std::shared_ptr<engine::Texture2D> SkyTexture() {
    // Painted on the first call and then shared, so later games reuse the same texture.
    static std::shared_ptr<engine::Texture2D> texture = [] {
        constexpr int kSize = 256;
        ArtPainter p(kSize, kSize);
        p.Fill(ArtPath::RoundedRect(0, 0, kSize, kSize, 0), Paint::Solid(PaintColor::Hex(0x1B1F5EFF)));
        // A fixed seed makes the sky the same on every run. The multiplication wraps at 32 bits,
        // which is well defined for unsigned values. The top 24 bits divided by 2^24 give a value
        // from 0 up to but not including 1, and a float holds them exactly. The first step from 11
        // gives 1032213998, so about 0.2403, and the first star lands at x = 61.5.
        uint32_t seed = 11;
        auto next = [&seed] {
            seed = seed * 1664525u + 1013904223u;
            return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
        };
        for (int i = 0; i < 40; ++i) {
            float x = next() * kSize, y = next() * kSize, r = 0.8f + next() * 1.8f;
            p.Fill(ArtPath::Circle(x, y, r), Paint::Solid(PaintColor::Hex(i % 5 == 0 ? 0xFFE9A8FF : 0xFFFFFFD0)));
        }
        p.Fill(ArtPath::Circle(60, 190, 16), Paint::Radial(56, 186, 18, {{0.f, PaintColor::Hex(0xFF9FD0FF)}, {1.f, PaintColor::Hex(0xC2548FFF)}}));
        auto t = engine::Texture2D::FromImage(p.ToImage(), "TiltAndRoam_Sky");
        // Both the texture coordinates above 1 on the sky quad and the scrolling offset rely on
        // repeat; clamping would smear the edge pixels instead.
        t->SetWrapMode(engine::TextureWrapMode::Repeat);
        return t;
    }();
    return texture;
}

void BuildThing(engine::GameObject& root, Touch kind) {
    // The heights on the next line match those given to the art recipes in RegisterArt; the
    // collider below is derived from them too.
    const char* art = kind == Touch::Good ? kStarArt : kind == Touch::Bad ? kCloudArt : kRockArt;
    const float height = kind == Touch::Good ? 1.6f : kind == Touch::Bad ? 1.5f : 1.8f;
    root.SetActive(false); // shown once placed
    engine::AddArtSprite(root.transform(), "Picture", art, height, {0, 0, 0}, 1, "Default", 5);
    auto* thing = root.AddComponent<Wanderer_Interactable>();
    if (kind != Touch::Bad) {
        // The emoji is made with a face only to set up its renderer and size. The handler's
        // expression sprites are made at the same 0.62 height, so a face put in later fits. Clouds
        // get no face, so their childGraphic is not set here.
        thing->childGraphic = Parts::AddEmoji(root.transform(), "Face", kFaces[0], 0.62f, {0, -0.05f, 0}, 6);
        thing->childGraphic->sprite = nullptr; // the game gives the face
    }
    thing->toRotate = kind != Touch::Bad;
    thing->rotationSpeed = kind == Touch::Obstacle ? 40.f : 20.f;
    // A little less than half the height, so the picture's outer edge can be grazed without a
    // touch: 0.672 for a star, 0.63 for a cloud and 0.756 for an asteroid.
    root.AddComponent<engine::CircleCollider2D>()->SetRadius(height * 0.42f);
    root.AddComponent<RoamTouchKind>()->kind = kind;
    root.AddComponent<DestroyOutOfScreenObject>();
}

void BuildRoam(engine::GameObject& root) {
    Tinyvale::Games::Common::EnsureGameCamera(root, {0.1f, 0.12f, 0.37f, 1});
    const float halfW = ScreenBoundsManager::GetScreenHalfWidth(), halfH = ScreenBoundsManager::GetScreenHalfHeight();
    auto* handler = root.AddComponent<SpaceWanderGameHandler>();

    auto* rocket = engine::GameObject::Create("Rocket", root.transform());
    auto* gyro = rocket->AddComponent<GyroInputHandler>();
    gyro->movementSpeed = 3.5f;
    gyro->rotationSpeed = 3;
    gyro->smoothingFactor = 0.2f;
    auto* trail = rocket->AddComponent<engine::TrailRenderer>();
    trail->time = 1.2f;
    trail->startWidth = 0.5f;
    trail->endWidth = 0.05f;
    trail->sortingOrder = 8;
    // Rotation is split over three objects: the tilt handler sits on the rocket, the hit spin on
    // the body and the fixed 45 degree correction on the look. Merging them would let the spin
    // overwrite the other angles.
    auto* body = engine::GameObject::Create("Body", rocket->transform());
    auto* look = Parts::AddEmoji(body->transform(), "Look", kRocketLooks[0], 1.5f, {0, 0, 0}, 10);
    look->transform()->SetLocalEulerAngles({0, 0, 45}); // the rocket picture points up and right
    auto* bump = body->AddComponent<engine::TweenAnimation>();
    bump->recipe = engine::TweenRecipe::LocalRotate;
    bump->endValue = {0, 0, 360};
    bump->duration = 0.6f;
    bump->ease = engine::Ease::OutBack;
    // The full turn must wait to be played; with autoPlay on, the rocket would spin as soon as it
    // appeared.
    bump->autoPlay = false;
    rocket->AddComponent<RoamToucher>();
    handler->characterTemplate = rocket;
    for (const char* l : kRocketLooks) handler->characterSprites.push_back(Parts::EmojiSprite(l, 1.5f));
    for (const char* f : kFaces) handler->expressionGraphics.push_back(Parts::EmojiSprite(f, 0.62f));
    // These names must match the ones RegisterTiltGames registers with BuildThing.
    handler->interactableTemplates = {{kStar, 0.6f}, {kCloud, 0.25f}, {kAsteroid, 0.25f}};
    handler->spawnInterval = 1.2f;
    handler->positiveEffect = Parts::AddBurst(root.transform(), "Sparkle", {1, 0.9f, 0.4f, 1}, 22, 5);
    handler->negativeEffect = Parts::AddBurst(root.transform(), "Puff", {0.9f, 0.95f, 1, 1}, 14, 2.5f);
    // Makes a trail gradient from two RGBA hex colours. The low byte is ignored and alpha is set
    // to 1, since the second key list handles the fade from opaque to clear. 0xFFD23BFF becomes
    // about (1, 0.82, 0.23).
    auto gradient = [](uint32_t a, uint32_t b) {
        auto c = [](uint32_t h) { return engine::Color{((h >> 24) & 255) / 255.f, ((h >> 16) & 255) / 255.f, ((h >> 8) & 255) / 255.f, 1}; };
        return engine::Gradient({{c(a), 0}, {c(b), 1}}, {{1, 0}, {0, 1}});
    };
    handler->trailColorGradients = {gradient(0xFFD23BFF, 0xFF5E5EFF), gradient(0x7DF9FFFF, 0x7B61FFFF), gradient(0xB6FF7AFF, 0x2FD3A0FF)};
    // Must come after the gradients are assigned; it gives the trail a colour before the first
    // star is hit.
    handler->ChangeTrailColor();
    // The listener holds a checked reference rather than the raw pointer, so an event arriving
    // after the handler is gone does nothing.
    engine::Ref<SpaceWanderGameHandler> h(handler);
    handler->OnPostiveHitEvent.AddListener([h] { if (h) h->ChangeTrailColor(); });

    // The sky: a quad following the rocket whose stars scroll slower than it flies.
    auto* sky = engine::GameObject::Create("Sky", root.transform());
    // The quad is 4 units larger than the screen each way, a margin of 2 on every side. The camera
    // follows the rocket with damping and so lags behind the quad; the margin keeps the sky's edge
    // out of view meanwhile.
    sky->transform()->SetLocalScale({halfW * 2 + 4, halfH * 2 + 4, 1});
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->vertices = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
    // One texture repeat covers 7 world units. With a half width of 10.24 the quad is 24.48 wide
    // and shows about 3.5 repeats. The 7 must stay equal to kTile below, or the copied tiles would
    // no longer meet at their seams.
    const float tilesX = (halfW * 2 + 4) / 7.f, tilesY = (halfH * 2 + 4) / 7.f;
    mesh->uv = {{0, 0}, {tilesX, 0}, {tilesX, tilesY}, {0, tilesY}};
    mesh->triangles = {0, 1, 2, 0, 2, 3};
    auto* quad = sky->AddComponent<engine::MeshRenderer>();
    quad->mesh = mesh;
    quad->texture = SkyTexture();
    quad->sortingOrder = -100;
    auto* parallax = sky->AddComponent<BackgroundParallaxEffect>();
    parallax->followTransform = rocket->transform();
    parallax->parallaxSpeed = 3;
    // The sky only ever slides (its quad follows the rocket and its stars scroll by the texture offset):
    // copied into place from one tile of it at the screen's scale rather than shaded every frame.
    auto* copy = sky->AddComponent<engine::BackdropCopy>();
    copy->sortingOrder = quad->sortingOrder;
    // Given in the quad's own space, where the mesh runs from -0.5 to 0.5, so the window covers
    // exactly the quad.
    copy->window = {-0.5f, -0.5f, 1, 1};
    constexpr float kTile = 7.f; // world units a repeat of the sky texture spans
    copy->period = {kTile, kTile};
    engine::Ref<engine::MeshRenderer> skyQuad(quad);
    copy->drawContent = [skyQuad](engine::DrawContext& ctx) {
        if (skyQuad) skyQuad->Emit(ctx);
    };
    // The corner of the first whole tile inside the quad: the quad reaches two tiles past it both ways.
    copy->contentPosition = [skyQuad] {
        if (!skyQuad) return engine::Vec2{};
        engine::Transform* t = skyQuad->transform();
        const engine::Vec2 offset = skyQuad->materialInstance().textureOffset;
        const engine::Vec3 p = t->position(), s = t->localScale();
        // At the quad's edge the texture coordinate equals the offset o, and it grows by 1 every
        // kTile units, so the next whole value lies kTile * (ceil(o) - o) further on. With the
        // edge at -12 and o = 0.25 that is -12 + 7 * 0.75 = -6.75; a whole o gives the edge
        // itself. This holds because the quad is not rotated and its texture coordinates start at
        // 0 in the lower left corner.
        auto first = [](float edge, float o) { return edge + kTile * (std::ceil(o) - o); };
        return engine::Vec2{first(p.x - s.x * 0.5f, offset.x), first(p.y - s.y * 0.5f, offset.y)};
    };
    // The renderer no longer draws by itself, since BackdropCopy draws through its Emit. It must
    // still exist, because its transform and material offset say where the tiles belong.
    quad->SetEnabled(false);

    // The screen's camera follows the rocket while the game runs.
    auto* rig = engine::GameObject::Create("Follow Camera", root.transform());
    auto* follow = rig->AddComponent<engine::FollowCamera>();
    // Without a main camera nothing is driven and there is nothing to hand back. The give-back
    // component sits on the rig, a child of the game, so it goes when the game does.
    if (auto* cam = engine::Camera::main()) {
        follow->driven = engine::Ref<engine::Transform>(cam->transform());
        rig->AddComponent<CameraGiveBack>()->camera = cam->transform();
    }
    // Keeps the camera 10 units back from the rocket's plane. The offset and damping are set
    // before Follow is called, so following begins with them in place.
    follow->offset = {0, 0, -10};
    follow->damping = {0.25f, 0.25f, 0};
    follow->Follow(rocket->transform(), true);
    root.AddComponent<RoamStarter>()->handler = handler;
}

// ---- Tilt and draw ----

const char* const kPainters[] = {"\xF0\x9F\x90\x9D", "\xF0\x9F\xA6\x8B", "\xF0\x9F\x90\x9E", "\xF0\x9F\x90\xA5"}; // bee, butterfly, ladybird, chick
constexpr const char* kPainter = "TiltAndDraw_Painter";
constexpr const char* kPaper = "TiltAndDraw_Paper";

// Does for the drawing game what RoamStarter does for the roaming one.
class DrawStarter : public engine::Component {
public:
    engine::Ref<DrawWithGyroScope::Scripts::DrawWithGyroHandler> handler;
    void Start() override {
        if (handler) handler->StartGame();
    }
};

void BuildPainter(engine::GameObject& root) {
    using DrawWithGyroScope::Scripts::DrawWithGyroCharacterContainer;
    auto* gyro = root.AddComponent<GyroInputHandler>();
    gyro->movementSpeed = 3.2f;
    gyro->rotationSpeed = 2.5f;
    gyro->smoothingFactor = 0.25f;
    // The painter is set to move from the moment it is made, whereas BuildRoam leaves this flag
    // untouched.
    gyro->toMove = true;
    auto* group = root.AddComponent<engine::SortingGroup>();
    auto* trail = root.AddComponent<engine::TrailRenderer>();
    trail->time = 600; // the picture stays
    trail->minVertexDistance = 0.08f;
    trail->startWidth = trail->endWidth = 0.45f;
    trail->numCapVertices = 4;
    trail->numCornerVertices = 3;
    auto* look = Parts::AddEmoji(root.transform(), "Look", kPainters[0], 1.2f, {0, 0, 0}, 2);
    // The container hands the handler the parts it changes on each painter, so it need not search
    // for them. The sorting group lets a painter and its trail be layered as one against earlier
    // pictures.
    auto* c = root.AddComponent<DrawWithGyroCharacterContainer>();
    c->trail = trail;
    c->characterSprite = look;
    c->sortingGroup = group;
}

void BuildDraw(engine::GameObject& root) {
    using DrawWithGyroScope::Scripts::DrawWithGyroHandler;
    Tinyvale::Games::Common::EnsureGameCamera(root, {1, 0.98f, 0.92f, 1});
    const float halfW = ScreenBoundsManager::GetScreenHalfWidth();
    auto* paper = Tinyvale::Games::Common::AddScreenArt(root.transform(), "Paper", kPaper, 11.52f, -100);
    // Widens the paper to fill screens broader than its 20.48 units; narrower ones keep it at full
    // size and crop the sides.
    paper->transform()->SetLocalScale({std::max(1.f, halfW * 2 / 20.48f), 1, 1});
    auto* effect = root.AddComponent<RyxBase::GameUtils::Scripts::Basic::ParticleEffectOnShow>();
    effect->_particleEffectTemplate = RyxBase::Samples::kTapParticle;
    auto* handler = root.AddComponent<DrawWithGyroHandler>();
    handler->objectToSpawn = kPainter;
    handler->_spawnOffset = {0, 0.8f, 0};
    handler->trailColors = {{1, 0.36f, 0.42f, 1}, {1, 0.66f, 0.2f, 1}, {0.98f, 0.85f, 0.2f, 1}, {0.35f, 0.8f, 0.36f, 1},
                            {0.24f, 0.63f, 0.96f, 1}, {0.64f, 0.42f, 1, 1}, {1, 0.47f, 0.78f, 1}};
    // Made at the same 1.2 height as the look in BuildPainter, so swapping the sprite does not
    // change the painter's size.
    for (const char* p : kPainters) handler->characterSprites.push_back(Parts::EmojiSprite(p, 1.2f));
    handler->onObjectSpawnEvent.AddListener([] { engine::Log::Info("TiltAndDraw: a new painter starts at the bottom"); });
    // Added last, with the handler already filled in; its Start begins the game.
    root.AddComponent<DrawStarter>()->handler = handler;
}

void RegisterDrawArt() {
    engine::SpriteRecipe paper;
    paper.width = 20.48f;
    paper.height = 11.52f;
    paper.pixelsPerUnit = 50;
    paper.draw = [](ArtPainter& p) {
        const float W = 1024, H = 576;
        p.Fill(ArtPath::RoundedRect(0, 0, W, H, 0), Paint::Linear(0, 0, 0, H, {{0.f, PaintColor::Hex(0xFFFDF4FF)}, {1.f, PaintColor::Hex(0xFFF1DCFF)}}));
        // Faint ruled lines from y = 40 in steps of 48, the last at 568, which makes twelve. Each
        // is a very flat rectangle whose outline is stroked, with an alpha of 0x20, about an
        // eighth.
        for (float y = 40; y < H; y += 48) p.Stroke(ArtPath::RoundedRect(20, y, W - 40, 0.5f, 0), PaintColor::Hex(0xBFD7F020), 1.5f);
    };
    engine::SpriteArt::Register(kPaper, paper);
}

} // namespace

void RegisterTiltGames() {
    // Guards the recipes for both games, so a repeated call renews only the templates. The sky
    // texture is not made here but when a roaming game is first built.
    static bool artDone = false;
    if (!artDone) {
        RegisterArt();
        RegisterDrawArt();
        artDone = true;
    }
    // The names registered here are the ones BuildRoam and BuildDraw give their handlers, so the
    // spawned objects must be registered before a game starts to spawn them.
    engine::Templates::Register(kStar, [](engine::GameObject& g) { BuildThing(g, Touch::Good); });
    engine::Templates::Register(kCloud, [](engine::GameObject& g) { BuildThing(g, Touch::Bad); });
    engine::Templates::Register(kAsteroid, [](engine::GameObject& g) { BuildThing(g, Touch::Obstacle); });
    engine::Templates::Register(kTiltAndRoamGame, BuildRoam);
    engine::Templates::Register(kPainter, BuildPainter);
    engine::Templates::Register(kTiltAndDrawGame, BuildDraw);
}

} // namespace RyxBase::GameTemplates::RoamWithGyroscope
