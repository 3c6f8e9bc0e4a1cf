/*
 * Sets up a fruit tree game: it paints the scenery, registers two fruit templates and builds the
 * scene around a ShakeToFallGameHandler. The handler gets two groups of hanging spots, each naming
 * its fruit template, so those names must be registered by the time it spawns from them. A shake
 * calls FallDown on the handler, while a tap goes straight to the fruit. From then on
 * ShakeToFallContacts watches positions every frame, lands the falling fruit and feeds grounded
 * fruit to the bear.
 */
#include "Tinyvale/Games/GestureTemplates/ShakeToFallTemplate.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "RyxBase/Core/Scripts/MiniGameAudioHandler.h"
#include "RyxBase/GameTemplates/ShakeWithGyro/Scripts/ShakeToFallGameHandler.h"
#include "RyxBase/GameUtils/Scripts/Basic/Tappable.h"
#include "Tinyvale/Games/Common/GameTemplateParts.h"
#include "Tinyvale/Games/GestureTemplates/GestureTemplateParts.h"
#include "core/ScreenBoundsManager.h"
#include "engine/anim/CharacterKit.h"
#include "engine/assets/ArtPainter.h"
#include "engine/assets/SpriteArt.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticlePresets.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/ArtSprite.h"
#include "engine/render/SpriteRenderer.h"

