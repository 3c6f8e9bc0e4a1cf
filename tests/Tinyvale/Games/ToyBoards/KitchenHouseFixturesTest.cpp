// The kitchen's plate rack, fridge and vanity cupboard on a stepped clock.
#include <gtest/gtest.h>

#include "RyxBase/GameUtils/Scripts/Basic/Container.h"
#include "RyxBase/GameUtils/Scripts/Basic/Draggable.h"
#include "Tinyvale/Games/BusyBoard/BoardFixture.h"
#include "Tinyvale/Games/ToyBoards/Common/ToyBoardArt.h"
#include "Tinyvale/Games/ToyBoards/Kitchen/KitchenBoard.h"
#include "Tinyvale/Games/ToyBoards/Kitchen/KitchenFixtures.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace {

using BusyBoard::Common::Scripts::BoardFrame;
using RyxBase::GameUtils::Scripts::Container;
using RyxBase::GameUtils::Scripts::Basic::Draggable;
namespace Kitchen = ToyBoards::Kitchen;

// Builds the rack, the fridge and the vanity and waits only briefly, without finishing the intro.
// That is enough because these tests call the handlers directly and don't touch the screen.
struct KitchenHouseFixturesTest : boardtest::BoardFixture {
    void SetUp() override {
        BoardFixture::SetUp();
        ToyBoards::Art::RegisterKitchenArt();
        MakeBoard([](const BoardFrame& f) {
            Kitchen::AddPlateRack(f, 0, {-4, 0});
            Kitchen::AddFridge(f, 0, {3, 0});
            Kitchen::AddVanity(f, 1, {0, 0});
        });
        Wait(0.2f);
    }
    engine::Transform* Toy(const char* name) { return frame.gamesParent->Find(name); }
    template <class T> T* Find(const char* toy) { return Toy(toy)->gameObject()->GetComponent<T>(); }
    // Reads only the container's flag. A hidden container can still have it on, so the rack test
    // checks activeSelf as well.
    static bool Accepts(engine::GameObject* go) { return go->GetComponent<Container>()->acceptObjects; }
    // Can the child pick it up: its touch box and its Draggable on.
    static bool Takeable(engine::GameObject* go) {
        return go->GetComponent<engine::Collider2D>()->enabled() && go->GetComponent<Draggable>()->enabled();
    }
    // A body counts as falling only when it is Dynamic; the handlers hold things still by giving
    // the body another type.
    static bool Falls(engine::GameObject* go) {
        return go->GetComponent<engine::Rigidbody2D>()->bodyType() == engine::RigidbodyType2D::Dynamic;
    }
    // The local z angle: -90 is a plate standing upright and 0 one lying flat.
    static float Turn(const engine::Ref<engine::GameObject>& go) { return go->transform()->localEulerAngles().z; }
};

