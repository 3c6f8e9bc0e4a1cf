// The kitchen board's barbecue, griddle, pan, grater, juicer and glass on a stepped clock.
#include <gtest/gtest.h>

#include "RyxBase/GameUtils/Scripts/Basic/Container.h"
#include "RyxBase/GameUtils/Scripts/Basic/Draggable.h"
#include "Tinyvale/Games/BusyBoard/BoardFixture.h"
#include "Tinyvale/Games/ToyBoards/Common/ToyBoardArt.h"
#include "Tinyvale/Games/ToyBoards/Kitchen/KitchenBoard.h"
#include "Tinyvale/Games/ToyBoards/Kitchen/KitchenCooking.h"
#include "Tinyvale/Games/ToyBoards/Kitchen/KitchenFixtures.h"
#include "Tinyvale/Games/ToyBoards/Widgets/GardenWidgets.h"
#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace {

using BusyBoard::Common::Scripts::BoardFrame;
using RyxBase::GameUtils::Scripts::Container;
using RyxBase::GameUtils::Scripts::Basic::Draggable;
namespace Kitchen = ToyBoards::Kitchen;

// Each test gets a newly built board of ten toys. Tests look a toy up by its object name and then
// call its handler methods directly in place of a real drag, touch or tap, so what is checked is
// the toy's answer to the event and not the input path that leads to it.
struct KitchenToysTest : boardtest::BoardFixture {
    void SetUp() override {
        BoardFixture::SetUp();
        ToyBoards::Art::RegisterKitchenArt();
        MakeBoard([](const BoardFrame& f) {
            Kitchen::AddBarbecue(f, 0, {-4, 0});
            Kitchen::AddVegGrill(f, 0, {5, 0});
            Kitchen::AddFryingPan(f, 1, {-3, 0});
            Kitchen::AddGrater(f, 1, {5, 0});
            Kitchen::AddJuicer(f, 2, {-2, 0});
            Kitchen::AddGlassAndSpoon(f, 3, {-6, 0});
            Kitchen::AddBasin(f, 3, {0, 0});
            Kitchen::AddCupRack(f, 3, {5, 0});
            Kitchen::AddMixer(f, 2, {6, 0});
            Kitchen::AddPizza(f, 1, {1, 0});
        });
        // The clock moves on 0.6 s before a test body starts, so the waits written in the tests
        // count from their own calls and not from the building of the board.
        Wait(0.6f);
    }
    // The result of the lookup is used without a check, so the name has to match a toy the board
    // really holds.
    engine::GameObject* Toy(const char* name) { return frame.gamesParent->Find(name)->gameObject(); }
    template <class T> T* Find(const char* toy) { return Toy(toy)->GetComponent<T>(); }
    // Gives a collider that shares nothing with a toy but a name. It is parked at (500, 500), far
    // from toys placed within a few units of the origin, and reaches a handler only when a test
    // passes it in by hand.
    engine::Collider2D* Named(const char* name) {
        auto* go = engine::GameObject::Create(name);
        go->transform()->SetPosition({500, 500, 0});
        return go->AddComponent<engine::BoxCollider2D>();
    }
    // A plate holds its food as child 0. An empty plate gives null, so a test can use the result
    // directly as "is there food here".
    static engine::GameObject* Food(const engine::Ref<engine::GameObject>& plate) {
        return plate->transform()->childCount() ? plate->transform()->GetChild(0)->gameObject() : nullptr;
    }
    static bool Accepts(const engine::Ref<engine::GameObject>& go) { return go->GetComponent<Container>()->acceptObjects; }
};

