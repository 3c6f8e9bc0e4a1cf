/*
 * Registers the game's sprites, the box and character templates, and the game template whose
 * builder assembles the scene in code. The builders run later, when a template is instantiated:
 * BuildGame makes the four boxes itself, while characters are left as template names for the
 * manager to instantiate round by round. Names hold the parts together. Animation curves and
 * BuildGame find children by name, and state names must agree with the strings given to the
 * scripts, so a rename has to be made in both places.
 */
#include "Tinyvale/Games/Balloons/MemoryBoxPop/MemoryBoxPopGame.h"

#include <cmath>

#include "RyxBase/Common/Scripts/VictoryAnimationHandler.h"
#include "RyxBase/Samples/FeedbackTemplates.h"
#include "Tinyvale/Games/Balloons/Common/BalloonArt.h"
#include "Tinyvale/Games/Balloons/MemoryBoxPop/MemoryBoxScripts.h"
#include "Tinyvale/Games/Common/GameTemplateParts.h"
#include "Tinyvale/Games/Floatsy/Scripts/BalloonCommonScripts/WaterBalloonParts.h"
#include "engine/render/ArtSprite.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/CharacterKit.h"
#include "engine/assets/SpriteArt.h"
#include "engine/audio/SoundSynth.h"
#include "engine/audio/VoiceOvers.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"