// Each plate exists twice, as a flat object on the stack and an upright one in the rack. Moving it
// means hiding one and showing the other at the target, and the two are paired through the colour
// word in their names.
TEST_F(KitchenHouseFixturesTest, APlateGoesUprightIntoASlotAndBackFlatOntoTheStackMatchedByItsColourWord) {
    auto* rack = Find<PlatesRackHandler>("PlateRack");
    engine::Transform* t = Toy("PlateRack");
    // The orange plates carry "Yellow".
    EXPECT_EQ(RackHandler::ColourWord(rack->OrangeCupStatic->name), "Yellow");
    EXPECT_EQ(RackHandler::ColourWord(rack->OrangeHangging->name), "Yellow");
    engine::GameObject* slot = t->Find("Slot3")->gameObject();
    engine::GameObject* stack = rack->OrangeHanggingContainer.get();
    for (auto* standing : {rack->PinkCupHangging.get(), rack->BlueCupHangging.get(), rack->OrangeHangging.get(), rack->GreenHangging.get()})
        EXPECT_FALSE(standing->activeSelf());
    // A stack place is shown only while it is free, so it can't take a second plate.
    EXPECT_FALSE(stack->activeSelf()); // the orange plate lies there

    rack->OnDragPlate(rack->OrangeCupStatic.get()); // picked up: it turns upright
    EXPECT_NEAR(Turn(rack->OrangeCupStatic), -90, 1e-3f);
    rack->OnDragToOGPlacePlate(rack->OrangeCupStatic.get()); // refused: flat again at home
    EXPECT_NEAR(Turn(rack->OrangeCupStatic), 0, 1e-3f);

    // The stack place is pushed aside to x = 5, so the later check proves that freeing it sets x
    // to HanggingContainerX again. Its y is kept.
    stack->transform()->SetLocalPosition({5, stack->transform()->localPosition().y, 0});
    // The container has to be reported before the plate: the first call says where, and the second
    // uses that to place the upright plate and close the slot.
    rack->OnCurrectContainer(slot);
    rack->OnCurrectCup(rack->OrangeCupStatic.get());
    EXPECT_FALSE(rack->OrangeCupStatic->activeSelf());
    EXPECT_TRUE(stack->activeSelf()); // freed, back in the stack's column
    EXPECT_TRUE(Accepts(stack));
    EXPECT_NEAR(stack->transform()->localPosition().x, rack->HanggingContainerX, 1e-3f);
    EXPECT_TRUE(rack->OrangeHangging->activeSelf());
    EXPECT_NEAR(Turn(rack->OrangeHangging), -90, 1e-3f);
    EXPECT_NEAR(rack->OrangeHangging->transform()->position().x, slot->transform()->position().x, 1e-3f);
    EXPECT_FALSE(Accepts(slot));
    // The upright plate keeps a reference to its slot. It is what lets the rack open that slot
    // again when the plate leaves.
    EXPECT_EQ(rack->OrangeHangging->GetComponent<CupPairs>()->Container.get(), slot);

    rack->OnDraginCurrectPlate(rack->OrangeHangging.get()); // taken from the slot: flat while carried
    EXPECT_NEAR(Turn(rack->OrangeHangging), 0, 1e-3f);
    rack->OnDragInCurrectToOGPlacePlate(rack->OrangeHangging.get());
    EXPECT_NEAR(Turn(rack->OrangeHangging), -90, 1e-3f);
    engine::GameObject* otherStack = rack->GreenHanggingContainer.get();
    rack->OnCurrectContainer(t->Find("Slot1")->gameObject());
    // The green plate goes into Slot1 first, because its stack place is hidden until that plate
    // has left it.
    rack->OnCurrectCup(rack->GreenCupStatic.get()); // frees a second stack place
    // The same order as for the slots: first the target, then the plate.
    rack->OnCurrectHanggingContainer(otherStack);
    rack->OnCurrectHanggingCup(rack->OrangeHangging.get());
    EXPECT_FALSE(rack->OrangeHangging->activeSelf());
    EXPECT_TRUE(slot->activeSelf());
    EXPECT_TRUE(Accepts(slot));
    EXPECT_TRUE(rack->OrangeCupStatic->activeSelf());
    EXPECT_NEAR(Turn(rack->OrangeCupStatic), 0, 1e-3f);
    // The orange plate lands at the green plate's place, so the target is the reported container
    // and not the plate's own first position.
    EXPECT_NEAR(rack->OrangeCupStatic->transform()->position().y, otherStack->transform()->position().y, 1e-3f);
    EXPECT_FALSE(Accepts(otherStack));
}

TEST_F(KitchenHouseFixturesTest, APlateWhoseNameCarriesNoKnownColourIsHiddenWithoutAReplacement) {
    auto* rack = Find<PlatesRackHandler>("PlateRack");
    engine::GameObject* slot = Toy("PlateRack")->Find("Slot2")->gameObject();
    for (const char* name : {"PlateOrange", "Plate_Orange"}) { // no colour word; "Orange" is not the plates' word
        // The name is read at the moment of the drop, so renaming the pink plate is enough; which
        // object it is doesn't matter, and its own upright twin stays hidden too.
        rack->PinkCupStatic->name = name;
        // The first pass hid the plate, so it has to be shown again before the second name is
        // tried.
        rack->PinkCupStatic->SetActive(true);
        rack->OnCurrectContainer(slot);
        rack->OnCurrectCup(rack->PinkCupStatic.get());
        EXPECT_FALSE(rack->PinkCupStatic->activeSelf());
        EXPECT_FALSE(rack->OrangeHangging->activeSelf());
        EXPECT_FALSE(rack->PinkCupHangging->activeSelf());
        // With no upright plate to show, the slot isn't taken and still accepts the next one.
        EXPECT_TRUE(Accepts(slot));
    }
}

