/*
 * Registers templates for the two kinds of fruit half and for the game's root. Building the root
 * sets up the camera, registers the art, lays out four plates and fills a HalfFruitsMatching
 * component with the plates, the sprites, the half templates' names and the sounds. No half is
 * made here: that component instantiates them by template name when it deals. Sprite names tie the
 * parts together, as the text before the underscore decides which halves belong to each other.
 */
#include "Tinyvale/Games/HalfFruitMatching/HalfFruitMatchGame.h"

#include <algorithm>
#include <string>

#include "RyxBase/GameUtils/Scripts/Basic/Container.h"
#include "RyxBase/GameUtils/Scripts/Basic/Draggable.h"
#include "Tinyvale/Games/Common/GameTemplateParts.h"
#include "Tinyvale/Games/HalfFruitMatching/HalfFruitsMatching.h"
#include "core/ScreenBoundsManager.h"
#include "engine/assets/SpriteArt.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"

namespace HalfFruitMatching {

namespace {

using engine::ArtPainter;
using engine::ArtPath;
using engine::PaintColor;

constexpr float kPpu = 100;
constexpr float kPlateSize = 4.3f;

struct Fruit {
    const char* name;
    const char* emoji;
};
const Fruit kFruits[] = {
    {"Apple", "\xF0\x9F\x8D\x8E"}, {"Orange", "\xF0\x9F\x8D\x8A"}, {"Strawberry", "\xF0\x9F\x8D\x93"}, {"Pear", "\xF0\x9F\x8D\x90"}};

// A half is its fruit's emoji cut down the middle: the left half hangs left of its pivot, the right
// half right of it, so both at a plate's centre make the whole fruit.
void RegisterFruitHalves() {
    for (const auto& f : kFruits) {
        for (bool left : {true, false}) {
            // FruitName() cuts at the first underscore, so "Apple_L" and "Apple_R" both give
            // "Apple". Fruit names need to be free of underscores to stay distinct.
            const std::string name = std::string(f.name) + (left ? "_L" : "_R");
            if (engine::SpriteArt::Has(name)) continue;
            engine::SpriteRecipe r;
            r.width = kFruitSize / 2;
            r.height = kFruitSize;
            r.pixelsPerUnit = kPpu;
            r.pivotX = left ? 1.f : 0.f;
            // The recipe keeps its own copy of the text, as it can be drawn long after this loop
            // has ended.
            const std::string emoji = f.emoji;
            r.draw = [emoji, left](ArtPainter& p) {
                // Centred on the picture's right edge for a left half and on its left edge for a
                // right half, so the picture's border does the cutting.
                p.DrawEmoji(emoji, left ? p.Width() : 0.f, p.Height() / 2, p.Height() * 0.96f);
            };
            engine::SpriteArt::Register(name, r);
        }
    }
    if (engine::SpriteArt::Has("HalfFruit_Plate")) return;
    engine::SpriteRecipe plate;
    plate.width = plate.height = kPlateSize;
    plate.pixelsPerUnit = kPpu;
    plate.draw = [](ArtPainter& p) {
        const float c = p.Width() / 2, r = p.Width() / 2 - 10;
        engine::ShapeStyle rim;
        rim.fill = engine::Paint::Linear(0, 0, 0, p.Height(), {{0.f, PaintColor::Hex(0xFFFFFFFF)}, {1.f, PaintColor::Hex(0xE6ECF5FF)}});
        rim.outline = PaintColor::Hex(0xB9C7DDFF);
        rim.outlineWidth = 4;
        rim.shadow = {0, 8, 12, PaintColor::Hex(0x00000035)};
        p.Draw(ArtPath::Circle(c, c, r), rim);
        p.Fill(ArtPath::Circle(c, c, r * 0.74f),
               engine::Paint::Radial(c, c - r * 0.2f, r * 0.8f, {{0.f, PaintColor::Hex(0xFFFFFFFF)}, {1.f, PaintColor::Hex(0xEDF2F9FF)}}));
        p.Stroke(ArtPath::Circle(c, c, r * 0.74f), PaintColor::Hex(0xD3DDEBFF), 3);
        p.DrawGloss(c - r * 0.5f, c - r * 0.62f, r * 0.22f, r * 0.08f, -0.6f, 0.7f);
    };
    engine::SpriteArt::Register("HalfFruit_Plate", plate);
}

void BuildHalf(engine::GameObject& g, bool left) {
    auto* sr = g.AddComponent<engine::SpriteRenderer>();
    sr->sortingOrder = 5;
    auto* box = g.AddComponent<engine::BoxCollider2D>();
    // Slightly smaller than the picture: 1.1875 by 2.25 units against 1.25 by 2.5.
    box->SetSize({kFruitSize / 2 * 0.95f, kFruitSize * 0.9f});
    // The pivot lies on the cut, so the box is shifted to the half's own side by 2.5 / 4 = 0.625,
    // the middle of a half 1.25 wide.
    box->SetOffset({(left ? -1.f : 1.f) * kFruitSize / 4, 0});
    auto* drag = g.AddComponent<RyxBase::GameUtils::Scripts::Basic::Draggable>();
    drag->setSortingOrder = true;
    // Above the resting order of 5, so a dragged half passes over the others.
    drag->sortingOrder = 20;
    drag->shouldScale = true;
    drag->draggingScale = 1.12f;
    drag->scalingDuration = 0.15f;
    drag->resetDuration = 0.4f;
    g.AddComponent<RyxBase::GameUtils::Scripts::Container>();
}

void BuildGame(engine::GameObject& root) {
    Tinyvale::Games::Common::EnsureGameCamera(root, {1.f, 0.94f, 0.86f, 1});
    // The art has to be registered before the sprites are asked for by name below.
    RegisterFruitHalves();
    auto* game = root.AddComponent<HalfFruitsMatching>();
    // At most 4.3 from the centre, and less on a narrow screen: a half width of 6 gives 6 - 2.15 -
    // 0.2 = 3.65, which keeps the plate's edge 0.2 inside the screen.
    const float x = std::min(4.3f, ScreenBoundsManager::GetScreenHalfWidth() - kPlateSize / 2 - 0.2f);
    const engine::Vec3 places[] = {{-x, 1.9f, 0}, {x, 1.9f, 0}, {-x, -3.1f, 0}, {x, -3.1f, 0}};
    // One plate for each entry of kFruits. The game plays the smallest of the plate and sprite
    // counts, so a fifth fruit would stay unused without a fifth place.
    for (int i = 0; i < 4; ++i) {
        auto* slot = engine::GameObject::Create("Plate " + std::to_string(i), root.transform());
        slot->transform()->SetLocalPosition(places[i]);
        auto* plate = slot->AddComponent<engine::SpriteRenderer>();
        plate->sprite = engine::SpriteCache::Get("HalfFruit_Plate", static_cast<int>(kPlateSize * kPpu), kPpu);
        plate->sortingOrder = 1;
        game->allFruitsParent.emplace_back(slot);
    }
    // Both lists follow the order of kFruits, so one index means the same fruit in each. The deal
    // relies on this to tell a match from a mix.
    for (const auto& f : kFruits) {
        const int px = static_cast<int>(kFruitSize * kPpu);
        game->spritesLeft.push_back(engine::SpriteCache::Get(std::string(f.name) + "_L", px, kPpu));
        game->spritesRight.push_back(engine::SpriteCache::Get(std::string(f.name) + "_R", px, kPpu));
    }
    game->fruit_Left_Template = kLeftHalfTemplate;
    game->fruit_Right_Template = kRightHalfTemplate;
    game->_PickSound = engine::SoundSynth::Get("blip");
    game->_CurrectSound = engine::SoundSynth::Get("right");
}

} // namespace

void RegisterHalfFruitMatch() {
    engine::Templates::Register(kLeftHalfTemplate, [](engine::GameObject& g) { BuildHalf(g, true); });
    engine::Templates::Register(kRightHalfTemplate, [](engine::GameObject& g) { BuildHalf(g, false); });
    engine::Templates::Register(kTemplate, BuildGame);
}

} // namespace HalfFruitMatching