namespace MemoryBoxPop {

namespace {

namespace Parts = Tinyvale::Games::Floatsy::Scripts::BalloonCommonScripts;
using engine::ArtPainter;
using engine::ArtPath;
using engine::Paint;
using engine::PaintColor;

constexpr const char* kLayer = "Midground";
// Each name serves both as the end of a template name and as the animal handed to CharacterKit, so
// a new entry must be one the kit can build.
const char* const kCharacters[] = {"Bear", "Bunny", "Cat", "Pig", "Chick"};
const engine::Color kBoxTints[] = {{1, 0.55f, 0.7f, 1}, {0.45f, 0.75f, 1, 1}, {1, 0.8f, 0.35f, 1}, {0.55f, 0.9f, 0.5f, 1}};
// One x for each box, 2.5 apart, relative to the Boxes object. BuildGame indexes this and
// kBoxTints from 0 to 3, so both need at least four entries.
constexpr float kBoxXs[] = {-6.0f, -3.5f, -1.0f, 1.5f};

// Recipe sizes are in units, while the drawing works at 100 to the unit: the 2 by 1.5 front is
// drawn on 200 by 150, so its 184 wide rectangle leaves a margin of 8 on both sides. Changing a
// size means redrawing the shapes to fit.
void RegisterArt() {
    engine::SpriteRecipe front;
    front.width = 2;
    front.height = 1.5f;
    // Pivot at the bottom edge, so the front covers local y from 0 to 1.5, and the lid and balloon
    // heights in BuildBox are measured from the base of the box.
    front.pivotY = 0;
    front.draw = [](ArtPainter& p) {
        // Pale, so each box's tint colours it; a ribbon down the middle.
        engine::ShapeStyle s;
        s.fill = Paint::Linear(0, 0, 0, 150, {{0.f, PaintColor::Hex(0xFFFFFFFF)}, {1.f, PaintColor::Hex(0xD9D9E3FF)}});
        s.outline = PaintColor::Hex(0x8C8CA0FF);
        s.outlineWidth = 4;
        s.shadow = {0, 5, 9, PaintColor::Hex(0x00000040)};
        p.Draw(ArtPath::RoundedRect(8, 8, 184, 136, 18), s);
        p.Fill(ArtPath::RoundedRect(88, 8, 24, 136, 4), Paint::Solid(PaintColor::Hex(0xFFFFFFE0)));
        // i % 2 picks the column and i / 2 the row: the dots land at (40, 50), (160, 50), (40,
        // 105) and (160, 105), two on each side of the ribbon.
        for (int i = 0; i < 4; ++i)
            p.Fill(ArtPath::Circle(40.f + 120.f * static_cast<float>(i % 2), 50.f + 55.f * static_cast<float>(i / 2), 9),
                   Paint::Solid(PaintColor::Hex(0xFFFFFFB0)));
        p.DrawGloss(45, 30, 26, 8, 0, 0.5f);
    };
    engine::SpriteArt::Register("MemoryBox_Front", front);
    engine::SpriteRecipe lid;
    lid.width = 2.2f;
    lid.height = 0.5f;
    // The lid turns about its pivot. 0.04 of 2.2 puts the axis 0.088 in from the left end; with a
    // centred pivot BoxOpen would spin the lid in place.
    lid.pivotX = 0.04f; // the hinge, at the left
    lid.pivotY = 0.2f;
    lid.draw = [](ArtPainter& p) {
        engine::ShapeStyle s;
        s.fill = Paint::Linear(0, 0, 0, 50, {{0.f, PaintColor::Hex(0xFFFFFFFF)}, {1.f, PaintColor::Hex(0xCFCFDBFF)}});
        s.outline = PaintColor::Hex(0x8C8CA0FF);
        s.outlineWidth = 4;
        p.Draw(ArtPath::RoundedRect(4, 6, 212, 36, 14), s);
        p.Fill(ArtPath::RoundedRect(98, 6, 24, 36, 4), Paint::Solid(PaintColor::Hex(0xFFFFFFE0)));
    };
    engine::SpriteArt::Register("MemoryBox_Lid", lid);
    engine::SpriteRecipe thought;
    thought.width = 2.8f;
    thought.height = 2.4f;
    thought.draw = [](ArtPainter& p) {
        engine::ShapeStyle s;
        s.fill = Paint::Solid(PaintColor::Hex(0xFFFFFFFF));
        s.outline = PaintColor::Hex(0xB8C6D9FF);
        s.outlineWidth = 4;
        s.shadow = {0, 4, 8, PaintColor::Hex(0x0000002A)};
        ArtPath cloud = ArtPath::Circle(140, 95, 70);
        cloud.Append(ArtPath::Circle(85, 110, 52)).Append(ArtPath::Circle(195, 110, 52)).Append(ArtPath::Circle(110, 60, 45))
            .Append(ArtPath::Circle(175, 60, 45));
        p.Draw(cloud, s);
        p.Draw(ArtPath::Circle(230, 195, 16), s);
        p.Draw(ArtPath::Circle(258, 225, 9), s);
    };
    engine::SpriteArt::Register("MemoryBox_Thought", thought);
}

engine::SpriteRenderer* AddSprite(engine::Transform* parent, const char* name, const std::string& sprite, float height,
                                  engine::Vec3 at, float scale, int order) {
    return engine::AddArtSprite(parent, name, sprite, height, at, scale, kLayer, order);
}

// The boxes share one controller. The cache holds it weakly, so it lives as long as something else
// holds it and is built afresh on the first call after that.
std::shared_ptr<engine::AnimatorController> BoxController() {
    static std::weak_ptr<engine::AnimatorController> cached;
    if (auto c = cached.lock()) return c;
    // Each clip moves the child named Balloon in height and turns the child named Lid, so the
    // names must match those in BuildBox. The lid's curve ends at 60% of the length: in BoxOpen it
    // is fully open at 0.27 s, while the balloon keeps rising until 0.45 s.
    auto clip = [](const char* name, float ballFrom, float ballTo, float lidFrom, float lidTo, float length) {
        auto k = std::make_shared<engine::AnimationClip>(name, false);
        k->SetCurve("Balloon", "Transform", "localPosition.y", engine::AnimationCurve::Smooth({{0, ballFrom}, {length, ballTo}}));
        k->SetCurve("Lid", "Transform", "localEulerAngles.z", engine::AnimationCurve::Smooth({{0, lidFrom}, {length * 0.6f, lidTo}}));
        k->SetLength(length);
        return k;
    };
    auto c = std::make_shared<engine::AnimatorController>();
    // Closed, the balloon sits wholly inside the box; open, it rises out of it.
    c->AddState("BoxIdle", clip("BoxIdle", 0.8f, 0.8f, 0, 0, 0.1f));
    // BoxOpen ends at the values where BoxClose starts, and BoxClose ends at the BoxIdle values,
    // so playing them in turn gives no jump. Change an end value in one and its partner must
    // follow.
    c->AddState("BoxOpen", clip("BoxOpen", 0.8f, 2.0f, 0, 115, 0.45f));
    c->AddState("BoxClose", clip("BoxClose", 2.0f, 0.8f, 115, 0, 0.45f));
    cached = c;
    return c;
}

void BuildBox(engine::GameObject& root) {
    auto* box = root.AddComponent<BoxScript>();
    auto* anim = root.AddComponent<engine::Animator>();
    anim->SetController(BoxController());
    box->myAnimator = engine::Ref<engine::Animator>(anim);
    auto* c = root.AddComponent<engine::BoxCollider2D>();
    // Reaches from y -0.2 to 2.4, so a tap on the risen balloon at 2.0 counts as well as one on
    // the box. At 2.2 wide it leaves a gap of 0.3 to the next box, 2.5 away.
    c->SetSize({2.2f, 2.6f});
    c->SetOffset({0, 1.1f});
    // Order 30 puts the balloon behind the front at 32 and the lid at 33, which hides it while the
    // box is closed. The red face only fills the slot until the manager deals a sprite.
    box->insideBalloon = engine::Ref<engine::SpriteRenderer>(
        AddSprite(root.transform(), "Balloon", BalloonArt::FaceSpriteName("Red", 1), 1.1f, {0, 0.8f, 0}, 1.2f, 30));
    AddSprite(root.transform(), "Front", "MemoryBox_Front", 1.5f, {0, 0, 0}, 1, 32);
    AddSprite(root.transform(), "Lid", "MemoryBox_Lid", 0.5f, {-1.02f, 1.42f, 0}, 1, 33);
}

void BuildCharacter(engine::GameObject& root, const std::string& animal) {
    engine::CharacterOptions options;
    options.height = 3.2f;
    options.sortingLayer = kLayer;
    options.sortingOrder = 10;
    // Names Thinking as the state after Sad, since the scripts play Sad on a wrong box and don't
    // ask for Thinking again in that round.
    options.next = {{"Sad", "Thinking"}};
    engine::CharacterRig* rig = engine::CharacterKit::BuildInto(root, animal, options);
    auto* script = root.AddComponent<MemoryBoxCharacterScript>();
    script->animator = engine::Ref<engine::Animator>(rig->animator());
    // These must be names of states the kit's animator has, because the script passes them
    // straight to Play.
    script->idleAnimConstant = "Idle";
    script->thinkingAnimConstant = "Thinking";
    script->happyAnimConstant = "Happy";
    script->sadAnimConstant = "Sad";
    // The balloon the character is given rides on its raised hand, above its string.
    auto* held = AddSprite(rig->Part("Hand"), "Held Balloon", "", 1.1f, {0, 1.45f, 0}, 1.2f, 22);
    // A child of the held balloon, so it shows and hides with it. Order 21 keeps it behind the
    // balloon at 22 but above the character's base order of 10.
    auto* string = AddSprite(held->transform(), "String", BalloonArt::kStringSprite, 1, {0, -0.5f, 0}, 1, 21);
    string->color = {1, 1, 1, 0.9f};
    script->balloonSR = engine::Ref<engine::SpriteRenderer>(held);
    held->gameObject()->SetActive(false); // shown once the character is given a balloon
}

void BuildGame(engine::GameObject& root) {
    Tinyvale::Games::Common::EnsureGameCamera(root, {1, 1, 1, 1});
    Parts::AddPlayground(root, -4.3f);
    auto* boxes = engine::GameObject::Create("Boxes", root.transform());
    boxes->transform()->SetLocalPosition({0, -2, 0});
    for (int i = 0; i < 4; ++i) {
        engine::GameObject* b = engine::Instantiate(kBoxTemplate, boxes->transform());
        b->transform()->SetLocalPosition({kBoxXs[i], 0, 0});
        // The balloon is left untinted, as its own look is what the player has to remember.
        for (const char* part : {"Front", "Lid"})
            b->transform()->Find(part)->GetComponent<engine::SpriteRenderer>()->color = kBoxTints[i];
    }
    auto* holder = engine::GameObject::Create("Character Holder", root.transform());
    // The manager reads this position in Start and returns the holder to it for each round. The
    // character, the holding point and the thought are below it, so they slide in together.
    holder->transform()->SetLocalPosition({14, -4.55f, 0}); // out of view; it slides in
    auto* characters = engine::GameObject::Create("Character", holder->transform());
    auto* holding = engine::GameObject::Create("Balloon Holding Point", holder->transform());
    holding->transform()->SetLocalPosition({0.6f, 3.9f, 0});
    auto* thought = engine::GameObject::Create("Thought", holder->transform());
    thought->transform()->SetLocalPosition({-1.9f, 5.3f, 0});
    AddSprite(thought->transform(), "Bubble", "MemoryBox_Thought", 2.4f, {0, 0, 0}, 1, 40);
    // Starts with no sprite. In each round the manager copies one box's sprite here, and that
    // sprite is the right answer.
    auto* thinking = AddSprite(thought->transform(), "Balloon", "", 1.1f, {0, 0.1f, 0}, 1.25f, 41);
    auto* clones = engine::GameObject::Create("Flying Balloon", root.transform());

    Parts::AddTapHint(root, 6);
    auto* victory = root.AddComponent<Tinyvale::Games::Common::Scripts::VictoryAnimationHandler>();
    victory->starTemplate = RyxBase::Samples::kVictoryStar;

    auto* m = root.AddComponent<MemoryBoxPopManager>();
    for (const auto& c : BalloonArt::kColours)
        for (int face = 1; face < BalloonArt::kFaceCount; ++face) {
            // The same sprite goes into both lists because the manager uses one random index for
            // both: the first is shown in the box, the second in the character's hand.
            auto s = engine::SpriteCache::Get(BalloonArt::FaceSpriteName(c.name, face), 110, 100);
            m->balloonSpriteArray.push_back(s);
            m->sepateBalloonSpriteArray.push_back(s);
        }
    m->boxParent = engine::Ref<engine::Transform>(boxes->transform());
    m->characterBalloonHoldingPos = engine::Ref<engine::Transform>(holding->transform());
    m->thoughtHolder = engine::Ref<engine::GameObject>(thought);
    m->thoughtBalloonSR = engine::Ref<engine::SpriteRenderer>(thinking);
    m->cloneballoonParent = engine::Ref<engine::Transform>(clones->transform());
    m->characterHolder = engine::Ref<engine::GameObject>(holder);
    m->characterParent = engine::Ref<engine::Transform>(characters->transform());
    // Only names are stored, so they must match those registered in RegisterMemoryBoxPop.
    for (const char* a : kCharacters) m->allCharacterArray.push_back(std::string("MemoryBoxCharacter_") + a);
    m->characterVisible_XPos = 5.6f;
    m->boxParentStartYpos = -2;
    // Lower than the start: once the boxes have closed, the row sinks by 1.3 as the character
    // comes in.
    m->boxParentEndYpos = -3.3f;
    m->boxOpenAnimConstant = "BoxOpen";
    m->boxCloseAnimConstant = "BoxClose";
    m->boxIdleAnimConstant = "BoxIdle";
    // Overrides the field's default of 0.5, so the flying copy takes the box row's own x scale.
    m->cloneBalloonScaleFactor = 1;
    m->correctAudioArray = {engine::SoundSynth::Get("right")};
    m->wrongAudioArray = {engine::SoundSynth::Get("wrong")};
    m->boxAppearAudioArray = {engine::SoundSynth::Get("boing")};
    m->levelCompleteAudioArray = {engine::SoundSynth::Get("tada")};
    // Speech may come back null or empty, and then the tada above stays. Otherwise it replaces the
    // list instead of joining it, so tada is no longer picked.
    if (auto thanks = engine::VoiceOvers::Say("Thank you!"); thanks && !thanks->Empty()) m->levelCompleteAudioArray = {thanks};
    m->boxOpenAudioArray = {engine::SoundSynth::Get("box_creak")};
    m->boxCloseAudioArray = {engine::SoundSynth::Get("tap")};
    m->characterSlideInAudioArray = {engine::SoundSynth::Get("whoosh")};
}

} // namespace

// Must run before kTemplate is instantiated, as BuildGame and the manager ask for the box and
// character templates by name.
void RegisterMemoryBoxPop() {
    engine::CharacterKit::RegisterDefaults();
    Parts::RegisterWaterBalloonParts();
    RyxBase::Samples::RegisterFeedbackTemplates();
    RegisterArt();
    engine::Templates::Register(kBoxTemplate, BuildBox);
    // The closure owns a copy of the name, because the builder runs later, when a character of
    // that kind is instantiated.
    for (const char* a : kCharacters)
        engine::Templates::Register(std::string("MemoryBoxCharacter_") + a, [animal = std::string(a)](engine::GameObject& g) {
            BuildCharacter(g, animal);
        });
    engine::Templates::Register(kTemplate, BuildGame);
}

} // namespace MemoryBoxPop
