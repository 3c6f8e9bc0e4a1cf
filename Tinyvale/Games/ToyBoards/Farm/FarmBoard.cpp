/*
 * Builds a farm board of toys entirely in code. BuildFarmToyBoard registers the art, builds the
 * frame, then calls one Add function per toy with a compartment and a position. Each Add function
 * makes the toy object, hangs pictures and colliders on children, builds keyframe clips that find
 * those children by name, and fills a controller component with the clips, objects and sounds it
 * will use. After that, taps, drags, drops and triggers drive the controllers, partly through
 * callbacks bound here. Child names, clip paths and drop tags are plain strings that must agree,
 * so rename them together.
 */
#include "Tinyvale/Games/ToyBoards/Farm/FarmBoard.h"

#include <cmath>
#include <string>

#include "RyxBase/GameUtils/Scripts/Basic/Draggable.h"
#include "Tinyvale/Games/BusyBoard/Common/BoardArt.h"
#include "Tinyvale/Games/BusyBoard/Common/BoardFrame.h"
#include "Tinyvale/Games/BusyBoard/Common/BoardSoundLoader.h"
#include "Tinyvale/Games/ToyBoards/Common/ToyBoardArt.h"
#include "Tinyvale/Games/ToyBoards/Common/ToyParts.h"
#include "Tinyvale/Games/ToyBoards/Farm/FarmCarryToys.h"
#include "Tinyvale/Games/ToyBoards/Farm/FarmToys.h"
#include "Tinyvale/Games/ToyBoards/Widgets/GardenWidgets.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ClipBuilders.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"