TEST_F(KitchenToysTest, TheBarbecueFillsPlaceTwoThenOneRefusesAThirdAtOnceAndClearsAfterRoasting) {
    auto* bbq = Find<BarbecueHandler>("Barbecue");
    engine::GameObject* first = Food(bbq->PlatePoint_1);
    engine::GameObject* second = Food(bbq->PlatePoint_2);
    ASSERT_TRUE(first && second);
    EXPECT_NEAR(first->transform()->localScale().x, 0.9f, 1e-3f);
    EXPECT_TRUE(Accepts(bbq->BarbecueContaner));
    // The first food goes to place two and the next to place one, so the order of these two calls
    // decides which parent each is expected to have.
    bbq->OnCurrectDragged(first);
    EXPECT_EQ(first->transform()->parent(), bbq->BarbecuePoint_2->transform());
    Wait(0.2f);
    bbq->OnCurrectDragged(second);
    EXPECT_EQ(second->transform()->parent(), bbq->BarbecuePoint_1->transform());
    // Both places taken: refused at once, before the plates refill.
    EXPECT_FALSE(Accepts(bbq->BarbecueContaner));
    // A food on the fire is locked, otherwise it could be dragged off while it roasts.
    EXPECT_FALSE(first->GetComponent<Draggable>()->IsDraggable());
    Wait(0.6f);
    EXPECT_TRUE(Food(bbq->PlatePoint_1) && Food(bbq->PlatePoint_2)); // new raw foods on the plates
    EXPECT_FALSE(Accepts(bbq->BarbecueContaner));
    // The wait comes to 5.8 s on top of the 0.8 s already spent, so this is 6.6 s after the first
    // drop and 6.4 s after the second. With 6.5 s from drop to removal, the first food is past its
    // end and the second is not.
    Wait(5 + 1 + 0.5f - 0.8f + 0.1f); // the first food is gone; its removal still counted it
    EXPECT_FALSE(Accepts(bbq->BarbecueContaner));
    // Now 6.8 s and 6.6 s after the two drops, so the second food has passed its 6.5 s as well and
    // the barbecue takes food again.
    Wait(0.2f);
    EXPECT_FALSE(bbq->BarbecuePoint_2->transform()->childCount() && bbq->BarbecuePoint_1->transform()->childCount());
    EXPECT_TRUE(Accepts(bbq->BarbecueContaner));
}

TEST_F(KitchenToysTest, EachNewFoodLiesOverTheOlderOnesAndASkewerLiesAtSixtySixDegrees) {
    auto* bbq = Find<BarbecueHandler>("Barbecue");
    int orders = bbq->FoodSortingOrder;
    // Remembers whether a skewer ever came up. Without the final check on it, the 66 degree case
    // could go untested in a run that only loaded other foods.
    bool sawKabab = false;
    for (int i = 0; i < 12; ++i) {
        engine::GameObject* food = Food(bbq->PlatePoint_1);
        ASSERT_TRUE(food);
        auto* raw = food->GetComponent<engine::SpriteRenderer>();
        // The cooked picture is the food's first child and lies one sorting step below the raw
        // one, so the raw picture covers it at the start.
        auto* cooked = food->transform()->GetChild(0)->gameObject()->GetComponent<engine::SpriteRenderer>();
        EXPECT_EQ(raw->sortingOrder, cooked->sortingOrder + 1);
        // The kind of food is read from the sprite's name, and the same name plus "Roasted" must
        // be the cooked sprite. A renamed sprite would break both checks.
        bool kabab = raw->sprite->name.find("kabab") != std::string::npos;
        sawKabab |= kabab;
        EXPECT_EQ(cooked->sprite->name, raw->sprite->name + "Roasted");
        EXPECT_NEAR(food->transform()->localEulerAngles().z, kabab ? 66.f : 0.f, 0.01f);
        engine::Destroy(food);
        // Gives the destroyed food time to leave the plate. Food reads child 0, so an old one
        // still hanging there would be taken for the new one.
        Wait(0.05f);
        bbq->LoadFood();
        // One food uses two sorting numbers, one for the cooked and one for the raw picture. If
        // the counter stood at N before the load it stands at N + 2 after it, which puts both new
        // pictures above those of the load before.
        EXPECT_EQ(bbq->FoodSortingOrder, orders + 2);
        orders = bbq->FoodSortingOrder;
    }
    EXPECT_TRUE(sawKabab);
}

