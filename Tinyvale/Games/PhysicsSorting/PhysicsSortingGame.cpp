/*
 * Draws the art of the sorting levels in code and registers the templates that build their objects
 * and the whole game. RegisterPhysicsSorting is the way in: it registers the art once, then a
 * template for each kind, the sea mesh and the game. Building the game makes the backdrop, one
 * hint hand shared by the levels, four inactive levels in playing order and the wipe circle.
 * Levels refer to objects by template name, and the kind tables feed art, baskets and templates
 * alike, so kind names must be unique across the tables.
 */
#include "Tinyvale/Games/PhysicsSorting/PhysicsSortingGame.h"

#include <memory>

#include "RyxBase/Core/Hand_Tutorial/Scripts/HandTutorial.h"
#include "RyxBase/GameUtils/Scripts/CircleTransitionHandler.h"
#include "RyxBase/Samples/FeedbackTemplates.h"
#include "Tinyvale/Games/Common/GameTemplateParts.h"
#include "Tinyvale/Games/PhysicsSorting/Christmas/Scripts/ChristmasInitializer.h"
#include "Tinyvale/Games/PhysicsSorting/Common/Scripts/PhysicsSortingGameHandler.h"
#include "Tinyvale/Games/PhysicsSorting/Common/Scripts/SortingParts.h"
#include "Tinyvale/Games/PhysicsSorting/Size1/Scripts/WaterLayerHandler.h"
#include "Tinyvale/Games/PhysicsSorting/Size2/Scripts/PositionsHandler.h"
#include "Tinyvale/Games/PhysicsSorting/Size2/Scripts/SizeSortingSharkHelper.h"
#include "Tinyvale/Games/PhysicsSorting/Size2/Scripts/WaterObjectHandler.h"
#include "Tinyvale/Games/PopToFill/WaterManager.h"
#include "Tinyvale/Games/PopToFill/WaterSegmentRenderer.h"
#include "core/ScreenBoundsManager.h"
#include "engine/assets/ArtPainter.h"
#include "engine/assets/SpriteArt.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace PhysicsSorting {

