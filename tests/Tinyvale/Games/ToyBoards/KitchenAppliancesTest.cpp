// The kitchen's cake oven, toaster, juice and coffee machines and rolling pin on a stepped clock.
#include <gtest/gtest.h>

#include "RyxBase/GameUtils/Scripts/Basic/Container.h"
#include "RyxBase/GameUtils/Scripts/Basic/Draggable.h"
#include "Tinyvale/Games/BusyBoard/BoardFixture.h"
#include "Tinyvale/Games/ToyBoards/Common/ToyBoardArt.h"
#include "Tinyvale/Games/ToyBoards/Kitchen/KitchenAppliances.h"
#include "Tinyvale/Games/ToyBoards/Kitchen/KitchenBoard.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"

namespace {

using BusyBoard::Common::Scripts::BoardFrame;
using RyxBase::GameUtils::Scripts::Container;
using RyxBase::GameUtils::Scripts::Basic::Draggable;
namespace Kitchen = ToyBoards::Kitchen;

// Builds five appliances in three compartments. Most tests call the handlers' methods directly and
// step the clock with Wait; the cake is also dragged on screen, which is why the oven sits in
// compartment 0, where the view rests after the intro.
struct KitchenAppliancesTest : boardtest::BoardFixture {
    void SetUp() override {
        BoardFixture::SetUp();
        ToyBoards::Art::RegisterKitchenArt();
        MakeBoard([](const BoardFrame& f) {
            Kitchen::AddCakeOven(f, 0, {-4, 0});
            Kitchen::AddToaster(f, 0, {5, 0});
            Kitchen::AddJuiceMachine(f, 1, {-4, 0});
            Kitchen::AddCoffeeMachine(f, 1, {4, 0});
            Kitchen::AddRollingPin(f, 2, {0, 0});
        });
        FinishIntro(); // the view rests on the top-left compartment
    }
    template <class T> T* Find(const char* toy) { return frame.gamesParent->Find(toy)->gameObject()->GetComponent<T>(); }
    // Reads only the Draggable's own flag. Touchable below looks at the colliders instead, and the
    // oven switches the two separately, so its test checks both.
    static bool Carriable(const engine::Ref<engine::GameObject>& go) { return go->GetComponent<Draggable>()->IsDraggable(); }
    // One disabled collider is enough for false. The argument true includes inactive children, so
    // a hidden part counts as well; an object without colliders gives true.
    static bool Touchable(engine::GameObject* go) {
        for (auto* c : go->GetComponentsInChildren<engine::Collider2D>(true))
            if (!c->enabled()) return false;
        return true;
    }
    static engine::Vec3 At(engine::GameObject* go) { return go->transform()->position(); }
    // Compares x and y only, each within 0.001; a difference in depth is ignored.
    static bool Near(engine::Vec3 a, engine::Vec3 b) { return std::fabs(a.x - b.x) < 1e-3f && std::fabs(a.y - b.y) < 1e-3f; }
};

// One full round of the oven: open, put the cake in, close, bake, plate, cream, close again. The
// three flags are read together after each step, and the waits are placed just before and just
// after each change, so a step that comes too early or too late fails.
TEST_F(KitchenAppliancesTest, TheCakeOvenWalksItsStateTableWithTheHintHandAndIgnoresEarlyTaps) {
    auto* oven = Find<CakeOvenHandler>("CakeOven");
    // The order is first tap, second tap, cream pouch. In the comparisons below {true, false,
    // false} means the door was opened and the button is armed for baking.
    auto flags = [oven] { return std::tuple{oven->ovenFirstTap, oven->ovenSecondTap, oven->CreamPouchReady}; };
    using F = std::tuple<bool, bool, bool>;
    // Both homes are copied before anything moves; the end of the round compares the hand and the
    // new cake with them.
    const engine::Vec3 handHome = oven->HandOGPosition;
    const engine::Vec3 cakeHome = At(oven->Cake.get());
    // Closed: the hand at the oven button; nothing can be put in or taken out.
    EXPECT_EQ(flags(), (F{false, true, false}));
    EXPECT_TRUE(oven->Hand->activeSelf());
    EXPECT_FALSE(oven->Cream_Pouch->activeSelf());
    EXPECT_FALSE(oven->OvenContainer->acceptObjects);
    EXPECT_FALSE(Touchable(oven->BakedCake.get()));
    EXPECT_FALSE(Touchable(oven->PlateContainer->gameObject()));

    oven->OnPointerDownOvenBtn(); // door opening
    EXPECT_EQ(flags(), (F{true, true, false}));
    EXPECT_FALSE(oven->Hand->activeSelf());
    EXPECT_FALSE(oven->OvenContainer->acceptObjects);
    Wait(0.7f);
    EXPECT_TRUE(oven->OvenContainer->acceptObjects); // ready for the cake
    // ovenSecondTap is still true here, and that blocks the button. It turns false only after the
    // cake is in and the door has closed.
    oven->OnPointerDownOvenBtn();                  // the button before the cake is in: nothing
    EXPECT_EQ(flags(), (F{true, true, false}));
    EXPECT_FALSE(oven->Hand->activeSelf());

    // The child carries the cake in through the real drop.
    ScreenDrag(At(oven->Cake.get()), oven->OvenContainer->transform()->position());
    EXPECT_FALSE(Carriable(oven->Cake));
    EXPECT_FALSE(Touchable(oven->Cake.get()));
    // The container itself is switched off after the drop, not just told to refuse.
    EXPECT_FALSE(oven->OvenContainer->enabled());
    // The button is armed between 1.8 and 2.1 s after the drop, so the flags are read on both
    // sides of that moment.
    Wait(1.8f);
    EXPECT_EQ(flags(), (F{true, true, false})); // closing: still not armed
    EXPECT_FALSE(oven->Hand->activeSelf());
    Wait(0.3f);
    EXPECT_EQ(flags(), (F{true, false, false})); // ready to bake: the hand is back at the button
    EXPECT_TRUE(oven->Hand->activeSelf());
    EXPECT_TRUE(Near(At(oven->Hand.get()), handHome));

    // This tap passes because ovenSecondTap is false, and it sets the flag back to true at once,
    // so further taps during baking are blocked.
    oven->OnPointerDownOvenBtn(); // baking
    EXPECT_EQ(flags(), (F{true, true, false}));
    EXPECT_FALSE(oven->Hand->activeSelf());
    // The cake comes out between 2.85 and 3.05 s after the tap; until then neither it nor the
    // plate reacts to touch.
    Wait(2.85f);
    EXPECT_FALSE(Touchable(oven->BakedCake.get())); // it can't be picked up yet
    EXPECT_FALSE(Touchable(oven->PlateContainer->gameObject()));
    Wait(0.2f); // cake out
    EXPECT_TRUE(Carriable(oven->BakedCake));
    EXPECT_TRUE(Touchable(oven->BakedCake.get()));
    EXPECT_TRUE(Touchable(oven->PlateContainer->gameObject()));
    oven->OnPointerDownOvenBtn(); // both flags set: nothing
    EXPECT_EQ(flags(), (F{true, true, false}));

    ScreenDrag(At(oven->BakedCake.get()), oven->PlateContainer->transform()->position()); // plating
    EXPECT_FALSE(Carriable(oven->BakedCake));
    EXPECT_FALSE(Touchable(oven->PlateContainer->gameObject()));
    Wait(1.1f);
    EXPECT_TRUE(oven->Cream_Pouch->activeSelf());
    // The pouch is shown first and grows to full size afterwards; the hand waits for the end of
    // that growth.
    Wait(0.25f); // cream ready: the hand at the piping bag
    EXPECT_NEAR(oven->Cream_Pouch->transform()->localScale().x, 1, 1e-3f);
    EXPECT_TRUE(oven->Hand->activeSelf());
    EXPECT_TRUE(Near(At(oven->Hand.get()), At(oven->Cream_Pouch.get())));

    oven->OnClickCreamPouch(); // creaming
    EXPECT_EQ(flags(), (F{true, true, true}));
    EXPECT_FALSE(oven->Hand->activeSelf());
    Wait(0.5f);
    oven->OnClickCreamPouch(); // a second tap during the cream clip
    EXPECT_EQ(flags(), (F{true, true, true}));
    // Counted from the first cream tap, the waits come to 2.9 s here, 6.4 s at the next check and
    // 6.9 s at the last.
    Wait(1.1f + 1 + 0.3f);
    EXPECT_FALSE(oven->Cream_Pouch->activeSelf());
    // The hidden pouch is back at scale 1, though it appears by growing and leaves before the next
    // cake.
    EXPECT_NEAR(oven->Cream_Pouch->transform()->localScale().x, 1, 1e-3f);
    Wait(3.5f);
    EXPECT_EQ(flags(), (F{true, true, true}));
    Wait(0.5f); // closed again: a new cake at its place, the hand at the button
    // The flags match the opening state, so the same round can be played again.
    EXPECT_EQ(flags(), (F{false, true, false}));
    EXPECT_TRUE(Carriable(oven->Cake));
    EXPECT_TRUE(Touchable(oven->Cake.get()));
    EXPECT_TRUE(Near(At(oven->Cake.get()), cakeHome));
    EXPECT_TRUE(Near(At(oven->Hand.get()), handHome));
    EXPECT_TRUE(oven->Hand->activeSelf());
    EXPECT_FALSE(oven->OvenContainer->acceptObjects);
    EXPECT_FALSE(Touchable(oven->BakedCake.get()));
}

// Counter is the index of the slice on offer. It moves on when a toasting ends and returns to 0
// after the third, when the hidden slices come back together.
TEST_F(KitchenAppliancesTest, TheToasterOffersOneSliceAtATimeInOrderAndBringsThemAllBackAfterTheLast) {
    auto* toaster = Find<ToasterHandler>("Toaster");
    const auto& slices = toaster->breadsList;
    ASSERT_EQ(slices.size(), 3u);
    // The positions are copied now because the handler hides the slices and later puts them back.
    std::vector<engine::Vec3> homes;
    for (const auto& s : slices) homes.push_back(At(s.get()));
    toaster->OnClickedToasterHandler(); // an empty toaster: the lever does nothing
    EXPECT_FALSE(toaster->tutorialHand->activeSelf());
    for (size_t round = 0; round < 3; ++round) {
        // Only the slice whose index equals the round can be carried: in round 1 slice 0 is
        // already used, slice 1 is free and slice 2 still waits.
        for (size_t i = 0; i < 3; ++i) EXPECT_EQ(Carriable(slices[i]), i == round) << "round " << round << " slice " << i;
        for (size_t i = 0; i < round; ++i) EXPECT_FALSE(slices[i]->activeSelf()); // taken earlier: still hidden
        toaster->OnCurrectBreadPlaced(slices[round].get());
        EXPECT_FALSE(slices[round]->activeSelf());
        // The lever works only when isBreadPlaced is true, and that comes about half a second
        // after the drop. A pull before then must not start a toasting or be remembered.
        toaster->OnClickedToasterHandler(); // the slice is still going in
        EXPECT_FALSE(toaster->isBreadPlaced);
        Wait(0.55f);
        EXPECT_TRUE(toaster->isBreadPlaced);
        EXPECT_TRUE(toaster->tutorialHand->activeSelf());
        toaster->OnClickedToasterHandler();
        EXPECT_FALSE(toaster->tutorialHand->activeSelf());
        // Counter changes between 4.9 and 5.05 s after the lever. In the last round it goes from 2
        // to 0 instead of 3, which the check after the loop shows.
        Wait(4.9f);
        EXPECT_EQ(toaster->Counter, static_cast<int>(round));
        Wait(0.15f);
    }
    EXPECT_EQ(toaster->Counter, 0);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(slices[i]->activeSelf());
        EXPECT_TRUE(Near(At(slices[i].get()), homes[i]));
        EXPECT_EQ(Carriable(slices[i]), i == 0);
    }
}

