/*
 * Builds the shapes toy from code: painted art, one animator controller, and templates for six
 * characters and the game root. RegisterShapesToy registers the art and, for each shape, a plain
 * look and a full character; the builders run later, when a template is instantiated. The game
 * root holds a spawner that knows the characters by template name, and each character carries a
 * controller that knows its clips, sounds and copies by name. Names therefore tie the parts
 * together: a shape's name selects its outline, art and templates, and "Rig" links the clips to
 * the object they move.
 */
#include "Tinyvale/Games/ShapesToy/ShapesToyGame.h"

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "RyxBase/Core/Hand_Tutorial/Scripts/HandTutorialHandler.h"
#include "RyxBase/Samples/FeedbackTemplates.h"
#include "Tinyvale/Games/BusyBoard/Common/ArtKit.h"
#include "Tinyvale/Games/Common/GameTemplateParts.h"
#include "Tinyvale/Games/PoppingGames/Common/PoppingParts.h"
#include "Tinyvale/Games/ShapesToy/RandomAnimationController.h"
#include "Tinyvale/Games/ShapesToy/RandomTemplateSpawner.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ClipBuilders.h"
#include "engine/assets/ArtPainter.h"
#include "engine/assets/SpriteArt.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/render/ArtSprite.h"
#include "engine/render/SpriteRenderer.h"