namespace {

using engine::ArtPainter;
using engine::ArtPath;
using engine::Paint;
using engine::PaintColor;
using namespace Common::Scripts;
using Tinyvale::Games::PhysicsSorting::Christmas::Scripts::ChristmasInitializer;

constexpr float kPpu = 100;
// In units; at 100 pixels a unit this is 400 by 260, the space the basket drawing coordinates are
// laid out in.
constexpr float kBasketWidth = 4.f, kBasketHeight = 2.6f;
constexpr const char* kBackdrop = "PhysicsSorting_Backdrop";
constexpr const char* kSeaBed = "PhysicsSorting_SeaBed";
constexpr const char* kSeaMesh = "PhysicsSorting_SeaMesh";
constexpr const char* kBowlWater = "PhysicsSorting_BowlWater";
constexpr const char* kFishTag = "Fish";
constexpr float kSeaSurface = 2.3f;

std::string BowlSprite(const std::string& look) { return "PSBowl_" + look; }

std::string BackSprite(const SortingKind& k) { return "PSBasketBack_" + k.name; }
std::string FrontSprite(const SortingKind& k) { return "PSBasketFront_" + k.name; }

// Scales red, green and blue and keeps alpha. Factors above 1 brighten, and nothing is clamped
// here.
PaintColor Shade(unsigned rgba, float f) {
    PaintColor c = PaintColor::Hex(rgba);
    return {c.r * f, c.g * f, c.b * f, c.a};
}

// Two-part baskets: the back (inside and rim, behind the objects) and the woven front with the kind's
// picture on a label, in front of them.
void RegisterBasket(const SortingKind& k) {
    // The drawing closures capture copies of the colour, label and label size, not the kind, so
    // they don't rely on k outliving this call.
    unsigned colour = k.basketColour;
    engine::SpriteRecipe back;
    back.width = kBasketWidth;
    back.height = kBasketHeight;
    back.draw = [colour](ArtPainter& p) {
        ArtPath inside;
        inside.MoveTo(20, 70).LineTo(380, 70).LineTo(340, 250).LineTo(60, 250).Close();
        p.Fill(inside, Paint::Linear(0, 60, 0, 250, {{0.f, Shade(colour, 0.45f)}, {1.f, Shade(colour, 0.7f)}}));
        p.Fill(ArtPath::Ellipse(200, 70, 185, 34), Paint::Solid(Shade(colour, 0.4f)));
        ArtPath rim = ArtPath::Ellipse(200, 70, 185, 34);
        p.Stroke(rim, Shade(colour, 1.1f), 12);
    };
    engine::SpriteArt::Register(BackSprite(k), back);

    // The first look stands for the whole kind; a kind without looks gets a blank label. The two
    // fish kinds share their first look, so the label size, 96 against 46, is what tells their
    // pictures apart.
    std::string label = k.looks.empty() ? std::string() : k.looks.front();
    engine::SpriteRecipe front;
    front.width = kBasketWidth;
    front.height = kBasketHeight;
    float labelSize = k.labelSize;
    front.draw = [colour, label, labelSize](ArtPainter& p) {
        ArtPath face;
        face.MoveTo(16, 76).CurveTo(120, 112, 280, 112, 384, 76).LineTo(344, 246).CurveTo(250, 262, 150, 262, 56, 246).Close();
        engine::ShapeStyle s;
        s.shadow = {0, 6, 10, PaintColor::Hex(0x00000040)};
        s.outline = Shade(colour, 0.6f);
        s.outlineWidth = 5;
        s.fill = Paint::Linear(0, 80, 0, 260, {{0.f, Shade(colour, 1.15f)}, {1.f, Shade(colour, 0.85f)}});
        p.Draw(face, s);
        // Weave: soft rows across the front.
        for (float y = 130; y < 245; y += 28) {
            // Five rows, at y 130, 158, 186, 214 and 242, each dipping about 10 pixels in the
            // middle to follow the curve of the face. They are drawn before the rim and the label
            // so that both stay clear of the weave.
            ArtPath row;
            row.MoveTo(40, y).CurveTo(140, y + 14, 260, y + 14, 360, y);
            p.Stroke(row, Shade(colour, 0.75f), 5);
        }
        ArtPath rim;
        rim.MoveTo(16, 76).CurveTo(120, 112, 280, 112, 384, 76);
        p.Stroke(rim, Shade(colour, 1.25f), 14);
        p.Fill(ArtPath::Circle(200, 180, 46), Paint::Solid(PaintColor::Hex(0xFFFFFFF0)));
        if (!label.empty()) p.DrawEmoji(label, 200, 180, labelSize);
    };
    engine::SpriteArt::Register(FrontSprite(k), front);
}

// Under the water: sand with pebbles and swaying weed, drawn behind the see-through sea.
void RegisterSeaArt() {
    engine::SpriteRecipe bed;
    bed.width = 20.48f;
    bed.height = 3.f;
    // 20.48 by 3 units at 50 pixels a unit gives 1024 by 150, which W and H below must match.
    bed.pixelsPerUnit = 50;
    bed.draw = [](ArtPainter& p) {
        const float W = 1024, H = 150;
        // Nine weeds 120 pixels apart, their heights cycling through 70, 95 and 120. They come
        // before the sand so that it covers their roots.
        for (int i = 0; i < 9; ++i) {
            float x = 50 + 120 * static_cast<float>(i), h = 70 + 25 * static_cast<float>(i % 3);
            ArtPath weed;
            weed.MoveTo(x, H).CurveTo(x - 24, H - h * 0.4f, x + 24, H - h * 0.7f, x - 6, H - h).CurveTo(x + 30, H - h * 0.7f, x + 8, H - h * 0.3f, x + 14, H);
            p.Fill(weed, Paint::Solid(PaintColor::Hex(i % 2 ? 0x3FAE6AFF : 0x5BC47DFF)));
        }
        ArtPath sand;
        sand.MoveTo(0, 95).CurveTo(260, 70, 520, 110, 760, 85).CurveTo(880, 75, 960, 80, W, 90).LineTo(W, H).LineTo(0, H).Close();
        p.Fill(sand, Paint::Linear(0, 70, 0, H, {{0.f, PaintColor::Hex(0xF6DFA4FF)}, {1.f, PaintColor::Hex(0xE2BF78FF)}}));
        for (int i = 0; i < 12; ++i) {
            // 7 leaves 1 when divided by 3, so the height cycles with i through 115, 125 and 135,
            // in step with the pebble width: lower pebbles are also wider.
            float x = 30 + 85 * static_cast<float>(i), y = 115 + 10 * static_cast<float>((i * 7) % 3);
            p.Fill(ArtPath::Ellipse(x, y, 9 + static_cast<float>(i % 3) * 3, 6), Paint::Solid(PaintColor::Hex(i % 2 ? 0xC9A26AFF : 0xFFFFFFAA)));
        }
    };
    engine::SpriteArt::Register(kSeaBed, bed);
}

// Round glass bowls with a little creature inside; the water is a sprite of its own, centred on the
// bowl, so turning it about the centre keeps it inside the round glass.
void RegisterBowlArt() {
    // Both bowl kinds list the same looks, so a look is registered once for each kind under one
    // name. The recipe depends on the look alone, so both registrations draw the same bowl; the
    // size comes later, in BuildBowl.
    for (const auto& k : BowlKinds())
        for (const auto& look : k.looks) {
            engine::SpriteRecipe bowl;
            bowl.width = bowl.height = 2;
            bowl.draw = [look](ArtPainter& p) {
                p.Fill(ArtPath::Circle(100, 100, 88), Paint::RadialFocus(85, 80, 100, 100, 90,
                                                                         {{0.f, PaintColor::Hex(0xFFFFFF30)}, {1.f, PaintColor::Hex(0xB8E6FF60)}}));
                p.DrawEmoji(look, 100, 112, 88);
                p.Stroke(ArtPath::Circle(100, 100, 88), PaintColor::Hex(0xE9F7FFFF), 7);
                p.Stroke(ArtPath::Ellipse(100, 20, 44, 9), PaintColor::Hex(0xFFFFFFFF), 6);
                p.DrawGloss(62, 62, 22, 12, -0.7f, 0.8f);
            };
            engine::SpriteArt::Register(BowlSprite(look), bowl);
        }
    engine::SpriteRecipe water;
    water.width = water.height = 2;
    water.draw = [](ArtPainter& p) {
        p.Save();
        // The glass rim is a 7 pixel stroke at radius 88, so its inner edge is at 84.5. Clipping
        // at 84 about the same centre keeps the water off the rim however it is turned. Save and
        // Restore confine the clip to this drawing.
        p.Clip(ArtPath::Circle(100, 100, 84));
        p.Fill(ArtPath::RoundedRect(0, 86, 200, 120, 0),
               Paint::Linear(0, 86, 0, 190, {{0.f, PaintColor::Hex(0x5CC8FF99)}, {1.f, PaintColor::Hex(0x1E7FD6B0)}}));
        p.Fill(ArtPath::RoundedRect(0, 82, 200, 9, 4), Paint::Solid(PaintColor::Hex(0xD8F4FFD0)));
        p.Restore();
    };
    engine::SpriteArt::Register(kBowlWater, water);
}

// Every kind in the four tables needs basket art, including the Christmas sets that are not in the
// starting pair, because baskets and the chooser fetch their sprites by kind name.
void RegisterArt() {
    for (auto& k : FruitKinds()) RegisterBasket(k);
    for (auto& k : ChristmasSets()) RegisterBasket(k);
    for (auto& k : FishKinds()) RegisterBasket(k);
    for (auto& k : BowlKinds()) RegisterBasket(k);
    RegisterSeaArt();
    RegisterBowlArt();
    engine::SpriteRecipe bg;
    bg.width = 20.48f;
    bg.height = 11.52f;
    // 20.48 by 11.52 units at 50 pixels a unit gives the 1024 by 576 used for W and H.
    bg.pixelsPerUnit = 50;
    bg.draw = [](ArtPainter& p) {
        const float W = 1024, H = 576;
        p.Fill(ArtPath::RoundedRect(0, 0, W, H, 0),
               Paint::Linear(0, 0, 0, H, {{0.f, PaintColor::Hex(0xBFE8FFFF)}, {0.75f, PaintColor::Hex(0xFFF6E0FF)}, {1.f, PaintColor::Hex(0xFFE9C4FF)}}));
        for (int i = 0; i < 14; ++i) {
            // 5 leaves 1 when divided by 4, so the dots step down through 60, 110, 160 and 210 and
            // then start again at the top.
            float x = 40 + 75 * static_cast<float>(i), y = 60 + 50 * static_cast<float>((i * 5) % 4);
            p.Fill(ArtPath::Circle(x, y, 10 + static_cast<float>(i % 3) * 5), Paint::Solid(PaintColor::Hex(0xFFFFFF88)));
        }
        p.Fill(ArtPath::RoundedRect(0, H - 30, W, 30, 0), Paint::Solid(PaintColor::Hex(0xE8C690FF)));
    };
    engine::SpriteArt::Register(kBackdrop, bg);
}

// Puts the picture on a child object, so FitPicture can scale it without touching the colliders on
// the root. The preferences are returned so that a caller can replace the default landing sound.
ObjectPreferences* AddLooks(engine::GameObject& root, const SortingKind& k, const std::string& prefix) {
    auto* art = engine::GameObject::Create("Picture", root.transform());
    auto* r = art->AddComponent<engine::SpriteRenderer>();
    r->sortingOrder = 12; // in front of the baskets until sorted
    auto* prefs = root.AddComponent<ObjectPreferences>();
    // Sprites keep the order of k.looks, so the index given to SetSprite is the index of the look.
    // A size of 1.1 asks for 110 pixels. The prefix chooses the artwork: plain emoji, or the
    // registered bowls.
    for (auto& look : k.looks) prefs->spriteList.push_back(engine::SpriteCache::Get(prefix + look, static_cast<int>(k.size * kPpu), kPpu));
    if (!prefs->spriteList.empty()) r->sprite = prefs->spriteList.front();
    prefs->sortingOrderOnComplete = 3; // between the basket's back (1) and front (10)
    prefs->_dropAudio = engine::SoundSynth::Get("plop");
    return prefs;
}

// Pictures come at their artwork's own height: sized here to the kind's width.
void FitPicture(engine::SpriteRenderer* r, float size) {
    // Without a sprite, or with one of no height, the scale is left alone; this also keeps the
    // division below from dividing by zero.
    if (!r || !r->sprite || r->sprite->rect().height <= 0) return;
    // Height in units. A sprite 220 pixels high at 100 a unit is 2.2 high, so a size of 1.1 gives
    // a scale of 0.5 on both axes and the proportions are kept.
    float h = r->sprite->rect().height / r->sprite->pixelsPerUnit();
    r->transform()->SetLocalScale({size / h, size / h, 1});
}

void BuildObject(engine::GameObject& root, const SortingKind& k) {
    AddLooks(root, k, "emoji:");
    // A little less than half the size, 0.42 for a size of 1, so the collider keeps inside a
    // square of that size.
    root.AddComponent<engine::CircleCollider2D>()->SetRadius(k.size * 0.42f);
}

// Both fish kinds have the same looks, so the flag passed in, not the picture, tells the water
// handler which kind this is.
void BuildFish(engine::GameObject& root, const SortingKind& k, bool big) {
    root.layer = engine::LayerMask::NameToLayer("Water"); // until sorted
    auto* prefs = AddLooks(root, k, "emoji:");
    // Replaces the "plop" set by AddLooks.
    prefs->_dropAudio = engine::SoundSynth::Get("splash");
    FitPicture(root.GetComponentInChildren<engine::SpriteRenderer>(), k.size);
    root.AddComponent<engine::CircleCollider2D>()->SetRadius(k.size * 0.36f);
    root.AddComponent<Size2::Scripts::WaterObjectHandler>()->isBigFish = big;
    // Given the same tag as the WaterManager in AddFishLevel; change both together, through
    // kFishTag.
    root.AddComponent<PopToFill::Scripts::WaterTriggerDetector>()->tagToCompare = kFishTag; // makes waves
}

void BuildBowl(engine::GameObject& root, const SortingKind& k) {
    root.layer = engine::LayerMask::NameToLayer("Water"); // until sorted
    auto* prefs = AddLooks(root, k, "PSBowl_");
    prefs->_dropAudio = engine::SoundSynth::Get("glug");
    // Has to run before the water layer is added: at this point the creature's picture is the only
    // renderer the search can find.
    FitPicture(root.GetComponentInChildren<engine::SpriteRenderer>(), k.size);
    // Eight sides: round enough to look it, flat enough to come to rest.
    std::vector<engine::Vec2> ring;
    for (int i = 0; i < 8; ++i) {
        // Corners start at 22.5 degrees and go on in steps of 45, so two of them, at 247.5 and
        // 292.5, share the lowest height and the bowl has a flat side to rest on. They lie at 0.46
        // of the size and the flats at about 0.425, either side of the drawn glass at 0.44.
        float a = 3.14159265f * (0.125f + 0.25f * static_cast<float>(i));
        ring.push_back({std::cos(a) * k.size * 0.46f, std::sin(a) * k.size * 0.46f});
    }
    root.AddComponent<engine::PolygonCollider2D>()->SetPoints(ring);
    // The pivot sits at the bowl's centre with the water as its child, so turning the pivot turns
    // the water alone and leaves the creature and the glass to the root.
    auto* pivot = engine::GameObject::Create("Water Pivot", root.transform());
    auto* water = engine::GameObject::Create("Water Layer", pivot->transform());
    auto* wr = water->AddComponent<engine::SpriteRenderer>();
    wr->sprite = engine::SpriteCache::Get(kBowlWater, static_cast<int>(k.size * kPpu), kPpu);
    // One above the creature's 12, so the see-through water tints it.
    wr->sortingOrder = 13;
    FitPicture(wr, k.size);
    auto* handler = root.AddComponent<Size1::Scripts::WaterLayerHandler>();
    handler->pivot = pivot->transform();
    handler->waterLayerSprite = wr;
}

// Builds one basket in two layers with room between them: back at 1, front at 10, and sorted
// objects at 3 from AddLooks. Changing any of these means checking all three, or sorted objects no
// longer look as if they are inside.
ContainerHandler* AddBasket(engine::GameObject& level, const SortingKind& k, int i) {
    auto* root = engine::GameObject::Create("Basket " + std::to_string(i), level.transform());
    // 1.3 is half the basket height, so the bottom stays at -5.2 whatever the scale: at 1.15 the
    // centre is at -3.705 with 1.495 below it, at 0.85 it is at -4.095 with 1.105 below it.
    root->transform()->SetLocalPosition({0, -3.9f + (k.basketScale - 1) * 1.3f, 0}); // standing on the floor
    root->transform()->SetLocalScale({k.basketScale, k.basketScale, 1});
    auto* c = root->AddComponent<ContainerHandler>();

    auto* back = engine::GameObject::Create("Back", root->transform());
    auto* br = back->AddComponent<engine::SpriteRenderer>();
    br->sprite = engine::SpriteCache::Get(BackSprite(k), static_cast<int>(kBasketHeight * kPpu), kPpu);
    br->sortingOrder = 1;
    auto* body = back->AddComponent<engine::EdgeCollider2D>();
    // An open line down the left wall, along the floor and up the right wall. There is no edge
    // across the top, so objects can fall in.
    body->SetPoints({{-1.9f, 0.9f}, {-1.5f, -1.2f}, {1.5f, -1.2f}, {1.9f, 0.9f}});
    c->_containerCollider2D = body;

    auto* front = engine::GameObject::Create("Front", root->transform());
    auto* fr = front->AddComponent<engine::SpriteRenderer>();
    fr->sprite = engine::SpriteCache::Get(FrontSprite(k), static_cast<int>(kBasketHeight * kPpu), kPpu);
    fr->sortingOrder = 10;
    auto* mouth = front->AddComponent<engine::BoxCollider2D>();
    // With the offset below, the mouth covers y from -0.3 to 1.3, which is the upper part of the
    // basket up to its top edge. It is a trigger, so it notices objects without blocking them.
    mouth->SetSize({3.4f, 1.6f});
    mouth->SetOffset({0, 0.5f});
    mouth->SetIsTrigger(true);
    c->_triggerCollider2D = mouth;

    auto* drop = engine::GameObject::Create("Drop Point", root->transform());
    // Even baskets get -0.1 and odd ones 0.1, so neighbouring drop points lean to different sides.
    drop->transform()->SetLocalPosition({static_cast<float>(i % 2) * 0.2f - 0.1f, 0.3f, 0}); // peeking over the rim
    // Sorted things come out about the same size whatever they were, so three fit side by side.
    const float dropScale = std::min(0.9f, 1.4f / k.size);
    // A size of 2.1 gets 0.667 and comes out 1.4 wide; a size of 1.1 would get 1.27, is capped at
    // 0.9 and comes out 0.99. GetDropScale reads this local scale, so the basket's own scale is
    // not part of the answer.
    drop->transform()->SetLocalScale({dropScale, dropScale, 1});
    c->_dropTransform = drop->transform();
    return c;
}

// Baskets spread evenly across the width, counted in unscaled units from the screen's left edge.
std::vector<engine::Vec2> Spread(int n) {
    std::vector<engine::Vec2> out;
    float w = 20.48f / 0.889f; // the design screen: 16:9
    // Each basket takes the middle of its own equal slot. The width is about 23.04, so three
    // baskets land at 3.84, 11.52 and 19.2, and two at 5.76 and 17.28. With n at 0 the list is
    // empty.
    for (int i = 0; i < n; ++i) out.push_back({w * (static_cast<float>(i) + 0.5f) / static_cast<float>(n), 0});
    return out;
}

PhysicsSortingGameHandler* AddLevel(engine::GameObject& root, const std::string& name, const std::vector<SortingKind>& kinds,
                                    HandTutorial* hand) {
    auto* level = engine::GameObject::Create(name, root.transform());
    // Switched off before any component goes on, so the handler's lists, basket positions and hand
    // are all in place by the time the level is turned on.
    level->SetActive(false);
    auto* h = level->AddComponent<PhysicsSortingGameHandler>();
    int i = 0;
    for (auto& k : kinds) {
        // The three lists grow together, so one index means the same basket, drop point and object
        // template in each. The positions from Spread follow the same order and count.
        auto* c = AddBasket(*level, k, i++);
        h->_containerHandlers.emplace_back(c);
        h->_dropPoints.emplace_back(c->_dropTransform.get());
        h->_objectTemplates.push_back(ObjectTemplate(k));
    }
    h->containerPositionsFromCentreLeft = Spread(static_cast<int>(kinds.size()));
    h->_handTutorial = hand;
    return h;
}

// Registered under kSeaMesh, the name AddFishLevel hands to the WaterManager as its mesh.
void BuildSeaMesh(engine::GameObject& root) {
    root.AddComponent<engine::MeshFilter>();
    auto* r = root.AddComponent<PopToFill::Scripts::WaterSegmentRenderer>();
    r->bandRoom = 0.1f; // small waves, and the upper row of fish floats just under the surface
    r->sortingOrder = -50; // over the sea bed, behind the fish
}

// The fish level: a sea over most of the screen, fish at fixed spots in it, the floor sunk out of
// sight so let-go fish dive before they swim back up.
PhysicsSortingGameHandler* AddFishLevel(engine::GameObject& root, HandTutorial* hand) {
    auto* h = AddLevel(root, "PhysicsSorting_Fish", FishKinds(), hand);
    engine::GameObject* level = h->gameObject();
    // Read once while building; the sea, its bed and the fish spots are all sized from it.
    const float half = ScreenBoundsManager::GetScreenHalfWidth();

    auto* bed = engine::GameObject::Create("Sea Bed", level->transform());
    auto* bedArt = bed->AddComponent<engine::SpriteRenderer>();
    bedArt->sprite = engine::SpriteCache::Get(kSeaBed, 150, 50);
    bedArt->sortingOrder = -60;
    // The bed is 3 units high, so lifting its centre by 1.5 puts its lower edge at -5.76, the
    // bottom of the 11.52 high design screen.
    bed->transform()->SetLocalPosition({0, -5.76f + 1.5f, 0});
    // Stretched only on screens wider than the 20.48 artwork; narrower ones just crop it.
    bed->transform()->SetLocalScale({std::max(1.f, 2 * half / 20.48f), 1, 1});

    auto* sea = engine::GameObject::Create("Water", level->transform());
    sea->tag = "Water";
    auto* water = sea->AddComponent<PopToFill::Scripts::WaterManager>();
    // The sea runs half a unit past both sides and the bottom, so its edges stay out of view. With
    // a half width of 10.24 it goes from -10.74 to 10.74.
    water->LeftPosition = -half - 0.5f;
    water->Width = 2 * half + 1;
    water->TopPosition = kSeaSurface;
    water->BottomPosition = -5.76f - 0.5f;
    water->TagToCompare = kFishTag;
    water->effectMassOnWave = 0.004f;
    // A template name, not a mesh: BuildSeaMesh has to be registered under it before the game is
    // built, because the water is spawned a few lines down, once these fields are set.
    water->watermesh = kSeaMesh;
    water->watermeshMaterial = engine::Material::Create("Sea");
    // The alpha of 0.62 lets the sea bed show through.
    water->watermeshMaterial->color = {0.25f, 0.62f, 0.95f, 0.62f};
    // Built now, at the origin; its waves start with the level.
    water->SpawnWater(water->LeftPosition, water->Width, kSeaSurface, water->BottomPosition);

    // Two rows of spots across the sea, big and small taking turns; fish on the left look right.
    auto* spots = level->AddComponent<PositionsHandler>();
    auto* parent = engine::GameObject::Create("Fish Spots", level->transform());
    // Fractions of the half width, so the fish spread with the screen. The second row is shifted
    // so that its spots don't sit straight below those of the first.
    const float xs[2][4] = {{-0.78f, -0.26f, 0.26f, 0.78f}, {-0.56f, -0.12f, 0.34f, 0.72f}};
    const float ys[2] = {0.9f, -1.05f};
    // Counts from 4 to 11, upper row first, so no two spots share a number.
    int order = 4;
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < 4; ++i) {
            auto* spot = engine::GameObject::Create("Spot", parent->transform());
            float x = xs[row][i] * half;
            spot->transform()->SetLocalPosition({x, ys[row], 0});
            spot->transform()->SetLocalScale({x < 0 ? -1.f : 1.f, 1, 1});
            // A checkerboard: spots 0 and 2 of the upper row and 1 and 3 of the lower row are for
            // big fish, the rest for small ones. Each list gets four spots, one more than the
            // three looks of its kind.
            PositionsHandler::FishPositionData d{engine::Ref<engine::Transform>(spot->transform()), order++};
            ((row + i) % 2 == 0 ? spots->bigFishPositionDataList : spots->smallFishPositionDataList).push_back(d);
        }
    level->AddComponent<SizeSortingSharkHelper>();
    return h;
}