namespace RyxBase::GameTemplates::ShakeWithGyro {

namespace {

using engine::ArtPainter;
using engine::ArtPath;
using engine::Paint;
using engine::PaintColor;
using namespace Scripts;

constexpr const char* kMeadow = "ShakeToFall_Meadow";
constexpr const char* kTrunk = "ShakeToFall_Trunk";
constexpr const char* kCanopy = "ShakeToFall_Canopy";
// Shares its index with kFruitEmoji and with the crowns in BuildGame: 0 is the apple, 1 the pear.
// A new kind needs an entry in each, and the loops that count to 2 must grow with it.
const char* const kFruitTemplates[] = {"ShakeToFall_Apple", "ShakeToFall_Pear"};
const char* const kFruitEmoji[] = {"\xF0\x9F\x8D\x8E", "\xF0\x9F\x8D\x90"}; // red apple, pear

void RegisterArt() {
    engine::SpriteRecipe meadow;
    meadow.width = 20.48f;
    meadow.height = 11.52f;
    meadow.pixelsPerUnit = 50;
    meadow.draw = [](ArtPainter& p) {
        // grass is 2.56 * 50 = 128 pixels, which puts ground at 576 - 128 = 448 from the top. With
        // the picture centred on the origin that is world y -3.2, so fruit resting at
        // kShakeToFallGroundY (-4.1) lies within the grass, below its edge.
        const float W = 1024, H = 576, grass = (5.76f - 3.2f) * 50; // the grass line, from the top
        const float ground = H - grass;
        p.Fill(ArtPath::RoundedRect(0, 0, W, ground, 0), Paint::Linear(0, 0, 0, ground, {{0.f, PaintColor::Hex(0x8FD3FFFF)}, {1.f, PaintColor::Hex(0xDDF4FFFF)}}));
        p.Fill(ArtPath::Circle(120, 80, 46), Paint::Radial(120, 80, 60, {{0.f, PaintColor::Hex(0xFFF7B0FF)}, {1.f, PaintColor::Hex(0xFFCB3CFF)}}));
        for (float cx : {330.f, 800.f}) {
            p.Fill(ArtPath::Ellipse(cx, 90, 70, 26), Paint::Solid(PaintColor::Hex(0xFFFFFFE0)));
            p.Fill(ArtPath::Circle(cx - 25, 78, 30), Paint::Solid(PaintColor::Hex(0xFFFFFFE0)));
            p.Fill(ArtPath::Circle(cx + 22, 72, 36), Paint::Solid(PaintColor::Hex(0xFFFFFFE0)));
        }
        ArtPath hills;
        // The hills run 2 pixels past the ground line, so the grass painted next overlaps them and
        // no gap shows between the two.
        hills.MoveTo(0, ground - 60).CurveTo(200, ground - 150, 420, ground - 40, 600, ground - 100).CurveTo(760, ground - 150, 900, ground - 70, W, ground - 90).LineTo(W, ground + 2).LineTo(0, ground + 2).Close();
        p.Fill(hills, Paint::Solid(PaintColor::Hex(0xA6DC7CFF)));
        p.Fill(ArtPath::RoundedRect(0, ground, W, H - ground, 0), Paint::Linear(0, ground, 0, H, {{0.f, PaintColor::Hex(0x7CCB4EFF)}, {1.f, PaintColor::Hex(0x56A834FF)}}));
        p.Fill(ArtPath::RoundedRect(0, ground - 6, W, 12, 6), Paint::Solid(PaintColor::Hex(0x92DB62FF)));
        // Tufts and little flowers in the grass.
        for (int i = 0; i < 18; ++i) {
            // Remainders scatter the tufts the same way on each painting. For i = 2, x is 144 and
            // y is 448 + 40 + 74 % 70 = 492; the largest possible y is 557, still inside the 576
            // pixel picture.
            float x = 30 + float(i) * 57, y = ground + 40 + float((i * 37) % 70);
            ArtPath tuft;
            tuft.MoveTo(x - 8, y).LineTo(x - 3, y - 16).LineTo(x, y - 2).LineTo(x + 4, y - 18).LineTo(x + 9, y).Close();
            p.Fill(tuft, Paint::Solid(PaintColor::Hex(0x3F8F2AFF)));
            // Every third tuft gets a flower: yellow for i = 0, 6 and 12, white for 3, 9 and 15.
            if (i % 3 == 0) {
                p.Fill(ArtPath::Circle(x + 20, y - 6, 6), Paint::Solid(PaintColor::Hex(i % 2 ? 0xFFFFFFFF : 0xFFD84AFF)));
                p.Fill(ArtPath::Circle(x + 20, y - 6, 2.5f), Paint::Solid(PaintColor::Hex(0xFF9F1CFF)));
            }
        }
    };
    engine::SpriteArt::Register(kMeadow, meadow);

    engine::SpriteRecipe trunk;
    trunk.width = 3.2f;
    trunk.height = 5.2f;
    trunk.pivotY = 0;
    trunk.draw = [](ArtPainter& p) {
        ArtPath wood;
        wood.MoveTo(110, 520).CurveTo(130, 400, 135, 250, 120, 120).CurveTo(90, 60, 60, 20, 40, 0).LineTo(90, 0).CurveTo(130, 50, 150, 80, 160, 110)
            .CurveTo(175, 70, 210, 30, 260, 0).LineTo(300, 0).CurveTo(240, 60, 200, 120, 195, 200).CurveTo(190, 320, 200, 430, 215, 520).Close();
        p.DropShadow(wood, {0, 4, 10, PaintColor::Hex(0x00000040)});
        p.Fill(wood, Paint::Linear(100, 0, 220, 0, {{0.f, PaintColor::Hex(0x9A5B2EFF)}, {1.f, PaintColor::Hex(0x6E3B18FF)}}));
        for (float y : {180.f, 300.f, 420.f}) p.Stroke(ArtPath::Ellipse(165, y, 14, 6), PaintColor::Hex(0x5A2F12AA), 3);
    };
    engine::SpriteArt::Register(kTrunk, trunk);

    // Half the tree's crown: soft round leaf clusters with light on top.
    engine::SpriteRecipe canopy;
    canopy.width = 6.8f;
    canopy.height = 5.6f;
    canopy.draw = [](ArtPainter& p) {
        const float blobs[][3] = {{340, 300, 230}, {180, 330, 160}, {500, 330, 160}, {250, 170, 150}, {440, 160, 150},
                                  {340, 110, 130}, {120, 420, 110}, {560, 420, 110}, {340, 440, 140}};
        // Shadows, fills and gloss go in three separate passes. In a single loop a later cluster's
        // shadow would darken its neighbours, and its fill would cover their highlights.
        for (auto& b : blobs) p.DropShadow(ArtPath::Circle(b[0], b[1], b[2]), {0, 8, 18, PaintColor::Hex(0x1E5A1030)});
        for (auto& b : blobs)
            p.Fill(ArtPath::Circle(b[0], b[1], b[2]), Paint::Radial(b[0] - b[2] * 0.3f, b[1] - b[2] * 0.4f, b[2] * 1.3f,
                                                                     {{0.f, PaintColor::Hex(0x8EE07AFF)}, {1.f, PaintColor::Hex(0x3E9E3AFF)}}));
        for (auto& b : blobs) p.DrawGloss(b[0] - b[2] * 0.35f, b[1] - b[2] * 0.5f, b[2] * 0.3f, b[2] * 0.12f, -0.4f, 0.25f);
    };
    engine::SpriteArt::Register(kCanopy, canopy);
}

// Lands fallen fruit on the grass and lets the visiting bear eat what lies at its feet: the
// template's contacts between items, ground and character.
class ShakeToFallContacts : public engine::Component {
public:
    // BuildGame fills both references after adding the component; LateUpdate does nothing without
    // a handler, and without a bear it still lands fruit.
    engine::Ref<ShakeToFallGameHandler> handler;
    engine::Ref<ShakeToFallObjectCollector> bear;
    static constexpr float kReach = 1.1f; // world units either side of the bear's feet