TEST_F(KitchenToysTest, TheGriddleTakesEachVegetableOntoTheNextPlaceAndClearsThreeSecondsAfterTheLast) {
    auto* grill = Find<VegGrillHandler>("VegGrill");
    ASSERT_EQ(grill->ObjectList.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        engine::GameObject* veg = grill->DragObjectList[i].get();
        // Taken before the drop, because the vegetable is moved by it and must be found back at
        // this spot, hidden, once it has been laid on the griddle.
        engine::Vec3 home = veg->GetComponent<VegControl>()->ObjPosition;
        grill->OnCurrectDrag(veg);
        // The griddle refuses while a vegetable is still settling, so two drops cannot claim the
        // same place. After 0.55 s it is open for the next one.
        EXPECT_FALSE(Accepts(grill->CurrectDraggedContainer));
        Wait(0.55f);
        EXPECT_TRUE(Accepts(grill->CurrectDraggedContainer));
        EXPECT_FALSE(veg->activeSelf());
        EXPECT_NEAR(veg->transform()->position().x, home.x, 1e-3f);
        auto* place = grill->ObjectList[i]->GetComponent<engine::SpriteRenderer>();
        EXPECT_TRUE(place->enabled());
        // The vegetable itself does not stay on the griddle: the place's own renderer is switched
        // on and shows the same sprite.
        EXPECT_EQ(place->sprite, veg->GetComponent<engine::SpriteRenderer>()->sprite);
    }
    // The count of filled places is back at zero right after the third vegetable, before the
    // griddle is cleared, so it cannot be used to tell whether food is lying there.
    EXPECT_EQ(grill->Counter, 0);
    // The third drop was 0.55 s ago, so the two looks fall 3.45 s and 4.15 s after it: the places
    // still show their food at the first and are cleared by the second.
    Wait(2.9f);
    EXPECT_TRUE(grill->ObjectList[0]->GetComponent<engine::SpriteRenderer>()->enabled());
    Wait(0.7f);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_FALSE(grill->ObjectList[i]->GetComponent<engine::SpriteRenderer>()->enabled());
        EXPECT_TRUE(grill->DragObjectList[i]->activeSelf());
        EXPECT_NEAR(grill->DragObjectList[i]->transform()->localScale().x, 1.2f, 1e-3f);
        EXPECT_TRUE(grill->DragObjectList[i]->GetComponent<Draggable>()->IsDraggable());
    }
}

TEST_F(KitchenToysTest, AFriedFoodComesBackRawAtItsPlaceAndSizeAndStopsBobbingOnlyAfterVanishing) {
    auto* pan = Find<FryingHandler>("FryingPan");
    engine::GameObject* food = Toy("FryingPan")->transform()->Find("Food1")->gameObject();
    auto* fry = food->GetComponent<FryAnimation>();
    auto* raw = food->GetComponent<engine::SpriteRenderer>();
    const engine::Vec3 home = food->transform()->localPosition();
    const float size = food->transform()->localScale().x;
    // Moved off its place after home and size were noted, so the later position check proves a
    // real return and not merely that the food never moved.
    food->transform()->SetLocalPosition(home + engine::Vec3{1, 3, 0});
    fry->MoveFryUpDown();
    fry->RotateFry();
    pan->OnCurrectDrop(food);
    EXPECT_FALSE(food->GetComponent<Draggable>()->IsDraggable());
    // Time since the drop is 2.1 s here, 6.6 s at the next look, 8.1 s at the one after and 8.7 s
    // at the last: grown to one and a half times, shrunk to nothing, reset at home, then back at
    // full size.
    Wait(2.1f);
    EXPECT_NEAR(food->transform()->localScale().x, 1.5f * size, 1e-3f);
    Wait(2.9f + 1 + 0.6f);
    EXPECT_NEAR(food->transform()->localScale().x, 0.f, 1e-3f);
    EXPECT_TRUE(fry->moveTween.IsActive()); // still bobbing, unseen
    Wait(1.5f);
    EXPECT_FALSE(fry->moveTween.IsActive());
    EXPECT_FALSE(fry->rotateTween.IsActive());
    // Full opacity matters as much as the place: the raw picture has to be visible again when the
    // food grows back.
    EXPECT_FLOAT_EQ(raw->color.a, 1.f);
    EXPECT_NEAR(food->transform()->localPosition().x, home.x, 1e-3f);
    EXPECT_NEAR(food->transform()->localPosition().y, home.y, 1e-3f);
    Wait(0.6f);
    EXPECT_NEAR(food->transform()->localScale().x, size, 1e-3f);
    // Dragging is given back last, with the size, so a food cannot be picked up while it is
    // invisible.
    EXPECT_TRUE(food->GetComponent<Draggable>()->IsDraggable());
}