void BuildGame(engine::GameObject& root) {
    Tinyvale::Games::Common::EnsureGameCamera(root, {0.75f, 0.91f, 1, 1});
    auto* bg = engine::GameObject::Create("Backdrop", root.transform());
    auto* bgr = bg->AddComponent<engine::SpriteRenderer>();
    bgr->sprite = engine::SpriteCache::Get(kBackdrop, 576, 50);
    bgr->sortingOrder = -100;
    // Widens the backdrop on screens broader than its 20.48 units and never shrinks it.
    bg->transform()->SetLocalScale({std::max(1.f, ScreenBoundsManager::GetScreenWidth() / 20.48f), 1, 1});

    // Stays null when the template is missing or has no HandTutorial, and the levels are then
    // given null. Otherwise all four share this one hand, which starts hidden.
    HandTutorial* hand = nullptr;
    if (engine::Templates::Has(RyxBase::Samples::kHintHand))
        if (auto* go = engine::Instantiate(RyxBase::Samples::kHintHand, root.transform())) {
            hand = go->GetComponent<HandTutorial>();
            go->SetActive(false);
        }

    auto* game = root.AddComponent<PhysicsSortingHandler>();
    game->_eatAudio = engine::SoundSynth::Get("munch");
    game->_wrongAudio = engine::SoundSynth::Get("wrong");
    game->_transitionAudio = engine::SoundSynth::Get("whoosh");
    // The order of gameList is the order of play, and currentGameIndex starts at 0, so the fruit
    // level comes first.
    game->gameList.emplace_back(AddLevel(root, "PhysicsSorting_Fruit", FruitKinds(), hand));

    // The Christmas level starts with the first two sets; its chooser swaps them at every start.
    std::vector<SortingKind> firstTwo(ChristmasSets().begin(), ChristmasSets().begin() + 2);
    auto* xmas = AddLevel(root, "PhysicsSorting_Christmas", firstTwo, hand);
    auto* chooser = xmas->gameObject()->AddComponent<ChristmasInitializer>();
    // All four sets go in, not just the two on show. An entry holds a back picture, a front
    // picture and a template name, matching what SetBackSprite, SetFrontSprite and SetObjects take
    // for one basket.
    for (auto& k : ChristmasSets())
        chooser->_christmasSpriteDataList.push_back({engine::SpriteCache::Get(BackSprite(k), static_cast<int>(kBasketHeight * kPpu), kPpu),
                                                     engine::SpriteCache::Get(FrontSprite(k), static_cast<int>(kBasketHeight * kPpu), kPpu),
                                                     ObjectTemplate(k)});
    game->gameList.emplace_back(xmas);
    game->gameList.emplace_back(AddFishLevel(root, hand));
    game->gameList.emplace_back(AddLevel(root, "PhysicsSorting_WaterLayer", BowlKinds(), hand));

    // The circle wipe between levels, over everything, at rest too small to see.
    auto* canvas = Tinyvale::Games::Common::MakeGameCanvas(root, "Wipe Canvas");
    canvas->sortingOrder = 90;
    auto* circle = Tinyvale::Games::Common::UiNode("Circle", canvas->transform(), {0.5f, 0.5f}, {0, 0}, {100, 100});
    auto* image = circle->gameObject()->AddComponent<engine::ui::Image>();
    image->SetSprite("Circle");
    image->color = engine::Color(1.f, 0.78f, 0.35f, 1);
    // The circle lies over everything, so it must not take touches meant for the objects under it.
    image->raycastTarget = false;
    circle->SetLocalScale({0, 0, 1});
    circle->gameObject()->AddComponent<CircleTransitionHandler>();
}

} // namespace

