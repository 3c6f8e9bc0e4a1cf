// The kitchen board's staged appliances, put together from parts: the cake oven, the toaster, the juice
// and coffee machines and the rolling pin.
#include <string>

#include "RyxBase/GameUtils/Scripts/Basic/Container.h"
#include "RyxBase/GameUtils/Scripts/Basic/Draggable.h"
#include "Tinyvale/Games/BusyBoard/Common/BoardFrame.h"
#include "Tinyvale/Games/BusyBoard/Common/BoardSoundLoader.h"
#include "Tinyvale/Games/ToyBoards/Common/ToyParts.h"
#include "Tinyvale/Games/ToyBoards/Kitchen/KitchenAppliances.h"
#include "Tinyvale/Games/ToyBoards/Kitchen/KitchenBoard.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ClipBuilders.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"

namespace ToyBoards::Kitchen {

using BusyBoard::Common::Scripts::AddToy;
using engine::Color;
using engine::KeyframeClip;
using engine::Vec2;
using namespace ToyBoards::Parts;

namespace {

// Wraps a raw pointer in a Ref with the type deduced, so handler fields and lists can be filled
// without naming it.
template <class T> engine::Ref<T> R(T* p) { return engine::Ref<T>(p); }

// A thing the child carries: its picture on an "Art" child (which the clips may key), its touch box
// on the object itself.
engine::GameObject* Carried(const std::string& name, engine::Transform* parent, Vec2 at, const std::string& sprite,
                            float height, int order, Vec2 box, const std::string& tag) {
    // The box and the drag stay on the object, so a clip that moves or hides the art leaves both
    // as they were. The tag pairs the thing with the drop target built with the same tag: slices
    // and slot both use "Toast".
    auto* go = Child(name, parent, at);
    Picture("Art", go->transform(), sprite, {}, height, order);
    Box(go, box);
    Carriable(go, tag);
    return go;
}

// A button on a child object: its picture and a round touch area.
engine::GameObject* Button(const std::string& name, engine::Transform* parent, Vec2 at, const std::string& sprite, float height,
                           int order, float touch, std::function<void()> pressed) {
    // The callers' lambdas hold a Ref to the handler and test it before the call, because a tap
    // could come after the handler is gone.
    auto* go = Child(name, parent, at);
    Picture("Art", go->transform(), sprite, {}, height, order);
    Round(go, touch);
    OnTap(go, std::move(pressed));
    return go;
}

// These are x and y scales for the door. Only x changes, so an open door keeps its full height and
// shrinks to 12% of its width.
constexpr Vec2 kShut{1, 1};
constexpr Vec2 kOpen{0.12f, 1}; // a door swung round on its hinge

} // namespace

// Builds one full round: tap to open, drag the raw cake in, tap to bake, drag the baked cake to
// the plate, tap the pouch for cream. The touches go to CakeOvenHandler, which holds the state and
// plays the clips built at the end. Clip keys find their targets by path under the toy, so a
// renamed child needs its keys renamed too.
void AddCakeOven(const BoardFrame& frame, int compartment, Vec2 at) {
    auto* toy = AddToy(frame, "CakeOven", compartment, at);
    auto* t = toy->transform();
    auto* c = toy->AddComponent<CakeOvenHandler>();
    Picture("Oven", t, "Kitchen_Oven", {}, 3.4f, 3);
    // Invisible until the baking clip raises its alpha to 0.9.
    auto* glow = Picture("Glow", t, "Kitchen_OvenGlow", {0, -0.25f}, 1.9f, 4);
    glow->color.a = 0;
    // The door's picture has order 12 and the cakes have 8, so a shut door hides whatever is in
    // the oven. The cream pouch, at 14, still passes in front.
    auto* door = Child("Door", t, {-1.4f, -0.25f});
    Picture("Art", door->transform(), "Kitchen_OvenDoor", {}, 2.1f, 12);
    engine::Ref<CakeOvenHandler> oven(c);
    Button("OvenButton", t, {1.25f, 1.33f}, "Kitchen_GreenButton", 0.5f, 6, 0.45f, [oven] { if (oven) oven->OnPointerDownOvenBtn(); });

    // The raw cake glides to this object's position after the drop, so it marks the resting place
    // as well as the touch area.
    auto* inside = Child("OvenInside", t, {0, -0.55f});
    Box(inside, {2.4f, 1.6f});
    c->OvenContainer = R(DropTarget(inside, "Oven"));
    auto* cake = Carried("Cake", t, {-3.3f, -1.1f}, "Kitchen_CakeRaw", 1.2f, 8, {1.6f, 1.1f}, "Oven");
    WhenTaken(cake->GetComponent<RyxBase::GameUtils::Scripts::Basic::Draggable>(), [oven](engine::GameObject*) {
        if (oven) oven->OnCurrectDragCakeToOven();
    });
    c->Cake = R(cake);
    // A second object stands for the baked cake. It waits at the same point as OvenInside, so
    // swapping the two pictures during baking looks like one cake changing.
    auto* baked = Carried("BakedCake", t, {0, -0.55f}, "Kitchen_CakeBaked", 1.2f, 8, {1.6f, 1.1f}, "Plate");
    // Only the picture is hidden, as the baking clip switches this same "Art" child back on. The
    // box is still there, which is why the handler turns the colliders off until the cake is done.
    baked->transform()->Find("Art")->gameObject()->SetActive(false);
    // The cream is a child of the cake, so it travels with it to the plate. Scale 0 means no cream
    // yet.
    Picture("Cream", baked->transform(), "Kitchen_Cream", {0, 0.3f}, 0.9f, 9)->transform()->SetLocalScale({0, 0, 1});
    WhenTaken(baked->GetComponent<RyxBase::GameUtils::Scripts::Basic::Draggable>(), [oven](engine::GameObject*) {
        if (oven) oven->OnCurrectDragBakedCakeToPlate();
    });
    c->BakedCake = R(baked);

    Picture("Plate", t, "Kitchen_Plate", {3.5f, -1.75f}, 0.9f, 2);
    // The drop spot is separate from the plate's picture, so squashing "Plate" in a clip doesn't
    // squash the touch box. It also sits 0.55 higher, at -1.2 against -1.75, so the cake comes to
    // rest above the plate's centre.
    auto* plate = Child("PlateSpot", t, {3.5f, -1.2f});
    Box(plate, {2.0f, 1.6f});
    c->PlateContainer = R(DropTarget(plate, "Plate"));
    // The handler scales this object to show and hide the pouch, while the cream clip moves and
    // turns only its "Art" child, so the two never write to the same transform.
    auto* pouch = Button("Cream_Pouch", t, {3.5f, 1.0f}, "Kitchen_CreamPouch", 1.4f, 14, 0.7f, [oven] {
        if (oven) oven->OnClickCreamPouch();
    });
    c->Cream_Pouch = R(pouch);
    c->Hand = R(HintHand(t, {1.25f, 1.3f}));

    auto open = KeyframeClip("DoorOpenAtStart", 0.6f).ScaleXY("Door", {{0, kShut}, {0.6f, kOpen}}).Build();
    // The door stays open until 0.7 s, which leaves time for the cake's 0.2 s glide inside. It is
    // shut at 1.0 s, the moment the handler plays the door sound; move one and the other must
    // follow.
    auto close = KeyframeClip("CloseDoorAndBake", 1.2f).ScaleXY("Door", {{0, kOpen}, {0.7f, kOpen}, {1.0f, kShut}}).Build();
    // The glow is full from 0.6 to 2.2 s, and the pictures swap at 1.6 s while it is bright and
    // the door is still shut. The door opens from 2.4 to 3.0 s. The handler waits kBakeSeconds
    // before the cake can be dragged, so the door keys have to fit within that time.
    auto baking = KeyframeClip("CakeBaking", CakeOvenHandler::kBakeSeconds)
                      .Alpha("Glow", {{0, 0}, {0.6f, 0.9f}, {2.2f, 0.9f}, {2.8f, 0}})
                      .Rotate("Oven", {{0, 0}, {0.3f, 1.5f}, {0.6f, -1.5f}, {0.9f, 1.5f}, {1.2f, -1.5f}, {1.5f, 0}})
                      .Active("Cake/Art", {{0, true}, {1.6f, false}})
                      .Active("BakedCake/Art", {{0, false}, {1.6f, true}})
                      .ScaleXY("Door", {{0, kShut}, {2.4f, kShut}, {3.0f, kOpen}})
                      .Build();
    // The plate squashes to 1.15 by 0.85 as the cake lands and recovers by 0.35 s. The door is
    // shut at 0.8 s, matched by the delayed sound in OnCurrectDragBakedCakeToPlate().
    auto onPlate = KeyframeClip("BakedCakePlaceToPlate", 1.0f)
                       .ScaleXY("Plate", {{0, {1, 1}}, {0.15f, {1.15f, 0.85f}}, {0.35f, {1, 1}}})
                       .ScaleXY("Door", {{0, kOpen}, {0.5f, kOpen}, {0.8f, kShut}})
                       .Build();
    // The pouch dips by 0.3 s, sweeps left and right, and is back at its start at 1.6 s. The cream
    // grows in steps during the sweep and is at full size by 1.3 s, before the pouch has returned.
    auto cream = KeyframeClip("Cream", 1.6f)
                     .Move("Cream_Pouch/Art", {{0, {0, 0}}, {0.3f, {0, -0.45f}}, {0.6f, {-0.35f, -0.5f}}, {0.9f, {0.35f, -0.5f}},
                                               {1.2f, {0, -0.45f}}, {1.6f, {0, 0}}})
                     .Rotate("Cream_Pouch/Art", {{0, 0}, {0.6f, 12}, {0.9f, -12}, {1.2f, 0}})
                     .ScaleXY("BakedCake/Cream", {{0, {0, 0}}, {0.5f, {0.5f, 0.5f}}, {0.9f, {0.8f, 0.8f}}, {1.3f, {1, 1}}})
                     .Build();
    // Puts back what the other clips leave changed. The oven's shake and the pouch's tilt have no
    // key here because their own clips end at angle 0.
    auto idle = KeyframeClip("Idle", 0.1f)
                    .ScaleXY("Door", {{0, kShut}})
                    .Alpha("Glow", {{0, 0}})
                    .Active("Cake/Art", {{0, true}})
                    .Active("BakedCake/Art", {{0, false}})
                    .ScaleXY("BakedCake/Cream", {{0, {0, 0}}})
                    .Move("Cream_Pouch/Art", {{0, {0, 0}}})
                    .ScaleXY("Plate", {{0, {1, 1}}})
                    .Build();
    c->_animator = R(Animate(toy, {open, close, baking, onPlate, cream, idle}));
    c->DoorOpenAtStartAnim = open;
    c->CloseDoorAndBakeAnim = close;
    c->CakeBakingAnim = baking;
    c->BakedCakePlaceToPlateAnim = onPlate;
    c->CreamAnim = cream;
    c->IdleAnim = idle;
    frame.sounds->Add(c, c->DoorOpenClose, "door_thump");
    frame.sounds->Add(c, c->OveHum, "oven_hum");
    frame.sounds->Add(c, c->CakeCream, "flour_pour");
    frame.sounds->Add(c, c->CakeOnPlate, "clink");
}

// Builds three slices, a lever and a slot. A dropped slice is hidden and "ToastIn" plays its part
// in the slot, so one set of clips serves all three slices.
void AddToaster(const BoardFrame& frame, int compartment, Vec2 at) {
    auto* toy = AddToy(frame, "Toaster", compartment, at);
    auto* t = toy->transform();
    auto* c = toy->AddComponent<ToasterHandler>();
    engine::Ref<ToasterHandler> toaster(c);
    Picture("Body", t, "Kitchen_Toaster", {}, 2.0f, 6);
    auto* in = Child("ToastIn", t, {-0.45f, 0.9f});
    Picture("Art", in->transform(), "Kitchen_Bread", {}, 1.0f, 5); // behind the body: it sinks into the slot
    in->SetActive(false);
    Button("Lever", t, {1.45f, 0.35f}, "Kitchen_Lever", 0.35f, 7, 0.5f, [toaster] { if (toaster) toaster->OnClickedToasterHandler(); });
    // The handler keeps no reference to the slot. What may be dropped is ruled by making one slice
    // at a time carriable.
    auto* slot = Child("Slot", t, {0, 1.0f});
    Box(slot, {2.4f, 1.4f});
    DropTarget(slot, "Toast");
    Picture("Plate", t, "Kitchen_Plate", {-3.1f, -0.95f}, 0.9f, 2);
    // The slices fan out from left to right: x is -3.65, -3.10 and -2.55, the tilt 12, 0 and -12
    // degrees, and the order 10, 9 and 8, so the first lies on top. They enter breadsList in this
    // order, which is also the order the handler's Counter offers them.
    for (int i = 0; i < 3; ++i) {
        auto* slice = Carried("Bread" + std::to_string(i + 1), t, {-3.65f + 0.55f * i, -0.55f}, "Kitchen_Bread", 1.0f, 10 - i,
                              {0.9f, 0.9f}, "Toast");
        slice->transform()->SetLocalEulerAngles({0, 0, 12.f - 12.f * i});
        // Bread stores the slice's starting position, which the toaster needs when it refills the
        // plate.
        slice->AddComponent<Bread>();
        WhenTaken(slice->GetComponent<RyxBase::GameUtils::Scripts::Basic::Draggable>(), [toaster](engine::GameObject* g) {
            if (toaster) toaster->OnCurrectBreadPlaced(g);
        });
        c->breadsList.push_back(R(slice));
    }
    c->tutorialHand = R(HintHand(t, {1.45f, 0.2f}));

    // The slice drops from 1.6 to 0.9, still standing out of the slot. Sprite and alpha are keyed
    // again because the toasting clip ends with a faded slice of toast.
    auto placed = KeyframeClip("BreadPlaced", 0.5f)
                      .Active("ToastIn", {{0, true}})
                      .Move("ToastIn", {{0, {-0.45f, 1.6f}}, {0.5f, {-0.45f, 0.9f}}})
                      .Sprite("ToastIn/Art", {{0, "Kitchen_Bread"}})
                      .Alpha("ToastIn/Art", {{0, 1}})
                      .Build();
    // The lever and the slice go down together in 0.2 s. The sprite turns to toast at 2.0 s, while
    // the slice is sunk behind the body. At 3.6 s it pops up, the body shakes, and from 4.4 to 5.0
    // s the toast rises and fades. The handler plays the idle clip after kToastSeconds, so a
    // shorter time would cut off the fade.
    auto on = KeyframeClip("ToasterOn", ToasterHandler::kToastSeconds)
                  .Active("ToastIn", {{0, true}})
                  .MoveAxis("Lever/Art", "y", {{0, 0}, {0.2f, -0.5f}, {3.6f, -0.5f}, {3.8f, 0}})
                  .Move("ToastIn", {{0, {-0.45f, 0.9f}}, {0.2f, {-0.45f, 0.42f}}, {3.6f, {-0.45f, 0.42f}}, {3.8f, {-0.45f, 1.4f}},
                                    {4.0f, {-0.45f, 1.1f}}, {4.4f, {-0.45f, 1.1f}}, {5.0f, {-0.45f, 2.0f}}})
                  .Sprite("ToastIn/Art", {{0, "Kitchen_Bread"}, {2.0f, "Kitchen_Toast"}})
                  .Alpha("ToastIn/Art", {{0, 1}, {4.4f, 1}, {5.0f, 0}})
                  .Rotate("Body", {{0, 0}, {3.6f, 0}, {3.7f, 4}, {3.8f, -4}, {3.9f, 0}})
                  .Build();
    // Hides the slot's slice and makes it plain, opaque bread again, ready for the next one.
    auto idle = KeyframeClip("ToasterIdle", 0.1f)
                    .Active("ToastIn", {{0, false}})
                    .Move("ToastIn", {{0, {-0.45f, 0.9f}}})
                    .Sprite("ToastIn/Art", {{0, "Kitchen_Bread"}})
                    .Alpha("ToastIn/Art", {{0, 1}})
                    .MoveAxis("Lever/Art", "y", {{0, 0}})
                    .Build();
    c->_animator = R(Animate(toy, {placed, on, idle}));
    c->BreadPlacedAnim = placed;
    c->ToasterOnAnim = on;
    c->idleAnim = idle;
    frame.sounds->Add(c, c->ToasterLoad, "plop");
    frame.sounds->Add(c, c->ToasterHum, "toaster_pop");
}

// Builds a glass to carry and a second glass fixed in the machine. The first is hidden when
// dropped and the second is shown by the clip, so filling it needs no care about where the finger
// let go.
void AddJuiceMachine(const BoardFrame& frame, int compartment, Vec2 at) {
    auto* toy = AddToy(frame, "JuiceMachine", compartment, at);
    auto* t = toy->transform();
    auto* c = toy->AddComponent<JuiceMachineHandler>();
    engine::Ref<JuiceMachineHandler> machine(c);
    Picture("Body", t, "Kitchen_JuiceMachine", {}, 3.6f, 4);
    auto* handle = Button("Handle", t, {1.5f, 1.0f}, "Kitchen_Handle", 0.4f, 5, 0.55f, [machine] {
        if (machine) machine->OnHandlerDrag();
    });
    // The picture sits 0.25 to the right of the touch circle, which stays on the handle object.
    handle->transform()->Find("Art")->SetLocalPosition({0.25f, 0, 0});
    const Color juice{1.f, 0.62f, 0.12f, 1.f};
    auto* drop = Child("Drop", t, {0, -0.62f});
    Picture("Art", drop->transform(), "Kitchen_JuiceDrop", {}, 0.25f, 8);
    auto* inMachine = Child("GlassInMachine", t, {0, -1.02f});
    Picture("Art", inMachine->transform(), "Kitchen_Glass", {}, 0.85f, 7);
    // The juice has order 6 and the glass 7, so it is seen through the front of the glass.
    auto* fill = Picture("Juice", inMachine->transform(), "Kitchen_JuiceFill", {0, -0.36f}, 1.0f, 6);
    fill->color = juice;
    // The y scale is the juice level, from 0 for empty to 0.62 for full; the x scale of 0.42 keeps
    // it to the glass's width in every key.
    fill->transform()->SetLocalScale({0.42f, 0, 1});
    inMachine->SetActive(false);
    auto* tray = Child("Tray", t, {0, -1.0f});
    Box(tray, {1.8f, 1.6f});
    DropTarget(tray, "JuiceGlass");
    auto* glass = Carried("Glass", t, {2.5f, -1.2f}, "Kitchen_Glass", 0.85f, 9, {0.8f, 0.9f}, "JuiceGlass");
    WhenTaken(glass->GetComponent<RyxBase::GameUtils::Scripts::Basic::Draggable>(), [machine](engine::GameObject*) {
        if (machine) machine->OnCurrectGlassDrag();
    });
    c->Glass = R(glass);
    c->GlassInMachine = R(inMachine);
    c->Drop = R(drop);
    c->tutorialHand = R(HintHand(t, {1.7f, 0.85f}));

    // The glass starts 0.3 high, dips to -0.05 and settles at 0. The juice is set to empty here as
    // well, so a new glass can't show the last round's level.
    auto placed = KeyframeClip("GlassPlaced", 0.4f)
                      .Active("GlassInMachine", {{0, true}})
                      .MoveAxis("GlassInMachine/Art", "y", {{0, 0.3f}, {0.25f, -0.05f}, {0.4f, 0}})
                      .ScaleXY("GlassInMachine/Juice", {{0, {0.42f, 0}}})
                      .Build();
    // The handle swings down in 0.2 s, the juice rises steadily until 4.4 s, and the handle
    // returns between 4.6 and 5.0 s, after the glass is full.
    KeyframeClip pour("Juice", JuiceMachineHandler::kJuiceSeconds);
    pour.Active("GlassInMachine", {{0, true}})
        .Rotate("Handle/Art", {{0, 0}, {0.2f, -35}, {4.6f, -35}, {5.0f, 0}})
        .ScaleXY("GlassInMachine/Juice", {{0, {0.42f, 0}}, {4.4f, {0.42f, 0.62f}}});
    // One picture plays the whole stream of drops. Each pass adds a fall of 0.38 s from -0.62 to
    // -1.2, and the next key 0.02 s later puts the drop back at the spout. Starts run from 0 to
    // 4.0 s in steps of 0.4, which gives eleven falls; the last ends at 4.38 s.
    std::vector<std::pair<float, float>> falling;
    for (float s = 0; s < 4.4f; s += 0.4f) falling.insert(falling.end(), {{s, -0.62f}, {s + 0.38f, -1.2f}});
    // The closing key returns the drop to the spout just as the juice reaches its full level.
    falling.push_back({4.4f, -0.62f});
    // Linear keys give an even fall and make the return a quick jump over the 0.02 s gap.
    pour.MoveAxis("Drop", "y", falling, engine::KeyInterpolation::Linear);
    auto idle = KeyframeClip("JuiceIdle", 0.1f)
                    .Active("GlassInMachine", {{0, false}})
                    .ScaleXY("GlassInMachine/Juice", {{0, {0.42f, 0}}})
                    .Rotate("Handle/Art", {{0, 0}})
                    .MoveAxis("Drop", "y", {{0, -0.62f}})
                    .Build();
    c->_animator = R(Animate(toy, {placed, pour.Build(), idle}));
    c->GlassPlacedAnim = placed;
    c->JuiceAnim = pour.Build();
    c->IdleAnim = idle;
    frame.sounds->Add(c, c->JuiceDropping, "pour");
}

// Builds the coffee round: tap the jar to fill the spoon, drag the spoon to the hopper, tap the
// button to grind and pour. CoffeeBeensMachineHandler unlocks each step once the clip of the one
// before has run.
void AddCoffeeMachine(const BoardFrame& frame, int compartment, Vec2 at) {
    auto* toy = AddToy(frame, "CoffeeMachine", compartment, at);
    auto* t = toy->transform();
    auto* c = toy->AddComponent<CoffeeBeensMachineHandler>();
    engine::Ref<CoffeeBeensMachineHandler> machine(c);
    Picture("Body", t, "Kitchen_CoffeeMachine", {}, 3.3f, 4);
    const Vec2 beans[] = {{-0.3f, 1.0f}, {0.05f, 1.1f}, {0.35f, 0.98f}};
    for (int i = 0; i < 3; ++i) {
        auto* bean = Child("Bean" + std::to_string(i + 1), t, beans[i]);
        Picture("Art", bean->transform(), "Kitchen_Bean", {}, 0.32f, 5);
        // The beans in the hopper are switched on by the handler when the spoon is emptied, and
        // off again after the next scoop.
        bean->SetActive(false);
        c->CoffeeBeens.push_back(R(bean));
    }
    auto* cup = Child("Cup", t, {0.08f, -1.05f});
    Picture("Art", cup->transform(), "Kitchen_Mug", {}, 0.7f, 6);
    const Color coffee{0.45f, 0.25f, 0.12f, 1.f};
    // The drink has order 7 against the mug's 6, so it shows in front of it, unlike the juice in
    // its glass.
    auto* drink = Picture("Coffee", cup->transform(), "Kitchen_JuiceFill", {-0.075f, -0.28f}, 1.0f, 7);
    drink->color = coffee;
    drink->transform()->SetLocalScale({0.42f, 0, 1});
    // The stream has order 5, behind the mug, so its lower end disappears into the cup. Its y
    // scale of 0 keeps it unseen until the mixing clip.
    auto* stream = Picture("Stream", t, "Kitchen_JuiceFill", {0, -0.95f}, 1.0f, 5);
    stream->color = coffee;
    stream->transform()->SetLocalScale({0.07f, 0, 1});
    c->CoffeeSpriteRender = R(drink);
    c->Coffee2SpriteRender = R(stream);
    Button("MixerButton", t, {0.7f, 0.2f}, "Kitchen_RedButton", 0.45f, 6, 0.45f, [machine] {
        if (machine) machine->OnTapMixerButton();
    });
    auto* hopper = Child("Hopper", t, {0, 1.2f});
    Box(hopper, {2.0f, 1.4f});
    DropTarget(hopper, "Beans");
    // Kept as a plain object; the handler looks up the Container on it when it opens or closes the
    // hopper.
    c->CoffeeContainer = R(hopper);
    Button("BeanJar", t, {-2.5f, -0.75f}, "Kitchen_BeanJar", 1.6f, 7, 0.8f, [machine] { if (machine) machine->PickBeens(); });
    auto* spoon = Carried("Spoon", t, {-2.5f, 0.35f}, "Kitchen_Spoon", 1.6f, 6, {0.6f, 1.6f}, "Beans");
    // The beans are a child of the spoon so that they follow the drag, but not of its "Art", so
    // clips that move the picture have to move them as well.
    auto* spoonBeans = Picture("Beans", spoon->transform(), "Kitchen_Bean", {0, -0.62f}, 0.3f, 6);
    spoonBeans->gameObject()->SetActive(false);
    WhenTaken(spoon->GetComponent<RyxBase::GameUtils::Scripts::Basic::Draggable>(), [machine](engine::GameObject*) {
        if (machine) machine->OnCurrectDrop();
    });
    c->Spoon = R(spoon);
    c->SpoonSpriteRender = R(spoon->transform()->Find("Art")->gameObject()->GetComponent<engine::SpriteRenderer>());
    c->Hand = R(HintHand(t, {0.7f, 0.05f}));

    // The spoon and its beans both dip by 0.5, the beans from -0.62 to -1.12, so they stay
    // together. The beans appear at 0.35 s, just after the lowest point, as if scooped from the
    // jar.
    auto pick = KeyframeClip("Pickbeens", 0.8f)
                    .MoveAxis("Spoon/Art", "y", {{0, 0}, {0.3f, -0.5f}, {0.8f, 0}})
                    .MoveAxis("Spoon/Beans", "y", {{0, -0.62f}, {0.3f, -1.12f}, {0.8f, -0.62f}})
                    .Active("Spoon/Beans", {{0, false}, {0.35f, true}})
                    .Build();
    KeyframeClip drop("Dropbeens", 0.7f);
    drop.Active("Spoon/Beans", {{0, false}});
    // The body shakes for 0.9 s while the beans shrink away by 1.0 s. Only then does the stream
    // appear, and the cup fills from 1.1 to 2.2 s, exactly while the stream is at full length.
    KeyframeClip mix("MixAndCoffeeOut", 2.4f);
    mix.Rotate("Body", {{0, 0}, {0.1f, 2}, {0.2f, -2}, {0.3f, 2}, {0.4f, -2}, {0.5f, 2}, {0.6f, -2}, {0.7f, 2}, {0.8f, -2}, {0.9f, 0}})
        .ScaleXY("Stream", {{0, {0.07f, 0}}, {1.0f, {0.07f, 0}}, {1.1f, {0.07f, 0.35f}}, {2.2f, {0.07f, 0.35f}}, {2.4f, {0.07f, 0}}})
        .ScaleXY("Cup/Coffee", {{0, {0.42f, 0}}, {1.1f, {0.42f, 0}}, {2.2f, {0.42f, 0.42f}}});
    // The cup starts at 0.42, the level the mixing clip ends on, and drains in 0.4 s, so the
    // change to this clip shows no jump.
    KeyframeClip idle("CoffeeIdle", 0.4f);
    idle.ScaleXY("Cup/Coffee", {{0, {0.42f, 0.42f}}, {0.4f, {0.42f, 0}}})
        .ScaleXY("Stream", {{0, {0.07f, 0}}})
        .Active("Spoon/Beans", {{0, false}})
        .MoveAxis("Spoon/Art", "y", {{0, 0}});
    // Each bean waits 0.7 above its place and falls for 0.2 s, one after another: the first from
    // 0.3 to 0.5 s, the third from 0.5 to 0.7 s, the end of the clip. The scale of 1 at the start
    // is needed because mixing and idle leave the beans at 0.
    for (int i = 0; i < 3; ++i) {
        const std::string art = "Bean" + std::to_string(i + 1) + "/Art";
        drop.MoveAxis(art, "y", {{0, 0.7f}, {0.3f + 0.1f * i, 0.7f}, {0.5f + 0.1f * i, 0}}).Scale(art, {{0, 1}});
        mix.Scale(art, {{0, 1}, {1.0f, 0}});
        idle.Scale(art, {{0, 0}});
    }
    c->_animator = R(Animate(toy, {pick, drop.Build(), mix.Build(), idle.Build()}));
    c->PickbeensAnim = pick;
    c->DropbeensAnim = drop.Build();
    c->MixAndCoffeeOutAnim = mix.Build();
    c->IdleAnim = idle.Build();
    frame.sounds->Add(c, c->CoffeePick, "clink");
    frame.sounds->Add(c, c->CoffeePour, "jar_fill");
    frame.sounds->Add(c, c->CoffeeGrind, "grind");
}

// Builds a ball of dough to carry, a board to drop it on and a pin that rolls by itself. There is
// no button: the drop alone starts the rolling in RollerPinHandler.
void AddRollingPin(const BoardFrame& frame, int compartment, Vec2 at) {
    auto* toy = AddToy(frame, "RollingPin", compartment, at);
    auto* t = toy->transform();
    auto* c = toy->AddComponent<RollerPinHandler>();
    engine::Ref<RollerPinHandler> roller(c);
    Picture("Board", t, "Kitchen_PastryBoard", {}, 2.2f, 3);
    // The dough on the board is a separate picture from the carried ball. It is hidden until the
    // placing clip turns it on, as the handler hides the ball.
    auto* dough = Picture("Dough", t, "Kitchen_Dough", {}, 1.2f, 5);
    dough->gameObject()->SetActive(false);
    auto* pin = Child("Pin", t, {0, 1.35f});
    Picture("Art", pin->transform(), "Kitchen_RollingPin", {}, 0.6f, 8);
    // An unseen area over the board takes the drop. It is also the point the hint hand travels to.
    auto* spot = Child("BoardSpot", t);
    Box(spot, {3.2f, 1.9f});
    DropTarget(spot, "Dough");
    auto* circle = Child("Circle", t, {-3.0f, -0.5f});
    Picture("Art", circle->transform(), "Kitchen_Dough", {}, 1.0f, 9);
    Round(circle, 0.55f);
    // The lambda passes on the dropped object, and the handler hides that one.
    WhenTaken(Carriable(circle, "Dough"), [roller](engine::GameObject* g) { if (roller) roller->OnCirclePlaced(g); });
    c->Circle = R(circle);
    c->CircleContaner = R(spot);
    c->Hand = R(HintHand(t, {-3.0f, -0.5f}));

    // The dough lands at 0.6 of its size, spreads to 1.1 by 0.9 and settles at 1, the scale the
    // rolling clip starts from.
    auto placed = KeyframeClip("CirclePlaced", 0.4f)
                      .Active("Dough", {{0, true}})
                      .ScaleXY("Dough", {{0, {0.6f, 0.6f}}, {0.25f, {1.1f, 0.9f}}, {0.4f, {1, 1}}})
                      .Build();
    // The pin reaches an end of its sweep at 0.7, 1.1, 1.5 and 1.9 s, and the dough has a key at
    // each of these times: its width goes 1.3, 1.6, 1.9, 2.3. Shift one set of keys and the dough
    // spreads out of step with the pin.
    auto roll = KeyframeClip("Roller", 2.4f)
                    .Move("Pin", {{0, {0, 1.35f}}, {0.3f, {0, 0.3f}}, {0.7f, {-0.9f, 0.1f}}, {1.1f, {0.9f, 0.1f}}, {1.5f, {-0.9f, 0.05f}},
                                  {1.9f, {0.9f, 0.05f}}, {2.1f, {0, 0.2f}}, {2.4f, {0, 1.35f}}})
                    .ScaleXY("Dough", {{0, {1, 1}}, {0.7f, {1.3f, 1.0f}}, {1.1f, {1.6f, 1.1f}}, {1.5f, {1.9f, 1.2f}}, {1.9f, {2.3f, 1.3f}}})
                    .Build();
    // Clears the board for the next ball. The carried ball isn't keyed here, since the handler
    // brings it back itself.
    auto idle = KeyframeClip("RollerIdle", 0.3f)
                    .Active("Dough", {{0, false}})
                    .ScaleXY("Dough", {{0, {1, 1}}})
                    .Move("Pin", {{0, {0, 1.35f}}})
                    .Build();
    c->_animator = R(Animate(toy, {placed, roll, idle}));
    c->CirclePlaced = placed;
    c->RollerAnim = roll;
    c->IdleAnim = idle;
    frame.sounds->Add(c, c->DoughPress, "flour_pour");
}

} // namespace ToyBoards::Kitchen