TEST_F(KitchenToysTest, TheGraterRestartsOnEveryTouchOfTheCheeseAndIgnoresOtherThings) {
    auto* grater = Find<CheezHandler>("Grater");
    engine::Collider2D* cheese = Toy("Grater")->transform()->Find("cheeseCube")->gameObject()->GetComponent<engine::Collider2D>();
    // A collider merely called "cheese" must not start the grating; the toy's own piece is
    // "cheeseCube".
    grater->OnTriggerEnter2D(Named("cheese"));
    Wait(0.1f);
    EXPECT_FALSE(grater->_animator->GetCurrentAnimatorStateInfo().IsName("Grate"));
    grater->OnTriggerEnter2D(cheese);
    Wait(0.4f);
    float halfway = grater->_animator->GetCurrentAnimatorStateInfo().normalizedTime;
    EXPECT_GT(halfway, 0.3f);
    grater->OnTriggerEnter2D(cheese);
    Wait(0.05f);
    // Normalized time is the share of the clip played. Had the second touch been ignored, it would
    // have gone on growing past the earlier value, so a smaller one proves the clip began anew.
    EXPECT_LT(grater->_animator->GetCurrentAnimatorStateInfo().normalizedTime, halfway);
    EXPECT_TRUE(Channel()->isPlaying());
}

TEST_F(KitchenToysTest, TheJuiceTakesTheFruitsColourAndTheJuicerRefusesUntilItsClipEnds) {
    auto* juicer = Find<JuiceController>("Juicer");
    ASSERT_EQ(juicer->FruitsList.size(), 4u);
    engine::GameObject* piece = juicer->FruitsList[0].get();
    // The piece's object name decides the juice colour, and the expected colour is worked out from
    // it with the same StringToColor.
    const std::string fruit = piece->name;
    juicer->ObjectScaleDown(piece);
    Wait(0.55f);
    EXPECT_FALSE(juicer->ContainerPoint->GetComponent<Container>()->acceptObjects);
    engine::Color want = JuiceController::StringToColor(fruit);
    EXPECT_FLOAT_EQ(juicer->Juice2->color.r, want.r);
    EXPECT_FLOAT_EQ(juicer->Juice3->color.b, want.b);
    // Pieces and start positions are matched by index, so entry 0 of one list must stay the
    // partner of entry 0 of the other.
    EXPECT_NEAR(piece->transform()->position().x, juicer->InitialPositions[0].x, 1e-3f);
    // Waits a whole clip length on top of the 0.55 s, so the clip has ended wherever in that first
    // stretch it began.
    Wait(juicer->startJuiceMachinceAnim->length());
    EXPECT_TRUE(juicer->ContainerPoint->GetComponent<Container>()->acceptObjects);
    EXPECT_EQ(juicer->fruitCounter, 1);
}

TEST_F(KitchenToysTest, OnlyTheSpoonsTopFizzesTheGlass) {
    auto* glass = Find<GlassHandler>("GlassAndSpoon");
    // The name of the whole spoon is not enough; only the collider at its top starts the
    // particles.
    glass->OnTriggerEnter2D(Named("Spoon"));
    EXPECT_FALSE(glass->_targetParticleSystem->isPlaying());
    glass->OnTriggerEnter2D(Toy("GlassAndSpoon")->transform()->Find("Spoon/SpoonTop")->gameObject()->GetComponent<engine::Collider2D>());
    EXPECT_TRUE(glass->_targetParticleSystem->isPlaying());
}

TEST(RackHandler, TheColourWordIsTheSecondPartOfTheNameAndANameWithoutOneGivesNone) {
    // The name is split at underscores: "Cup_Blue_2" gives "Cup", "Blue" and "2", so the answer is
    // "Blue". "Cup" has no second part and "Cup_" has an empty one, and both give an empty word
    // instead of failing.
    const std::pair<const char*, const char*> cases[] = {
        {"Cup_Pink", "Pink"}, {"Plate_Yellow", "Yellow"}, {"Cup_Blue_2", "Blue"}, {"Cup", ""}, {"", ""}, {"Cup_", ""}};
    for (auto [name, word] : cases) EXPECT_EQ(RackHandler::ColourWord(name), word) << name;
}