// The table is built on the first call and lives until the program ends, so references to it and
// its entries stay valid. These entries leave out the size, label size and basket scale and take
// the defaults of SortingKind.
const std::vector<SortingKind>& FruitKinds() {
    static const std::vector<SortingKind> kKinds = {
        {"Red", {"\xF0\x9F\x8D\x8E", "\xF0\x9F\x8D\x93", "\xF0\x9F\x8D\x92"}, 0xF0605AFF},    // apple, strawberry, cherries
        {"Yellow", {"\xF0\x9F\x8D\x8C", "\xF0\x9F\x8D\x8B", "\xF0\x9F\x8D\x8D"}, 0xF7C948FF}, // banana, lemon, pineapple
        {"Green", {"\xF0\x9F\x8D\x8F", "\xF0\x9F\xA5\x9D", "\xF0\x9F\x8D\x90"}, 0x7CCB5AFF},  // green apple, kiwi, pear
    };
    return kKinds;
}

// Needs at least two entries, because BuildGame copies the first two for the level's starting
// baskets.
const std::vector<SortingKind>& ChristmasSets() {
    static const std::vector<SortingKind> kSets = {
        {"Gifts", {"\xF0\x9F\x8E\x81", "\xF0\x9F\xA7\xB8", "\xF0\x9F\xAA\x80"}, 0xE5484DFF},          // gift, teddy, yo-yo
        {"Sweets", {"\xF0\x9F\x8D\xAD", "\xF0\x9F\x8D\xAC", "\xF0\x9F\x8D\xAA"}, 0xF08BC0FF},         // lollipop, candy, cookie
        {"Snow", {"\xE2\x9B\x84", "\xF0\x9F\xA7\xA4", "\xE2\x9D\x84\xEF\xB8\x8F"}, 0x6FB7F0FF},       // snowman, gloves, snowflake
        {"Stars", {"\xE2\xAD\x90", "\xF0\x9F\x94\x94", "\xF0\x9F\x8E\x84"}, 0x5DBB6BFF},              // star, bell, tree
    };
    return kSets;
}

