/*
 * Assembles the board's tap and drag toys in code. A builder asks AddToy for a root in a
 * compartment, hangs pictures and touch colliders on it, makes any clips, then adds the controller
 * component and fills its fields. Clip curves find their targets by child name, so renaming a
 * child means renaming it in the curves too. Most sounds go to the frame's loader as a clip slot
 * paired with a sound name or a function that makes the clip. The last number given to Picture is
 * the draw order, higher in front.
 */
#include "Tinyvale/Games/BusyBoard/TapToys/TapToyBuilders.h"

#include <cmath>
#include <string>

#include "Tinyvale/Games/BusyBoard/Common/BoardArt.h"
#include "Tinyvale/Games/BusyBoard/Common/BoardFrame.h"
#include "Tinyvale/Games/BusyBoard/Common/BoardSoundLoader.h"
#include "Tinyvale/Games/BusyBoard/Common/DialBase.h"
#include "Tinyvale/Games/BusyBoard/SpringBackDials/SpringBackDials.h"
#include "Tinyvale/Games/BusyBoard/TapToys/TapToys.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ClipBuilders.h"
#include "engine/audio/SoundSynth.h"
#include "engine/audio/SpeechVoice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"

namespace BusyBoard::TapToys {

using Common::Scripts::AddToy;
using engine::AnimationClip;
using engine::AnimationCurve;
namespace Art = Common::Scripts::BoardArt;
using namespace BusyBoard::Common::Scripts;

namespace {

engine::GameObject* Child(const std::string& name, engine::Transform* parent, engine::Vec2 local = {}) {
    auto* go = engine::GameObject::Create(name, parent);
    go->transform()->SetLocalPosition({local.x, local.y, 0});
    return go;
}
void Box(engine::GameObject* go, engine::Vec2 size, engine::Vec2 offset = {}) {
    auto* c = go->AddComponent<engine::BoxCollider2D>();
    c->SetSize(size);
    c->SetOffset(offset);
}
void Round(engine::GameObject* go, float radius) { go->AddComponent<engine::CircleCollider2D>()->SetRadius(radius); }
std::shared_ptr<engine::AudioClip> Sound(const char* name) { return engine::SoundSynth::Get(name); }
std::shared_ptr<engine::Sprite> Pic(const std::string& name, float height) { return Art::Sprite(name, height); }

// An animator whose first state only holds the rest pose, then one state per clip.
engine::Animator* Animate(engine::GameObject* go, std::initializer_list<std::shared_ptr<AnimationClip>> clips) {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->name = go->name;
    controller->AddState(engine::MakeEmptyClip("Rest", 0.1f));
    for (const auto& clip : clips) controller->AddState(clip);
    auto* animator = go->AddComponent<engine::Animator>();
    animator->SetController(controller);
    return animator;
}

std::shared_ptr<AnimationClip> Clip(const std::string& name, float length) {
    auto clip = std::make_shared<AnimationClip>(name, false);
    clip->SetLength(length);
    return clip;
}

// One voice, built at first use and kept for the program's run, so the cards' sound makers can
// still call it after their builder has returned.
engine::SpeechVoice& Voice() {
    static engine::SpeechVoice voice("");
    return voice;
}

// A spray of drops from the object's position along its up direction, falling back under gravity.
engine::ParticleSystem* Spray(engine::Transform* parent, engine::Vec2 local, float upDegrees, float speed, float size) {
    auto* go = Child("Water", parent, local);
    go->transform()->SetLocalEulerAngles({0, 0, upDegrees});
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    // Stays dry until something plays it; for the pump that is OnWater, at the start of a drag.
    ps->main.playOnAwake = false;
    ps->main.loop = true;
    ps->main.duration = 1;
    ps->main.startLifetime = engine::MinMaxCurve(0.6f, 0.9f);
    // Speed and size vary from drop to drop below the given top: a speed of 5.5 gives 4.4 to 5.5,
    // and a size of 0.3 gives 0.21 to 0.3.
    ps->main.startSpeed = engine::MinMaxCurve(speed * 0.8f, speed);
    ps->main.startSize = engine::MinMaxCurve(size * 0.7f, size);
    ps->main.gravityModifier = 0.6f;
    ps->main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
    // Well above what can be alive at once: 70 drops a second, living at most 0.9 seconds, make
    // about 63.
    ps->main.maxParticles = 200;
    ps->emission.rateOverTime = 70.f;
    ps->shape.shapeType = engine::ParticleSystemShapeType::Cone;
    ps->shape.angle = 28;
    ps->shape.radius = 0.1f;
    auto* r = go->AddComponent<engine::ParticleSystemRenderer>();
    r->SetSprite("BusyBoard_Drop", 48);
    r->sortingOrder = 12;
    return ps;
}

} // namespace

void AddDoor(const BoardFrame& frame, int compartment, engine::Vec2 at) {
    auto* toy = AddToy(frame, "Door", compartment, at);
    Art::Picture("Frame", toy->transform(), "BusyBoard_DoorFrame", {}, 3.0f, 5);
    // The door hangs on its left edge; opening folds it against the frame.
    Art::Picture("Leaf", toy->transform(), "BusyBoard_Door", {-0.95f, 0}, 2.5f, 6);
    auto open = Clip("DoorOpen", 0.45f);
    // The negative end scale carries the leaf through edge-on at 0 to a mirrored quarter width on
    // the other side of its hinge.
    open->SetCurve("Leaf", "Transform", "localScale.x", AnimationCurve::Smooth({{0, 1}, {0.45f, -0.25f}}));
    auto close = Clip("DoorClose", 0.45f);
    // Starts at the -0.25 where DoorOpen ends, so the leaf does not jump; change the two together.
    close->SetCurve("Leaf", "Transform", "localScale.x", AnimationCurve::Smooth({{0, -0.25f}, {0.45f, 1}}));
    // Sits on the root at the frame's height, not on the leaf, so the touch area does not shrink
    // as the door folds.
    Box(toy, {2.4f, 3.0f});
    auto* animator = Animate(toy, {open, close});
    auto* c = toy->AddComponent<OnClickAnimator>();
    c->_animator = engine::Ref<engine::Animator>(animator);
    c->openAnim = open;
    c->closeAnim = close;
    frame.sounds->Add(c, c->openAudio, "creak");
    frame.sounds->Add(c, c->closeAudio, "tap");
}

void AddLidBox(const BoardFrame& frame, int compartment, engine::Vec2 at) {
    auto* toy = AddToy(frame, "LidBox", compartment, at);
    Art::Picture("Box", toy->transform(), "BusyBoard_Box", {}, 2.0f, 5);
    // Draw order 4 puts the star behind the box at 5, so it seems to rise out of it.
    Art::Picture("Star", toy->transform(), "BusyBoard_StarPop", {0, 0.6f}, 1.0f, 4);
    // An empty hinge at the box's upper left: turning it swings the lid picture hung from it, and
    // its name is the path the rotation curves use.
    auto* lid = Child("Lid", toy->transform(), {-1.4f, 0.95f});
    Art::Picture("Art", lid->transform(), "BusyBoard_BoxLid", {}, 0.6f, 7);
    auto open = Clip("LidOpen", 0.5f);
    // Swings past to 62 degrees and settles at 55, the angle LidClose starts from.
    open->SetLocalRotationZ("Lid", AnimationCurve::Smooth({{0, 0}, {0.35f, 62}, {0.5f, 55}}));
    open->SetCurve("Star", "Transform", "localPosition.y", AnimationCurve::Smooth({{0, 0.6f}, {0.5f, 1.9f}}));
    auto close = Clip("LidClose", 0.4f);
    close->SetLocalRotationZ("Lid", AnimationCurve::Smooth({{0, 55}, {0.4f, 0}}));
    // The star is back down at 0.3 seconds, before the lid shuts at 0.4, so the lid does not close
    // through it.
    close->SetCurve("Star", "Transform", "localPosition.y", AnimationCurve::Smooth({{0, 1.9f}, {0.3f, 0.6f}}));
    Box(toy, {2.8f, 2.4f}, {0, 0.2f});
    auto* animator = Animate(toy, {open, close});
    auto* c = toy->AddComponent<OnClickAnimator>();
    c->_animator = engine::Ref<engine::Animator>(animator);
    c->openAnim = open;
    c->closeAnim = close;
    frame.sounds->Add(c, c->openAudio, "sparkle");
    frame.sounds->Add(c, c->closeAudio, "tap");
}

void AddJackInTheBox(const BoardFrame& frame, int compartment, engine::Vec2 at) {
    auto* toy = AddToy(frame, "JackInTheBox", compartment, at);
    // The surprise sits hidden behind the box and jumps up on its spring.
    auto* spring = Art::Picture("Spring", toy->transform(), "BusyBoard_Spring", {0, -0.8f}, 1.6f, 4);
    spring->transform()->SetLocalScale({1, 0.2f, 1});
    auto* jack = Child("Jack", toy->transform(), {0, -0.9f});
    // The face rides 1.0 above Jack's origin: with Jack at -0.9 it sits at 0.1, behind the box,
    // and at the 1.5 peak it reaches 2.5.
    Art::Picture("Face", jack->transform(), "emoji:\xF0\x9F\xA4\xA1", {0, 1.0f}, 1.5f, 5);
    Art::Picture("Box", toy->transform(), "BusyBoard_JackBox", {}, 2.2f, 6);
    // One clip makes both the jump and the return: its last keys equal its first, so the next play
    // starts from the hidden pose without a closing clip.
    auto pop = Clip("JackPop", 1.2f);
    pop->SetCurve("Jack", "Transform", "localPosition.y",
                  AnimationCurve::Smooth({{0, -0.9f}, {0.15f, 1.5f}, {0.3f, 1.0f}, {0.45f, 1.25f}, {0.9f, 1.2f}, {1.2f, -0.9f}}));
    // The keys share their times with the Jack curve, so the spring stretches in step with the
    // figure it seems to carry; retime both together.
    pop->SetCurve("Spring", "Transform", "localScale.y",
                  AnimationCurve::Smooth({{0, 0.2f}, {0.15f, 1.6f}, {0.3f, 1.15f}, {0.45f, 1.4f}, {0.9f, 1.4f}, {1.2f, 0.2f}}));
    Box(toy, {2.4f, 2.2f});
    auto* animator = Animate(toy, {pop});
    auto* c = toy->AddComponent<OnClickOneAnimator>();
    c->_animator = engine::Ref<engine::Animator>(animator);
    c->openAnim = pop;
    frame.sounds->Add(c, c->openAudio, "boing");
    // The round of sounds is shuffled on the first frame, so it is in place from the start (all quick to make).
    c->openAudioList = {Sound("animal_duck"), Sound("squeak"), Sound("animal_frog"), Sound("pop_balloon")};
}

void AddLightSwitch(const BoardFrame& frame, int compartment, engine::Vec2 at) {
    auto* toy = AddToy(frame, "LightSwitch", compartment, at);
    auto* plate = toy->AddComponent<engine::SpriteRenderer>();
    plate->sprite = Pic("BusyBoard_SwitchOff", 2.2f);
    plate->sortingOrder = 5;
    Box(toy, {1.6f, 2.2f});
    auto* c = toy->AddComponent<SwitchController>();
    c->onSprite = Pic("BusyBoard_SwitchOn", 2.2f);
    // Reuses the picture already showing, so the toy begins with its off look.
    c->offSprite = plate->sprite;
    frame.sounds->Add(c, c->_onSound, "switch_click");
    frame.sounds->Add(c, c->_offSound, "click");
}

void AddFlipPicture(const BoardFrame& frame, int compartment, engine::Vec2 at) {
    auto* toy = AddToy(frame, "FlipFish", compartment, at);
    auto* fish = toy->AddComponent<engine::SpriteRenderer>();
    fish->sprite = Pic("emoji:\xF0\x9F\x90\xA0", 1.8f);
    fish->sortingOrder = 5;
    Round(toy, 0.9f);
    auto* c = toy->AddComponent<SwitchController>(); // no sprites: it mirrors
    frame.sounds->Add(c, c->_onSound, "pop_bubble");
    frame.sounds->Add(c, c->_offSound, "blip");
}

void AddSprinkler(const BoardFrame& frame, int compartment, engine::Vec2 at) {
    auto* toy = AddToy(frame, "Sprinkler", compartment, at);
    // The art hangs under a separate Head so that the wiggle and pulse move it alone and leave the
    // spray, a sibling, still.
    auto* head = Child("Head", toy->transform());
    Art::Picture("Art", head->transform(), "BusyBoard_Sprinkler", {}, 2.4f, 5);
    auto* water = Spray(toy->transform(), {0, 0.5f}, 0, 5.5f, 0.3f);
    // Starts inactive. The closing clip switches it off again by the name Water, which Spray gives
    // it, so that name must not change on its own.
    water->gameObject()->SetActive(false);
    auto open = engine::MakeWiggleClip("SprinklerOpen", 0.6f, 8, false, "Head");
    auto close = engine::MakePulseClip("SprinklerClose", 0.3f, 0.92f, 1, false, "Head");
    // Closing shuts the water off.
    close->SetActiveCurve("Water", {{0.f, true}, {0.25f, false}});
    Box(toy, {2.2f, 2.4f});
    auto* animator = Animate(toy, {open, close});
    auto* c = toy->AddComponent<SpinklerController>();
    c->_animator = engine::Ref<engine::Animator>(animator);
    c->openAnim = open;
    c->closeAnim = close;
    frame.sounds->Add(c, c->openAudio, "water_spray");
    c->WaterParticleSystem = {engine::Ref<engine::ParticleSystem>(water)};
}

void AddSunAndMoon(const BoardFrame& frame, int compartment, engine::Vec2 at) {
    auto* toy = AddToy(frame, "SunAndMoon", compartment, at);
    auto* disc = Child("Disc", toy->transform(), {0, 0.05f});
    Art::Picture("Art", disc->transform(), "BusyBoard_SunMoonDisc", {}, 3.0f, 5);
    // Drawn in front of the disc and over its lower part, so half a turn of the disc swaps the
    // picture seen above the hill.
    Art::Picture("Hill", toy->transform(), "BusyBoard_Hill", {0, -0.7f}, 1.7f, 6);
    auto toMoon = Clip("SunToMoon", 1.f);
    toMoon->SetLocalRotationZ("Disc", AnimationCurve::Smooth({{0, 0}, {1, 180}}));
    auto toSun = Clip("MoonToSun", 1.f);
    // Ends at 360 rather than 0 so the disc keeps turning the same way; 360 looks the same as the
    // 0 that SunToMoon starts from.
    toSun->SetLocalRotationZ("Disc", AnimationCurve::Smooth({{0, 180}, {1, 360}}));
    Box(toy, {3.2f, 3.0f}, {0, 0.3f});
    auto* animator = Animate(toy, {toMoon, toSun});
    auto* c = toy->AddComponent<SunAndMoon>();
    c->_animator = engine::Ref<engine::Animator>(animator);
    c->SunToMoon = toMoon;
    c->MoonToSun = toSun;
    frame.sounds->Add(c, c->SunAudio, "chime");
    frame.sounds->Add(c, c->MoonAudio, "sparkle");
}

void AddTrafficLight(const BoardFrame& frame, int compartment, engine::Vec2 at) {
    auto* toy = AddToy(frame, "TrafficLight", compartment, at);
    Art::Picture("Body", toy->transform(), "BusyBoard_TrafficBody", {}, 4.0f, 5);
    // Made before the lamps so that the loop can enter them in its list, from red at index 0 to
    // green at 2.
    auto* controller = toy->AddComponent<TrafficLightController>();
    frame.sounds->Add(controller, controller->_lightOnAudio, "blip");
    const char* colours[] = {"Red", "Yellow", "Green"};
    for (int i = 0; i < 3; ++i) {
        std::string c = colours[i];
        // The heights come out as 1.25, 0 and -1.25. The picture name is pieced together, as in
        // BusyBoard_Lamp_Red_Off, so the colour words have to match the art names.
        auto* lamp = Art::Picture(c + "Lamp", toy->transform(), "BusyBoard_Lamp_" + c + "_Off", {0, 1.25f - 1.25f * i}, 1.2f, 6);
        Round(lamp->gameObject(), 0.55f);
        auto* light = lamp->gameObject()->AddComponent<TrafficLight>();
        light->_offSprite = lamp->sprite;
        light->_onSprite = Pic("BusyBoard_Lamp_" + c + "_On", 1.2f);
        controller->trafficLights.emplace_back(light);
    }
}

void AddAlarmBell(const BoardFrame& frame, int compartment, engine::Vec2 at) {
    auto* toy = AddToy(frame, "AlarmBell", compartment, at);
    auto* bell = Art::Picture("Bell", toy->transform(), "BusyBoard_BellOff", {}, 2.7f, 5);
    Round(toy, 1.3f);
    auto* c = toy->AddComponent<BusyBoard::Scripts::AlarmBell::AlarmBellController>();
    // The picture is a child while the collider and controller sit on the root, so the controller
    // is told which renderer to use.
    c->_spriteRenderer = engine::Ref<engine::SpriteRenderer>(bell);
    c->offSprite = bell->sprite;
    c->onSprite = Pic("BusyBoard_BellOn", 2.7f);
    frame.sounds->Add(c, c->_bellSound, "alarm_ring");
}

void AddAlphabetCard(const BoardFrame& frame, int compartment, engine::Vec2 at, char letter) {
    // Any letter but B builds the A card, which keeps word, pictures and speech in agreement for
    // unexpected input.
    const bool a = letter != 'B';
    const std::string word = a ? "Apple" : "Ball";
    auto* toy = AddToy(frame, std::string("Card") + (a ? "A" : "B"), compartment, at);
    // Two faces, each its own touch target; the hidden one stands edge-on (90 degrees about x).
    auto make = [&](const std::string& name, const std::string& sprite, bool hidden) {
        auto* face = Art::Picture(name, toy->transform(), sprite, {}, 3.0f, 5);
        Box(face->gameObject(), {2.4f, 3.0f});
        if (hidden) face->transform()->SetLocalEulerAngles({90, 0, 0});
        auto* c = face->gameObject()->AddComponent<BusyBoard::Scripts::AlphabetGame::AlphabetSpriteController>();
        frame.sounds->Add(c, c->_tapSound, "card_flip");
        return c;
    };
    auto* letterFace = make("Letter", std::string("BusyBoard_Card_") + (a ? "A" : "B"), false);
    auto* wordFace = make("Word", "BusyBoard_Card_" + word, true);
    // The speech is crossed: the letter face holds the spoken word and the word face the spoken
    // letter. The lambdas copy what they need, so they stay valid after this function returns.
    frame.sounds->Add(letterFace, letterFace->_audioClip, [word] { return Voice().Say(word); });
    frame.sounds->Add(wordFace, wordFace->_audioClip, [a] { return Voice().SayLetter(a ? 'A' : 'B'); });
}

void AddAnimalButton(const BoardFrame& frame, int compartment, engine::Vec2 at) {
    auto* toy = AddToy(frame, "AnimalButton", compartment, at);
    auto* button = toy->AddComponent<engine::SpriteRenderer>();
    button->sprite = Pic("BusyBoard_AnimalButtonUp", 3.3f);
    button->sortingOrder = 5;
    auto* animal = Art::Picture("Animal", toy->transform(), "emoji:\xF0\x9F\x90\xB7", {0, 0.1f}, 1.9f, 6);
    auto* paws = Child("Paws", toy->transform());
    std::vector<engine::Ref<engine::SpriteRenderer>> pawRenderers;
    const engine::Vec2 spots[] = {{-2.1f, 1.2f}, {2.1f, 1.2f}, {-2.1f, -1.2f}, {2.1f, -1.2f}};
    for (int i = 0; i < 4; ++i) {
        auto* paw = Art::Picture("Paw", paws->transform(), "BusyBoard_Paw_Pink", spots[i], 0.85f, 5);
        // Even indexes are the left-hand paws and lean 20 degrees counter-clockwise; odd ones, on
        // the right, mirror them.
        paw->transform()->SetLocalEulerAngles({0, 0, i % 2 ? -20.f : 20.f});
        pawRenderers.emplace_back(paw);
    }
    Round(toy, 1.6f);
    auto* c = toy->AddComponent<AnimalButtonHandler>();
    c->_pressedButton = Pic("BusyBoard_AnimalButtonDown", 3.3f);
    c->_unpressedButton = button->sprite;
    c->_animalSpriteRenderer = engine::Ref<engine::SpriteRenderer>(animal);
    c->_pawSpriteRenderers = pawRenderers;
    std::vector<std::string> calls;
    struct Animal {
        const char* emoji;
        const char* paw;
        const char* call;
    };
    // The first entry uses the same animal and paw pictures the button is built with, so index 0
    // agrees with the starting look; keep them matched if the order changes.
    for (Animal an : {Animal{"\xF0\x9F\x90\xB7", "Pink", "animal_pig"}, Animal{"\xF0\x9F\x90\xB4", "Brown", "animal_horse"},
                      Animal{"\xF0\x9F\x90\x94", "Orange", "animal_hen"}, Animal{"\xF0\x9F\x90\x90", "Grey", "animal_goat"},
                      Animal{"\xF0\x9F\x90\xB8", "Green", "animal_frog"}}) {
        c->animalDatas.push_back({Pic(std::string("emoji:") + an.emoji, 1.9f), Pic(std::string("BusyBoard_Paw_") + an.paw, 0.85f), {}});
        calls.push_back(an.call);
    }
    // Runs once the list is complete: Add is given the clip slot inside an element, and a later
    // push_back could move the elements and leave that slot stale. The calls list matches
    // animalDatas by index.
    for (size_t i = 0; i < c->animalDatas.size(); ++i) frame.sounds->Add(c, c->animalDatas[i].clip, calls[i]);
}

void AddTelephone(const BoardFrame& frame, int compartment, engine::Vec2 at) {
    auto* toy = AddToy(frame, "Telephone", compartment, at);
    Art::Picture("Body", toy->transform(), "BusyBoard_PhoneBody", {0, 0.2f}, 3.7f, 4);
    // Shared by digits and plate: the digits hang on the toy and stay put while the plate turns
    // over them.
    const engine::Vec2 centre{0, -0.1f};
    Art::Picture("Digits", toy->transform(), "BusyBoard_PhoneDigits", centre, 3.0f, 5);
    auto* plate = Child("Dial", toy->transform(), centre);
    Art::Picture("Art", plate->transform(), "BusyBoard_PhoneDial", {}, 3.0f, 6);
    // The finger stop at about four o'clock, at the rim just clockwise of the 1.
    const float stopAngle = -62 * engine::kDeg2Rad;
    auto* stop = Art::Picture("FingerStop", toy->transform(), "BusyBoard_FingerStop",
                              centre + engine::Vec2{std::cos(stopAngle), std::sin(stopAngle)} * 1.45f, 0.8f, 7);
    auto* rotor = plate->AddComponent<TelephoneRotorController>();
    // The holes copy pivot and limit in their Start, so both must be set by then.
    rotor->pivot = engine::Ref<engine::Transform>(plate->transform());
    rotor->limit = engine::Ref<engine::Transform>(stop->transform());
    // A step takes 30 * 0.004 = 0.12 seconds. Dialling 1 winds 32 degrees and returns in 2 steps;
    // dialling 0 winds 302 and takes 11, about 1.32 seconds.
    rotor->rotationFactor = 30;
    rotor->rotationTimePerDegree = 0.004f;
    frame.sounds->Add(rotor, rotor->_rotationAudio, "dial_whirr");
    frame.sounds->Add(rotor, rotor->_returningAudio, "ratchet");
    frame.sounds->Add(rotor, rotor->_hitAudio, "ding");
    for (int i = 0; i < 10; ++i) {
        // The holes run counter-clockwise from -30 to 240 degrees. Against the stop at -62 the
        // first may turn 32 degrees and the tenth 302.
        float a = (-30 + 30.f * i) * engine::kDeg2Rad; // 1 nearest the stop, 0 farthest
        auto* hole = Child("Hole " + std::to_string((i + 1) % 10), plate->transform(), {1.04f * std::cos(a), 1.04f * std::sin(a)});
        hole->transform()->SetLocalPosition({1.04f * std::cos(a), 1.04f * std::sin(a), -0.1f}); // in front of the phone's own collider
        Round(hole, 0.3f);
        hole->AddComponent<TelephoneButtonController>();
    }
    // Touches between the holes still belong to the phone: they neither dial nor pan.
    Box(toy, {3.9f, 3.5f}, {0, 0.2f});
}

void AddWaterPump(const BoardFrame& frame, int compartment, engine::Vec2 at) {
    auto* toy = AddToy(frame, "WaterPump", compartment, at);
    Art::Picture("Bucket", toy->transform(), "BusyBoard_Bucket", {-1.3f, -1.9f}, 1.8f, 4);
    Art::Picture("Body", toy->transform(), "BusyBoard_PumpBody", {0, 0}, 3.6f, 5);
    // Up turned by 160 degrees points down and a little to the left, towards the bucket. The drop
    // size given here lasts until OnWater replaces it with 0.15.
    auto* spray = Spray(toy->transform(), {-1.0f, 0.66f}, 160, 1.6f, 0.3f);
    auto* lever = Child("Lever", toy->transform(), {0, 1.2f});
    Art::Picture("Art", lever->transform(), "BusyBoard_PumpHandle", {}, 0.6f, 7);
    auto* grip = Child("Grip", lever->transform(), {2.2f, 0});
    grip->transform()->SetLocalPosition({2.2f, 0, -0.1f}); // in front of the pump's own collider
    Round(grip, 0.55f);
    // The handle's Start looks up the pump, so it has to run after the controller below has been
    // added and given its pivot and limit.
    grip->AddComponent<WaterBoringHandle>();
    // Lies at the grip's own radius of 2.2 and 1.05 radians clockwise of it, so the lever may
    // swing about 60 degrees.
    auto* stop = Child("Stop", toy->transform(), engine::Vec2{0, 1.2f} + engine::Vec2{std::cos(-1.05f), std::sin(-1.05f)} * 2.2f);
    auto* pump = lever->AddComponent<WaterBoringController>();
    pump->pivot = engine::Ref<engine::Transform>(lever->transform());
    pump->limit = engine::Ref<engine::Transform>(stop->transform());
    // A step takes 20 * 0.006 = 0.12 seconds. A full stroke of about 60.2 degrees still has 0.2
    // left after three steps, so it takes a fourth.
    pump->rotationFactor = 20;
    pump->rotationTimePerDegree = 0.006f;
    frame.sounds->Add(pump, pump->_rotationAudio, "pump_squeak");
    frame.sounds->Add(pump, pump->_returningAudio, "pump_squeak");
    frame.sounds->Add(pump, pump->_hitAudio, "tap");
    frame.sounds->Add(pump, pump->_WaterFillSound, "water_fill");
    pump->_particleSystem = engine::Ref<engine::ParticleSystem>(spray);
    // Narrow enough to leave out the grip, 2.2 to the right, which has its own touch circle.
    Box(toy, {1.0f, 3.4f});
}

} // namespace BusyBoard::TapToys