TEST_F(KitchenToysTest, ACupMovesFromTheShelfToAHookAndBackFreeingAndTakingPlaces) {
    auto* rack = Find<RackHandler>("CupRack");
    engine::Transform* t = Toy("CupRack")->transform();
    // Hooks and shelf places are active only while they are free. A cup is a pair of objects, one
    // for the shelf and one for the hook, and a move hides one and shows the other.
    engine::GameObject* hook = t->Find("Hook2")->gameObject();
    engine::GameObject* place = t->Find("Place1")->gameObject();
    EXPECT_FALSE(rack->PinkCupHangging->activeSelf());
    EXPECT_FALSE(place->activeSelf()); // the pink cup stands there
    // The target has to be reported before the cup, since the second call names only the cup and
    // relies on the hook remembered from the first.
    rack->OnCurrectContainer(hook);
    rack->OnCurrectCup(rack->PinkCupStatic.get());
    EXPECT_FALSE(rack->PinkCupStatic->activeSelf());
    EXPECT_TRUE(place->activeSelf());
    EXPECT_TRUE(Accepts(engine::Ref<engine::GameObject>(place)));
    EXPECT_TRUE(rack->PinkCupHangging->activeSelf());
    EXPECT_NEAR(rack->PinkCupHangging->transform()->position().x, hook->transform()->position().x, 1e-4f);
    EXPECT_FALSE(hook->activeSelf());
    // And back onto the shelf place it left.
    rack->OnCurrectHanggingContainer(place);
    // The way back uses its own pair of calls, again target first and cup second.
    rack->OnCurrectHanggingCup(rack->PinkCupHangging.get());
    EXPECT_TRUE(hook->activeSelf());
    EXPECT_TRUE(rack->PinkCupStatic->activeSelf());
    EXPECT_FALSE(place->activeSelf());
}

TEST_F(KitchenToysTest, ACupWhoseNameCarriesNoColourIsHiddenWithoutAReplacement) {
    auto* rack = Find<RackHandler>("CupRack");
    engine::GameObject* place = Toy("CupRack")->transform()->Find("Place2")->gameObject();
    // With the colour word gone, ColourWord gives an empty string, which matches none of the three
    // hanging cups. The shelf place must still be freed.
    rack->BlueCupStatic->name = "Cup";
    rack->OnCurrectContainer(Toy("CupRack")->transform()->Find("Hook1")->gameObject());
    rack->OnCurrectCup(rack->BlueCupStatic.get());
    EXPECT_FALSE(rack->BlueCupStatic->activeSelf());
    EXPECT_TRUE(place->activeSelf());
    for (auto* hooked : {rack->PinkCupHangging.get(), rack->BlueCupHangging.get(), rack->OrangeHangging.get()})
        EXPECT_FALSE(hooked->activeSelf());
}

TEST_F(KitchenToysTest, TheTapRunsItsLoopedWaterAndStopsItOnTheNextTap) {
    auto* basin = Find<BasinHandler>("Basin");
    basin->OnClickedKnob();
    // The flag reads false while the water runs and true once it has been stopped, so judge the
    // running water by the channel and the particle size.
    EXPECT_FALSE(basin->isTapOn);
    EXPECT_TRUE(Channel()->loop());
    EXPECT_EQ(Channel()->clip(), basin->WaterFlow);
    EXPECT_FLOAT_EQ(basin->WaterParticleSystem->main.startSize.constant, 0.15f);
    Wait(0.6f);
    EXPECT_NEAR(basin->Knob->transform()->localEulerAngles().z, 90.f, 0.1f);
    basin->OnClickedKnob();
    EXPECT_TRUE(basin->isTapOn);
    EXPECT_FALSE(Channel()->loop());
    // Stopping must clear both the loop setting and the clip, or the channel would keep the water
    // sound for whatever plays next.
    EXPECT_EQ(Channel()->clip(), nullptr);
    EXPECT_FLOAT_EQ(basin->WaterParticleSystem->main.startSize.constant, 0.f);
}

TEST_F(KitchenToysTest, TheMixerIgnoresTouchesWhileItSwitches) {
    auto* mixer = Find<MixtureGrinderHandler>("Mixer");
    engine::ui::PointerEventData e;
    mixer->OnPointerDown(e);
    mixer->OnPointerDown(e); // switching: ignored
    // Had the second touch counted, it would have switched the mixer off again and this would be
    // false.
    EXPECT_TRUE(mixer->isGrinderOn);
    EXPECT_TRUE(Channel()->loop());
    // Touches count again only after the start clip has run out, hence its full length plus a
    // small margin.
    Wait(mixer->StartAnim->length() + 0.05f);
    mixer->OnPointerDown(e);
    EXPECT_FALSE(mixer->isGrinderOn);
    EXPECT_FALSE(Channel()->loop());
}

