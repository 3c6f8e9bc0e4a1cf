#include "Tinyvale/Games/PhysicsSorting/PhysicsSortingGame.h"

#include <memory>

#include "RyxBase/Core/Hand_Tutorial/Scripts/HandTutorial.h"
#include "RyxBase/GameUtils/Scripts/CircleTransitionHandler.h"
#include "RyxBase/Samples/FeedbackTemplates.h"
#include "Tinyvale/Games/Common/GameTemplateParts.h"
#include "Tinyvale/Games/PhysicsSorting/Christmas/Scripts/ChristmasInitializer.h"
#include "Tinyvale/Games/PhysicsSorting/Common/Scripts/PhysicsSortingGameHandler.h"
#include "Tinyvale/Games/PhysicsSorting/Common/Scripts/SortingParts.h"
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
constexpr float kBasketWidth = 4.f, kBasketHeight = 2.6f;
constexpr float kObjectSize = 1.25f;
constexpr const char* kBackdrop = "PhysicsSorting_Backdrop";

std::string BackSprite(const SortingKind& k) { return "PSBasketBack_" + k.name; }
std::string FrontSprite(const SortingKind& k) { return "PSBasketFront_" + k.name; }

PaintColor Shade(unsigned rgba, float f) {
    PaintColor c = PaintColor::Hex(rgba);
    return {c.r * f, c.g * f, c.b * f, c.a};
}

// Two-part baskets: the back (inside and rim, behind the objects) and the woven front with the kind's
// picture on a label, in front of them.
void RegisterBasket(const SortingKind& k) {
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

    std::string label = k.looks.empty() ? std::string() : k.looks.front();
    engine::SpriteRecipe front;
    front.width = kBasketWidth;
    front.height = kBasketHeight;
    front.draw = [colour, label](ArtPainter& p) {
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
            ArtPath row;
            row.MoveTo(40, y).CurveTo(140, y + 14, 260, y + 14, 360, y);
            p.Stroke(row, Shade(colour, 0.75f), 5);
        }
        ArtPath rim;
        rim.MoveTo(16, 76).CurveTo(120, 112, 280, 112, 384, 76);
        p.Stroke(rim, Shade(colour, 1.25f), 14);
        p.Fill(ArtPath::Circle(200, 180, 46), Paint::Solid(PaintColor::Hex(0xFFFFFFF0)));
        if (!label.empty()) p.DrawEmoji(label, 200, 180, 64);
    };
    engine::SpriteArt::Register(FrontSprite(k), front);
}

void RegisterArt() {
    for (auto& k : FruitKinds()) RegisterBasket(k);
    for (auto& k : ChristmasSets()) RegisterBasket(k);
    engine::SpriteRecipe bg;
    bg.width = 20.48f;
    bg.height = 11.52f;
    bg.pixelsPerUnit = 50;
    bg.draw = [](ArtPainter& p) {
        const float W = 1024, H = 576;
        p.Fill(ArtPath::RoundedRect(0, 0, W, H, 0),
               Paint::Linear(0, 0, 0, H, {{0.f, PaintColor::Hex(0xBFE8FFFF)}, {0.75f, PaintColor::Hex(0xFFF6E0FF)}, {1.f, PaintColor::Hex(0xFFE9C4FF)}}));
        for (int i = 0; i < 14; ++i) {
            float x = 40 + 75 * static_cast<float>(i), y = 60 + 50 * static_cast<float>((i * 5) % 4);
            p.Fill(ArtPath::Circle(x, y, 10 + static_cast<float>(i % 3) * 5), Paint::Solid(PaintColor::Hex(0xFFFFFF88)));
        }
        p.Fill(ArtPath::RoundedRect(0, H - 30, W, 30, 0), Paint::Solid(PaintColor::Hex(0xE8C690FF)));
    };
    engine::SpriteArt::Register(kBackdrop, bg);
}