    // Works by comparing positions instead of waiting for physics callbacks, and runs late so that
    // it sees where this frame's updates left the fruit and the bear.
    void LateUpdate() override {
        ShakeToFallGameHandler* h = handler.get();
        if (!h) return;
        h->gameObject()->GetComponentsInChildren(items_);
        for (auto* item : items_) {
            // The parent tells a dropped fruit from a hanging one: hanging fruit sits under a
            // crown, dropped fruit directly under the handler. Anything that reparents fruit has
            // to keep to this, or the fruit will neither land nor be eaten.
            if (item->transform()->parent() != h->transform() || item->isBeingCollected()) continue; // hanging, or going
            engine::Vec3 p = item->transform()->position();
            // One frame's step may carry a fruit past the line, so one found at -4.2 is lifted
            // back to -4.1 with x and z unchanged.
            if (item->isFalling() && p.y <= kShakeToFallGroundY) {
                item->StopFalling();
                item->transform()->SetPosition({p.x, kShakeToFallGroundY, p.z});
            }
            ShakeToFallObjectCollector* b = bear.get();
            // isFalling is asked again after the landing step, so a fruit that touched down a
            // moment ago can be eaten in the same pass.
            if (!b || !h->isCharacterInAction() || item->isFalling()) continue;
            // Only the horizontal distance counts, since the bear stands lower than the fruit.
            // With the bear at x = 1, a fruit at 2.0 is within reach and one at 2.2 is not.
            // Landing leaves x alone, so the earlier copy in p still serves.
            if (std::fabs(b->transform()->position().x - p.x) > kReach) continue;
            b->OnFoundCollectible();
            item->OnGotCollected();
            h->PlayOnObjectPickupParticle(item->transform());
            engine::Log::Info("ShakeToFall: the bear ate a fruit");
        }
    }

private:
    std::vector<ShakeToFallObject*> items_; // kept between frames
};

// Template builder for one fruit; kind indexes kFruitEmoji and must be 0 or 1.
void BuildFruit(engine::GameObject& root, int kind) {
    root.transform()->SetLocalScale({0, 0, 1}); // grows from nothing where it is placed
    auto* item = root.AddComponent<ShakeToFallObject>();
    item->speed = 7;
    Tinyvale::Games::GestureTemplates::AddEmoji(root.transform(), "Fruit", kFruitEmoji[kind], 1.25f, {0, 0, 0}, 30);
    // Just under half of the 1.25 picture height, so the tap area follows the visible fruit.
    root.AddComponent<engine::CircleCollider2D>()->SetRadius(0.6f);
    auto* tap = root.AddComponent<RyxBase::GameUtils::Scripts::Tappable>();
    tap->tagToCompare = "Fruit";
    // The listener holds a checked reference instead of a raw pointer, so a tap arriving after the
    // component is gone does nothing.
    engine::Ref<ShakeToFallObject> self(item);
    tap->onTap.AddListener([self] { if (self) self->OnTap(); });
}

void BuildGame(engine::GameObject& root) {
    Tinyvale::Games::Common::EnsureGameCamera(root, {0.56f, 0.83f, 1, 1});
    auto* bg = Tinyvale::Games::Common::AddScreenArt(root.transform(), "Meadow", kMeadow, 11.52f, -100);
    // Stretches the meadow sideways only when the view is wider than the picture: a width of 24
    // gives 24 / 20.48 = 1.17, a width of 16 stays at 1.
    bg->transform()->SetLocalScale({std::max(1.f, ScreenBoundsManager::GetScreenWidth() / 20.48f), 1, 1});
    // Sorting orders stack the scene from back to front: meadow -100, trunk -50, crowns -40 and
    // -39, bear 10, fruit 30.
    engine::AddArtSprite(root.transform(), "Trunk", kTrunk, 5.2f, {0, -3.9f, 0}, 1, "Default", -50);

    root.AddComponent<RyxBase::Core::Scripts::MiniGameAudioHandler>();
    auto* handler = root.AddComponent<ShakeToFallGameHandler>();
    // Spots of each half of the crown, about the crown's middle.
    const engine::Vec3 crowns[] = {{-3.0f, 2.2f, 0}, {3.0f, 2.2f, 0}};
    const engine::Vec3 spots[] = {{-1.9f, -0.9f, 0}, {-0.5f, 1.0f, 0}, {1.2f, -0.2f, 0}, {1.9f, 1.4f, 0}, {0.1f, -1.6f, 0}};
    for (int g = 0; g < 2; ++g) {
        auto* crown = engine::GameObject::Create(g == 0 ? "Apple Crown" : "Pear Crown", root.transform());
        // The crown's origin lies 2.5 below its middle, and the leaves and spots add 2.5 back.
        // Turning the crown therefore swings all of them about that low point.
        crown->transform()->SetPosition(crowns[g] + engine::Vec3{0, -2.5f, 0}); // sways about its foot
        engine::AddArtSprite(crown->transform(), "Leaves", kCanopy, 5.6f, {0, 2.5f, 0}, 1, "Default", -40 + g);
        SpawnableGroup group;
        group.spawnableTemplate = kFruitTemplates[g];
        group.spawnableGroupParent = crown->transform();
        for (int i = 0; i < 5; ++i) {
            auto* spot = engine::GameObject::Create("Spot " + std::to_string(i), crown->transform());
            engine::Vec3 s = spots[i];
            // The pear crown mirrors the apple one by flipping x. Spot 0 sits at (-1.9, 1.6) in
            // the first and (1.9, 1.6) in the second, where 1.6 is -0.9 + 2.5.
            spot->transform()->SetLocalPosition({g == 0 ? s.x : -s.x, s.y + 2.5f, 0});
            group.spawnPositions.emplace_back(spot->transform());
        }
        // Added once its spots are filled in, because push_back stores a copy and later changes to
        // group would not reach it.
        handler->spawnableGroups.push_back(group);
    }
    engine::CharacterOptions look;
    look.height = 2.8f;
    look.sortingOrder = 10;
    // Maps the state hashes the collector uses onto the character's own clip names. The options
    // are handed to Build, so the aliases have to be complete before that call.
    look.aliases = {{ShakeToFallObjectCollector::_entryHash, "Walk"},
                    {ShakeToFallObjectCollector::_eatHash, "Eating"},
                    {ShakeToFallObjectCollector::_idleHash, "Idle"}};
    engine::CharacterKit::RegisterDefaults();
    auto* bear = engine::CharacterKit::Build("Bear", root.transform(), look);
    // Waits off to the left, 0.9 below the fruit's resting line, at y = -5.0.
    bear->transform()->SetPosition({-ShakeToFallGameHandler::kAwayX, kShakeToFallGroundY - 0.9f, 0});
    handler->character = bear->AddComponent<ShakeToFallObjectCollector>();
    handler->onTapSound = engine::SoundSynth::Get("swish");
    handler->onGrowSound = engine::SoundSynth::Get("grow");
    handler->onSlideSound = engine::SoundSynth::Get("whoosh");
    handler->onPickupSound = engine::SoundSynth::Get("munch");
    // AddBurst spreads speeds from half the given value up to all of it, so leaves fly at 2 to 4
    // and the pickup burst at 2.5 to 5.
    handler->onSpawnParticleEffect = Tinyvale::Games::GestureTemplates::AddBurst(root.transform(), "Leaf Burst", {0.45f, 0.85f, 0.3f, 1}, 16, 4);
    handler->onObjectPickupParticleEffect = Tinyvale::Games::GestureTemplates::AddBurst(root.transform(), "Yum Burst", {1, 0.85f, 0.3f, 1}, 24, 5);
    // A shake rustles the tree as it drops a fruit.
    engine::Ref<ShakeToFallGameHandler> h(handler);
    handler->onScreenShakeEvent.AddListener([h] {
        if (!h) return;
        h->FallDown();
        if (auto* audio = h->GetComponent<RyxBase::Core::Scripts::MiniGameAudioHandler>()) audio->PlaySound(h->onTapSound);
    });
    auto* contacts = root.AddComponent<ShakeToFallContacts>();
    contacts->handler = handler;
    // Reads handler->character, so this has to come after the bear's collector is assigned above.
    contacts->bear = handler->character;
}

} // namespace

// May be called again: the static flag keeps the art from being registered twice, while the
// templates are registered on each call.
void RegisterShakeToFall() {
    static bool artDone = false;
    if (!artDone) {
        RegisterArt();
        artDone = true;
    }
    // k is captured by value because the builder runs long after this loop has ended.
    for (int k = 0; k < 2; ++k) engine::Templates::Register(kFruitTemplates[k], [k](engine::GameObject& g) { BuildFruit(g, k); });
    engine::Templates::Register(kShakeToFallGame, BuildGame);
}

} // namespace RyxBase::GameTemplates::ShakeWithGyro
