/*
 * Builds the WaterSplat game out of code instead of asset files: three builder functions are
 * registered under template names, and objects are later made by name. The game root holds the
 * playground, an empty parent for the ropes, a parent for the character and the spawner. The
 * spawner receives the rope and balloon template names as data, which is how it reaches BuildRope
 * and BuildBalloon without calling them. RegisterWaterSplat has to run before anything
 * instantiates one of these names.
 */
#include "Tinyvale/Games/Floatsy/Games/BalloonWaterSplat/WaterSplatGame.h"

#include <memory>

#include "Tinyvale/Games/Balloons/Common/BalloonDataSetter.h"
#include "Tinyvale/Games/Balloons/Common/BalloonMainMovement.h"
#include "Tinyvale/Games/Balloons/Common/BalloonTemplates.h"
#include "Tinyvale/Games/Balloons/SplashCharacters/SplashCharacterTemplates.h"
#include "Tinyvale/Games/Common/GameTemplateParts.h"
#include "Tinyvale/Games/Floatsy/Games/BalloonWaterSplat/BalloonSplatHandler.h"
#include "Tinyvale/Games/Floatsy/Games/BalloonWaterSplat/BalloonWaterSplatSpawnner.h"
#include "Tinyvale/Games/Floatsy/Scripts/BalloonCommonScripts/WaterBalloonParts.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ClipBuilders.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"