TEST_F(KitchenAppliancesTest, TheJuiceHandleDoesNothingEmptyAndTheGlassComesBackAfterTheJuice) {
    auto* juice = Find<JuiceMachineHandler>("JuiceMachine");
    const engine::Vec3 home = juice->GlassPosition;
    // The handle asks isGlassPlaced, which is still false, so no hint and no juice follow.
    juice->OnHandlerDrag(); // no glass: nothing
    EXPECT_TRUE(juice->Drop->activeSelf());
    EXPECT_FALSE(juice->tutorialHand->activeSelf());
    juice->OnCurrectGlassDrag();
    EXPECT_FALSE(juice->Glass->activeSelf());
    // The glass outside is hidden at once, but the one in the machine counts as placed only after
    // a short delay.
    Wait(0.45f);
    EXPECT_TRUE(juice->isGlassPlaced);
    EXPECT_TRUE(juice->GlassInMachine->activeSelf());
    EXPECT_TRUE(juice->tutorialHand->activeSelf());
    juice->OnHandlerDrag();
    // The flag is cleared as soon as the pull is accepted, so the second pull below finds no glass
    // and can't start another run.
    EXPECT_FALSE(juice->isGlassPlaced);
    EXPECT_FALSE(juice->tutorialHand->activeSelf());
    juice->OnHandlerDrag(); // pulling again while it runs: nothing new
    Wait(4.9f);
    EXPECT_TRUE(juice->Drop->activeSelf());
    Wait(0.15f);
    EXPECT_FALSE(juice->Drop->activeSelf());
    EXPECT_FALSE(juice->Glass->activeSelf());
    // This is 5.8 s after the pull. The glass has had time to shrink away in the machine and grow
    // again at home.
    Wait(0.5f + 0.25f);
    EXPECT_TRUE(juice->Glass->activeSelf());
    EXPECT_TRUE(Near(At(juice->Glass.get()), home));
    EXPECT_NEAR(juice->Glass->transform()->localScale().x, 1, 1e-3f);
    EXPECT_TRUE(juice->Drop->activeSelf());
    EXPECT_FALSE(juice->GlassInMachine->activeSelf());
    // The hidden glass must be at full scale again, or the next one placed would show up shrunk.
    EXPECT_NEAR(juice->GlassInMachine->transform()->localScale().x, 1, 1e-3f);
}