namespace ShapesToy {
namespace {

namespace Art = BusyBoard::Common::Scripts::BoardArt;
using engine::ArtPath;
using engine::Paint;
using engine::PaintColor;

// Side of the square body art in world units; the shadow's height is worked out from it too, while
// the face, crown and bow offsets are plain numbers tuned to this size.
constexpr float kBodySize = 3.2f;
// Each name is a key for the outline, the art and both templates. A name added here also needs a
// branch in ShapePath, or it is drawn as a hexagon.
const char* const kShapes[] = {"Circle", "Square", "Triangle", "Star", "Heart", "Hexagon"};

// All coordinates are fractions of the side s, so the outline fits whatever size the painter has.
// In art space y grows downwards, the reverse of the world positions used further down.
ArtPath ShapePath(const std::string& shape, float s) {
    const float c = s / 2;
    if (shape == "Circle") return ArtPath::Circle(c, c, s * 0.44f);
    if (shape == "Square") return ArtPath::RoundedRect(s * 0.08f, s * 0.08f, s * 0.84f, s * 0.84f, s * 0.16f);
    if (shape == "Triangle") {
        // Rounded corners: a small toddler-safe triangle.
        ArtPath p;
        // Each corner is a short curve whose control point lies near the sharp tip. For s = 100
        // the top runs from (44, 10) to (56, 10), pulled towards (50, 4).
        p.MoveTo(c - s * 0.06f, s * 0.1f).QuadTo(c, s * 0.04f, c + s * 0.06f, s * 0.1f);
        p.LineTo(s * 0.92f, s * 0.82f).QuadTo(s * 0.95f, s * 0.9f, s * 0.86f, s * 0.9f);
        p.LineTo(s * 0.14f, s * 0.9f).QuadTo(s * 0.05f, s * 0.9f, s * 0.08f, s * 0.82f);
        return p.Close();
    }
    if (shape == "Star") return ArtPath::Star(c, s * 0.53f, s * 0.47f, 5, 0.52f);
    if (shape == "Heart") return ArtPath::Heart(c, s * 0.52f, s * 0.9f);
    // Hexagon has no test of its own, so an unknown name ends here as well. The last argument
    // turns it by pi / 6, which is 30 degrees.
    return ArtPath::RegularPolygon(c, c, s * 0.46f, 6, 3.14159265f / 6);
}

void RegisterArt() {
    // The face stands for the whole set: everything below is registered in the same call, so
    // finding it means the rest is there and a second call does nothing.
    if (engine::SpriteArt::Has("ShapeToy_Face")) return;
    for (const char* shape : kShapes) {
        engine::SpriteRecipe r;
        r.width = r.height = kBodySize;
        // The lambda runs after this loop has moved on, so it keeps its own copy of the name.
        std::string name = shape;
        // Moulded white plastic: the game tints it with one random bright colour.
        r.draw = [name](engine::ArtPainter& p) {
            p.Draw(ShapePath(name, p.Width()), Art::Plastic(PaintColor::Hex(0xE9E9EEFF), 0.35f, 0.12f, 5));
            p.DrawGloss(p.Width() * 0.34f, p.Height() * 0.3f, p.Width() * 0.1f, p.Height() * 0.06f, -0.6f, 0.65f);
        };
        engine::SpriteArt::Register(std::string("ShapeToy_") + shape, r);
    }
    engine::SpriteRecipe face;
    face.width = 1.8f;
    face.height = 1.1f;
    face.draw = [](engine::ArtPainter& p) {
        const float w = p.Width(), h = p.Height();
        // One pass per eye. Pupil and glint are shifted right by the same amount in both, so the
        // eyes look the same way, while the cheeks shift outwards: 0.28 - 0.1 = 0.18 and 0.72 +
        // 0.1 = 0.82 of the width.
        for (float x : {0.28f, 0.72f}) {
            p.Fill(ArtPath::Ellipse(w * x, h * 0.34f, w * 0.13f, h * 0.25f), Paint::Solid(PaintColor::Hex(0xFFFFFFFF)));
            p.Fill(ArtPath::Ellipse(w * x + w * 0.02f, h * 0.38f, w * 0.08f, h * 0.16f), Paint::Solid(PaintColor::Hex(0x2B2140FF)));
            p.Fill(ArtPath::Circle(w * x + w * 0.05f, h * 0.3f, w * 0.03f), Paint::Solid(PaintColor::Hex(0xFFFFFFFF)));
            p.Fill(ArtPath::Ellipse(w * x + (x < 0.5f ? -w * 0.1f : w * 0.1f), h * 0.72f, w * 0.07f, h * 0.07f),
                   Paint::Solid(PaintColor::Hex(0xFF7FA8B0)));
        }
        ArtPath smile;
        // The control point lies lower than the two ends, which bends the line into a smile
        // because y points down.
        smile.MoveTo(w * 0.38f, h * 0.68f).QuadTo(w * 0.5f, h * 0.92f, w * 0.62f, h * 0.68f);
        p.Stroke(smile, PaintColor::Hex(0x2B2140FF), h * 0.07f);
    };
    engine::SpriteArt::Register("ShapeToy_Face", face);
    engine::SpriteRecipe shadow;
    shadow.width = 3.f;
    shadow.height = 0.6f;
    shadow.draw = [](engine::ArtPainter& p) {
        // Colours are written as RRGGBBAA, so the shadow is black at alpha 0x55, a third opaque,
        // in the middle and fades to nothing at the rim.
        p.Fill(ArtPath::Ellipse(p.Width() / 2, p.Height() / 2, p.Width() * 0.48f, p.Height() * 0.4f),
               Paint::Radial(p.Width() / 2, p.Height() / 2, p.Width() * 0.48f, {{0, PaintColor::Hex(0x00000055)}, {1, PaintColor::Hex(0x00000000)}}));
    };
    engine::SpriteArt::Register("ShapeToy_Shadow", shadow);
    engine::SpriteRecipe rug;
    rug.width = 26.f;
    rug.height = 4.f;
    rug.draw = [](engine::ArtPainter& p) {
        const float w = p.Width(), h = p.Height();
        p.Fill(ArtPath::RoundedRect(0, h * 0.1f, w, h * 0.9f, h * 0.1f),
               Paint::Linear(0, 0, 0, h, {{0, PaintColor::Hex(0x9FDB8AFF)}, {1, PaintColor::Hex(0x6CC25AFF)}}));
        // The half step centres the dots in 40 equal columns, 26 / 40 = 0.65 units apart; odd dots
        // sit higher than even ones, which makes a zigzag.
        for (int i = 0; i < 40; ++i)
            p.Fill(ArtPath::Circle(w * (i + 0.5f) / 40.f, h * (i % 2 ? 0.45f : 0.75f), h * 0.05f), Paint::Solid(PaintColor{1, 1, 1, 0.35f}));
    };
    engine::SpriteArt::Register("ShapeToy_Rug", rug);
}

// Built on the first call and then shared by every character, so a change made through one
// character's pointer would reach the others. What differs between characters has to stay in their
// own components.
std::shared_ptr<engine::AnimatorController> Controller() {
    static std::shared_ptr<engine::AnimatorController> controller;
    if (controller) return controller;
    using engine::KeyframeClip;
    using engine::Vec2;
    controller = std::make_shared<engine::AnimatorController>();
    // Adds one clip as a state. With backToIdle the state plays to its end and then cuts to
    // Shape_Idle without a blend, so such a clip has to finish at the rest pose or the cut shows
    // as a jump.
    auto add = [](std::shared_ptr<engine::AnimationClip> clip, bool backToIdle) {
        auto& state = controller->AddState(clip);
        if (backToIdle) state.AddTransition("Shape_Idle").ExitTime(1).Duration(0);
    };
    // Loops, so its first and last keys are equal. Width and height change in opposite directions,
    // which keeps the area nearly constant: 1.04 x 0.96 is about 1.
    add(KeyframeClip("Shape_Idle", 1.6f, true).ScaleXY("Rig", {{0, Vec2{1, 1}}, {0.8f, Vec2{1.04f, 0.96f}}, {1.6f, Vec2{1, 1}}}), false);
    // Entries.
    add(KeyframeClip("Shape_Enter_Drop", 1.f)
            .MoveAxis("Rig", "y", {{0, 9}, {0.55f, 0}, {0.75f, 0.6f}, {1, 0}})
            .ScaleXY("Rig", {{0, Vec2{0.9f, 1.1f}}, {0.55f, Vec2{1.2f, 0.8f}}, {0.75f, Vec2{0.95f, 1.05f}}, {1, Vec2{1, 1}}}),
        true);
    add(KeyframeClip("Shape_Enter_Pop", 0.8f).Scale("Rig", {{0, 0}, {0.5f, 1.2f}, {0.8f, 1}}).Rotate("Rig", {{0, -90}, {0.5f, 10}, {0.8f, 0}}), true);
    add(KeyframeClip("Shape_Enter_Roll", 1.f)
            .MoveAxis("Rig", "x", {{0, -14}, {0.8f, 0.4f}, {1, 0}})
            .Rotate("Rig", {{0, 720}, {0.8f, -10}, {1, 0}}),
        true);
    // Main tricks.
    add(KeyframeClip("Shape_Jump", 1.2f)
            .MoveAxis("Rig", "y", {{0, 0}, {0.3f, 2.2f}, {0.6f, 0}, {0.9f, 1.4f}, {1.2f, 0}})
            .ScaleXY("Rig", {{0, Vec2{1.2f, 0.8f}}, {0.15f, Vec2{0.9f, 1.12f}}, {0.6f, Vec2{1.2f, 0.82f}}, {0.75f, Vec2{0.92f, 1.1f}}, {1.2f, Vec2{1, 1}}}),
        true);
    // Two full turns end at 720 degrees, which looks the same as 0, so the cut to idle is
    // invisible. The name comes from the controller's constant, which BuildCharacter also uses, so
    // the two can't drift apart.
    add(KeyframeClip(RandomAnimationController::kSpin, 1.2f)
            .Rotate("Rig", {{0, 0}, {1.f, 720}, {1.2f, 720}})
            .Scale("Rig", {{0, 1}, {0.5f, 1.25f}, {1.2f, 1}}),
        true);
    add(KeyframeClip("Shape_Wobble", 1.2f)
            .ScaleXY("Rig", {{0, Vec2{1, 1}}, {0.2f, Vec2{1.25f, 0.8f}}, {0.4f, Vec2{0.85f, 1.2f}}, {0.6f, Vec2{1.15f, 0.88f}},
                             {0.8f, Vec2{0.93f, 1.08f}}, {1.2f, Vec2{1, 1}}}),
        true);
    // Three motions share one clock: the sideways sway and the tilt reach their extremes at 0.4,
    // 0.8 and 1.2 s, and the hops peak halfway between, landing at those same moments.
    add(KeyframeClip("Shape_Dance", 1.6f)
            .Rotate("Rig", {{0, 0}, {0.4f, 15}, {0.8f, -15}, {1.2f, 15}, {1.6f, 0}})
            .MoveAxis("Rig", "x", {{0, 0}, {0.4f, 0.6f}, {0.8f, -0.6f}, {1.2f, 0.6f}, {1.6f, 0}})
            .MoveAxis("Rig", "y", {{0, 0}, {0.2f, 0.5f}, {0.4f, 0}, {0.6f, 0.5f}, {0.8f, 0}, {1.f, 0.5f}, {1.2f, 0}, {1.4f, 0.5f}, {1.6f, 0}}),
        true);
    // Exits: they leave the character out of sight.
    add(KeyframeClip("Shape_Exit_Up", 0.9f)
            .MoveAxis("Rig", "y", {{0, 0}, {0.25f, -0.3f}, {0.9f, 13}})
            .ScaleXY("Rig", {{0, Vec2{1, 1}}, {0.25f, Vec2{1.2f, 0.8f}}, {0.45f, Vec2{0.85f, 1.2f}}, {0.9f, Vec2{1, 1}}}),
        false);
    // Exits pass false and get no way back to idle. A return would put the rig at full size in the
    // middle again, before the character is replaced.
    add(KeyframeClip("Shape_Exit_Shrink", 0.7f).Scale("Rig", {{0, 1}, {0.2f, 1.15f}, {0.7f, 0}}).Rotate("Rig", {{0, 0}, {0.7f, 360}}), false);
    add(KeyframeClip("Shape_Exit_Roll", 1.f).MoveAxis("Rig", "x", {{0, 0}, {0.2f, -0.4f}, {1, 15}}).Rotate("Rig", {{0, 0}, {0.2f, 10}, {1, -720}}),
        false);
    controller->SetDefaultState("Shape_Idle");
    return controller;
}

// Registration and lookup both go through these two helpers, so the names match. For "Star" they
// give ShapeToy_Look_Star and ShapeToy_Star_Character.
std::string LookTemplate(const char* shape) { return std::string("ShapeToy_Look_") + shape; }
std::string CharacterTemplate(const char* shape) { return std::string("ShapeToy_") + shape + "_Character"; }

// What a character and its copies look like: a tinted shape with a face, and a crown and bow that come
// and go together.
void BuildLook(engine::GameObject& root, const char* shape) {
    // The shadow hangs on the root and not on the rig, so it stays on the ground at y = -1.536
    // while the clips move, turn or scale the rig.
    engine::AddArtSprite(root.transform(), "Shadow", "ShapeToy_Shadow", 0.6f, {0, -kBodySize * 0.48f, 0}, 1, "Default", 1);
    // The clips address this object by the name "Rig", and BuildCharacter finds it by that name.
    // What should move with the body has to be its child.
    auto* rig = engine::GameObject::Create("Rig", root.transform());
    auto* body = engine::AddArtSprite(rig->transform(), "Body", std::string("ShapeToy_") + shape, kBodySize, {0, 0, 0}, 1, "Default", 10);
    // The face goes where the outline is wide: lower on the triangle, which narrows upwards, and
    // slightly higher on the heart, which narrows downwards.
    float faceY = std::string(shape) == "Triangle" ? -0.45f : std::string(shape) == "Heart" ? 0.1f : 0.f;
    engine::AddArtSprite(rig->transform(), "Face", "ShapeToy_Face", 1.1f, {0, faceY, 0}, 1, "Default", 11);
    // Height of the outline's top, from which the crown gets its place: 1.35 on the triangle, 1.5
    // on the heart, 1.75 on the others. Sorting orders 10, 11 and 12 put body, face and ornaments
    // in front of one another.
    float top = std::string(shape) == "Triangle" ? 1.05f : std::string(shape) == "Heart" ? 1.2f : 1.45f;
    auto* crown = engine::GameObject::Create("Crown", rig->transform());
    crown->transform()->SetLocalPosition({0, top + 0.3f, 0});
    engine::AddArtSprite(crown->transform(), "Art", "emoji:👑", 1.f, {0, 0, 0}, 1.1f, "Default", 12);
    auto* bow = engine::GameObject::Create("Bow", rig->transform());
    // Hung from the face rather than the body's centre, so it follows the shape's offset: -1.35 on
    // the triangle, -0.8 on the heart, -0.9 elsewhere.
    bow->transform()->SetLocalPosition({0, faceY - 0.9f, 0});
    engine::AddArtSprite(bow->transform(), "Art", "emoji:🎀", 1.f, {0, 0, 0}, 0.8f, "Default", 12);
    auto* colour = root.AddComponent<RandomColor>();
    colour->targetObjects = {engine::Ref<engine::GameObject>(body->gameObject())};
    colour->colorList = {{1.f, 0.33f, 0.38f, 1}, {1.f, 0.6f, 0.2f, 1}, {1.f, 0.86f, 0.2f, 1}, {0.4f, 0.85f, 0.36f, 1},
                         {0.25f, 0.78f, 0.95f, 1}, {0.36f, 0.5f, 1.f, 1}, {0.68f, 0.45f, 1.f, 1}, {1.f, 0.5f, 0.8f, 1}};
}

AnimationAudioPair Pair(const char* name, const char* sound, float delay = 0) { return {name, engine::SoundSynth::Get(sound), delay}; }

// Adds the behaviour on top of the look. BuildLook has to run first, because the code below looks
// up Rig, Crown and Bow by name and uses the results without a null check.
void BuildCharacter(engine::GameObject& root, const char* shape) {
    BuildLook(root, shape);
    auto* animator = root.AddComponent<engine::Animator>();
    animator->SetController(Controller());
    auto* controller = root.AddComponent<RandomAnimationController>();
    controller->animator = engine::Ref<engine::Animator>(animator);
    // The drop's sound is held back 0.5 s because that clip touches the ground at 0.55 s. In the
    // same way the upward exit waits 0.2 s, close to its take-off at 0.25 s.
    controller->entryAnimations = {Pair("Shape_Enter_Drop", "boing", 0.5f), Pair("Shape_Enter_Pop", "pop_up"), Pair("Shape_Enter_Roll", "whoosh")};
    controller->playAnimations = {Pair("Shape_Jump", "boing"), Pair(RandomAnimationController::kSpin, "jingle_magic"),
                                  Pair("Shape_Wobble", "squeak"), Pair("Shape_Dance", "giggle")};
    controller->exitAnimations = {Pair("Shape_Exit_Up", "whoosh", 0.2f), Pair("Shape_Exit_Shrink", "plop"), Pair("Shape_Exit_Roll", "swish")};
    // The number after the name equals the count of positions listed. The positions leave the
    // middle free for the character itself.
    DuplicationPattern pair{"Pair", 2, {{-5.5f, 0.4f, 0}, {5.5f, 0.4f, 0}}, 1};
    // Every copy stays inside a 4:3 screen too.
    DuplicationPattern arc{"Arc", 4, {{-5.6f, -0.2f, 0}, {-3.2f, 2.4f, 0}, {3.2f, 2.4f, 0}, {5.6f, -0.2f, 0}}, 1};
    DuplicationPattern corners{"Corners", 4, {{-5.8f, 1.4f, 0}, {5.8f, 1.4f, 0}, {-5.8f, -2.2f, 0}, {5.8f, -2.2f, 0}}, 2};
    controller->duplicationPatterns = {pair, arc, corners};
    // Copies use the look template, which brings no animator, no RandomAnimationController and no
    // hint hand, so a copy doesn't start a sequence or make copies of its own.
    controller->duplicateTemplate = LookTemplate(shape);
    controller->showAudioDebugInfo = false;
    auto* rig = root.transform()->Find("Rig");
    // Both ornaments form one group with a single chance of 0.5.
    controller->activationSettings.targetObjects = {engine::Ref<engine::GameObject>(rig->Find("Crown")->gameObject()),
                                                    engine::Ref<engine::GameObject>(rig->Find("Bow")->gameObject())};
    controller->activationSettings.groupActivationChance = 0.5f;
    controller->activationSettings.timing = ActivationTiming::OnSequenceStart;

    // The hand is optional: if it can't be made or has no handler, the character is still complete
    // and handTutorial stays unset.
    if (auto* hand = engine::Instantiate(RyxBase::Samples::kHandTutorialHand, root.transform())) {
        if (auto* hint = hand->GetComponent<RyxBase::Core::Hand_Tutorial::Scripts::HandTutorialHandler>()) {
            // A child of the root and not of the rig, so the place the hand taps keeps still while
            // the idle clip stretches the body.
            auto* spot = engine::GameObject::Create("Hint Spot", root.transform());
            spot->transform()->SetLocalPosition({0.6f, -0.4f, 0});
            RyxBase::Core::Hand_Tutorial::Scripts::HandAnimation tap;
            tap.handTutorialType = RyxBase::Core::Hand_Tutorial::Scripts::HandTutorialType::Tap;
            tap.fromPositionTransform = engine::Ref<engine::Transform>(spot->transform());
            hint->handAnimations = {tap};
            controller->handTutorial = engine::Ref<RyxBase::Core::Hand_Tutorial::Scripts::HandTutorialHandler>(hint);
        }
    }
}

void BuildGame(engine::GameObject& root) {
    Tinyvale::Games::Common::EnsureGameCamera(root, {1.f, 0.95f, 0.82f, 1});
    PoppingGames::Common::AddSky(root.transform(), {1.f, 0.93f, 0.72f, 1}, {1.f, 0.8f, 0.72f, 1}, false);
    // Order -50 keeps the rug behind the characters, whose lowest part, the shadow, is at 1.
    engine::AddArtSprite(root.transform(), "Rug", "ShapeToy_Rug", 4.f, {0, -4.6f, 0}, 1, "Default", -50);
    auto* point = engine::GameObject::Create("Spawn Point", root.transform());
    point->transform()->SetLocalPosition({0, -0.7f, 0});
    auto* spawner = root.AddComponent<RandomTemplateSpawner>();
    // The position in kShapes becomes the spawner's index: 0 is Circle and 5 is Hexagon. Just
    // names are stored, so the templates must be registered by the time one is spawned.
    for (const char* shape : kShapes) spawner->animationTemplates.push_back(CharacterTemplate(shape));
    spawner->spawnPoint = engine::Ref<engine::Transform>(point->transform());
}

} // namespace

void RegisterShapesToy() {
    if (engine::Templates::Has(kShapesToy)) return;
    RyxBase::Samples::RegisterFeedbackTemplates();
    RegisterArt();
    for (const char* shape : kShapes) {
        // Capturing the bare pointer is enough: it points to a string literal, which lives as long
        // as the program, not to the loop variable.
        engine::Templates::Register(LookTemplate(shape), [shape](engine::GameObject& g) { BuildLook(g, shape); });
        engine::Templates::Register(CharacterTemplate(shape), [shape](engine::GameObject& g) { BuildCharacter(g, shape); });
    }
    // Registered last, so the check at the top finds this name only after the art and the
    // character templates are in place.
    engine::Templates::Register(kShapesToy, BuildGame);
}

} // namespace ShapesToy