namespace ToyBoards::Farm {

using BusyBoard::Common::Scripts::AddToy;
using engine::KeyframeClip;
using engine::KeyInterpolation;
using engine::Vec2;
using namespace ToyBoards::Parts;
namespace BoardArt = BusyBoard::Common::Scripts::BoardArt;

namespace {

// BuildTracePoint is registered under this key, and the tracing component receives the same key as
// its touchPoint, so both uses must go through this constant.
constexpr const char* kTracePointTemplate = "ToyBoards_TracePoint";

// Wraps a raw component or object pointer in the engine's Ref. Callbacks below capture a Ref and
// test it before calling through it, so they do nothing once it reads as empty.
template <class T> engine::Ref<T> R(T* p) { return engine::Ref<T>(p); }
// Gives the bare sprite for fields that store one, where Picture would also create an object to
// show it.
std::shared_ptr<engine::Sprite> Pic(const std::string& name, float height) { return BoardArt::Sprite(name, height); }

// A puff or spray of round particles from a child of `parent`.
engine::ParticleSystem* Particles(engine::Transform* parent, const std::string& name, Vec2 local, const std::string& sprite,
                                  float up, float speed, float size, float rate, float gravity, int order) {
    auto* go = Child(name, parent, local);
    // Despite its name, `up` is a rotation around z in degrees. Callers pass 90 for wool, 80 for
    // exhaust, -90 for rain and -20 for the watering can.
    go->transform()->SetLocalEulerAngles({0, 0, up});
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    // Emission waits until something starts it. AddRainCloud turns this back on for its drops,
    // because there switching the object on is the trigger.
    ps->main.playOnAwake = false;
    ps->main.loop = true;
    ps->main.duration = 1;
    ps->main.startLifetime = engine::MinMaxCurve(0.6f, 0.9f);
    // Speed and size each vary between 70% and 100% of the given value, so a speed of 2.5 gives
    // particles between 1.75 and 2.5.
    ps->main.startSpeed = engine::MinMaxCurve(speed * 0.7f, speed);
    ps->main.startSize = engine::MinMaxCurve(size * 0.7f, size);
    ps->main.gravityModifier = gravity;
    // Particles already in the air stay where they are when the emitter moves, which matters for
    // the cloud and the can, since both are dragged while pouring.
    ps->main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
    // The highest rate used here is 50 per second with a life of at most 0.9 seconds, about 45
    // particles alive, so this cap leaves ample room. A much higher rate would run into it.
    ps->main.maxParticles = 150;
    ps->emission.rateOverTime = rate;
    ps->shape.shapeType = engine::ParticleSystemShapeType::Cone;
    ps->shape.angle = 20;
    ps->shape.radius = 0.15f;
    auto* r = go->AddComponent<engine::ParticleSystemRenderer>();
    r->SetSprite(sprite, 48);
    r->sortingOrder = order;
    return ps;
}

// The tracing point the bee's trace leaves: a small trigger and the trail it draws.
void BuildTracePoint(engine::GameObject& root) {
    Round(&root, 0.3f, true);
    auto* trail = root.AddComponent<engine::TrailRenderer>();
    // Each piece of the trail lasts 60 seconds, so the start of a slowly drawn line is still
    // visible when the end is reached.
    trail->time = 60;
    trail->minVertexDistance = 0.12f;
    trail->numCapVertices = 6;
    trail->numCornerVertices = 4;
    // The trail draws at 2, above the path at 1, and the dot at 3 covers the trail's tip. The bee
    // at 8 stays over them.
    trail->sortingOrder = 2;
    auto* dot = root.AddComponent<engine::SpriteRenderer>();
    dot->sprite = Pic("Farm_TraceDot", 0.7f);
    dot->sortingOrder = 3;
}

} // namespace

// Top left: the barnyard.

void AddAnimalHouse(const BoardFrame& frame, int compartment, Vec2 at) {
    // The doors (9) draw over the barn (5), and the animals (10) draw over the doors. Nothing
    // covers an animal, so it is hidden by keeping its holder inactive.
    auto* toy = AddToy(frame, "AnimalHouse", compartment, at);
    Picture("Barn", toy->transform(), "Farm_Barn", {}, 4.0f, 5);
    // Two door leaves hinged on the doorway's sides; opening folds them back.
    auto* left = Picture("DoorLeft", toy->transform(), "Farm_BarnDoor", {-0.95f, -1.08f}, 1.85f, 9);
    auto* right = Picture("DoorRight", toy->transform(), "Farm_BarnDoor", {0.95f, -1.08f}, 1.85f, 9);
    // Mirrors the leaf by a negative x scale. Clips write absolute scales, so the DoorRight keys
    // below have to carry the minus sign too, or the leaf would flip over when a clip starts.
    right->transform()->SetLocalScale({-1, 1, 1});
    (void)left;
    // The left leaf goes from x scale 1 through 0 to -0.2, so it ends as a narrow mirrored strip
    // on the other side of its hinge. The right leaf does the same with opposite signs.
    auto open = KeyframeClip("DoorOpen", 0.5f)
                    .ScaleXY("DoorLeft", {{0, {1, 1}}, {0.5f, {-0.2f, 1}}})
                    .ScaleXY("DoorRight", {{0, {-1, 1}}, {0.5f, {0.2f, 1}}})
                    .Build();
    // Starts from the exact scales DoorOpen ends on, so the leaves don't jump when one clip
    // follows the other. Change the 0.2 values in both clips together.
    auto close = KeyframeClip("DoorClose", 0.4f)
                     .ScaleXY("DoorLeft", {{0, {-0.2f, 1}}, {0.4f, {1, 1}}})
                     .ScaleXY("DoorRight", {{0, {0.2f, 1}}, {0.4f, {-1, 1}}})
                     .Build();
    auto* house = toy->AddComponent<AnimalFarmHouseController>();
    house->houseAnimator = R(Animate(toy, {open, close}));
    // The controller gets the same clip objects the animator was built from. A clip that is stored
    // here but not passed to Animate would have no state to play.
    house->DoorOpen = open;
    house->DoorClose = close;
    frame.sounds->Add(house, house->_doorSound, "creak");
    // One row per animal: the name makes the object and clip names, the emoji is the picture, and
    // the call is the sound key.
    struct Animal {
        const char* name;
        const char* emoji;
        const char* call;
    };
    const Animal animals[] = {{"Pig", "\xF0\x9F\x90\xB7", "animal_pig"},
                              {"Horse", "\xF0\x9F\x90\xB4", "animal_horse"},
                              {"Goat", "\xF0\x9F\x90\x90", "animal_goat"},
                              {"Cow", "\xF0\x9F\x90\xAE", "animal_cow"}};
    // The slots must exist before the sound loop indexes them. Growing this vector afterwards
    // could move the elements that were handed to the sound loader.
    house->animalsSound.resize(std::size(animals));
    // Animators, clips and sounds are parallel lists: index i in each belongs to animals[i]. A new
    // animal needs only a new row in the table.
    for (size_t i = 0; i < std::size(animals); ++i) {
        // The holder carries the doorway offset and the child inside it is animated. The clip can
        // then use y = 0 as the resting place without knowing where the doorway is.
        auto* holder = Child(std::string("Holder_") + animals[i].name, toy->transform(), {0, -1.1f});
        auto* animal = Child(animals[i].name, holder->transform());
        Picture("Art", animal->transform(), Art::EmojiSprite(animals[i].emoji, 1.9f), {0, 0.2f}, 1.9f, 10);
        // An empty path targets the object that has the animator, here the animal itself. Two
        // half-unit jumps and a sway end at zero, so the animal comes to rest upright.
        auto show = KeyframeClip(std::string(animals[i].name) + "Show", 1.6f)
                        .MoveAxis("", "y", {{0, 0}, {0.25f, 0.5f}, {0.5f, 0}, {0.75f, 0.5f}, {1.0f, 0}})
                        .Rotate("", {{0, 0}, {0.4f, 8}, {0.8f, -8}, {1.2f, 6}, {1.6f, 0}})
                        .Build();
        house->animals.push_back(R(Animate(animal, {show})));
        house->animalsClips.push_back(show);
        holder->SetActive(false);
    }
    for (size_t i = 0; i < std::size(animals); ++i) frame.sounds->Add(house, house->animalsSound[i], animals[i].call);
    Box(toy, {3.6f, 3.8f});
    // The callback outlives this function, so it captures a Ref by value and checks it on each
    // press.
    engine::Ref<AnimalFarmHouseController> h(house);
    OnTap(toy, [h] { if (h) h->HouseOnClicked(); });
}

void AddGrass(const BoardFrame& frame, int compartment, Vec2 at) {
    auto* toy = AddToy(frame, "Grass", compartment, at);
    // The animal draws at 5 and the tufts at 6, so at rest the grass covers its lower part.
    auto* animal = Picture("Animal", toy->transform(), Art::EmojiSprite("\xF0\x9F\x90\xB8", 1.5f), {0, -0.6f}, 1.5f, 5);
    Picture("GrassLeft", toy->transform(), "Farm_Grass", {-0.55f, -1.3f}, 2.3f, 6);
    auto* right = Picture("GrassRight", toy->transform(), "Farm_Grass", {0.55f, -1.3f}, 2.3f, 6);
    right->transform()->SetLocalScale({-1, 1, 1});
    // One clip does the whole peek. The tufts slide from 0.55 to 1.3 units off centre in 0.25
    // seconds, the animal is up by 0.35, starts down at 0.9, and the tufts close from 0.95 to 1.2.
    // Everything ends where it began, so the clip can be played again at once.
    auto open = KeyframeClip("GrassOpen", 1.2f)
                    .Move("GrassLeft", {{0, {-0.55f, -1.3f}}, {0.25f, {-1.3f, -1.3f}}, {0.95f, {-1.3f, -1.3f}}, {1.2f, {-0.55f, -1.3f}}})
                    .Rotate("GrassLeft", {{0, 0}, {0.25f, 14}, {0.95f, 14}, {1.2f, 0}})
                    .Move("GrassRight", {{0, {0.55f, -1.3f}}, {0.25f, {1.3f, -1.3f}}, {0.95f, {1.3f, -1.3f}}, {1.2f, {0.55f, -1.3f}}})
                    .Rotate("GrassRight", {{0, 0}, {0.25f, -14}, {0.95f, -14}, {1.2f, 0}})
                    .Move("Animal", {{0, {0, -0.6f}}, {0.35f, {0, 0.9f}}, {0.9f, {0, 0.9f}}, {1.2f, {0, -0.6f}}})
                    .Build();
    auto* grass = toy->AddComponent<GrassController>();
    grass->_animator = R(Animate(toy, {open}));
    grass->openAnim = open;
    // This is the renderer rather than the object, so the shown animal can be changed by giving it
    // another sprite from animalList.
    grass->animal = R(animal);
    // Pairs each picture with its call, so animalList and animalSoundList stay aligned by index.
    // The first row is the same picture the toy starts with.
    const std::pair<const char*, const char*> hidden[] = {
        {"\xF0\x9F\x90\xB8", "animal_frog"}, {"\xF0\x9F\xA6\x86", "animal_duck"}, {"\xF0\x9F\x90\xB1", "animal_cat"},
        {"\xF0\x9F\x90\xB6", "animal_dog"},  {"\xF0\x9F\x90\x93", "animal_rooster"}, {"\xF0\x9F\x90\xA5", "chick"}};
    grass->animalSoundList.resize(std::size(hidden));
    for (size_t i = 0; i < std::size(hidden); ++i) {
        grass->animalList.push_back(Pic(Art::EmojiSprite(hidden[i].first, 1.5f), 1.5f));
        frame.sounds->Add(grass, grass->animalSoundList[i], hidden[i].second);
    }
    frame.sounds->Add(grass, grass->openAudio, "whoosh");
    Box(toy, {3.0f, 2.6f}, {0, -0.2f});
}

void AddSheepAndScissors(const BoardFrame& frame, int compartment, Vec2 at) {
    auto* toy = AddToy(frame, "SheepAndScissors", compartment, at);
    auto* sheep = Child("Sheep", toy->transform());
    Picture("Art", sheep->transform(), Art::EmojiSprite("\xF0\x9F\x90\x91", 3.2f), {}, 3.2f, 5);
    Box(sheep, {2.8f, 2.4f}, {0, -0.1f}, true);
    // Looks like an empty clip, but its constant keys put the sheep back to angle 0 and scale 1
    // when cutting stops in the middle of a sway.
    auto sheepIdle = KeyframeClip("SheepIdle", 0.3f).Rotate("Art", {{0, 0}, {0.3f, 0}}).Scale("Art", {{0, 1}, {0.3f, 1}}).Build();
    auto sheepCut = KeyframeClip("SheepIdleCutting", 0.5f, true)
                        .Rotate("Art", {{0, 0}, {0.12f, 5}, {0.37f, -5}, {0.5f, 0}})
                        .Scale("Art", {{0, 1}, {0.25f, 0.94f}, {0.5f, 1}})
                        .Build();
    auto* wool = Particles(sheep->transform(), "Wool", {0.2f, 0.6f}, "Farm_Smoke", 90, 2.5f, 0.45f, 18, 0.4f, 12);
    (void)wool;
    auto* scissors = Child("Scissors", toy->transform(), {2.0f, 2.7f});
    Picture("Art", scissors->transform(), Art::EmojiSprite("\xE2\x9C\x82\xEF\xB8\x8F", 1.8f), {}, 1.8f, 14);
    Box(scissors, {1.4f, 1.4f}, {}, true);
    // The sheep and scissors boxes are both triggers, so neither pushes the other. The kinematic
    // body lets the dragged scissors still meet the sheep's trigger.
    Kinematic(scissors);
    auto cut = KeyframeClip("ScisoorCutting", 0.3f, true).Rotate("Art", {{0, 0}, {0.15f, -25}, {0.3f, 0}}).Build();
    auto idle = KeyframeClip("ScisoorIdle", 0.2f).Rotate("Art", {{0, -10}, {0.2f, 0}}).Build();
    // One handler on the scissors drives two animators, its own and the sheep's, so each needs its
    // own pair of idle and cutting clips.
    auto* handler = scissors->AddComponent<ScisoorHandler>();
    handler->_ScisoorAnimator = R(Animate(scissors, {cut, idle}));
    handler->ScisoorCuttingAnim = cut;
    handler->ScisoorIdleAnim = idle;
    handler->_SheepAnimator = R(Animate(sheep, {sheepIdle, sheepCut}));
    handler->SheepIdleCuttingAnim = sheepCut;
    handler->SheepIdleAnim = sheepIdle;
    frame.sounds->Add(handler, handler->_ScisoorSound, "snip");
    // No drop target accepts the scissors, so they get this component instead of Carriable, which
    // works with a tagged target.
    scissors->AddComponent<ToyBoards::DragAndReturn>();
}

void AddTractor(const BoardFrame& frame, int compartment, Vec2 at) {
    auto* toy = AddToy(frame, "Tractor", compartment, at);
    Picture("Art", toy->transform(), Art::EmojiSprite("\xF0\x9F\x9A\x9C", 3.0f), {}, 3.0f, 5);
    auto* tractor = toy->AddComponent<TractorHandler>();
    // The negative gravity makes the smoke drift upwards, and order 4 puts it behind the tractor,
    // which draws at 5.
    tractor->_particleSystem = R(Particles(toy->transform(), "Exhaust", {0.35f, 1.1f}, "Farm_Smoke", 80, 1.8f, 0.9f, 12, -0.15f, 4));
    Box(toy, {3.0f, 2.6f});
    auto hop = KeyframeClip("TractorHop", 0.4f).MoveAxis("Art", "y", {{0, 0}, {0.15f, 0.25f}, {0.4f, 0}}).Build();
    engine::Ref<engine::Animator> a(Animate(toy, {hop}));
    engine::Ref<TractorHandler> t(tractor);
    // The hop clip is captured as a shared pointer, so it stays alive as long as the callback
    // does. Each press gives both the smoke and the hop.
    OnTap(toy, [t, a, hop] {
        if (t) t->OnParticle();
        if (a) Play(a.get(), hop);
    });
}

// Top right: the garden.

void AddPotatoPatch(const BoardFrame& frame, int compartment, Vec2 at) {
    auto* toy = AddToy(frame, "PotatoPatch", compartment, at);
    Picture("Mud", toy->transform(), "Farm_Mud", {}, 1.6f, 5);
    auto* hole = Picture("Hole", toy->transform(), "Farm_MudHole", {0, 0.05f}, 0.7f, 6);
    // The hole starts at zero size and appears only through the clips, which scale it up from
    // nothing.
    hole->transform()->SetLocalScale({0, 0, 1});
    auto* potato = Child("Potato", toy->transform(), {0, 0.6f});
    Picture("Art", potato->transform(), Art::EmojiSprite("\xF0\x9F\xA5\x94", 1.5f), {}, 1.5f, 8);
    // The dig leaves the mud at (1.04, 0.94) and the hole at 0.35. Settle starts from that same
    // pose, and open starts from the same hole size, so either can follow a dig smoothly.
    auto dig = KeyframeClip("MudDig", 0.35f)
                   .ScaleXY("Mud", {{0, {1, 1}}, {0.12f, {1.12f, 0.82f}}, {0.35f, {1.04f, 0.94f}}})
                   .Scale("Hole", {{0, 0}, {0.2f, 0.45f}, {0.35f, 0.35f}})
                   .Build();
    auto settle = KeyframeClip("MudBack", 0.25f)
                      .ScaleXY("Mud", {{0, {1.04f, 0.94f}}, {0.25f, {1, 1}}})
                      .Scale("Hole", {{0, 0.35f}, {0.25f, 0.2f}})
                      .Build();
    auto open = KeyframeClip("MudOpen", 0.3f).Scale("Hole", {{0, 0.35f}, {0.3f, 1.1f}}).Build();
    // Shrinks the hole from the 1.1 that MudOpen ends on. The constant Mud keys clear the squash a
    // dig leaves behind, since MudOpen doesn't touch the mud.
    auto idle = KeyframeClip("MudIdle", 0.3f).Scale("Hole", {{0, 1.1f}, {0.3f, 0}}).ScaleXY("Mud", {{0, {1, 1}}, {0.3f, {1, 1}}}).Build();
    auto* patch = toy->AddComponent<MudAndPotatoController>();
    patch->animator = R(Animate(toy, {dig, settle, open, idle}));
    patch->mudAnim = dig;
    patch->backToNormalAnim = settle;
    // Mind the names: backAnim holds the clip that opens the hole wide, and backToNormalAnim above
    // holds the small settling after a dig.
    patch->backAnim = open;
    patch->idleAnim = idle;
    patch->potato = R(potato);
    frame.sounds->Add(patch, patch->_DigSound, "dig");
    frame.sounds->Add(patch, patch->_PopUpSound, "pop_up");
    Box(toy, {3.2f, 1.8f}, {0, 0.2f});
}

void AddRainCloud(const BoardFrame& frame, int compartment, Vec2 at) {
    auto* toy = AddToy(frame, "RainCloud", compartment, at);
    auto* cloud = Child("Cloud", toy->transform(), {0, 1.6f});
    Picture("Art", cloud->transform(), "Farm_Cloud", {}, 2.0f, 20);
    Box(cloud, {3.6f, 1.9f});
    Kinematic(cloud);
    auto* rain = Child("Rain", cloud->transform(), {0, -0.6f});
    // The trigger hangs below the cloud. With the cloud at its starting height it spans y 1.0 down
    // to -2.0 in toy units, while the crop boxes reach up to only -2.5. The cloud must therefore
    // be dragged down by more than half a unit before rain can touch a crop.
    Box(rain, {2.6f, 3.0f}, {0, -1.5f}, true);
    auto* drops = Particles(rain->transform(), "Drops", {}, "BusyBoard_Drop", -90, 3.5f, 0.3f, 40, 0.6f, 19);
    // The RainCloud and IdleCloud clips switch the Rain object on and off, so the drops have to
    // start by themselves when it becomes active.
    drops->main.playOnAwake = true;
    // Replaces the cone from Particles with a strip 2.6 wide, the same width as the rain trigger,
    // so the visible drops match the area that waters.
    drops->shape.shapeType = engine::ParticleSystemShapeType::Box;
    drops->shape.scale = {2.6f, 0.2f, 1};
    // Starts dry, which also keeps the rain's trigger out of play until the RainCloud clip turns
    // the object on.
    rain->SetActive(false);
    auto raining = KeyframeClip("RainCloud", 0.6f, true)
                       .Active("Rain", {{0, true}})
                       .ScaleXY("Art", {{0, {1, 1}}, {0.3f, {1.05f, 0.95f}}, {0.6f, {1, 1}}})
                       .Build();
    auto idle = KeyframeClip("IdleCloud", 0.3f).Active("Rain", {{0, false}}).ScaleXY("Art", {{0, {1, 1}}, {0.3f, {1, 1}}}).Build();
    auto* c = cloud->AddComponent<CloudController>();
    c->_animator = R(Animate(cloud, {raining, idle}));
    c->rainCloud = raining;
    c->idleCloud = idle;
    frame.sounds->Add(c, c->_beadSound, "rain");
    const std::pair<const char*, float> crops[] = {{"\xF0\x9F\x8D\x85", -3.0f}, {"\xF0\x9F\x8E\x83", 0.f}, {"\xF0\x9F\x8C\xBD", 3.0f}};
    int n = 0;
    for (auto [emoji, x] : crops) {
        auto* spot = Child("FruitSpot" + std::to_string(++n), toy->transform(), {x, -3.6f});
        Picture("Soil", spot->transform(), "Farm_Spot", {}, 0.8f, 5);
        auto* fruit = Picture("Fruit", spot->transform(), Art::EmojiSprite(emoji, 1.4f), {0, 0.6f}, 1.4f, 6);
        // Nothing shows above the soil until FruitGrow scales the fruit from 0 past full size to
        // 1. FruitGone then starts from that 1.
        fruit->transform()->SetLocalScale({0, 0, 1});
        auto grow = KeyframeClip("FruitGrow", 0.6f).Scale("Fruit", {{0, 0}, {0.4f, 1.2f}, {0.6f, 1}}).Build();
        auto gone = KeyframeClip("FruitGone", 0.4f).Scale("Fruit", {{0, 1}, {0.4f, 0}}).Build();
        auto* f = spot->AddComponent<FruitsGrown>();
        f->_animator = R(Animate(spot, {grow, gone}));
        f->GrowAnim = grow;
        f->DisapearAnim = gone;
        f->seconds = 0.3f;
        frame.sounds->Add(f, f->_PopSound, "pop_up");
        // A trigger, so the rain can overlap the spot without being stopped by it.
        Box(spot, {1.6f, 1.4f}, {0, 0.4f}, true);
    }
}

void AddRoseAndCan(const BoardFrame& frame, int compartment, Vec2 at) {
    auto* toy = AddToy(frame, "RoseAndCan", compartment, at);
    auto* rose = Child("Rose", toy->transform(), {2.2f, -3.2f});
    Picture("Stem", rose->transform(), "Farm_RoseStem", {}, 2.5f, 5);
    auto* bloom = Picture("Bloom", rose->transform(), Art::EmojiSprite("\xF0\x9F\x8C\xB9", 1.6f), {0, 2.6f}, 1.6f, 6);
    // Matches the first key of RoseGrow and the last key of RoseIdle. All three 0.35 values have
    // to change together, or the bloom will jump in size.
    bloom->transform()->SetLocalScale({0.35f, 0.35f, 1});
    auto grow = KeyframeClip("RoseGrow", 0.8f)
                    .Scale("Bloom", {{0, 0.35f}, {0.5f, 1.25f}, {0.8f, 1}})
                    .Rotate("Bloom", {{0, 0}, {0.3f, 12}, {0.6f, -8}, {0.8f, 0}})
                    .Build();
    auto rest = KeyframeClip("RoseIdle", 0.5f).Scale("Bloom", {{0, 1}, {0.5f, 0.35f}}).Build();
    auto* plant = rose->AddComponent<RosePlant>();
    // Two controllers play on this one animator: the plant holds the grow clip and the can holds
    // the rest clip. Both clips must be in this list.
    plant->_animator = R(Animate(rose, {grow, rest}));
    plant->GrowAnim = grow;
    plant->seconds = 0.2f;
    frame.sounds->Add(plant, plant->_RosePlantSound, "sparkle");
    Box(rose, {1.4f, 3.6f}, {0, 1.6f}, true);

    auto* can = Child("WateringCan", toy->transform(), {-1.6f, 1.4f});
    Picture("Art", can->transform(), "Farm_WateringCan", {}, 2.4f, 18);
    Box(can, {3.0f, 2.2f});
    Kinematic(can);
    auto* water = Child("Rain", can->transform(), {1.5f, 0.6f});
    // The stream's trigger starts at x -0.1 to 1.1 and the rose's box at 1.5 to 2.9, in toy units,
    // while their heights already overlap. Dragging the can more than 0.4 to the right therefore
    // brings the water onto the rose. Moving either object changes that gap.
    Box(water, {1.2f, 2.6f}, {0.6f, -1.6f}, true);
    auto* c = can->AddComponent<RosePlantAndWaterController>();
    auto* stream = Particles(water->transform(), "Stream", {}, "BusyBoard_Drop", -20, 3.0f, 0.3f, 50, 0.8f, 17);
    // Overwrites the size range Particles has just set, so drops have no visible size unless the
    // size is set again later.
    stream->main.startSize = 0.f;
    c->_particleSystem = R(stream);
    c->_roseAnimator = plant->_animator;
    c->idleAnim = rest;
    // The plant and the can point at each other, so this link has to wait until both components
    // exist.
    plant->_rosePlantAndWaterController = R(c);
    frame.sounds->Add(c, c->_beadSound, "watering");
}

// Bottom left: the hen house.

void AddHenAndEggs(const BoardFrame& frame, int compartment, Vec2 at) {
    auto* toy = AddToy(frame, "HenAndEggs", compartment, at);
    auto* c = toy->AddComponent<HenAndEggsController>();
    auto* nest = Child("Nest", toy->transform(), {0, -3.3f});
    Picture("Art", nest->transform(), "Farm_Nest", {}, 1.3f, 4);
    Box(nest, {3.0f, 1.4f});
    // The tag must equal the one given to Carriable for the eggs, or the nest would refuse them
    // and they would glide home.
    DropTarget(nest, "Nest");
    const float slots[] = {-0.8f, 0.f, 0.8f};
    for (int i = 0; i < 3; ++i) {
        auto* slot = Child("Slot" + std::to_string(i + 1), nest->transform(), {slots[i], 0.2f});
        c->ContainerPoints.push_back(R(slot));
        // Eggs are children of the toy, not the nest, and draw at 6 under the hen at 9. At rest
        // the hen covers them both in picture and in collider.
        auto* egg = Picture("Egg" + std::to_string(i + 1), toy->transform(), Art::EmojiSprite("\xF0\x9F\xA5\x9A", 0.9f), {slots[i], -0.7f}, 0.9f, 6);
        Box(egg->gameObject(), {0.8f, 0.9f});
        engine::Ref<HenAndEggsController> hen(c);
        // Once the nest takes an egg, the controller is told which one, and ContainerPoints gives
        // it one slot for each of the three eggs.
        WhenTaken(Carriable(egg->gameObject(), "Nest"), [hen](engine::GameObject* e) { if (hen) hen->SetEggPosition(e); });
        c->EggsList.push_back(R(egg->gameObject()));
    }
    auto* henObject = Child("Hen", toy->transform(), {0, 0.1f});
    Picture("Art", henObject->transform(), Art::EmojiSprite("\xF0\x9F\x90\x94", 2.8f), {}, 2.8f, 9);
    Box(henObject, {2.6f, 2.6f});
    // Flies the hen up and to the left, with the x scale going to -1 to turn her round. At y 2.1
    // her box starts at 0.8, well above the eggs, whose boxes end at -0.25, so they can be
    // grabbed.
    auto back = KeyframeClip("HenBack", 0.5f)
                    .Move("Hen", {{0, {0, 0.1f}}, {0.25f, {-0.6f, 2.4f}}, {0.5f, {-1.0f, 2.1f}}})
                    .ScaleXY("Hen", {{0, {1, 1}}, {0.2f, {-1, 1}}, {0.5f, {-1, 1}}}, KeyInterpolation::Linear)
                    .Build();
    // Begins at the place and facing where HenBack ends and returns to (0, 0.1), her built
    // position, so the two clips can alternate without a jump.
    auto front = KeyframeClip("HenFront", 0.6f)
                     .Move("Hen", {{0, {-1.0f, 2.1f}}, {0.3f, {-0.5f, 2.0f}}, {0.6f, {0, 0.1f}}})
                     .ScaleXY("Hen", {{0, {-1, 1}}, {0.4f, {1, 1}}, {0.6f, {1, 1}}}, KeyInterpolation::Linear)
                     .Build();
    c->_henAnimator = R(Animate(toy, {back, front}));
    c->_henBackAnim = back;
    c->_henFrontAnim = front;
    frame.sounds->Add(c, c->_HenSound, "animal_hen");
    frame.sounds->Add(c, c->_HenDropSound, "plop");
    engine::Ref<HenAndEggsController> hen(c);
    OnTap(henObject, [hen] { if (hen) hen->OnClickHen(); });
}

void AddSurpriseEgg(const BoardFrame& frame, int compartment, Vec2 at) {
    auto* toy = AddToy(frame, "SurpriseEgg", compartment, at);
    auto* main = Picture("MainEgg", toy->transform(), "Farm_Egg", {}, 2.9f, 6);
    // The chick at 7 draws in front of the whole egg at 6 but behind the shell pieces at 8, so it
    // seems to sit inside the broken shell.
    auto* chick = Picture("Chick", toy->transform(), Art::EmojiSprite("\xF0\x9F\x90\xA5", 1.7f), {0, -0.35f}, 1.7f, 7);
    chick->gameObject()->SetActive(false);
    // The shell pieces stand on the egg's bottom, in the units their crack positions are measured in.
    auto* pieces = Child("Pieces", toy->transform(), {0, -1.45f});
    // Piece positions are scaled by 0.72 from the egg's bottom, which is 1.45 below the centre,
    // half its 2.9 height. The first piece at y 2.95 thus lands at 2.95 * 0.72 - 1.45, about 0.67
    // above the centre.
    pieces->transform()->SetLocalScale({0.72f, 0.72f, 1});
    auto* first = Picture("FirstPart", pieces->transform(), "Farm_EggTopRight", {0.78f, 2.95f}, 1.75f, 8);
    auto* second = Picture("SecondPart", pieces->transform(), "Farm_EggTopLeft", {-0.56f, 3.08f}, 1.75f, 8);
    auto* third = Picture("ThirdPart", pieces->transform(), "Farm_EggBottom", {0.04f, 0.5f}, 2.0f, 8);
    third->transform()->SetLocalPosition({0.04f, 0.3f, 0});
    // The bottom piece's picture sits above its own point, so (0.04, 0.07) rests it on the ground.
    third->gameObject()->SetActive(false);
    // The pieces and the chick start hidden and only the whole egg shows. The controller gets a
    // reference to each of the five objects so it can swap them.
    first->gameObject()->SetActive(false);
    second->gameObject()->SetActive(false);
    auto* egg = toy->AddComponent<BusyBoardSurpriseEgg>();
    egg->FirstPart = R(first->gameObject());
    egg->SecondPart = R(second->gameObject());
    egg->ThirdPart = R(third->gameObject());
    egg->MainEgg = R(main->gameObject());
    egg->chicken = R(chick->gameObject());
    frame.sounds->Add(egg, egg->Crack1SFX, "egg_crack_1");
    frame.sounds->Add(egg, egg->Crack2SFX, "egg_crack_2");
    frame.sounds->Add(egg, egg->Crack3SFX, "egg_crack_3");
    Box(toy, {2.2f, 2.9f});
    engine::Ref<BusyBoardSurpriseEgg> e(egg);
    OnTap(toy, [e] { if (e) e->OnClicked(); });
}

void AddHoneyJars(const BoardFrame& frame, int compartment, Vec2 at) {
    auto* toy = AddToy(frame, "HoneyJars", compartment, at);
    // Builds the honey in a jar as a sliced sprite inside a scaled holder. The level is the
    // sprite's size, so the borders of the picture aren't stretched. The holder stands near the
    // jar's bottom, and its own scale is a second way to change the height.
    auto honeyIn = [](engine::Transform* jar, float level) {
        auto* holder = Child("HoneyHolder", jar, {0, -1.2f});
        holder->transform()->SetLocalScale({0.36f, 0.36f, 1});
        auto* honey = Picture("Honey", holder->transform(), "Farm_Honey", {}, 2.0f, 5);
        // Sets the scale to 1 so the size given below counts in the holder's units alone.
        honey->transform()->SetLocalScale({1, 1, 1});
        honey->drawMode = engine::SpriteDrawMode::Sliced;
        honey->size = {HoneyJarController::kHoneyWidth, level};
        return honey;
    };
    auto* jar = Child("HoneyJar", toy->transform(), {-2.3f, 0});
    auto* honey = honeyIn(jar->transform(), HoneyJarController::kFullHeight);
    Picture("Glass", jar->transform(), "Farm_Jar", {}, 2.7f, 6);
    Box(jar, {1.8f, 1.0f}, {0, 0.5f}, true);
    auto* source = jar->AddComponent<HoneyJarController>();
    // This jar's level is in the renderer's size, so the controller takes the renderer. The other
    // jar changes its level through the holder's scale in a clip.
    source->honey = R(honey);
    frame.sounds->Add(source, source->deepAudio, "plop");

    auto* jar2 = Child("Jar", toy->transform(), {2.3f, 0});
    auto* honey2 = honeyIn(jar2->transform(), HoneyJarController::kFullHeight);
    // The second jar gets a full column of honey but a holder flattened to zero height, so it
    // looks empty until HoneyFill stretches the holder.
    honey2->transform()->parent()->SetLocalScale({0.36f, 0.f, 1});
    Picture("Glass", jar2->transform(), "Farm_Jar", {}, 2.7f, 6);
    Picture("Bee", jar2->transform(), Art::EmojiSprite("\xF0\x9F\x90\x9D", 0.9f), {0.9f, 1.2f}, 0.9f, 7);
    Box(jar2, {1.8f, 1.0f}, {0, 0.5f}, true);
    // The holder reaches full height at 0.8 seconds, keeps it until 1.6 while the bee wiggles, and
    // is flat again at 2.0. The jar ends empty and ready for another fill.
    auto fill = KeyframeClip("HoneyFill", 2.0f)
                    .ScaleXY("HoneyHolder", {{0, {0.36f, 0.02f}}, {0.8f, {0.36f, 0.36f}}, {1.6f, {0.36f, 0.36f}}, {2.0f, {0.36f, 0.f}}})
                    .Rotate("Bee", {{0, 0}, {0.8f, 0}, {1.0f, 20}, {1.2f, -20}, {1.4f, 0}})
                    .Build();
    auto* target = jar2->AddComponent<JarHandler>();
    target->_HoneyJarAnimator = R(Animate(jar2, {fill}));
    target->honeyFillAnim = fill;
    frame.sounds->Add(target, target->_JarFillSound, "jar_fill");

    auto* spoonHolder = Child("SpoonHolder", toy->transform(), {0, 0.3f});
    auto* spoon = Picture("Spoon", spoonHolder->transform(), "Farm_Spoon", {}, 2.65f, 9);
    Box(spoon->gameObject(), {0.8f, 2.6f});
    Kinematic(spoon->gameObject());
    auto* inSpoon = Picture("SpoonHoney", spoon->transform(), "Farm_SpoonHoney", {0, -0.95f}, 0.6f, 10);
    inSpoon->gameObject()->SetActive(false);
    // No drop target here uses the tag "Spoon", so letting go glides the spoon home. Dipping and
    // pouring rely on the two jar triggers, not on a drop.
    Carriable(spoon->gameObject(), "Spoon");
    // Both jar controllers share this one object, so showing or hiding the honey in the spoon from
    // one of them is seen by the other.
    source->honeyInSpoon = R(inSpoon->gameObject());
    target->honeyInSpoon = R(inSpoon->gameObject());
    target->Spoon = R(spoon->gameObject());
}

void AddBeeTracing(const BoardFrame& frame, int compartment, Vec2 at) {
    // Templates are looked up by name beyond this one board, so the check keeps a second build
    // from registering the same name again.
    if (!engine::Templates::Has(kTracePointTemplate)) engine::Templates::Register(kTracePointTemplate, BuildTracePoint);
    auto* toy = AddToy(frame, "BeeTracing", compartment, at);
    const auto& line = Art::BeePathLine();
    auto* path = Picture("Path", toy->transform(), "Farm_BeePath", {0, 0}, 3.8f, 1);
    // The path's collider: the band around the centre line.
    std::vector<Vec2> band;
    const float half = Art::kBeePathWidth / 2;
    std::vector<Vec2> normals;
    for (size_t i = 0; i < line.size(); ++i) {
        // The direction at a point runs from its previous to its next neighbour, and the ends use
        // themselves for the missing one. Turned a quarter and divided by its length it gives the
        // normal: a direction of (3, 4) has length 5 and gives (-0.8, 0.6). A zero length falls
        // back to (0, 1) rather than dividing by zero.
        Vec2 d = line[std::min(i + 1, line.size() - 1)] - line[i == 0 ? 0 : i - 1];
        float len = std::sqrt(d.x * d.x + d.y * d.y);
        normals.push_back(len > 0 ? Vec2{-d.y / len, d.x / len} : Vec2{0, 1});
    }
    for (size_t i = 0; i < line.size(); ++i) band.push_back(line[i] + normals[i] * half);
    // Walks back along the other side, so the points form one closed outline and don't cross over
    // at the end. Three line points give six corners. The test decrements after comparing, which
    // lets the unsigned index reach 0 and stop.
    for (size_t i = line.size(); i-- > 0;) band.push_back(line[i] - normals[i] * half);
    auto* poly = path->gameObject()->AddComponent<engine::PolygonCollider2D>();
    poly->SetPoints(band);
    poly->SetIsTrigger(true);

    auto* start = Child("Start", toy->transform(), line.front());
    // A hair nearer than the path, so a press on the bee starts a trace rather than landing on the path.
    start->transform()->SetLocalPosition({line.front().x, line.front().y, -0.05f});
    Round(start, 0.75f, true);
    auto* hive = Child("Hive", toy->transform(), line.back());
    Picture("Art", hive->transform(), "Farm_Hive", {0.1f, 0.9f}, 2.2f, 4);
    Box(hive, {1.2f, 1.2f}, {}, true);
    auto* bee = Child("Bee", toy->transform(), line.front());
    Picture("Art", bee->transform(), Art::EmojiSprite("\xF0\x9F\x90\x9D", 1.2f), {}, 1.2f, 8);
    std::vector<std::pair<float, Vec2>> flight;
    const float flightTime = 2.4f;
    // Spreads the points evenly over the flight by index: five points fall at 0, 0.6, 1.2, 1.8 and
    // 2.4 seconds. The bee's speed is even only where the points are evenly spaced. The line needs
    // at least two points, since the divisor is size - 1.
    for (size_t i = 0; i < line.size(); ++i) flight.push_back({flightTime * static_cast<float>(i) / (line.size() - 1), line[i]});
    // The bee keeps full size until 90% of the flight, 2.16 seconds, then shrinks to 0.2 as it
    // goes into the hive.
    auto move = KeyframeClip("BeeMove", flightTime).Move("Bee", flight, KeyInterpolation::Linear)
                    .Scale("Bee", {{0, 1}, {flightTime * 0.9f, 1}, {flightTime, 0.2f}})
                    .Build();
    // The single constant key puts the bee back at the start at once, without flying the path in
    // reverse. It then pops up from nothing, past full size, to 1.
    auto idle = KeyframeClip("BeeIdle", 0.5f)
                    .Move("Bee", {{0, line.front()}}, KeyInterpolation::Constant)
                    .Scale("Bee", {{0, 0}, {0.35f, 1.2f}, {0.5f, 1}})
                    .Build();
    auto* hand = Child("Hand", toy->transform(), line.front() + Vec2{0.4f, -0.9f});
    Picture("Art", hand->transform(), Art::EmojiSprite("\xF0\x9F\x91\x86", 1.2f), {}, 1.2f, 12);
    // Built by hand instead of with Animate, which puts a resting state first. Here the hint is
    // the first state, so the hand moves without being told to play.
    auto handController = std::make_shared<engine::AnimatorController>();
    handController->AddState(KeyframeClip("HandHint", 1.6f, true)
                                 .Move("Art", {{0, {0, 0}}, {0.8f, {1.6f, 0.9f}}, {1.6f, {0, 0}}})
                                 .Build());
    hand->AddComponent<engine::Animator>()->SetController(handController);

    auto* tracing = toy->AddComponent<HoneyBeeTracing>();
    tracing->point1 = R(start);
    tracing->point2 = R(hive);
    tracing->tracePath = R(path->gameObject());
    // A template name rather than an object: trace points are made from the template when they are
    // needed.
    tracing->touchPoint = kTracePointTemplate;
    tracing->lineColor = {1.f, 0.72f, 0.1f, 1.f};
    tracing->lineWidth = 0.5f;
    tracing->_animator = R(Animate(toy, {move, idle}));
    tracing->BeeMove = move;
    tracing->BeeIdle = idle;
    tracing->_hand = R(hand);
    frame.sounds->Add(tracing, tracing->BeeMovingAudio, "bee_buzz");
    frame.sounds->Add(tracing, tracing->BeeReachesHomeAudio, "chime");
    frame.sounds->Add(tracing, tracing->NewBeeAppearsAudio, "pop_up");
    // The press is caught on the start object and passed to the tracing component on the toy,
    // which is why the starter needs this reference.
    start->AddComponent<TraceStarter>()->tracing = R(tracing);
}

// Bottom right: the orchard.

namespace {
// Fruits on a tree (or carrots in the ground) carried to their places in a basket.
TreeAndFruitsController* Harvest(const BoardFrame& frame, engine::GameObject* toy, const std::vector<Vec2>& spots,
                                 engine::GameObject* bucket, const std::vector<Vec2>& places,
                                 const std::vector<const char*>& pictures, float size, float tilt) {
    (void)frame;
    // Places are read with the index of the spots and without a check, so `places` needs at least
    // as many entries as `spots`, and `pictures` must not be empty. The callers pass five of each
    // and three of each.
    auto* c = toy->AddComponent<TreeAndFruitsController>();
    c->Bucket = R(bucket);
    // The toy's name is part of the tag, so the fruit tree's basket refuses carrots and the carrot
    // crate refuses fruit, although both toys share a compartment.
    DropTarget(bucket, "Basket" + toy->name);
    for (size_t i = 0; i < spots.size(); ++i) {
        // Fruits all start with the first picture. The whole set goes into FruitsSpriteList below
        // for the controller to choose from.
        auto* fruit = Picture("Fruit" + std::to_string(i + 1), toy->transform(), pictures[0], spots[i], size, 8);
        fruit->transform()->SetLocalEulerAngles({0, 0, tilt});
        Box(fruit->gameObject(), {size * 0.9f, size * 0.9f});
        engine::Ref<TreeAndFruitsController> tree(c);
        WhenTaken(Carriable(fruit->gameObject(), "Basket" + toy->name), [tree](engine::GameObject* f) { if (tree) tree->ObjectScaleDown(f); });
        c->FruitsList.push_back(R(fruit->gameObject()));
        // The place is a child of the bucket, so it is given in the bucket's coordinates and moves
        // with it.
        c->ContainerPoints.push_back(R(Child("Place" + std::to_string(i + 1), bucket->transform(), places[i])));
    }
    for (const char* p : pictures) c->FruitsSpriteList.push_back(Pic(p, size));
    return c;
}
} // namespace

void AddFruitTree(const BoardFrame& frame, int compartment, Vec2 at) {
    auto* toy = AddToy(frame, "FruitTree", compartment, at);
    Picture("Tree", toy->transform(), "Farm_Tree", {}, 5.2f, 4);
    auto* basket = Child("Basket", toy->transform(), {4.2f, -3.6f});
    // Draws at 10, over the fruits at 8, so fruit in the basket appears behind its front.
    Picture("Front", basket->transform(), "Farm_Basket", {}, 2.3f, 10);
    Box(basket, {3.0f, 2.0f});
    Harvest(frame, toy, {{-1.1f, 1.9f}, {0.3f, 2.4f}, {1.3f, 1.4f}, {-0.4f, 0.8f}, {0.9f, 0.3f}}, basket,
            {{-0.9f, 0.45f}, {-0.3f, 0.55f}, {0.3f, 0.5f}, {0.9f, 0.45f}, {0, 0.8f}}, {"Apple", "Orange", "Peach", "Mango", "Cherries"},
            1.f, 0);
}

void AddCarrots(const BoardFrame& frame, int compartment, Vec2 at) {
    auto* toy = AddToy(frame, "Carrots", compartment, at);
    Picture("Soil", toy->transform(), "Farm_Spot", {0, -0.45f}, 1.0f, 5)->transform()->SetLocalScale({2.4f, 1, 1});
    auto* crate = Child("Crate", toy->transform(), {0, -6.0f});
    auto* front = Picture("Front", crate->transform(), "Farm_Crate", {}, 1.6f, 2);
    Box(crate, {3.0f, 1.8f});
    auto* c = Harvest(frame, toy, {{-1.1f, 0.f}, {0.f, 0.1f}, {1.1f, 0.f}}, crate, {{-0.8f, 0.95f}, {0.f, 1.0f}, {0.8f, 0.95f}},
                      {"Carrot", "Carrot", "Carrot"}, 1.4f, 0);
    // Harvest draws its items at 8. Lowering the carrots to 3 puts them behind the soil at 5, so
    // they look planted, yet still in front of the crate at 2.
    for (const auto& carrot : c->FruitsList) {
        if (auto* r = carrot->GetComponent<engine::SpriteRenderer>()) r->sortingOrder = 3;
    }
    c->isCarrotGame = true;
    c->CarrotContainer = R(front);
}

void AddStrawberryPlant(const BoardFrame& frame, int compartment, Vec2 at) {
    auto* toy = AddToy(frame, "StrawberryPlant", compartment, at);
    Picture("Bush", toy->transform(), "Farm_StrawberryPlant", {}, 3.0f, 4);
    auto* plant = toy->AddComponent<Strawberry_PlantController>();
    const Vec2 spots[] = {{-1.1f, 0.5f}, {0.2f, 0.9f}, {1.2f, 0.4f}, {-0.2f, -0.2f}};
    int n = 0;
    for (Vec2 s : spots) {
        auto* berry = Picture("Strawberry_Layer" + std::to_string(++n), toy->transform(), Art::EmojiSprite("\xF0\x9F\x8D\x93", 0.8f), s, 0.8f, 6);
        // A solid circle rather than a trigger, because a fallen berry has to land on the ground's
        // box.
        auto* round = Round(berry->gameObject(), 0.35f);
        // A falling berry meets only the ground, not the bare board it lies over.
        if (auto* board = frame.board->GetComponent<engine::BoxCollider2D>()) engine::Physics2D::IgnoreCollision(round, board);
        auto* body = berry->gameObject()->AddComponent<engine::Rigidbody2D>();
        // A static body isn't pulled by gravity, so the berry hangs on the bush until its body
        // type is changed.
        body->SetBodyType(engine::RigidbodyType2D::Static);
        auto* h = berry->gameObject()->AddComponent<StrawberryHandler>();
        frame.sounds->Add(h, h->_PopSound, "pop_bubble");
        plant->fruits.push_back(R(berry->gameObject()));
    }
    auto grow = KeyframeClip("PlantGrow", 0.6f).Scale("Bush", {{0, 0.9f}, {0.35f, 1.08f}, {0.6f, 1}}).Build();
    plant->_animator = R(Animate(toy, {grow}));
    plant->plantAnim = grow;
    frame.sounds->Add(plant, plant->_StrawberryGlowSound, "sparkle");
    auto* ground = Child("Ground", toy->transform(), {0, -2.9f});
    Picture("Art", ground->transform(), "Farm_Ground", {}, 0.6f, 3);
    // Solid, with its top at y -2.65 in toy units. This is what stops the berries, since their
    // collisions with the board are switched off.
    Box(ground, {6.0f, 0.5f});
    ground->AddComponent<Ground>();
}

void AddGrinder(const BoardFrame& frame, int compartment, Vec2 at) {
    auto* toy = AddToy(frame, "Grinder", compartment, at);
    Picture("Body", toy->transform(), "Farm_Grinder", {}, 3.1f, 5);
    auto* flour = Picture("Flour", toy->transform(), "Farm_Flour", {0, -1.9f}, 0.9f, 6);
    flour->transform()->SetLocalScale({0, 0, 1});
    auto* intake = Child("Intake", toy->transform(), {0, 1.1f});
    Box(intake, {2.2f, 1.0f});
    // The intake is both the drop target and the controller's ContainerPoint, so the grain is
    // accepted at the same spot it is brought to.
    DropTarget(intake, "Grain");
    auto* grain = Picture("Grain", toy->transform(), "Farm_Grain", {-3.6f, -0.6f}, 1.7f, 8);
    Box(grain->gameObject(), {1.4f, 1.6f});
    auto* c = toy->AddComponent<GrinderMachineController>();
    c->ContainerPoint = R(intake);
    c->Food = R(grain->gameObject());
    engine::Ref<GrinderMachineController> g(c);
    WhenTaken(Carriable(grain->gameObject(), "Grain"), [g](engine::GameObject* o) { if (g) g->ObjectScaleDown(o); });
    // The body shakes by 3 degrees each way until it rests at 1.2 seconds. The flour starts
    // growing at 0.3, is full at 1.4 and gone at 2.2. Both finish in their starting pose, so the
    // next run begins without a jump.
    auto on = KeyframeClip("GrinderOn", 2.2f)
                  .Rotate("Body", {{0, 0}, {0.1f, 3}, {0.2f, -3}, {0.3f, 3}, {0.4f, -3}, {0.5f, 3}, {0.6f, -3}, {0.7f, 3},
                                   {0.8f, -3}, {0.9f, 3}, {1.0f, -3}, {1.1f, 3}, {1.2f, 0}})
                  .Scale("Flour", {{0, 0}, {0.3f, 0}, {1.4f, 1}, {1.9f, 1}, {2.2f, 0}})
                  .Build();
    c->_animator = R(Animate(toy, {on}));
    c->MachinceOnAnim = on;
    frame.sounds->Add(c, c->_GrinderMachineSound, "grind");
    frame.sounds->Add(c, c->_flourpouringSound, "flour_pour");
}

void BuildFarmToyBoard(engine::GameObject& root) {
    // Has to come first: the toys ask for the Farm_ sprites by name while they are being built.
    Art::RegisterFarmArt();
    BusyBoard::Common::Scripts::BoardLayout layout;
    layout.BusyBoardName = "FarmToyBoard";
    layout.startColor = {0.85f, 0.95f, 1.f, 1.f};
    const BoardFrame frame = BusyBoard::Common::Scripts::BuildBoardFrame(root, layout);
    // These values are passed as compartment numbers 0 to 3, so their order must match the order
    // of the frame's compartments.
    enum { TopLeft, TopRight, BottomLeft, BottomRight };

    // Positions are relative to the compartment, not the board, which is why toys in right-hand
    // compartments can have a negative x.
    AddAnimalHouse(frame, TopLeft, {-6.4f, 0.6f});
    AddGrass(frame, TopLeft, {-1.4f, -2.0f});
    AddTractor(frame, TopLeft, {0.6f, 2.8f});
    AddSheepAndScissors(frame, TopLeft, {5.6f, -1.4f});

    AddRainCloud(frame, TopRight, {-4.8f, 1.0f});
    AddRoseAndCan(frame, TopRight, {3.4f, 1.2f});
    AddPotatoPatch(frame, TopRight, {7.2f, 3.2f});

    AddHenAndEggs(frame, BottomLeft, {-6.4f, 1.4f});
    AddSurpriseEgg(frame, BottomLeft, {-1.8f, 0.4f});
    AddHoneyJars(frame, BottomLeft, {5.0f, 2.2f});
    AddBeeTracing(frame, BottomLeft, {4.6f, -3.0f});

    AddFruitTree(frame, BottomRight, {-7.0f, 1.0f});
    AddCarrots(frame, BottomRight, {0.2f, 2.6f});
    AddStrawberryPlant(frame, BottomRight, {4.8f, 2.4f});
    AddGrinder(frame, BottomRight, {7.8f, -2.6f});
}

} // namespace ToyBoards::Farm
