/*
 * Builds the templates of two surprise-egg games, one with mixed toys and one with birds, and
 * registers them by name. Two tables drive the surprises: a row gives the picture, sound, dance,
 * effect and way of leaving, and becomes a template of its own. The built objects find one another
 * by template name, component lookup, child name and animation event name, so a name changed here
 * must also change where SurpriseEggScripts.cpp looks it up.
 */
#include "Tinyvale/Games/SurpriseEggs/SurpriseEggsGame.h"

#include <cmath>
#include <string>
#include <vector>

#include "RyxBase/GameTemplates/DragAndBounceGame/Scripts/ScreenColliderHandler.h"
#include "Tinyvale/Games/Common/GameTemplateParts.h"
#include "Tinyvale/Games/PoppingGames/Common/PoppingParts.h"
#include "Tinyvale/Games/SurpriseEggs/SurpriseEggArt.h"
#include "Tinyvale/Games/SurpriseEggs/SurpriseEggScripts.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ClipBuilders.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ArtSprite.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenAnimation.h"

namespace SurpriseEggs {
namespace {

constexpr float kRestTop = -3.4f; // the top of what the egg lands on
constexpr float kSurpriseHeight = 3.f;

// Any touch on the screen, wherever it lands (the egg takes its own taps).
class SEScreenTouchTrigger : public engine::Component {
public:
    void Update() override {
        for (const auto& t : engine::Input::touches())
            if (t.phase == engine::TouchPhase::Began) {
                if (auto* manager = SurpriseEggHandler::Instance()) manager->OnPointerDown();
                return;
            }
    }
};

enum class Kind { Up, Side, InBuilt };

// One row of a table. The name becomes part of the template name, so it must be unique across both
// tables. The dance must be the name of a clip DanceClip builds, since it also picks the
// controller's default state, and exitRight counts only for Side.
struct Surprise {
    const char* name;
    const char* emoji;
    const char* sound;
    Kind kind;
    bool exitRight;
    const char* dance;   // clip name
    const char* effect;  // effect the dance calls up, or null
};

const std::vector<Surprise>& Toys() {
    static const std::vector<Surprise> list = {
        {"Chick", "🐥", "chick", Kind::Up, false, "Hop", kSparkleEffect},
        {"Puppy", "🐶", "animal_dog", Kind::Up, false, "Wiggle", kHeartsEffect},
        {"Rocket", "🚀", "firework_launch", Kind::InBuilt, false, "Blast", kSparkleEffect},
        {"Kitten", "🐱", "animal_cat", Kind::Up, false, "Hop", kHeartsEffect},
        {"Car", "🚗", "car_horn", Kind::Side, true, "Drive", nullptr},
        {"Unicorn", "🦄", "jingle_magic", Kind::Up, false, "Spin", kSparkleEffect},
        {"Frog", "🐸", "animal_frog", Kind::Up, false, "Hop", nullptr},
        {"Fish", "🐠", "splash", Kind::Side, false, "Drive", kSparkleEffect},
        {"Teddy", "🧸", "jingle_surprise", Kind::Up, false, "Wiggle", kHeartsEffect},
        {"Balloon", "🎈", "boing", Kind::InBuilt, false, "Float", nullptr},
        {"Monkey", "🐵", "animal_monkey", Kind::Up, false, "Wiggle", kSparkleEffect},
        {"Dino", "🦖", "jingle_fanfare", Kind::Side, true, "Hop", nullptr},
    };
    return list;
}

const std::vector<Surprise>& Birds() {
    static const std::vector<Surprise> list = {
        {"Bluebird", "🐦", "chick", Kind::Up, false, "Hop", kSparkleEffect},
        {"Parrot", "🦜", "jingle_surprise", Kind::Up, false, "Wiggle", kHeartsEffect},
        {"Owl", "🦉", "animal_duck", Kind::Up, false, "Spin", nullptr},
        {"Penguin", "🐧", "squeak", Kind::Side, false, "Drive", nullptr},
        {"Duck", "🦆", "animal_duck", Kind::Up, false, "Hop", kSparkleEffect},
        {"Swan", "🦢", "jingle_magic", Kind::Up, false, "Wiggle", kHeartsEffect},
        {"Rooster", "🐓", "animal_rooster", Kind::Side, true, "Hop", nullptr},
        {"Flamingo", "🦩", "jingle_fanfare", Kind::Up, false, "Spin", kSparkleEffect},
    };
    return list;
}

std::string ObjectTemplate(const Surprise& s) { return std::string("SurpriseEgg_Object_") + s.name; }

// Makes a new clip for the row. The tracks name the child "Art", which has to exist below the
// animator. A looping dance ends on the pose it began with, so the repeat shows no jump; an
// unknown name gets the Float clip.
std::shared_ptr<engine::AnimationClip> DanceClip(const Surprise& s) {
    using engine::KeyframeClip;
    using engine::Vec2;
    std::string dance = s.dance;
    std::shared_ptr<engine::AnimationClip> clip;
    if (dance == "Hop") {
        clip = KeyframeClip("Hop", 1.f, true)
                   .MoveAxis("Art", "y", {{0, 0}, {0.25f, 0.9f}, {0.5f, 0}, {0.75f, 0.9f}, {1, 0}})
                   .ScaleXY("Art", {{0, Vec2{1.15f, 0.85f}}, {0.12f, Vec2{0.95f, 1.08f}}, {0.5f, Vec2{1.15f, 0.85f}},
                                    {0.62f, Vec2{0.95f, 1.08f}}, {1, Vec2{1.15f, 0.85f}}});
    } else if (dance == "Wiggle") {
        clip = KeyframeClip("Wiggle", 1.2f, true)
                   .Rotate("Art", {{0, 0}, {0.3f, 14}, {0.6f, -14}, {0.9f, 14}, {1.2f, 0}})
                   .Scale("Art", {{0, 1}, {0.6f, 1.12f}, {1.2f, 1}});
    } else if (dance == "Spin") {
        clip = KeyframeClip("Spin", 1.2f, true)
                   .Rotate("Art", {{0, 0}, {0.8f, 360}, {1.2f, 360}})
                   .Scale("Art", {{0, 1}, {0.4f, 1.2f}, {0.8f, 1}, {1.2f, 1}});
    } else if (dance == "Drive") {
        clip = KeyframeClip("Drive", 0.6f, true)
                   .MoveAxis("Art", "y", {{0, 0}, {0.15f, 0.18f}, {0.3f, 0}, {0.45f, 0.18f}, {0.6f, 0}})
                   .Rotate("Art", {{0, 0}, {0.15f, 4}, {0.45f, -4}, {0.6f, 0}});
    } else if (dance == "Blast") {
        // Shakes, then shoots up and off the top of the screen.
        clip = KeyframeClip("Blast", 2.2f, false)
                   .MoveAxis("Art", "x", {{0, 0}, {0.1f, 0.1f}, {0.2f, -0.1f}, {0.3f, 0.1f}, {0.4f, -0.1f}, {0.5f, 0}})
                   .MoveAxis("Art", "y", {{0, 0}, {0.8f, -0.3f}, {2.2f, 12}})
                   .Rotate("Art", {{0, 0}, {0.8f, 0}, {2.2f, 0}});
    } else {
        // Float and Blast carry the art up by 12 themselves and do not loop, so SEObjectHandler
        // has nothing left to move once the clip is over.
        clip = KeyframeClip("Float", 2.4f, false)
                   .MoveAxis("Art", "y", {{0, 0}, {0.6f, 0.3f}, {2.4f, 12}})
                   .Rotate("Art", {{0, 0}, {0.6f, 8}, {1.2f, -8}, {1.8f, 8}, {2.4f, 0}});
    }
    // The effect starts a fifth into the dance, at 0.25 s at the latest: Drive (0.6 s) gives 0.12,
    // Hop (1 s) gives 0.2, and Blast (2.2 s) would give 0.44 and is held to 0.25.
    if (s.effect) clip->AddEvent(std::min(0.25f, clip->length() * 0.2f), "EnableEffect", s.effect);
    return clip;
}

// Where a bird flies when it leaves: a swoop to one side and up off the screen.
std::vector<engine::Vec3> FlightPath(int i) {
    // Even numbers go right and odd ones left, at one of three heights. For i = 13 the side is -1
    // and the lift 0.6 * 1 = 0.6, so the second point is {-3.5, 3.8}. The path starts at {0, 1},
    // where the entry animation leaves the surprise, so it does not jump.
    const float side = i % 2 ? -1.f : 1.f;
    const float lift = 0.6f * static_cast<float>(i % 3);
    return {{0, 1, 0}, {side * 3.5f, 3.2f + lift, 0}, {side * 7.5f, 1.8f + lift, 0}, {side * 11.f, 5.f, 0}, {side * 15.f, 9.f, 0}};
}

// Nests root, Body, Art and Picture so that the movements do not disturb each other: the handler
// scales and moves the root, the dance moves Art, and the picture keeps its own size.
void BuildSurprise(engine::GameObject& root, const Surprise& s, int index) {
    auto* handler = root.AddComponent<SEObjectHandler>();
    handler->_isSideAnimation = s.kind == Kind::Side;
    handler->_isExitRight = s.exitRight;
    handler->_inBuiltAnimation = s.kind == Kind::InBuilt;
    // Only a path game plays this tween, from Exit. It sits on the handler's own object, where
    // Awake looks for it, and must not start by itself, or it would pull against the entry.
    auto* path = root.AddComponent<engine::TweenAnimation>();
    path->recipe = engine::TweenRecipe::Path;
    path->waypoints = FlightPath(index);
    path->duration = 2.f;
    path->ease = engine::Ease::InOutSine;
    path->autoPlay = false;
    auto* body = engine::GameObject::Create("Body", root.transform());
    // The dances key the art's scale about 1; the picture under it takes the size (an emoji is drawn one unit tall).
    auto* art = engine::GameObject::Create("Art", body->transform());
    engine::AddArtSprite(art->transform(), "Picture", std::string("emoji:") + s.emoji, kSurpriseHeight, {0, 0, 0}, kSurpriseHeight,
                         "Default", 20);
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddState(DanceClip(s));
    controller->SetDefaultState(s.dance);
    body->AddComponent<engine::Animator>()->SetController(controller);
    body->AddComponent<SEAnimationEventHandler>();
}

// The template root only places the effect; its child carries the animator, the handler and the
// picture, which is why DestroyEffect removes the parent.
void BuildEffect(engine::GameObject& root, const char* emoji, float delay) {
    auto* effect = engine::GameObject::Create("Effect", root.transform());
    engine::AddArtSprite(effect->transform(), "Art", BurstSprite(emoji), 4.f, {0, 0.4f, 0}, 1, "Default", 30);
    auto clip = engine::KeyframeClip("Effect", 0.9f, false)
                    .Scale("", {{0, 0.2f}, {0.45f, 1.1f}, {0.9f, 1.3f}})
                    .Alpha("Art", {{0, 1}, {0.55f, 1}, {0.9f, 0}})
                    .Rotate("", {{0, 0}, {0.9f, 40}})
                    .Build();
    clip->AddEvent(0.9f, "DestroyEffect");
    auto controller = std::make_shared<engine::AnimatorController>();
    // Idle is the default state so that the burst waits for SEEffectHandler to play "Effect" after
    // the delay.
    controller->AddState(engine::MakeEmptyClip("Idle", 1.f, true));
    controller->AddState(clip);
    controller->SetDefaultState("Idle");
    auto* handler = effect->AddComponent<SEEffectHandler>();
    handler->delay = delay;
    handler->_animator = engine::Ref<engine::Animator>(effect->AddComponent<engine::Animator>());
    handler->_animator->SetController(controller);
    effect->transform()->SetLocalScale({0, 0, 1});
}

void BuildEgg(engine::GameObject& root) {
    auto* body = root.AddComponent<engine::Rigidbody2D>();
    body->SetFreezeRotation(true);
    body->SetGravityScale(1.4f);
    // The egg's touch area; it goes off once the egg breaks.
    auto* touch = root.AddComponent<engine::BoxCollider2D>();
    touch->SetSize({kEggWidth * 0.9f, kEggHeight * 0.95f});
    // What it stands on, so the broken egg's bottom stays put.
    auto* foot = engine::GameObject::Create("Foot", root.transform());
    // The foot reaches 3 * 0.46 + 0.06 = 1.44 below the centre and the touch box only 2.85 / 2 =
    // 1.425, so the egg stands on the foot from the start and does not drop when the touch box is
    // switched off.
    foot->transform()->SetLocalPosition({0, -kEggHeight * 0.46f, 0});
    foot->AddComponent<engine::BoxCollider2D>()->SetSize({0.8f, 0.12f});
    auto* shell = engine::GameObject::Create("Shell", root.transform());
    // The wobble turns Shell and not the root, which leaves the egg's body and colliders upright.
    // EggHandler looks for it among its children and removes it on the third tap.
    auto* wobble = shell->AddComponent<engine::TweenAnimation>();
    wobble->recipe = engine::TweenRecipe::LocalRotate;
    wobble->endValue = {0, 0, 5};
    wobble->isFrom = false;
    wobble->duration = 0.55f;
    wobble->delay = 1.6f;
    wobble->loops = -1;
    wobble->loopType = engine::LoopType::Yoyo;
    wobble->ease = engine::Ease::InOutSine;
    // The layers share one height and centre, so pieces and cracks line up with the whole egg; the
    // order puts the sides over the bottom and the cracks over both. SetEggSprites gives them
    // their pictures.
    auto sprite = [&](const char* name, int order) {
        return engine::AddArtSprite(shell->transform(), name, "", kEggHeight, {0, 0, 0}, 1, "Default", order);
    };
    auto* handler = root.AddComponent<EggHandler>();
    handler->_eggSpriteRenderer = engine::Ref<engine::SpriteRenderer>(sprite("Egg", 10));
    handler->_bottomSpriteRenderer = engine::Ref<engine::SpriteRenderer>(sprite("Bottom", 10));
    handler->_leftSpriteRenderer = engine::Ref<engine::SpriteRenderer>(sprite("Left", 11));
    handler->_rightSpriteRenderer = engine::Ref<engine::SpriteRenderer>(sprite("Right", 11));
    handler->_crack1SpriteRenderer = engine::Ref<engine::SpriteRenderer>(sprite("Crack1", 12));
    handler->_crack2SpriteRenderer = engine::Ref<engine::SpriteRenderer>(sprite("Crack2", 13));
    for (auto* piece : {handler->_leftSpriteRenderer.get(), handler->_rightSpriteRenderer.get()}) {
        auto* pb = piece->gameObject()->AddComponent<engine::Rigidbody2D>();
        // Kinematic until ThrowPiece changes it, so gravity does not pull the hidden sides away
        // from the egg.
        pb->SetBodyType(engine::RigidbodyType2D::Kinematic);
        pb->SetAngularVelocity(0);
        // A shell piece with something on it flies; a bare one stays where it broke.
        engine::GameObject::Create("Edge", piece->transform());
    }
    handler->_eggCrackSound = engine::SoundSynth::Get("egg_crack");
}

void BuildGame(engine::GameObject& root, const std::vector<Surprise>& surprises, bool birds) {
    Tinyvale::Games::Common::EnsureGameCamera(root, birds ? engine::Color{0.7f, 0.9f, 1.f, 1} : engine::Color{1.f, 0.9f, 0.96f, 1});
    if (birds) PoppingGames::Common::AddSky(root.transform(), {0.55f, 0.82f, 1.f, 1}, {0.78f, 0.95f, 0.75f, 1}, true);
    else PoppingGames::Common::AddSky(root.transform(), {0.8f, 0.72f, 1.f, 1}, {1.f, 0.86f, 0.93f, 1}, false);
    root.AddComponent<RyxBase::GameTemplates::DragAndBounceGame::Scripts::ScreenColliderHandler>();
    // The egg lands on a cushion (a nest for the birds).
    auto* rest = engine::GameObject::Create("Egg Rest", root.transform());
    rest->transform()->SetLocalPosition({0, kRestTop, 0});
    auto* restBody = rest->AddComponent<engine::Rigidbody2D>();
    restBody->SetBodyType(engine::RigidbodyType2D::Static);
    auto* restCollider = rest->AddComponent<engine::BoxCollider2D>();
    // The collider is 0.4 high and set 0.2 down, so its upper edge lies exactly at kRestTop.
    restCollider->SetSize({4.f, 0.4f});
    restCollider->SetOffset({0, -0.2f});
    // Order 14 puts the nest in front of the egg's layers (10 to 13), while 5 puts the cushion
    // behind them; surprises at 20 and effects at 30 are drawn over either.
    engine::AddArtSprite(rest->transform(), "Art", birds ? kNest : kCushion, birds ? 1.8f : 1.6f, {0, birds ? -0.35f : -0.45f, 0}, 1,
                         "Default", birds ? 14 : 5);

    auto* generator = root.AddComponent<SEObjectGenerator>();
    generator->_randomize = true;
    for (const Surprise& s : surprises) generator->_eggGameDataArray.push_back({ObjectTemplate(s), engine::SoundSynth::Get(s.sound)});
    auto* game = root.AddComponent<SurpriseEggHandler>();
    game->_eggTemplate = kEggTemplate;
    auto sprite = [](const std::string& name) {
        return engine::SpriteCache::Get(name, static_cast<int>(std::ceil(kEggHeight * 100)), 100);
    };
    game->_crack1Sprite = sprite(kCrack1);
    game->_crack2Sprite = sprite(kCrack2);
    // The braces fill EggObjData by position: whole, left, right, bottom. Swapping two would still
    // compile and show the wrong piece.
    for (int i = 0; i < EggSkinCount(); ++i)
        game->_eggGameDataArray.push_back({sprite(EggSkinSprite(i, "Whole")), sprite(EggSkinSprite(i, "Left")),
                                           sprite(EggSkinSprite(i, "Right")), sprite(EggSkinSprite(i, "Bottom"))});
    if (auto* hand = engine::Instantiate(PoppingGames::Common::kHandHint, root.transform())) {
        // The hand sits near the middle of a resting egg: -3.4 + 1.35 = -2.05, against the egg's
        // centre at -3.4 + 1.44 = -1.96.
        hand->transform()->SetPosition({0.6f, kRestTop + kEggHeight * 0.45f, 0});
        game->_handTap = engine::Ref<engine::GameObject>(hand);
    }
    root.AddComponent<SEScreenTouchTrigger>();
}

} // namespace

void RegisterSurpriseEggs() {
    // A second call does nothing. The check is on the toys' game, which is registered near the
    // end, after the templates it uses.
    if (engine::Templates::Has(kSurpriseEggs)) return;
    PoppingGames::Common::RegisterPoppingTemplates();
    RegisterSurpriseEggArt();
    engine::Templates::Register(kEggTemplate, BuildEgg);
    engine::Templates::Register(kSparkleEffect, [](engine::GameObject& g) { BuildEffect(g, "✨", 0); });
    engine::Templates::Register(kHeartsEffect, [](engine::GameObject& g) { BuildEffect(g, "💖", 0.1f); });
    // The number runs on across both tables, toys 0 to 11 and birds 12 to 19, and FlightPath turns
    // it into side and height.
    int i = 0;
    for (const auto* list : {&Toys(), &Birds()})
        for (const Surprise& s : *list) {
            // The row is captured by reference, which holds because the tables are static; i is
            // captured by value, because it changes with the next row and is gone once this
            // function returns.
            engine::Templates::Register(ObjectTemplate(s), [&s, i](engine::GameObject& g) { BuildSurprise(g, s, i); });
            ++i;
        }
    engine::Templates::Register(kSurpriseEggs, [](engine::GameObject& g) { BuildGame(g, Toys(), false); });
    engine::Templates::Register(kSurpriseEggsBirds, [](engine::GameObject& g) { BuildGame(g, Birds(), true); });
}

} // namespace SurpriseEggs