TEST_F(KitchenToysTest, ThePizzaIsCutAcrossThenDownAndComesBackWholeForTheNextCut) {
    auto* pizza = Find<PizzaCutterHandler>("Pizza");
    // The static pointer has to name the handler of the board built for this test, not one left
    // from an earlier board.
    ASSERT_EQ(PizzaCutterHandler::Instance, pizza);
    // The same blade collider serves both rounds. The handlers are called directly, so it works in
    // the second round even though its cutter is hidden by then.
    engine::Collider2D* blade = pizza->Cutter_1->transform()->Find("CollidePoint")->gameObject()->GetComponent<engine::Collider2D>();
    EXPECT_TRUE(pizza->isHorizontalCutting);
    EXPECT_FALSE(pizza->Cutter_2->activeSelf());
    EXPECT_FALSE(pizza->VerticalList[0]->activeSelf());
    for (size_t i = 0; i < 3; ++i) {
        auto* point = pizza->HorizontalList[i]->GetComponent<Ponits>();
        point->OnTriggerEnter2D(Named("Cutter"));
        // Touched by something that is not the blade, a point stays; the blade removes it.
        EXPECT_TRUE(point->gameObject()->activeSelf());
        point->OnTriggerEnter2D(blade);
        EXPECT_FALSE(point->gameObject()->activeSelf());
    }
    EXPECT_EQ(pizza->Counter, 3);
    // The fourth point completes the cut: the count goes from 3 back to 0 for the next round and
    // the cutter is locked while the pieces move.
    pizza->HorizontalList[3]->GetComponent<Ponits>()->OnTriggerEnter2D(blade);
    EXPECT_FALSE(pizza->isHorizontalCutting);
    EXPECT_EQ(pizza->Counter, 0);
    EXPECT_FALSE(pizza->Cutter_1->GetComponent<Draggable>()->IsDraggable());
    Wait(0.25f);
    // The cut across lifts pieces 1 and 2 by 0.7 and leaves 3 where it is. The cut down later
    // shifts 1 and 3 by -1.28, so piece 1 is the one that moves both ways.
    EXPECT_NEAR(pizza->PizzaPiece_1->transform()->localPosition().y, 0.7f, 1e-3f);
    EXPECT_NEAR(pizza->PizzaPiece_2->transform()->localPosition().y, 0.7f, 1e-3f);
    EXPECT_NEAR(pizza->PizzaPiece_3->transform()->localPosition().y, 0.f, 1e-3f);
    // 1.2 s after the last horizontal point the second cutter and its points have taken over.
    Wait(0.5f + 0.45f);
    EXPECT_TRUE(pizza->isVerticalCutting);
    EXPECT_TRUE(pizza->Cutter_2->activeSelf());
    EXPECT_FALSE(pizza->Cutter_1->activeSelf());
    for (const auto& point : pizza->VerticalList) {
        ASSERT_TRUE(point->activeSelf());
        point->GetComponent<Ponits>()->OnTriggerEnter2D(blade);
    }
    EXPECT_FALSE(pizza->isVerticalCutting);
    Wait(0.25f);
    EXPECT_NEAR(pizza->PizzaPiece_1->transform()->localPosition().x, -1.28f, 1e-3f);
    EXPECT_NEAR(pizza->PizzaPiece_3->transform()->localPosition().x, -1.28f, 1e-3f);
    EXPECT_NEAR(pizza->PizzaPiece_2->transform()->localPosition().x, 0.f, 1e-3f);
    // Looks 3.85 s and then 4.55 s after the last vertical point: the pizza is still apart at the
    // first and whole again at the second.
    Wait(3.6f);
    EXPECT_FALSE(pizza->isHorizontalCutting);
    Wait(0.7f);
    EXPECT_TRUE(pizza->isHorizontalCutting);
    EXPECT_TRUE(pizza->Cutter_1->activeSelf());
    EXPECT_FALSE(pizza->Cutter_2->activeSelf());
    EXPECT_TRUE(pizza->Cutter_1->GetComponent<Draggable>()->IsDraggable());
    // Everything the two cuts changed has to be undone, cutter position, points and pieces
    // included, or the next round could not be completed.
    EXPECT_EQ(pizza->Cutter_1->transform()->localPosition(), pizza->Cutter_1_OG_Position);
    for (const auto& point : pizza->HorizontalList) EXPECT_TRUE(point->activeSelf());
    EXPECT_NEAR(pizza->PizzaPiece_1->transform()->localPosition().x, 0.f, 1e-3f);
    EXPECT_NEAR(pizza->PizzaPiece_1->transform()->localPosition().y, 0.f, 1e-3f);
}

} // namespace