void BuildObject(engine::GameObject& root, const SortingKind& k) {
    auto* art = engine::GameObject::Create("Picture", root.transform());
    auto* r = art->AddComponent<engine::SpriteRenderer>();
    r->sortingOrder = 12; // in front of the baskets until sorted
    auto* prefs = root.AddComponent<ObjectPreferences>();
    for (auto& look : k.looks) prefs->spriteList.push_back(engine::SpriteCache::Get("emoji:" + look, static_cast<int>(kObjectSize * kPpu), kPpu));
    if (!prefs->spriteList.empty()) r->sprite = prefs->spriteList.front();
    prefs->sortingOrderOnComplete = 3; // between the basket's back (1) and front (10)
    prefs->_dropAudio = engine::SoundSynth::Get("plop");
    root.AddComponent<engine::CircleCollider2D>()->SetRadius(kObjectSize * 0.42f);
}

ContainerHandler* AddBasket(engine::GameObject& level, const SortingKind& k, int i) {
    auto* root = engine::GameObject::Create("Basket " + std::to_string(i), level.transform());
    root->transform()->SetLocalPosition({0, -3.9f, 0});
    auto* c = root->AddComponent<ContainerHandler>();

    auto* back = engine::GameObject::Create("Back", root->transform());
    auto* br = back->AddComponent<engine::SpriteRenderer>();
    br->sprite = engine::SpriteCache::Get(BackSprite(k), static_cast<int>(kBasketHeight * kPpu), kPpu);
    br->sortingOrder = 1;
    auto* body = back->AddComponent<engine::EdgeCollider2D>();
    body->SetPoints({{-1.9f, 0.9f}, {-1.5f, -1.2f}, {1.5f, -1.2f}, {1.9f, 0.9f}});
    c->_containerCollider2D = body;

    auto* front = engine::GameObject::Create("Front", root->transform());
    auto* fr = front->AddComponent<engine::SpriteRenderer>();
    fr->sprite = engine::SpriteCache::Get(FrontSprite(k), static_cast<int>(kBasketHeight * kPpu), kPpu);
    fr->sortingOrder = 10;
    auto* mouth = front->AddComponent<engine::BoxCollider2D>();
    mouth->SetSize({3.4f, 1.6f});
    mouth->SetOffset({0, 0.5f});
    mouth->SetIsTrigger(true);
    c->_triggerCollider2D = mouth;

    auto* drop = engine::GameObject::Create("Drop Point", root->transform());
    drop->transform()->SetLocalPosition({static_cast<float>(i % 2) * 0.2f - 0.1f, 0.3f, 0}); // peeking over the rim
    drop->transform()->SetLocalScale({0.9f, 0.9f, 1});
    c->_dropTransform = drop->transform();
    return c;
}

// Baskets spread evenly across the width, counted in unscaled units from the screen's left edge.
std::vector<engine::Vec2> Spread(int n) {
    std::vector<engine::Vec2> out;
    float w = 20.48f / 0.889f; // the design screen: 16:9
    for (int i = 0; i < n; ++i) out.push_back({w * (static_cast<float>(i) + 0.5f) / static_cast<float>(n), 0});
    return out;
}

PhysicsSortingGameHandler* AddLevel(engine::GameObject& root, const std::string& name, const std::vector<SortingKind>& kinds,
                                    HandTutorial* hand) {
    auto* level = engine::GameObject::Create(name, root.transform());
    level->SetActive(false);
    auto* h = level->AddComponent<PhysicsSortingGameHandler>();
    int i = 0;
    for (auto& k : kinds) {
        auto* c = AddBasket(*level, k, i++);
        h->_containerHandlers.emplace_back(c);
        h->_dropPoints.emplace_back(c->_dropTransform.get());
        h->_objectTemplates.push_back(ObjectTemplate(k));
    }
    h->containerPositionsFromCentreLeft = Spread(static_cast<int>(kinds.size()));
    h->_handTutorial = hand;
    return h;
}