// Both kinds share their looks and differ in size, 2.1 against 1.1. The big kind must stay first:
// RegisterPhysicsSorting marks the front entry as the big fish.
const std::vector<SortingKind>& FishKinds() {
    static const std::vector<SortingKind> kKinds = {
        {"BigFish", {"\xF0\x9F\x90\x9F", "\xF0\x9F\x90\xA0", "\xF0\x9F\x90\xA1"}, 0x3CB8B0FF, 2.1f, 96, 1.15f},   // fish, tropical, blowfish
        {"SmallFish", {"\xF0\x9F\x90\x9F", "\xF0\x9F\x90\xA0", "\xF0\x9F\x90\xA1"}, 0xFF9F43FF, 1.1f, 46, 0.85f},
    };
    return kKinds;
}

// The looks are the same for both sizes, so the two kinds share their bowl sprites and BuildBowl
// fits them to 2.2 or 1.3.
const std::vector<SortingKind>& BowlKinds() {
    static const std::vector<SortingKind> kKinds = {
        {"BigBowl", {"\xF0\x9F\x90\xA0", "\xF0\x9F\x90\x99", "\xF0\x9F\xA6\x80"}, 0x8E7CF0FF, 2.2f, 96, 1.15f},  // tropical fish, octopus, crab
        {"SmallBowl", {"\xF0\x9F\x90\xA0", "\xF0\x9F\x90\x99", "\xF0\x9F\xA6\x80"}, 0x5CC0F0FF, 1.3f, 46, 0.85f},
    };
    return kKinds;
}

