/*
 * Sets up a game of butterflies flying along curves and answering taps. Registration paints ten
 * butterfly pictures and a sky, then names the butterfly and game templates. BuildGame hands the
 * handler its flight paths, sprite sets, trail colours and bursts, and TapAlongStarter starts play
 * once all of that is in place. Each butterfly ties its own parts together: the spline follower
 * reports the end of the path and the tap component reports touches, both to the
 * TappingGamePathFollower on the same object.
 */
#include "Tinyvale/Games/GestureTemplates/TapAlongTemplate.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <string>
#include <vector>

#include "RyxBase/GameTemplates/TappingGame/Scripts/TappingGameHandler.h"
#include "RyxBase/GameUtils/Scripts/Basic/Tappable.h"
#include "Tinyvale/Games/Common/GameTemplateParts.h"
#include "Tinyvale/Games/GestureTemplates/GestureTemplateParts.h"
#include "core/ScreenBoundsManager.h"
#include "engine/assets/ArtPainter.h"
#include "engine/assets/SpriteArt.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/path/SplineFollower.h"
#include "engine/path/SplinePath.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/ArtSprite.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"

namespace RyxBase::GameTemplates::TappingGame {

namespace {

using engine::ArtPainter;
using engine::ArtPath;
using engine::Paint;
using engine::PaintColor;
using namespace Scripts;

constexpr const char* kMeadowSky = "TapAlong_Sky";
constexpr const char* kButterfly = "TapAlong_Butterfly";
constexpr float kButterflySize = 1.4f;
// Wing colours of the sprite sets (upper, lower): blue, pink, yellow, green, purple.
const uint32_t kWings[][2] = {{0x4FC3F7FF, 0x1E88E5FF}, {0xFF8AC8FF, 0xE0408CFF}, {0xFFE066FF, 0xFFA726FF},
                              {0x9BE36BFF, 0x38A83CFF}, {0xC59BFFFF, 0x7E57C2FF}};
// Taken from the table's length, so a new colour row gets its pictures and its sprite set without
// further changes.
constexpr int kSets = static_cast<int>(std::size(kWings));
// Both registration and the sprite sets use this name; set 2, pattern 1 gives
// "TapAlong_Butterfly_2_1".
std::string ButterflyArt(int set, int pattern) { return "TapAlong_Butterfly_" + std::to_string(set) + "_" + std::to_string(pattern); }

// Paints on a 140 by 140 grid, mirrored about x = 70. Pattern 0 puts a pale dot on each wing part;
// any other value draws a ring on the upper one.
void DrawButterfly(ArtPainter& p, PaintColor upper, PaintColor lower, int pattern) {
    // sx is -1 or 1 and flips the offsets, so the upper wing is centred at x = 36 on the left and
    // 104 on the right.
    auto wing = [&](float sx) {
        ArtPath top = ArtPath::Ellipse(70 + sx * 34, 52, 34, 30);
        ArtPath bottom = ArtPath::Ellipse(70 + sx * 26, 96, 24, 22);
        p.DropShadow(top, {0, 3, 6, PaintColor::Hex(0x00000040)});
        p.Fill(top, Paint::Radial(70 + sx * 30, 50, 40, {{0.f, upper.Lighter(0.3f)}, {1.f, upper}}));
        p.Fill(bottom, Paint::Radial(70 + sx * 24, 96, 28, {{0.f, lower.Lighter(0.3f)}, {1.f, lower}}));
        if (pattern == 0) {
            p.Fill(ArtPath::Circle(70 + sx * 40, 48, 9), Paint::Solid(PaintColor::Hex(0xFFFFFFD0)));
            p.Fill(ArtPath::Circle(70 + sx * 28, 98, 6), Paint::Solid(PaintColor::Hex(0xFFFFFFD0)));
        } else {
            p.Stroke(ArtPath::Ellipse(70 + sx * 34, 52, 22, 18), PaintColor::Hex(0xFFFFFFB0), 4);
        }
        p.Stroke(top, PaintColor::Hex(0x3A2A5AFF), 3);
        p.Stroke(bottom, PaintColor::Hex(0x3A2A5AFF), 3);
    };
    wing(-1);
    wing(1);
    // The body comes after both wings so that it covers the place where they meet.
    p.Fill(ArtPath::Ellipse(70, 76, 8, 36), Paint::Solid(PaintColor::Hex(0x3A2A5AFF)));
    p.Fill(ArtPath::Circle(70, 40, 10), Paint::Solid(PaintColor::Hex(0x3A2A5AFF)));
    ArtPath antennae;
    antennae.MoveTo(66, 34).QuadTo(56, 14, 46, 10).MoveTo(74, 34).QuadTo(84, 14, 94, 10);
    p.Stroke(antennae, PaintColor::Hex(0x3A2A5AFF), 3);
    p.Fill(ArtPath::Circle(66, 38, 2.5f), Paint::Solid(PaintColor::Hex(0xFFFFFFFF)));
    p.Fill(ArtPath::Circle(74, 38, 2.5f), Paint::Solid(PaintColor::Hex(0xFFFFFFFF)));
}

void RegisterArt() {
    for (int s = 0; s < kSets; ++s)
        for (int k = 0; k < 2; ++k) {
            engine::SpriteRecipe r;
            r.width = r.height = kButterflySize;
            r.draw = [s, k](ArtPainter& p) {
                // Fits the 140-unit drawing to whatever pixel size is asked for, so DrawButterfly
                // can keep fixed coordinates.
                p.ScaleBy(p.Width() / 140.f, p.Height() / 140.f);
                DrawButterfly(p, PaintColor::Hex(kWings[s][0]), PaintColor::Hex(kWings[s][1]), k);
            };
            engine::SpriteArt::Register(ButterflyArt(s, k), r);
        }
    engine::SpriteRecipe sky;
    sky.width = 20.48f;
    sky.height = 11.52f;
    sky.pixelsPerUnit = 50;
    sky.draw = [](ArtPainter& p) {
        const float W = 1024, H = 576;
        p.Fill(ArtPath::RoundedRect(0, 0, W, H, 0), Paint::Linear(0, 0, 0, H, {{0.f, PaintColor::Hex(0xBDE9FFFF)}, {1.f, PaintColor::Hex(0xF4FFE8FF)}}));
        ArtPath hills;
        hills.MoveTo(0, 470).CurveTo(220, 400, 420, 500, 620, 440).CurveTo(800, 390, 920, 450, W, 420).LineTo(W, H).LineTo(0, H).Close();
        p.Fill(hills, Paint::Linear(0, 400, 0, H, {{0.f, PaintColor::Hex(0xA8E07CFF)}, {1.f, PaintColor::Hex(0x6CC04AFF)}}));
        const uint32_t petals[] = {0xFF8FB8FF, 0xFFFFFFFF, 0xFFD84AFF, 0xC59BFFFF};
        for (int i = 0; i < 26; ++i) {
            // Scatters flowers by remainders, the same on each painting. For i = 7, x is 20 + 1099
            // % 990 = 129 and y is 480 + 427 % 80 = 507; y stays below 560, inside the picture.
            float x = 20 + float((i * 157) % 990), y = 480 + float((i * 61) % 80), r = 6;
            for (int k = 0; k < 5; ++k) {
                // A fifth of a full turn in radians, which spaces the five petals evenly around
                // the centre.
                float a = float(k) * 1.2566f;
                p.Fill(ArtPath::Circle(x + std::cos(a) * r, y + std::sin(a) * r, r * 0.75f), Paint::Solid(PaintColor::Hex(petals[i % 4])));
            }
            p.Fill(ArtPath::Circle(x, y, r * 0.6f), Paint::Solid(PaintColor::Hex(0xFFB300FF)));
        }
    };
    engine::SpriteArt::Register(kMeadowSky, sky);
}

void BuildButterfly(engine::GameObject& root) {
    auto* group = root.AddComponent<engine::SortingGroup>();
    auto* follower = root.AddComponent<engine::SplineFollower>();
    // Keeps the butterfly upright instead of turning it along the curve.
    follower->followRotation = false;
    auto* trail = root.AddComponent<engine::TrailRenderer>();
    trail->time = 0.9f;
    trail->startWidth = 0.35f;
    trail->endWidth = 0.02f;
    trail->numCapVertices = 3;
    // Starts with the first colour set and the dotted pattern; the renderer is passed on below so
    // the look can be swapped later.
    auto* look = engine::AddArtSprite(root.transform(), "Look", ButterflyArt(0, 0), kButterflySize, {0, 0, 0}, 1, "Default", 1);
    // Half the picture size, 0.7, so a tap anywhere on the wings counts.
    root.AddComponent<engine::CircleCollider2D>()->SetRadius(kButterflySize * 0.5f);
    auto* creature = root.AddComponent<TappingGamePathFollower>();
    creature->spline = follower;
    creature->spriteRenderer = look;
    creature->trail = trail;
    creature->sortingGroup = group;
    engine::Ref<TappingGamePathFollower> self(creature);
    // Without this link the creature would not learn that its flight is over. The checked
    // reference covers the case where it has gone by then.
    follower->onEndReached.AddListener([self] { if (self) self->OnReachedEnd(); });
    auto* tap = root.AddComponent<RyxBase::GameUtils::Scripts::Tappable>();
    tap->tagToCompare = "Butterfly";
    engine::Ref<engine::SpriteRenderer> lookRef(look);
    tap->onTap.AddListener([self, lookRef] { if (self) self->OnTap(lookRef.get()); });
}

// The template's start binding: no intro hint here, so the game starts on its first frame.
class TapAlongStarter : public engine::Component {
public:
    engine::Ref<TappingGameHandler> handler;
    // Waiting for Start, rather than starting from BuildGame, means the curves, sprites and
    // gradients are filled in before play begins.
    void Start() override {
        if (handler) handler->StopTutorialAndStartGame();
    }
};

void BuildGame(engine::GameObject& root) {
    Tinyvale::Games::Common::EnsureGameCamera(root, {0.74f, 0.91f, 1, 1});
    const float halfW = ScreenBoundsManager::GetScreenHalfWidth();
    auto* bg = Tinyvale::Games::Common::AddScreenArt(root.transform(), "Sky", kMeadowSky, 11.52f, -100);
    bg->transform()->SetLocalScale({std::max(1.f, halfW * 2 / 20.48f), 1, 1});
    auto* handler = root.AddComponent<TappingGameHandler>();
    handler->spawnableObject = kButterfly;
    // Curvy flights in from one side and out at another, through the middle of the view.
    const float X = halfW + 1.5f;
    // Side entries and exits lie 1.5 beyond the view's edge, more than a butterfly's 0.7 half
    // size, so it appears and leaves unseen; with halfW = 10, X is 11.5. Two flights rise from y =
    // -7.5 instead. The inner points are fixed, and only the outer ones follow the width.
    const std::vector<std::vector<engine::Vec3>> flights = {
        {{-X, -2, 0}, {-5, 2, 0}, {-1, -1.5f, 0}, {3, 2.5f, 0}, {6, -1, 0}, {X, 1.5f, 0}},
        {{X, 3, 0}, {5, -1, 0}, {1, 3, 0}, {-3, -2, 0}, {-6, 1.5f, 0}, {-X, -1, 0}},
        {{-6, -7.5f, 0}, {-4, -2, 0}, {-6, 2, 0}, {-1, 3.5f, 0}, {3, 0, 0}, {5, 3, 0}, {X, 4, 0}},
        {{6, -7.5f, 0}, {3, -3, 0}, {6, 0, 0}, {1, 2, 0}, {-2, -1, 0}, {-5, 2.5f, 0}, {-X, 3.5f, 0}},
        {{-X, 4, 0}, {-4, 0, 0}, {0, 3, 0}, {0, -3, 0}, {4, 0, 0}, {X, -3.5f, 0}},
    };
    for (size_t i = 0; i < flights.size(); ++i) {
        auto* go = engine::GameObject::Create("Flight " + std::to_string(i), root.transform());
        auto* path = go->AddComponent<engine::SplinePath>();
        // The path has its points before the handler receives it.
        path->SetPoints(flights[i]);
        handler->curves.emplace_back(path);
    }
    for (int s = 0; s < kSets; ++s) {
        SpriteSet set;
        // Asks for 140 pixels at 100 per unit, matching the 1.4 unit size. Sprites are added in
        // pattern order, dotted first.
        for (int k = 0; k < 2; ++k) set.sprites.push_back(engine::SpriteCache::Get(ButterflyArt(s, k), static_cast<int>(kButterflySize * 100), 100));
        handler->spriteSets.push_back(set);
    }
    // Unpacks red, green and blue from the top three bytes and ignores the lowest one, with alpha
    // fixed at 1. 0xFF6B6BFF becomes about (1, 0.42, 0.42).
    auto c = [](uint32_t h) { return engine::Color{((h >> 24) & 255) / 255.f, ((h >> 16) & 255) / 255.f, ((h >> 8) & 255) / 255.f, 1}; };
    // The first entry fixes the pair type for the rest. Each trail runs from the first colour to
    // the second while its alpha falls from 1 to 0, so the tail fades out.
    for (auto [a, b] : {std::pair{0xFF6B6BFFu, 0xFFD23BFFu}, {0x3DA5F5FFu, 0xA46BFFFFu}, {0x5CCB5FFFu, 0x26CDBEFFu}, {0xFF79C6FFu, 0xFFA64DFFu}})
        handler->trailGradients.push_back(engine::Gradient({{c(a), 0}, {c(b), 1}}, {{1, 0}, {0, 1}}));
    // Ten slow bits for a tap against forty faster ones for the pop, so the two events are easy to
    // tell apart.
    handler->lightTapParticle = Tinyvale::Games::GestureTemplates::AddBurst(root.transform(), "Tap Sparkle", {1, 1, 0.7f, 1}, 10, 3);
    handler->destroyParticle = Tinyvale::Games::GestureTemplates::AddBurst(root.transform(), "Pop Burst", {1, 0.8f, 1, 1}, 40, 6);
    handler->onTapOnTheFollower.AddListener([] { engine::Log::Info("TapAlong: a butterfly changed its colours"); });
    root.AddComponent<TapAlongStarter>()->handler = handler;
}

} // namespace

// Repeated calls skip the painting but register both templates again.
void RegisterTapAlong() {
    static bool artDone = false;
    if (!artDone) {
        RegisterArt();
        artDone = true;
    }
    engine::Templates::Register(kButterfly, BuildButterfly);
    engine::Templates::Register(kTapAlongGame, BuildGame);
}

} // namespace RyxBase::GameTemplates::TappingGame
