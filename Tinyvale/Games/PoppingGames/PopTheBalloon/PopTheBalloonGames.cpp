/*
 * Registers the templates from which both popping games and their tappables are built, along with
 * the balloon art they use. A game's builder sets up camera, sky, a parent object for the
 * tappables and a handler, and gives that handler the template names and contents. The handler
 * later instantiates the balloon or bubble template by name, which runs the matching builder here.
 * Art has to be registered before the first balloon is built, because the looks fetch their
 * sprites by name and are then kept.
 */
#include "Tinyvale/Games/PoppingGames/PopTheBalloon/PopTheBalloonGames.h"

#include <memory>
#include <string>

#include "RyxBase/GameUtils/Scripts/BalloonEffect.h"
#include "RyxBase/GameUtils/Scripts/MoveObject.h"
#include "RyxBase/GameUtils/Scripts/ObjectClickHandler.h"
#include "Tinyvale/Games/Balloons/Common/BalloonArt.h"
#include "Tinyvale/Games/Common/GameTemplateParts.h"
#include "Tinyvale/Games/PoppingGames/Common/PoppingParts.h"
#include "Tinyvale/Games/PoppingGames/PopTheBalloon/PADGameHandler.h"
#include "Tinyvale/Games/PoppingGames/PopTheBalloon/PGTappables.h"
#include "Tinyvale/Games/PoppingGames/PopTheBalloon/PTBGameHandler.h"
#include "engine/assets/SpriteArt.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"