// The door has two flags: isGrinderOn holds whether it is open or opening, and isReady is false
// while it swings. A tap counts only when isReady is true.
TEST_F(KitchenHouseFixturesTest, TheFridgeOpensOnceForTwoQuickTapsAndOnlyThenFreesTheFood) {
    auto* fridge = Find<FridgeHandler>("Fridge");
    auto* door = Find<FridgeDoorHandler>("Fridge");
    // The static Instance must point at the fridge of this test's board and not at one left from
    // an earlier test.
    ASSERT_EQ(FridgeHandler::Instance, fridge);
    for (const auto& food : fridge->ObjectsList) { // closed: it can't be taken and doesn't fall
        EXPECT_FALSE(Takeable(food.get()));
        EXPECT_FALSE(Falls(food.get()));
    }
    door->OnDownDoor();
    EXPECT_TRUE(door->isGrinderOn);
    EXPECT_FALSE(door->isReady);
    // The stickers go off at the start of the opening, but the food becomes free only at its end,
    // so the two are never on together while the door moves.
    for (const auto& s : fridge->StckersList) EXPECT_FALSE(Takeable(s.get())); // off at once
    Wait(0.2f);
    door->OnDownDoor(); // ignored while the door swings
    EXPECT_TRUE(door->isGrinderOn);
    EXPECT_FALSE(Takeable(fridge->ObjectsList[0].get()));
    // The door has finished 0.55 s after the first tap. Had the second tap counted, isGrinderOn
    // would have turned false above.
    Wait(0.35f);
    EXPECT_TRUE(door->isReady);
    for (const auto& food : fridge->ObjectsList) {
        EXPECT_TRUE(Takeable(food.get()));
        EXPECT_TRUE(Falls(food.get()));
    }
    // Closing works in two steps: the food's bodies are held still at once, but it can be taken
    // until the door is shut, and only then do the stickers come back.
    door->OnDownDoor(); // closing: the food stops at once
    EXPECT_FALSE(door->isGrinderOn);
    EXPECT_FALSE(Falls(fridge->ObjectsList[0].get()));
    EXPECT_TRUE(Takeable(fridge->ObjectsList[0].get()));
    Wait(0.55f);
    EXPECT_FALSE(Takeable(fridge->ObjectsList[0].get()));
    for (const auto& s : fridge->StckersList) EXPECT_TRUE(Takeable(s.get()));
}

TEST_F(KitchenHouseFixturesTest, AStickerFixedOnTheDoorStaysThereAndCanNoLongerBeTaken) {
    auto* fridge = Find<FridgeHandler>("Fridge");
    auto* door = Find<FridgeDoorHandler>("Fridge");
    engine::GameObject* sticker = fridge->StckersList[1].get();
    // The world position is kept because the sticker is about to get a new parent, and its local
    // position may change while it stays in place on screen.
    const engine::Vec3 at = sticker->transform()->position();
    fridge->OnCurrectStickers(sticker);
    EXPECT_EQ(sticker->transform()->parent(), fridge->DoorFront->transform());
    EXPECT_NEAR(sticker->transform()->position().x, at.x, 1e-3f);
    EXPECT_FALSE(Takeable(sticker));
    // Each closing turns the loose stickers on again as a group. Two rounds show that the fixed
    // one is left out each time, while sticker 0 comes back.
    for (int round = 0; round < 2; ++round) {
        door->OnDownDoor();
        Wait(0.6f);
        EXPECT_EQ(sticker->transform()->parent(), fridge->DoorFront->transform()); // swings with the door
        door->OnDownDoor();
        Wait(0.6f);
        EXPECT_FALSE(Takeable(sticker));
        EXPECT_TRUE(Takeable(fridge->StckersList[0].get()));
    }
    auto* spot = fridge->Doorobjectscontainer.get();
    EXPECT_TRUE(spot->GetComponent<engine::BoxCollider2D>()->enabled());
    door->OnDownDoor();
    EXPECT_FALSE(spot->GetComponent<engine::BoxCollider2D>()->enabled()); // no stickers onto the open door
    // The spot's first child has its own box, which must go off too.
    EXPECT_FALSE(spot->transform()->GetChild(0)->gameObject()->GetComponent<engine::BoxCollider2D>()->enabled());
}