TEST_F(KitchenAppliancesTest, TheCoffeeSpoonIsFreeOnlyWithBeansAndTheMixerOnlyOnceTheyArePoured) {
    auto* coffee = Find<CoffeeBeensMachineHandler>("CoffeeMachine");
    auto* hopper = coffee->CoffeeContainer->GetComponent<Container>();
    const engine::Vec3 spoonHome = coffee->SpoonOriginalPosition;
    // The second pass starts from whatever the first left behind, so a flag or a spoon not put
    // back fails the opening checks.
    for (int cycle = 0; cycle < 2; ++cycle) {
        EXPECT_FALSE(Carriable(coffee->Spoon));
        EXPECT_FALSE(hopper->acceptObjects);
        // The button needs isCoffeeReadyToMix, which is set only once poured beans have landed;
        // here it must not even show the hand.
        coffee->OnTapMixerButton(); // nothing poured yet
        EXPECT_FALSE(coffee->Hand->activeSelf());
        coffee->PickBeens();
        EXPECT_TRUE(coffee->isCoffeePicked);
        // Picking takes between 0.3 and 0.9 s; the spoon and the hopper are freed together at its
        // end, so an empty spoon can't be poured.
        Wait(0.3f);
        EXPECT_FALSE(Carriable(coffee->Spoon));
        Wait(0.6f);
        EXPECT_TRUE(Carriable(coffee->Spoon));
        EXPECT_TRUE(hopper->acceptObjects);
        for (const auto& bean : coffee->CoffeeBeens) EXPECT_FALSE(bean->activeSelf());
        coffee->PickBeens(); // picking again: the spoon stays free
        Wait(0.9f);
        EXPECT_TRUE(Carriable(coffee->Spoon));
        // The spoon is put far from home first, so the position check below proves that the drop
        // moved it back.
        coffee->Spoon->transform()->SetLocalPosition({9, 9, 0});
        coffee->OnCurrectDrop();
        EXPECT_TRUE(Near(coffee->Spoon->transform()->localPosition(), spoonHome));
        EXPECT_FALSE(Carriable(coffee->Spoon));
        EXPECT_FALSE(hopper->acceptObjects);
        for (const auto& bean : coffee->CoffeeBeens) EXPECT_TRUE(bean->activeSelf());
        coffee->OnTapMixerButton(); // the beans are still falling in
        EXPECT_FALSE(coffee->isCoffeeReadyToMix);
        Wait(0.75f);
        EXPECT_TRUE(coffee->isCoffeeReadyToMix);
        EXPECT_TRUE(coffee->Hand->activeSelf());
        coffee->OnTapMixerButton();
        EXPECT_FALSE(coffee->Hand->activeSelf());
        // After the mixer starts, 5.7 s have passed here and 5.9 s at the last check.
        // isCoffeePicked is cleared between the two, and the next cycle may start only then.
        Wait(2.4f + 3 + 0.3f);
        EXPECT_TRUE(coffee->isCoffeePicked); // the rest clip is still playing
        Wait(0.2f);
        EXPECT_FALSE(coffee->isCoffeePicked);
    }
}