namespace PoppingGames::PopTheBalloon {

namespace {

using Common::AddArt;

constexpr float kBalloonHeight = 2.2f;
constexpr float kBubbleSize = 2.2f;

// Counts pops and says so now and then: the first, then every tenth.
void CountPops(engine::Event<>& burst, const char* game) {
    // The counter is shared with the handler because it has to outlive this function; each call
    // makes a separate count for its game.
    auto count = std::make_shared<int>(0);
    burst.Add([count, game] {
        ++*count;
        if (*count == 1 || *count % 10 == 0) engine::Log::Info(std::string(game) + ": " + std::to_string(*count) + " popped");
    });
}

std::string BodySprite(const char* colour) { return std::string("PTB_Balloon_") + colour; }

// Balloon bodies drawn at the size they show, so the balloon's own object stays at scale 1 and what
// rides on it (the hint hand) keeps its size.
void RegisterBalloonBodies() {
    for (const auto& c : BalloonArt::kColours) {
        engine::SpriteRecipe r;
        // 2.2 / 1.1 gives a width of 2, the same 100 to 110 proportion as the drawing below, so
        // both axes scale alike and the balloon is not stretched.
        r.width = kBalloonHeight / 1.1f;
        r.height = kBalloonHeight;
        // 58 / 110, about 0.53, puts the object's origin at the point the balloon is drawn around
        // rather than at the middle of the picture.
        r.pivotY = (110 - 52) / 110.f;
        engine::PaintColor colour{c.r, c.g, c.b, 1};
        // The colour is captured by value, since the recipe keeps this function after the loop has
        // moved on.
        r.draw = [colour](engine::ArtPainter& p) {
            p.ScaleBy(p.Width() / 100, p.Height() / 110);
            p.DrawBalloon(50, 52, 38, colour, 0);
        };
        engine::SpriteArt::Register(BodySprite(c.name), r);
    }
}

// The list is built on the first call and shared by every balloon after that, which is why it is
// handed out as const.
std::shared_ptr<const std::vector<PGBalloonHandler::BalloonData>> BalloonLooks() {
    static auto looks = [] {
        auto v = std::make_shared<std::vector<PGBalloonHandler::BalloonData>>();
        for (const auto& c : BalloonArt::kColours)
            v->push_back({engine::SpriteCache::Get(BodySprite(c.name), static_cast<int>(kBalloonHeight * 100), 100), {c.r, c.g, c.b, 1}, nullptr});
        return v;
    }();
    return looks;
}

void BuildBalloon(engine::GameObject& root) {
    AddArt(&root, BodySprite("Red"), kBalloonHeight, 1);
    // Content must stay the first child, because PGBalloonHandler takes its picture renderer from
    // there; String comes after it.
    auto* content = engine::GameObject::Create("Content", root.transform());
    content->transform()->SetLocalPosition({0, 0.08f, 0});
    content->transform()->SetLocalScale({0.95f, 0.95f, 1});
    content->AddComponent<engine::SpriteRenderer>()->sortingOrder = 2;
    auto* string = engine::GameObject::Create("String", root.transform());
    string->transform()->SetLocalPosition({0, -kBalloonHeight * 0.5f, 0});
    // The string keeps order 0 for good, as SetSortingOrder touches only body and picture. Spawned
    // bodies start at 1, so strings draw behind all of them.
    AddArt(string, BalloonArt::kStringSprite, 1.2f, 0)->color = {1, 1, 1, 0.9f};

    auto* balloon = root.AddComponent<PGBalloonHandler>();
    // _changeColor stays false because the body sprites are already painted in their colours; the
    // look's colour still tints the pop effect.
    balloon->_balloonDataArray = BalloonLooks();
    root.AddComponent<engine::CircleCollider2D>()->SetRadius(kBalloonHeight * 0.45f);
    auto* click = root.AddComponent<ObjectClickHandler>();
    click->_tapSound = engine::SoundSynth::Get("pop_balloon");
    auto* rise = root.AddComponent<MoveObject>();
    rise->_moveDirection = MoveObject::Direction::Top;
    rise->_speed = 2.1f;
    auto* sway = root.AddComponent<BalloonEffect>();
    sway->_effectType = BalloonEffect::EffectType::Horizontal;
    sway->_amplitude = 0.18f;
    sway->_speed = 1.4f;
}

void BuildBubble(engine::GameObject& root) {
    AddArt(&root, "Bubble", kBubbleSize, 1);
    // Read after AddArt, which sizes the bubble by scaling the root.
    float s = root.transform()->localScale().x;
    auto* content = engine::GameObject::Create("Content", root.transform());
    content->AddComponent<engine::SpriteRenderer>()->sortingOrder = 2;
    // Dividing by the root's scale cancels it: with s = 2.2 the local scale is about 0.48, and the
    // picture still shows at 1.05.
    content->transform()->SetLocalScale({1.05f / s, 1.05f / s, 1});
    root.AddComponent<PGBubbleHandler>();
    // The radius is in the root's own units and grows with its scale, so 0.5 covers 1.1 units at s
    // = 2.2. The balloon's root is not scaled, so its radius is given at full size.
    root.AddComponent<engine::CircleCollider2D>()->SetRadius(0.5f);
    auto* click = root.AddComponent<ObjectClickHandler>();
    // The bubble's tap sound is what lets the bubbles go on rising.
    click->_tapSound = engine::SoundSynth::Get("pop_bubble");
    auto* rise = root.AddComponent<PADMoveObject>();
    rise->_moveDirection = PADMoveObject::Direction::Top;
    rise->_speed = 3; // the oldest of the three waits in the lower half of the view
}

// The pictures and their spoken names.
void FillContents(std::vector<std::shared_ptr<engine::Sprite>>& sprites, std::vector<std::shared_ptr<engine::AudioClip>>& clips) {
    // Both lists grow together, because the handler pairs picture and word by index.
    for (const auto& p : Common::kPictures) {
        sprites.push_back(Common::EmojiSprite(p.emoji, 1.f));
        clips.push_back(Common::SpokenWord(p.word));
    }
}

void BuildPopTheBalloon(engine::GameObject& root) {
    Tinyvale::Games::Common::EnsureGameCamera(root, {0.74f, 0.9f, 1.f, 1});
    Common::AddSky(root.transform(), {0.55f, 0.8f, 1.f, 1}, {0.88f, 0.96f, 1.f, 1}, true);
    auto* balloons = engine::GameObject::Create("Balloons", root.transform());
    auto* game = root.AddComponent<PTBGameHandler>();
    game->_bgColor = {0.74f, 0.9f, 1.f, 1};
    // Balloons go under an object of their own, apart from the sky and the handler.
    game->_objectParentTransform = engine::Ref<engine::Transform>(balloons->transform());
    game->_objectTemplate = kBalloonTemplate;
    game->_objPopEffect = Common::kBurst;
    game->_balloonFrequency = 1;
    game->_handTutorialTemplate = Common::kHandHint;
    FillContents(game->_contentSprites, game->_contentAudioClips);
    CountPops(game->OnBalloonBurst, "Pop the balloon");
}

void BuildPopTheBubbles(engine::GameObject& root) {
    Tinyvale::Games::Common::EnsureGameCamera(root, {0.6f, 0.86f, 0.95f, 1});
    Common::AddSky(root.transform(), {0.42f, 0.78f, 0.95f, 1}, {0.78f, 0.95f, 0.92f, 1}, false);
    auto* bubbles = engine::GameObject::Create("Bubbles", root.transform());
    // This game needs a hand that already stands in the scene, where the balloon game takes a
    // template name and makes its own copies. If the hand cannot be made, the reference stays
    // empty.
    auto* hand = engine::Instantiate(Common::kHandHint, root.transform());
    auto* game = root.AddComponent<PADGameHandler>();
    game->_objectParentTransform = engine::Ref<engine::Transform>(bubbles->transform());
    game->_objectTemplate = kBubbleTemplate;
    game->_objPopEffect = Common::kBubbleBurst;
    game->_balloonFrequency = 1;
    game->_handTutorialTemplate = engine::Ref<engine::GameObject>(hand);
    // Parked far below the middle of the scene until the handler moves it.
    if (hand) hand->transform()->SetPosition({0, -20, 0});
    FillContents(game->_contentSprites, game->_contentAudioClips);
    CountPops(game->OnBalloonBurst, "Pop the bubbles");
}

} // namespace

// Art goes first, then the shared popping templates, then the ones here. The builders are passed
// as functions and do their work when a template is instantiated.
void RegisterPopTheBalloonGames() {
    BalloonArt::RegisterBalloonArt();
    RegisterBalloonBodies();
    Common::RegisterPoppingTemplates();
    engine::Templates::Register(kBalloonTemplate, BuildBalloon);
    engine::Templates::Register(kBubbleTemplate, BuildBubble);
    engine::Templates::Register(kPopTheBalloon, BuildPopTheBalloon);
    engine::Templates::Register(kPopTheBubbles, BuildPopTheBubbles);
}

} // namespace PoppingGames::PopTheBalloon