namespace Tinyvale::Games::Floatsy::Games::BalloonWaterSplat {

namespace {

namespace Parts = Tinyvale::Games::Floatsy::Scripts::BalloonCommonScripts;
using Scripts::BalloonWaterSplatSpawnner;

// Ropes share one controller. The static holds a weak_ptr, so the controller lives just as long as
// somebody else owns it; once the last owner lets go, lock() returns null and the next call builds
// a new one.
std::shared_ptr<engine::AnimatorController> RopeController() {
    static std::weak_ptr<engine::AnimatorController> cached;
    if (auto c = cached.lock()) return c;
    auto c = std::make_shared<engine::AnimatorController>();
    c->name = "WaterSplatRope";
    // The last argument, "Rope", is the name of the child that BuildRope creates, so rename both
    // together.
    c->AddState(BalloonWaterSplatSpawnner::ropeIdle, engine::MakeWiggleClip(BalloonWaterSplatSpawnner::ropeIdle, 1, 0, true, "Rope"));
    c->AddState(BalloonWaterSplatSpawnner::ropeSwing, engine::MakeWiggleClip(BalloonWaterSplatSpawnner::ropeSwing, 2.2f, 9, true, "Rope"));
    cached = c;
    return c;
}

// The animator sits on the root while the sprite and the balloon holder are below it in "Rope", so
// a balloon in the holder moves with the rope. Keep BalloonHolder as the rope's first child,
// because the spawner finds it by that position.
void BuildRope(engine::GameObject& root) {
    root.AddComponent<engine::Animator>()->SetController(RopeController());
    auto* rope = engine::GameObject::Create("Rope", root.transform());
    auto* r = rope->AddComponent<engine::SpriteRenderer>();
    // The pixel height follows from the length: 3.4 units times 100 gives 340.
    r->sprite = engine::SpriteCache::Get(Parts::kRopeSprite, static_cast<int>(kRopeLength * 100), 100);
    r->SetSortingLayerName(Parts::kPlayLayer);
    r->sortingOrder = 29;
    // The balloon hangs by its knot from the rope's end.
    engine::GameObject::Create("BalloonHolder", rope->transform())
        ->transform()
        ->SetLocalPosition({0, -kRopeLength + 0.05f - Parts::kKnotAbove, 0});
}

void BuildBalloon(engine::GameObject& root) {
    auto* setter = root.AddComponent<BalloonDataSetter>();
    auto* tap = root.AddComponent<BalloonSplatHandler>();
    auto* move = root.AddComponent<BalloonMainMovement>();
    auto* body = root.AddComponent<engine::Rigidbody2D>();
    // A kinematic body ignores gravity and is not pushed by contacts, so a hanging balloon stays
    // where its parent and the scripts put it.
    body->SetBodyType(engine::RigidbodyType2D::Kinematic);
    auto* circle = root.AddComponent<engine::CircleCollider2D>();
    circle->SetRadius(0.72f); // a little larger than the balloon, for small fingers
    // As a trigger the circle reports overlaps without shoving neighbouring balloons or the
    // character.
    circle->SetIsTrigger(true);
    auto* art = engine::GameObject::Create("Body", root.transform());
    auto* r = art->AddComponent<engine::SpriteRenderer>();
    r->sprite = engine::SpriteCache::Get(Parts::kBalloonSprite, static_cast<int>(Parts::kBalloonHeight * 100), 100);
    r->SetSortingLayerName(Parts::kPlayLayer);
    r->sortingOrder = 30;
    // The setter reaches the picture, the tap handler and the movement through these three
    // references. The handler is stored as its base type, BalloonTapHandler, so the shared setter
    // need not know this game's own class.
    setter->balloonSpriteRenderer = engine::Ref<engine::SpriteRenderer>(r);
    setter->balloonTapHandler = engine::Ref<BalloonTapHandler>(tap);
    setter->balloonMainMovement = engine::Ref<BalloonMainMovement>(move);
    tap->popEffectTemplate = BalloonTemplates::kPopEffect;
    tap->popEffectScaleFactor = 0.8f;
}

// The parents are created before the spawner because its Refs are filled from them here. The
// spawner's own defaults, such as 3 balloons and no delay, are overwritten below.
void BuildGame(engine::GameObject& root) {
    Tinyvale::Games::Common::EnsureGameCamera(root, {1, 1, 1, 1});
    Parts::AddPlayground(root, kGroundTop);
    auto* points = engine::GameObject::Create("Spawn Points", root.transform());
    auto* holder = engine::GameObject::Create("Character Holder", root.transform());
    // The character's origin lies a little below the ground line: -4.3 - 0.25 gives y = -4.55.
    holder->transform()->SetLocalPosition({0, kGroundTop - 0.25f, 0});
    Parts::AddTapHint(root);

    auto* spawner = root.AddComponent<BalloonWaterSplatSpawnner>();
    // The balloon family carries the name of this game's balloon template, so the shared colour
    // data produces balloons made by BuildBalloon.
    spawner->balloonDataSO = std::make_shared<BalloonDataSO>(Parts::MakeWaterBalloonFamily(kBalloonTemplate));
    spawner->balloonSpawnTransformsParent = engine::Ref<engine::Transform>(points->transform());
    spawner->balloonSpawnTransform = kRopeTemplate;
    spawner->numberOfBalloonsSpawnner = 5; // odd, so one hangs over the middle
    spawner->_balloonSpawnDelay = 0.6f;
    spawner->waterSplashTemplate = Parts::kWaterSplash;
    spawner->waterSplashTemplateOld = Parts::kWaterStain;
    spawner->allCharacterArray = SplashCharacters::TemplateNames();
    spawner->characterHolder = engine::Ref<engine::Transform>(holder->transform());
    spawner->balloonFallSoundArray = {engine::SoundSynth::Get("whoosh")};
    spawner->waterSplatSoundArray = {engine::SoundSynth::Get("splash")};
    spawner->characterReactionSoundArray = {engine::SoundSynth::Get("boing")};
}

} // namespace

// The first three calls register parts that the rolling balloons game also registers for itself,
// so either game can be set up without the other. The last three add this game's own templates,
// whose builders use those shared names.
void RegisterWaterSplat() {
    BalloonTemplates::RegisterBalloonTemplates();
    Parts::RegisterWaterBalloonParts();
    SplashCharacters::RegisterSplashCharacters();
    engine::Templates::Register(kRopeTemplate, BuildRope);
    engine::Templates::Register(kBalloonTemplate, BuildBalloon);
    engine::Templates::Register(kTemplate, BuildGame);
}

} // namespace Tinyvale::Games::Floatsy::Games::BalloonWaterSplat