TEST_F(KitchenAppliancesTest, TheRollingPinHintSlidesUntilTheFirstCircleAndNeverReturns) {
    auto* roller = Find<RollerPinHandler>("RollingPin");
    engine::Transform* hand = roller->Hand->transform();
    // The hint runs from the circle's resting place to the container. Both ends are copied because
    // the circle is hidden and put back later.
    const engine::Vec3 from = roller->ciclePosition, to = roller->CircleContaner->transform()->position();
    for (int pass = 0; pass < 2; ++pass) { // it starts over from the circle each time it arrives
        EXPECT_TRUE(roller->Hand->activeSelf());
        // At 0.75 s the hand must be clearly between the ends, and at 1.55 s in the first half
        // again, so one run takes about a second and a half.
        Wait(0.75f);
        EXPECT_GT(hand->position().x, from.x + 0.1f);
        EXPECT_LT(hand->position().x, to.x - 0.1f);
        Wait(0.8f);
        EXPECT_LT(hand->position().x, from.x + 0.5f * (to.x - from.x)); // back near the start
    }
    for (int cycle = 0; cycle < 2; ++cycle) {
        // The first placed circle sets isTutorailDone for good; the second cycle shows that a new
        // circle doesn't bring the hand back.
        roller->OnCirclePlaced(roller->Circle.get());
        EXPECT_TRUE(roller->isTutorailDone);
        EXPECT_FALSE(roller->Hand->activeSelf());
        EXPECT_FALSE(roller->Circle->activeSelf());
        Wait(0.4f + 2.4f + 4 + 0.1f);
        EXPECT_TRUE(roller->Circle->activeSelf());
        EXPECT_TRUE(Near(At(roller->Circle.get()), from));
        // The circle is back in place after 6.9 s but can't be carried until it has grown to full
        // size, about half a second later.
        EXPECT_FALSE(Carriable(roller->Circle));
        Wait(0.55f);
        EXPECT_TRUE(Carriable(roller->Circle));
        EXPECT_NEAR(roller->Circle->transform()->localScale().x, 1, 1e-3f);
        // Three seconds would be enough for about two runs of the hint, so a hand that came back
        // late would be seen.
        Wait(3);
        EXPECT_FALSE(roller->Hand->activeSelf());
    }
}

} // namespace
