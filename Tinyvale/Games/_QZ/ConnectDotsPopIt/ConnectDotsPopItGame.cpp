/*
 * Builds the connect-the-dots game from code and registers its pieces as named templates.
 * Pictures() is the one table behind it: every entry becomes a picture template, and its dots
 * serve both as the joining path and as the outline of the pop-it. BuildPicture lays out three
 * stages under one root, all inactive at first, which ConnectTheDotsPopItObject later switches on
 * in turn. BuildGame makes the camera, canvas, buttons and handler, and gives the handler its
 * pictures by template name, so RegisterConnectDotsPopIt has to run before any of them is
 * instantiated.
 */
#include "Tinyvale/Games/_QZ/ConnectDotsPopIt/ConnectDotsPopItGame.h"

#include <cmath>

#include "RyxBase/Core/Scripts/MiniGameAudioHandler.h"
#include "RyxBase/GameTemplates/ConnectTheDots/Scripts/CTDHandler.h"
#include "RyxBase/GameUtils/Connect_The_Dots/Scripts/CTDPen.h"
#include "RyxBase/GameUtils/Scripts/Basic/HoverActions/TimerHoverAction.h"
#include "RyxBase/GameUtils/Scripts/Basic/SpriteRendererGroup.h"
#include "RyxBase/Samples/FeedbackTemplates.h"
#include "Tinyvale/Games/Common/GameTemplateParts.h"
#include "Tinyvale/Games/PopIt/Common/PopItShapeArt.h"
#include "Tinyvale/Games/PopIt/Common/PopItUi.h"
#include "Tinyvale/Games/_QZ/ConnectDotsPopIt/ConnectTheDotsPopItGameHandler.h"
#include "Tinyvale/Games/_QZ/ConnectDotsPopIt/ConnectTheDotsPopItObject.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ClipBuilders.h"
#include "engine/audio/SoundSynth.h"
#include "engine/audio/VoiceOvers.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticlePresets.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"

