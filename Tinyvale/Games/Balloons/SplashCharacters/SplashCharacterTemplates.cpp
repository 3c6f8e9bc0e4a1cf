/*
 * Builds each splash character from a row of a table: a rig, its reactions, a trigger for hits
 * and, for walkers, a mover. RegisterSplashCharacters makes one template per row, and Build runs
 * with that row when the template is used. The kind of walk decides most of the wiring, since a
 * walker needs its head animated apart from its legs. The state names given to the rig must match
 * those given to the mover, or the walk and its ends would not play.
 */
#include "Tinyvale/Games/Balloons/SplashCharacters/SplashCharacterTemplates.h"

#include "Tinyvale/Games/Balloons/SplashCharacters/SplashCharacterScripts.h"
#include "engine/anim/CharacterKit.h"
#include "engine/audio/SoundSynth.h"
#include "engine/audio/VoiceOvers.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace SplashCharacters {

namespace {

enum class Walk { Stands, WithAnimator, Plain };

// One character: its animal, its kind of walk, its speed in world units a second and its
// reactions. Standing characters get no mover, so their speed of 0 is not read.
struct Spec {
    const char* animal;
    Walk walk;
    float speed;
    std::vector<std::pair<const char*, const char*>> reactions; // state, spoken answer
};

const std::vector<Spec>& Specs() {
    // Static, so the rows outlive every call; the registered builders hold references to them.
    static const std::vector<Spec> specs = {
        {"Bear", Walk::Stands, 0, {{"Splashed", "Whoa!"}, {"Giggle", "Hee hee!"}, {"Wipe", "So wet!"}}},
        {"Bunny", Walk::WithAnimator, 1.3f, {{"Surprised", "Oh!"}, {"Giggle", "Hee hee!"}, {"Splashed", "Splash!"}}},
        {"Cat", Walk::WithAnimator, 1.0f, {{"Shiver", "Brrr!"}, {"Surprised", "Meow!"}, {"Wipe", "Oops!"}}},
        {"Pig", Walk::Plain, 0.8f, {{"Giggle", "Oink oink!"}, {"Splashed", "Whee!"}, {"Surprised", "Oh my!"}}},
        {"Chick", Walk::Stands, 0, {{"Shiver", "Brrr!"}, {"Surprised", "Peep!"}, {"Giggle", "Hee hee!"}}},
    };
    return specs;
}

void Build(engine::GameObject& root, const Spec& spec) {
    engine::CharacterOptions options;
    options.height = kCharacterHeight;
    options.sortingOrder = kSortingOrder;
    options.sortingLayer = kSortingLayer;
    options.faceMovement = spec.walk != Walk::Stands;
    options.splitHead = spec.walk != Walk::Stands;
    if (spec.walk == Walk::WithAnimator) {
        // The end of each walk leads into the walk the other way.
        options.defaultState = "Walk";
        options.aliases = {{"MoveRight", "Walk"}, {"MoveLeft", "Walk"}, {"RightEnd", "WalkEnd"}, {"LeftEnd", "WalkEnd"}};
        // The mover plays a walk state only in Start. After that it plays RightEnd or LeftEnd, and
        // these links bring in the opposite walk when the end state finishes.
        options.next = {{"RightEnd", "MoveLeft"}, {"LeftEnd", "MoveRight"}};
    } else if (spec.walk == Walk::Plain) {
        options.defaultState = "Walk";
    }
    // A walker's reactions play on its head, so its legs keep walking; they end back in the face's walk.
    if (options.splitHead) options.afterOneShot = "Walk";
    // The rig has to exist before the scripts below, which take its parts and animators.
    engine::CharacterRig* rig = engine::CharacterKit::BuildInto(root, spec.animal, options);

    auto* handler = root.AddComponent<CharacterHandlerScript>();
    handler->headTransformForSplashParent = engine::Ref<engine::Transform>(rig->Part("Rig"));
    auto* expressions = root.AddComponent<CharacterExpressionScript>();
    // CharacterExpressionScript switches this animator off in Awake. For a walker that is the
    // head's alone, so the body's animator, which the mover uses, stays on.
    expressions->myAnimator = engine::Ref<engine::Animator>(options.splitHead ? rig->headAnimator() : rig->animator());
    for (auto& [state, words] : spec.reactions) {
        auto clip = engine::VoiceOvers::Say(words);
        // A phrase that yields no sound falls back to a synthesised one, so the reaction is not
        // silent.
        if (!clip || clip->Empty()) clip = engine::SoundSynth::Get("boing");
        expressions->characterExpressionDataArray.push_back({state, clip});
    }

    // The character moves by its transform; a kinematic body keeps its trigger with it.
    auto* body = root.AddComponent<engine::Rigidbody2D>();
    body->SetBodyType(engine::RigidbodyType2D::Kinematic);
    auto* hit = engine::GameObject::Create("HitBox", root.transform());
    // The tag and collider sit on a child, so a hit finds HitBox first; MainTransformScript leads
    // from there to the root.
    hit->tag = "Player";
    auto* box = hit->AddComponent<engine::BoxCollider2D>();
    // Local units of the kit (3.2 from soles to ears): the body and head, not the ears.
    box->SetSize({1.6f, 2.6f});
    // Centred at 1.55 with a height of 2.6, the box spans 0.25 to 2.85 above the soles and 0.8 to
    // either side.
    box->SetOffset({0, 1.55f});
    box->SetIsTrigger(true);
    hit->AddComponent<MainTransformScript>()->mainTransform = engine::Ref<engine::Transform>(root.transform());

    if (spec.walk == Walk::WithAnimator) {
        auto* mover = root.AddComponent<CharacterMoverWithAnimator>();
        mover->moveSpeed = spec.speed;
        // The root is both moved and tracked, so the walk turns by the character's own position.
        mover->toTrackTransform = engine::Ref<engine::Transform>(root.transform());
        mover->myAnimator = engine::Ref<engine::Animator>(rig->animator());
        mover->moveRightAnimConstant = "MoveRight";
        mover->moveLeftAnimConstant = "MoveLeft";
        mover->rightEndAnimConstant = "RightEnd";
        mover->leftEndAnimConstant = "LeftEnd";
    } else if (spec.walk == Walk::Plain) {
        auto* mover = root.AddComponent<CharacterMover>();
        mover->moveSpeed = spec.speed;
        mover->toTrackTransform = engine::Ref<engine::Transform>(root.transform());
    }
}

} // namespace

std::vector<std::string> TemplateNames() {
    std::vector<std::string> names;
    for (const auto& s : Specs()) names.push_back(std::string("SplashCharacter_") + s.animal);
    return names;
}

void RegisterSplashCharacters() {
    engine::CharacterKit::RegisterDefaults();
    // The reference captured here is to a row of the static table, not to the loop variable's own
    // storage, so it stays valid after the loop.
    for (const auto& s : Specs())
        engine::Templates::Register(std::string("SplashCharacter_") + s.animal, [&s](engine::GameObject& root) { Build(root, s); });
}

} // namespace SplashCharacters