// The one place where the name is made; the levels, the Christmas chooser and the registration all
// use it, so they can't drift apart.
std::string ObjectTemplate(const SortingKind& kind) { return "PSObject_" + kind.name; }

void RegisterPhysicsSorting() {
    // A second call skips the art but registers the templates again.
    static bool artDone = false;
    if (!artDone) {
        RegisterArt();
        artDone = true;
    }
    for (const auto* list : {&FruitKinds(), &ChristmasSets()})
        for (const SortingKind& k : *list) {
            // The builder keeps its own copy of the kind, since it runs later, whenever an object
            // is made.
            SortingKind copy = k;
            engine::Templates::Register(ObjectTemplate(k), [copy](engine::GameObject& g) { BuildObject(g, copy); });
        }
    for (const SortingKind& k : FishKinds()) {
        SortingKind copy = k;
        // Compares addresses, so k must be a reference into the table itself; testing the copy
        // instead would make every fish small.
        bool big = &k == &FishKinds().front();
        engine::Templates::Register(ObjectTemplate(k), [copy, big](engine::GameObject& g) { BuildFish(g, copy, big); });
    }
    for (const SortingKind& k : BowlKinds()) {
        SortingKind copy = k;
        engine::Templates::Register(ObjectTemplate(k), [copy](engine::GameObject& g) { BuildBowl(g, copy); });
    }
    // Building the game spawns the sea at once, so this template has to be known before the game
    // template is used.
    engine::Templates::Register(kSeaMesh, BuildSeaMesh);
    engine::Templates::Register(kTemplate, BuildGame);
}

} // namespace PhysicsSorting