namespace _QZ::Games::ConnectDotsPopIt::Scripts {

namespace {

using engine::Vec2;
using engine::Vec3;

constexpr float kPictureSize = 6.2f;
// Number of dot templates registered. A picture with more dots than this would have positions
// without a template for the extra ones; the longest lists here have 10.
constexpr int kMaxDots = 12;

struct DotPicture {
    const char* name;
    const char* emoji;  // the picture come alive
    engine::Color body;
    std::vector<std::string> rows;
    // The order is also that of the polygon's outline, so moving an entry changes both the joining
    // path and the shape of the pop-it.
    std::vector<Vec2> dots; // unit box -0.5 .. 0.5, in joining order
};

std::vector<Vec2> StarDots() {
    std::vector<Vec2> v;
    for (int i = 0; i < 10; ++i) {
        // Starts straight up and goes clockwise by 36 degrees a step, alternating the outer radius
        // 0.5 with the inner 0.24. Dot 0 lands at (0, 0.48) and dot 1 at about (0.14, 0.17).
        float a = 1.5708f - 6.2831853f * static_cast<float>(i) / 10.f;
        float r = (i & 1) ? 0.24f : 0.5f;
        v.push_back({r * std::cos(a), r * std::sin(a) - 0.02f});
    }
    return v;
}

std::vector<Vec2> HeartDots() {
    std::vector<Vec2> v;
    for (int i = 0; i < 10; ++i) {
        float t = 6.2831853f * static_cast<float>(i) / 10.f;
        // A parametric heart curve, shifted up by 2 and divided by 34 to fit the unit box. At t =
        // 0, y is 13 - 5 - 2 - 1 = 5, which puts the notch at about (0, 0.21); at i = 5, y is -17,
        // which puts the tip at about (0, -0.44).
        float x = 16 * std::pow(std::sin(t), 3.f), y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
        v.push_back({x / 34.f, (y + 2) / 34.f});
    }
    return v;
}

const std::vector<DotPicture>& Pictures() {
    // Built once and kept for the rest of the program, so references to its entries stay valid;
    // the picture builders registered below hold such references.
    static const std::vector<DotPicture> pictures = {
        {"Star", "\xE2\xAD\x90", {1.f, 0.8f, 0.25f, 1}, {"Yellow", "Orange"}, StarDots()},
        {"Fish", "\xF0\x9F\x90\x9F", {0.35f, 0.7f, 1.f, 1}, {"Blue", "Green"},
         {{0.5f, 0}, {0.18f, 0.28f}, {-0.15f, 0.25f}, {-0.3f, 0.06f}, {-0.5f, 0.3f}, {-0.5f, -0.3f}, {-0.3f, -0.06f}, {-0.15f, -0.25f}, {0.18f, -0.28f}}},
        {"House", "\xF0\x9F\x8F\xA0", {1.f, 0.55f, 0.35f, 1}, {"Red", "Orange", "Yellow"},
         {{0, 0.5f}, {0.48f, 0.08f}, {0.36f, 0.08f}, {0.36f, -0.45f}, {-0.36f, -0.45f}, {-0.36f, 0.08f}, {-0.48f, 0.08f}}},
        {"Heart", "\xE2\x9D\xA4\xEF\xB8\x8F", {1.f, 0.45f, 0.6f, 1}, {"Pink", "Red"}, HeartDots()},
        {"Diamond", "\xF0\x9F\x92\x8E", {0.6f, 0.5f, 1.f, 1}, {"Purple", "Blue"},
         {{-0.25f, 0.4f}, {0.25f, 0.4f}, {0.48f, 0.12f}, {0, -0.5f}, {-0.48f, 0.12f}}},
    };
    return pictures;
}

std::string Template(const DotPicture& p) { return std::string("CTDPopIt_") + p.name; }
std::string DotTemplate(int i) { return "CTDPopItDot" + std::to_string(i + 1); }

const PopItGames::Common::Scripts::PopItShapeArt& ArtOf(const DotPicture& p) {
    PopItGames::Common::Scripts::PopItShapeSpec spec;
    spec.name = std::string("Dots") + p.name;
    std::vector<Vec2> dots = p.dots;
    // The closure carries its own copy of the dots, so making the mask does not depend on p still
    // being around.
    spec.mask = [dots] { return PopItGames::Common::Scripts::PolygonMask(dots); };
    spec.body = p.body;
    spec.bubbles.spacing = 0.13f;
    spec.grow = 0.03f;
    return PopItGames::Common::Scripts::ShapeArt(spec);
}

engine::SpriteRenderer* AddSprite(engine::GameObject& go, const std::string& sprite, float worldHeight, int order) {
    auto* sr = go.AddComponent<engine::SpriteRenderer>();
    // The size asked of the cache is the world height times 100, but at least 16: a height of 0.5
    // asks for 50, one of 0.1 for 16.
    sr->sprite = engine::SpriteCache::Get(sprite, std::max(16, static_cast<int>(worldHeight * 100)), 100);
    sr->sortingOrder = order;
    return sr;
}

std::shared_ptr<engine::AnimatorController> AliveController() {
    // The cache is a weak pointer, so pictures share one controller while something still owns it,
    // and the next call after that builds a new one.
    static std::weak_ptr<engine::AnimatorController> cached;
    if (auto c = cached.lock()) return c;
    auto c = std::make_shared<engine::AnimatorController>();
    c->name = "CTDAlive";
    c->AddState("Idle", engine::MakeEmptyClip("Idle", 1, true));
    c->AddState("Anim_01", engine::MakeWiggleClip("Anim_01", 1.6f, 14, false));
    cached = c;
    return c;
}

void BuildPicture(engine::GameObject& root, const DotPicture& p) {
    auto* picture = root.AddComponent<ConnectTheDotsPopItObject>();
    const auto& art = ArtOf(p);
    // Turns unit-box dots into local positions. A mask height of 196 gives 6.2, so the house's top
    // dot at y = 0.5 sits 3.1 above the centre; a mask twice as high gives 3.1 and halves that
    // distance.
    const float scale = kPictureSize * 196.f / static_cast<float>(art.mask.height);

    auto* ctdGo = engine::GameObject::Create("Dots Game", root.transform());
    auto* image = engine::GameObject::Create("Final Image", ctdGo->transform());
    image->transform()->SetLocalPosition({0, 0, 0.5f});
    PopItGames::Common::Scripts::AddShapeBody(*image, art, kPictureSize, -2);
    auto* imageGroup = image->AddComponent<RyxBase::GameUtils::Scripts::SpriteRendererGroup>();
    // Has to follow AddShapeBody, so that the body's renderers are there to be collected.
    imageGroup->PopulateSpriteRenderersWithChildren();
    auto* dotsParent = engine::GameObject::Create("Dots", ctdGo->transform());
    for (Vec2 d : p.dots)
        engine::GameObject::Create("dot", dotsParent->transform())->transform()->SetLocalPosition({d.x * scale, d.y * scale, 0});
    auto* completed = engine::GameObject::Create("Completed Line", ctdGo->transform())->AddComponent<engine::LineRenderer>();
    auto* current = engine::GameObject::Create("Current Line", ctdGo->transform())->AddComponent<engine::LineRenderer>();
    // Both lines share one look. Order 1 keeps them above the image at -2 and below the dots at 3.
    for (engine::LineRenderer* line : {completed, current}) {
        line->startWidth = line->endWidth = 0.18f;
        line->startColor = line->endColor = {0.45f, 0.25f, 0.85f, 1};
        line->numCapVertices = line->numCornerVertices = 4;
        line->sortingOrder = 1;
    }
    auto* penGo = engine::GameObject::Create("Pen", ctdGo->transform());
    AddSprite(*penGo, "emoji:\xE2\x9C\x8F\xEF\xB8\x8F", 1.3f, 6);
    penGo->AddComponent<engine::CircleCollider2D>()->SetRadius(0.55f);
    auto* timer = penGo->AddComponent<RyxBase::GameUtils::Scripts::Basic::HoverActions::TimerHoverAction>();
    timer->TimeInSeconds = 0.15f;
    auto* pen = penGo->AddComponent<RyxBase::GameUtils::Connect_The_Dots::Scripts::CTDPen>();
    pen->isHover = true;
    pen->completedLineRenderer = completed;
    pen->currentLineRenderer = current;
    pen->_shineForLinerendererLst = {"CTDPopItShine"};
    auto* ctd = ctdGo->AddComponent<RyxBase::GameTemplates::ConnectTheDots::Scripts::CTDHandler>();
    ctd->dotsParent = dotsParent->transform();
    ctd->_finalImage = imageGroup;
    ctd->gameCompletedSound = engine::SoundSynth::Get("sparkle");
    // Entry i names the template that shows the number i + 1, in step with the i-th child of
    // dotsParent. The limit keeps the names within those registered.
    for (size_t i = 0; i < p.dots.size() && i < kMaxDots; ++i) ctd->dotsRenderLst.push_back(DotTemplate(static_cast<int>(i)));
    engine::Ref<ConnectTheDotsPopItObject> self(picture);
    ctd->onDotConnected.AddListener([self] {
        if (self) self->OnDotConnected();
    });
    ctd->onAllDotsConnected.AddListener([self] {
        if (self) self->OnAllDotsConnected();
    });
    // Stays off until the picture has slid in and Initialize switches it on, so no dot can be
    // joined on the way.
    ctdGo->SetActive(false);

    auto* popGo = engine::GameObject::Create("PopIt", root.transform());
    PopItGames::Common::Scripts::BuildShapePopIt(*popGo, art, kPictureSize, p.rows, 2);
    // Waits for OnAllDotsConnected, as the animated picture below waits for OnPoppingComplete.
    popGo->SetActive(false);

    auto* alive = engine::GameObject::Create("Animated", root.transform());
    auto* face = engine::GameObject::Create("Picture", alive->transform());
    face->AddComponent<engine::Animator>()->SetController(AliveController());
    auto* artGo = engine::GameObject::Create("Art", face->transform());
    AddSprite(*artGo, std::string("emoji:") + p.emoji, kPictureSize * 0.8f, 4);
    // An art sprite is one unit tall: the scale gives it its size.
    artGo->transform()->SetLocalScale({kPictureSize * 0.8f, kPictureSize * 0.8f, 1});
    alive->SetActive(false);

    picture->ctdHandler = engine::Ref<RyxBase::GameTemplates::ConnectTheDots::Scripts::CTDHandler>(ctd);
    picture->popItObject = engine::Ref<PopItGames::Common::Scripts::PopItObjectHandler>(
        popGo->GetComponent<PopItGames::Common::Scripts::PopItObjectHandler>());
    picture->animatedObject = engine::Ref<engine::GameObject>(alive);
}

void BuildGame(engine::GameObject& root) {
    Tinyvale::Games::Common::EnsureGameCamera(root, {1.f, 0.95f, 0.88f, 1});
    // The handler's origin sits above the middle: each picture comes to rest 2.5 units below it.
    auto* holder = engine::GameObject::Create("Connect The Dots", root.transform());
    // With the root at the origin, 2.2 - 2.5 puts the resting picture at y = -0.3, and the
    // particle effects, offset by the same -2.5, play around that point.
    holder->transform()->SetLocalPosition({0, 2.2f, 0});
    holder->AddComponent<RyxBase::Core::Scripts::MiniGameAudioHandler>();
    auto* canvas = Tinyvale::Games::Common::MakeGameCanvas(root, "ConnectDots Canvas");
    auto* prev = PopItGames::Common::Scripts::MakeIconButton("Previous", canvas->transform(), {0, 0.5f}, {90, 0}, 110, "emoji:\xE2\x97\x80\xEF\xB8\x8F");
    auto* next = PopItGames::Common::Scripts::MakeIconButton("Next", canvas->transform(), {1, 0.5f}, {-90, 0}, 110, "emoji:\xE2\x96\xB6\xEF\xB8\x8F");
    auto* game = holder->AddComponent<ConnectTheDotsPopItGameHandler>();
    // Template and spoken name are pushed in the same pass because the handler uses one index for
    // both lists.
    for (const auto& p : Pictures()) {
        game->popItTemplates.push_back(Template(p));
        game->objectNames.push_back(engine::VoiceOvers::Say(std::string(p.name) + "!"));
    }
    game->dotConnectSound = engine::SoundSynth::Get("ding");
    game->dotPopSound = engine::SoundSynth::Get("plop");
    game->gameCompletedSound = engine::SoundSynth::Get("tada");
    game->correctSound = engine::SoundSynth::Get("right");
    game->popSound = engine::SoundSynth::Get("pop_popit");
    game->previousButton = engine::Ref<engine::ui::Button>(prev);
    game->nextButton = engine::Ref<engine::ui::Button>(next);
    game->starParticle = engine::Ref<engine::ParticleSystem>(PopItGames::Common::Scripts::AddParticleEffect(holder->transform(), "Stars", "Confetti", {0, -2.5f, -1}));
    game->sparkleEndParticle = engine::Ref<engine::ParticleSystem>(PopItGames::Common::Scripts::AddParticleEffect(holder->transform(), "Sparkles", "FireworkBurst", {0, -2.5f, -1}));
    game->canvas = engine::Ref<engine::ui::Canvas>(canvas);
}

} // namespace

const std::vector<std::string>& ConnectDotsPictures() {
    // Follows the order of Pictures(), so an index here means the same picture as in the handler's
    // popItTemplates.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v;
        for (const auto& p : Pictures()) v.push_back(Template(p));
        return v;
    }();
    return names;
}

void RegisterConnectDotsPopIt() {
    // Each builder captures i by value, since it may run after the loop has ended. Template 0 is
    // CTDPopItDot1 and shows 1.
    for (int i = 0; i < kMaxDots; ++i)
        engine::Templates::Register(DotTemplate(i), [i](engine::GameObject& g) {
            auto* disc = AddSprite(g, "Circle", 0.7f, 3);
            disc->color = {1, 1, 1, 1};
            auto* number = engine::GameObject::Create("Number", g.transform());
            number->transform()->SetLocalPosition({0, 0, -0.01f});
            auto* label = AddSprite(*number, "text:" + std::to_string(i + 1), 0.5f, 4);
            label->color = {0.25f, 0.2f, 0.35f, 1};
        });
    engine::Templates::Register("CTDPopItShine", [](engine::GameObject& g) { AddSprite(g, "Star", 0.35f, 2); });
    for (const auto& p : Pictures()) engine::Templates::Register(Template(p), [&p](engine::GameObject& g) { BuildPicture(g, p); });
    engine::Templates::Register(kConnectDotsTemplate, BuildGame);
}

} // namespace _QZ::Games::ConnectDotsPopIt::Scripts