void BuildGame(engine::GameObject& root) {
    Tinyvale::Games::Common::EnsureGameCamera(root, {0.75f, 0.91f, 1, 1});
    auto* bg = engine::GameObject::Create("Backdrop", root.transform());
    auto* bgr = bg->AddComponent<engine::SpriteRenderer>();
    bgr->sprite = engine::SpriteCache::Get(kBackdrop, 576, 50);
    bgr->sortingOrder = -100;
    bg->transform()->SetLocalScale({std::max(1.f, ScreenBoundsManager::GetScreenWidth() / 20.48f), 1, 1});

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
    game->gameList.emplace_back(AddLevel(root, "PhysicsSorting_Fruit", FruitKinds(), hand));

    // The Christmas level starts with the first two sets; its chooser swaps them at every start.
    std::vector<SortingKind> firstTwo(ChristmasSets().begin(), ChristmasSets().begin() + 2);
    auto* xmas = AddLevel(root, "PhysicsSorting_Christmas", firstTwo, hand);
    auto* chooser = xmas->gameObject()->AddComponent<ChristmasInitializer>();
    for (auto& k : ChristmasSets())
        chooser->_christmasSpriteDataList.push_back({engine::SpriteCache::Get(BackSprite(k), static_cast<int>(kBasketHeight * kPpu), kPpu),
                                                     engine::SpriteCache::Get(FrontSprite(k), static_cast<int>(kBasketHeight * kPpu), kPpu),
                                                     ObjectTemplate(k)});
    game->gameList.emplace_back(xmas);

    // The circle wipe between levels, over everything, at rest too small to see.
    auto* canvas = Tinyvale::Games::Common::MakeGameCanvas(root, "Wipe Canvas");
    canvas->sortingOrder = 90;
    auto* circle = Tinyvale::Games::Common::UiNode("Circle", canvas->transform(), {0.5f, 0.5f}, {0, 0}, {100, 100});
    auto* image = circle->gameObject()->AddComponent<engine::ui::Image>();
    image->SetSprite("Circle");
    image->color = engine::Color(1.f, 0.78f, 0.35f, 1);
    image->raycastTarget = false;
    circle->SetLocalScale({0, 0, 1});
    circle->gameObject()->AddComponent<CircleTransitionHandler>();
}

} // namespace

const std::vector<SortingKind>& FruitKinds() {
    static const std::vector<SortingKind> kKinds = {
        {"Red", {"\xF0\x9F\x8D\x8E", "\xF0\x9F\x8D\x93", "\xF0\x9F\x8D\x92"}, 0xF0605AFF},    // apple, strawberry, cherries
        {"Yellow", {"\xF0\x9F\x8D\x8C", "\xF0\x9F\x8D\x8B", "\xF0\x9F\x8D\x8D"}, 0xF7C948FF}, // banana, lemon, pineapple
        {"Green", {"\xF0\x9F\x8D\x8F", "\xF0\x9F\xA5\x9D", "\xF0\x9F\x8D\x90"}, 0x7CCB5AFF},  // green apple, kiwi, pear
    };
    return kKinds;
}

const std::vector<SortingKind>& ChristmasSets() {
    static const std::vector<SortingKind> kSets = {
        {"Gifts", {"\xF0\x9F\x8E\x81", "\xF0\x9F\xA7\xB8", "\xF0\x9F\xAA\x80"}, 0xE5484DFF},          // gift, teddy, yo-yo
        {"Sweets", {"\xF0\x9F\x8D\xAD", "\xF0\x9F\x8D\xAC", "\xF0\x9F\x8D\xAA"}, 0xF08BC0FF},         // lollipop, candy, cookie
        {"Snow", {"\xE2\x9B\x84", "\xF0\x9F\xA7\xA4", "\xE2\x9D\x84\xEF\xB8\x8F"}, 0x6FB7F0FF},       // snowman, gloves, snowflake
        {"Stars", {"\xE2\xAD\x90", "\xF0\x9F\x94\x94", "\xF0\x9F\x8E\x84"}, 0x5DBB6BFF},              // star, bell, tree
    };
    return kSets;
}

std::string ObjectTemplate(const SortingKind& kind) { return "PSObject_" + kind.name; }

void RegisterPhysicsSorting() {
    static bool artDone = false;
    if (!artDone) {
        RegisterArt();
        artDone = true;
    }
    for (const auto* list : {&FruitKinds(), &ChristmasSets()})
        for (const SortingKind& k : *list) {
            SortingKind copy = k;
            engine::Templates::Register(ObjectTemplate(k), [copy](engine::GameObject& g) { BuildObject(g, copy); });
        }
    engine::Templates::Register(kTemplate, BuildGame);
}

} // namespace PhysicsSorting