// Taps are guarded by isReady as on the fridge door, but closing differs: the things are switched
// off at the start and not when the door is shut.
TEST_F(KitchenHouseFixturesTest, TheVanityIgnoresTapsWhileItsDoorSwingsAndItsThingsFallWhenLetGo) {
    auto* vanity = Find<ObjectsVanityHandler>("Vanity");
    engine::Transform* things = vanity->Objects->transform();
    auto* first = things->GetChild(0)->gameObject();
    EXPECT_FALSE(Takeable(first));
    EXPECT_FALSE(Falls(first));
    vanity->OnClickedDoor();
    EXPECT_TRUE(vanity->isDoorOpen);
    Wait(0.3f);
    vanity->OnClickedDoor(); // still swinging
    EXPECT_TRUE(vanity->isDoorOpen);
    EXPECT_FALSE(Takeable(first));
    // Together with the wait above this makes 0.55 s, enough for the door to finish; the ignored
    // tap didn't start the swing again.
    Wait(0.25f);
    for (int i = 0; i < things->childCount(); ++i) {
        EXPECT_TRUE(Takeable(things->GetChild(i)->gameObject()));
        EXPECT_TRUE(Falls(things->GetChild(i)->gameObject()));
    }
    auto* drag = first->GetComponent<DragHandler>();
    // The count is taken just before the drag, so events reported earlier by the door don't
    // matter.
    const size_t before = Events().size();
    // The body has to stop being Dynamic while it is carried, or gravity would pull against the
    // finger; OnEndDrag gives it back.
    drag->OnBeginDrag(); // held still, and reported as a touch of the board
    EXPECT_FALSE(Falls(first));
    EXPECT_EQ(Events().size(), before + 1);
    drag->OnEndDrag();
    EXPECT_TRUE(Falls(first));
    vanity->OnClickedDoor(); // closing: the things are off at once
    EXPECT_FALSE(vanity->isDoorOpen);
    EXPECT_FALSE(Takeable(first));
    EXPECT_FALSE(Falls(first));
    EXPECT_FALSE(vanity->isReady);
    Wait(0.55f);
    EXPECT_TRUE(vanity->isReady);
}

} // namespace

namespace {

// The vanity alone, on the compartment the view rests on, for real drags.
struct VanityOnViewTest : boardtest::BoardFixture {
    void SetUp() override {
        BoardFixture::SetUp();
        ToyBoards::Art::RegisterKitchenArt();
        // Compartment 0 is the one in view, unlike the other fixture, which puts the vanity in
        // compartment 1. FinishIntro is needed here because the test drags on screen.
        MakeBoard([](const BoardFrame& f) { Kitchen::AddVanity(f, 0, {0, 0}); });
        FinishIntro();
    }
};

// Runs the whole path from finger to physics: the door frees the thing, a real drag carries it 3
// left and 1 up, and gravity takes over when it is let go.
TEST_F(VanityOnViewTest, AThingCarriedOutIsReportedOnceAndFallsWhereItIsLetGo) {
    auto* vanity = frame.gamesParent->Find("Vanity")->gameObject()->GetComponent<ObjectsVanityHandler>();
    vanity->OnClickedDoor();
    Wait(0.6f);
    engine::GameObject* thing = vanity->Objects->transform()->GetChild(0)->gameObject();
    const engine::Vec3 from = thing->transform()->position();
    const size_t before = Events().size();
    ScreenDrag(from, from + engine::Vec3{-3, 1, 0});
    // The whole drag adds one event, however many moves it is made of.
    EXPECT_EQ(Events().size(), before + 1);
    Wait(0.15f);
    EXPECT_NEAR(thing->transform()->position().x, from.x - 3, 0.3f); // it stays where it was let go
    Wait(1.5f);
    // It was let go about 1 above its start, so it must now be at least half a unit below that.
    // The lower bound of 3 under the start shows that something caught it.
    EXPECT_LT(thing->transform()->position().y, from.y + 1 - 0.5f); // and falls onto the counter
    EXPECT_GT(thing->transform()->position().y, from.y - 3);
}

} // namespace
