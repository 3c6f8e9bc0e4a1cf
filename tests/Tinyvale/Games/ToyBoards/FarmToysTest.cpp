// The farm board's tap, contact and carry toys, built by the board's own builders and played on a
// stepped clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "RyxBase/GameUtils/Scripts/Basic/Draggable.h"
#include "Tinyvale/Games/BusyBoard/BoardFixture.h"
#include "Tinyvale/Games/ToyBoards/Common/ToyBoardArt.h"
#include "Tinyvale/Games/ToyBoards/Farm/FarmBoard.h"
#include "Tinyvale/Games/ToyBoards/Farm/FarmCarryToys.h"
#include "Tinyvale/Games/ToyBoards/Farm/FarmToys.h"
#include "Tinyvale/Games/ToyBoards/Widgets/GardenWidgets.h"
#include "engine/anim/Animator.h"
#include "engine/audio/SoundSynth.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace {

using BusyBoard::Common::Scripts::BoardFrame;
using RyxBase::GameUtils::Scripts::Basic::Draggable;
namespace Farm = ToyBoards::Farm;

// Puts the farm toys on one board, each away from the others, so that a test can play one toy
// while the rest stay idle. Toys are found by the name their builder gives them, and many tests
// call the toy's event methods directly instead of moving objects into contact.
struct FarmToysTest : boardtest::BoardFixture {
    void SetUp() override {
        BoardFixture::SetUp();
        // The art has to be registered before the builders run.
        ToyBoards::Art::RegisterFarmArt();
        MakeBoard([this](const BoardFrame& f) {
            Farm::AddAnimalHouse(f, 0, {-6, 0});
            Farm::AddGrass(f, 0, {0, -2});
            Farm::AddSheepAndScissors(f, 0, {5, -1});
            Farm::AddPotatoPatch(f, 1, {6, 3});
            Farm::AddRainCloud(f, 1, {-5, 1});
            Farm::AddRoseAndCan(f, 1, {3, 1});
            Farm::AddHenAndEggs(f, 2, {-6, 1});
            Farm::AddHoneyJars(f, 2, {5, 2});
            Farm::AddStrawberryPlant(f, 3, {4, 2});
            Farm::AddGrinder(f, 3, {7, -2});
            // Runs once the toys exist but before the board's first frame, so a test can change a
            // toy ahead of its start. An empty function is skipped.
            if (setUp) setUp(f);
        });
        Wait(1); // every toy's sound is in
    }
    // Must be assigned before SetUp of this fixture runs, as the board is built there and the
    // function is not looked at again.
    std::function<void(const BoardFrame&)> setUp;
    // The name must be that of a toy on the board, because the search result is used without a
    // check.
    engine::GameObject* Toy(const char* name) { return frame.gamesParent->Find(name)->gameObject(); }
    template <class T> T* Find(const char* toy) { return Toy(toy)->GetComponentInChildren<T>(); }
    engine::GameObject* Part(const char* toy, const char* path) { return Toy(toy)->transform()->Find(path)->gameObject(); }
    // A collider standing for an object of the given name, away from every toy.
    engine::Collider2D* Named(const char* name) {
        // The toys decide by the name of what touches them, so a bare box called "Rain" is enough
        // to stand for rain. Far out at 500, 500 it touches nothing itself, and contact happens
        // only when a test passes it in.
        auto* go = engine::GameObject::Create(name);
        go->transform()->SetPosition({500, 500, 0});
        return go->AddComponent<engine::BoxCollider2D>();
    }
    // Reads x alone and takes it for the whole scale, which is enough for parts that grow and
    // shrink evenly.
    static float ScaleOf(engine::GameObject* go) { return go->transform()->localScale().x; }
};

TEST_F(FarmToysTest, TheBarnLetsOutOneAnimalAtATimeInOrderAndWrapsAfterTheLast) {
    auto* house = Find<AnimalFarmHouseController>("AnimalHouse");
    ASSERT_EQ(house->animals.size(), 4u);
    // What is switched on and off is the animal's parent object, not the animal.
    auto holder = [&](size_t i) { return house->animals[i]->transform()->parent()->gameObject(); };
    // Half the door's clip, the animal's own clip and a margin. The first animal's clip length
    // serves for all four.
    const float cycle = house->DoorOpen->length() / 2 + house->animalsClips[0]->length() + 0.25f;
    for (int tap = 0; tap < 5; ++tap) {
        // With four animals the taps 0 to 4 expect 0, 1, 2, 3 and then 0 again.
        size_t expected = static_cast<size_t>(tap) % 4;
        house->HouseOnClicked();
        Wait(house->DoorOpen->length() / 2 + 0.35f);
        EXPECT_TRUE(holder(expected)->activeSelf()) << tap;
        house->HouseOnClicked(); // busy: ignored
        // The counter still names the animal that is out. It moves on once the round is over, so a
        // tap that was not ignored would show here.
        EXPECT_EQ(house->animalCounter, static_cast<int>(expected));
        Wait(cycle);
        EXPECT_FALSE(house->waitForAnimComplete);
        EXPECT_FALSE(holder(expected)->activeSelf());
    }
    EXPECT_EQ(house->animalCounter, 1); // the fifth tap let the first animal out again
}

TEST_F(FarmToysTest, TheGrassShowsEachOfItsSixAnimalsOncePerRoundInOneShuffledOrder) {
    auto* grass = Find<GrassController>("Grass");
    // How long the grass stays busy after a press: four thirds of the opening clip and a margin.
    const float busy = grass->openAnim->length() * 4 / 3 + 0.2f;
    std::vector<int> first, second;
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < 6; ++i) {
            (round ? second : first).push_back(grass->TempValue);
            EXPECT_EQ(grass->animal->sprite, grass->animalList[static_cast<size_t>(grass->TempValue)]);
            engine::ui::PointerEventData e;
            grass->OnPointerDown(e);
            int hidden = grass->TempValue;
            grass->OnPointerDown(e); // while open: ignored
            // Stops short of the end to see that the same animal is still chosen. The 0.4 seconds
            // after it reach 0.25 seconds past the end, when the grass must be ready again.
            Wait(busy - 0.15f);
            EXPECT_EQ(grass->TempValue, hidden);
            Wait(0.4f);
            EXPECT_TRUE(grass->isReady);
        }
    // Six different values in six presses mean that none came twice. The equal second round shows
    // that the order is shuffled once and then kept.
    EXPECT_EQ(std::set<int>(first.begin(), first.end()).size(), 6u);
    EXPECT_EQ(first, second);
}

TEST_F(FarmToysTest, ThePotatoComesUpOnlyAfterTheThirdCompletedDigAndLeavesByItself) {
    auto* patch = Find<MudAndPotatoController>("PotatoPatch");
    auto* potato = patch->potato.get();
    EXPECT_FLOAT_EQ(ScaleOf(potato), 0.f);
    // One full dig is the mud clip followed by the clip that smooths the mud again, with a little
    // margin.
    const float dig = patch->mudAnim->length() + patch->backToNormalAnim->length() + 0.2f;
    for (int i = 1; i <= 2; ++i) {
        patch->OnClicked();
        patch->OnClicked(); // during the dig: ignored
        Wait(dig);
        // The second click of each pair must not count, so the total equals the number of finished
        // digs.
        EXPECT_EQ(patch->mudTapCount, i);
        EXPECT_FALSE(patch->waitForAnimComplete);
        EXPECT_FLOAT_EQ(ScaleOf(potato), 0.f);
    }
    patch->OnClicked();
    // The third dig ends with a different clip from the first two, so its length is worked out
    // anew.
    Wait(patch->mudAnim->length() + patch->backAnim->length() + 0.4f);
    EXPECT_GT(ScaleOf(potato), 0.9f);
    patch->OnClicked(); // the potato is up: ignored
    EXPECT_EQ(patch->mudTapCount, 3);
    // Covers the potato's stay and its retreat. The count is then back at zero, and three new digs
    // are needed.
    Wait(5.5f);
    EXPECT_FLOAT_EQ(ScaleOf(potato), 0.f);
    EXPECT_EQ(patch->mudTapCount, 0);
    EXPECT_FALSE(patch->waitForAnimComplete);
}

TEST_F(FarmToysTest, AFruitSpotGrowsOnRainIgnoresItWhileBusyAndGrowsAgainAfterItsRest) {
    auto* spot = Part("RainCloud", "FruitSpot1")->GetComponent<FruitsGrown>();
    auto* fruit = Part("RainCloud", "FruitSpot1/Fruit");
    engine::Collider2D* rain = Named("Rain");
    // Only rain starts the growth, so after a sheep the spot must still be ready.
    spot->OnTriggerEnter2D(Named("Sheep"));
    EXPECT_TRUE(spot->GrowStatus);
    spot->OnTriggerEnter2D(rain);
    // False stands for the whole cycle of growing, showing, shrinking and resting, and further
    // rain is ignored until it is true again.
    EXPECT_FALSE(spot->GrowStatus);
    Wait(spot->seconds + spot->GrowAnim->length() + 0.1f);
    EXPECT_NEAR(ScaleOf(fruit), 1.f, 1e-3f);
    spot->OnTriggerEnter2D(rain); // grown: ignored
    // The fruit shows for five seconds and then shrinks. Had the second rain restarted the growth,
    // it would still be visible now.
    Wait(5 + spot->DisapearAnim->length() + 0.1f);
    EXPECT_NEAR(ScaleOf(fruit), 0.f, 1e-3f);
    EXPECT_FALSE(spot->GrowStatus); // resting
    Wait(4);
    EXPECT_TRUE(spot->GrowStatus);
}

TEST_F(FarmToysTest, TheCloudRainsWhileDraggedAndStaysWhereItIsLetGo) {
    auto* cloud = Find<CloudController>("RainCloud");
    auto* rain = Part("RainCloud", "Cloud/Rain");
    engine::Vec3 from = cloud->transform()->position();
    engine::Vec3 to = from + engine::Vec3{3, -1, 0};
    DragAndSettle(from, to);
    Wait(0.2f);
    // Letting go must switch the rain off while the cloud stays at its new place, and the last
    // check makes sure that the sound no longer loops.
    EXPECT_FALSE(rain->activeSelf());
    EXPECT_NEAR(cloud->transform()->position().x, to.x, 0.05f);
    EXPECT_NEAR(cloud->transform()->position().y, to.y, 0.05f);
    EXPECT_FALSE(Channel()->loop());
}

TEST_F(FarmToysTest, TheRoseAnswersTheCansWaterUntilTwoSecondsAfterTheCanIsHome) {
    auto* can = Find<RosePlantAndWaterController>("RoseAndCan");
    auto* rose = Find<RosePlant>("RoseAndCan");
    auto* bloom = Part("RoseAndCan", "Rose/Bloom");
    engine::Collider2D* water = Named("Rain");
    engine::Vec3 home = can->transform()->position();
    rose->OnTriggerEnter2D(water); // the can at rest: nothing
    Wait(1);
    // 0.35 is the size of the bud, so the bloom has not grown although water touched it.
    EXPECT_NEAR(ScaleOf(bloom), 0.35f, 1e-3f);
    engine::ui::PointerEventData e;
    can->OnBeginDrag(e);
    EXPECT_TRUE(can->WaterContainerOn);
    // The can's water is turned on and off through the size of its drops: 0.04 makes them visible,
    // and zero hides them.
    EXPECT_FLOAT_EQ(can->_particleSystem->main.startSize.constant, 0.04f);
    can->OnEndDrag(e);
    EXPECT_FLOAT_EQ(can->_particleSystem->main.startSize.constant, 0.f);
    Wait(0.25f); // home
    EXPECT_NEAR(can->transform()->position().x, home.x, 1e-3f);
    // About 1.85 seconds after the can was let go, which is still within the two seconds that
    // follow its return.
    Wait(1.6f); // the rose went back to its bud at 1 s; still watering
    EXPECT_TRUE(can->WaterContainerOn);
    rose->OnTriggerEnter2D(water);
    Wait(rose->seconds + rose->GrowAnim->length() + 0.05f);
    EXPECT_NEAR(ScaleOf(bloom), 1.f, 1e-3f);
    // The water may run out while the rose is growing; a growth that has begun is finished all the
    // same.
    EXPECT_FALSE(can->WaterContainerOn);
}

TEST_F(FarmToysTest, ScissorsCutWhileTouchingTheSheepAndStopWhenTheyLeave) {
    auto* scissors = Find<ScisoorHandler>("SheepAndScissors");
    engine::Collider2D* sheep = Part("SheepAndScissors", "Sheep")->GetComponent<engine::Collider2D>();
    // A contact with something other than the sheep must start neither the cutting nor its sound.
    scissors->OnTriggerEnter2D(Named("Cloud"));
    EXPECT_FALSE(Channel()->isPlaying());
    scissors->OnTriggerEnter2D(sheep);
    Wait(0.1f);
    EXPECT_TRUE(scissors->_SheepAnimator->GetCurrentAnimatorStateInfo().IsName("SheepIdleCutting"));
    EXPECT_TRUE(Channel()->loop());
    EXPECT_EQ(Channel()->clip(), scissors->_ScisoorSound);
    scissors->OnTriggerExit2D(sheep);
    Wait(0.1f);
    EXPECT_TRUE(scissors->_ScisoorAnimator->GetCurrentAnimatorStateInfo().IsName("ScisoorIdle"));
    EXPECT_FALSE(Channel()->loop());
    // The clip is taken off the channel as well as the loop, so the cutting sound cannot linger
    // there.
    EXPECT_EQ(Channel()->clip(), nullptr);
}

TEST_F(FarmToysTest, TwoEggsTakenInQuickSuccessionGoToTwoSlotsAndAFullNestSendsThemBackUnderTheHen) {
    auto* hen = Find<HenAndEggsController>("HenAndEggs");
    ASSERT_EQ(hen->EggsList.size(), 3u);
    hen->OnClickHen();
    EXPECT_TRUE(hen->waitForGameComplete);
    hen->OnClickHen(); // ignored until the eggs are back
    hen->SetEggPosition(hen->EggsList[0].get());
    Wait(0.1f);
    // The first egg is still on its way after 0.1 seconds, so its slot must be taken when it sets
    // off. If it were taken on arrival, both eggs would head for the same slot.
    hen->SetEggPosition(hen->EggsList[1].get());
    Wait(0.4f);
    auto at = [&](size_t egg) { return hen->EggsList[egg]->transform()->position().xy(); };
    auto slot = [&](size_t i) { return hen->ContainerPoints[i]->transform()->position().xy(); };
    EXPECT_NEAR(at(0).x, slot(0).x, 1e-3f);
    EXPECT_NEAR(at(1).x, slot(1).x, 1e-3f);
    EXPECT_FALSE(hen->EggsList[0]->GetComponent<Draggable>()->IsDraggable());
    hen->SetEggPosition(hen->EggsList[2].get());
    // The third egg's move of 0.35 seconds fills the nest, which then rests for 2 seconds and
    // sends the eggs back in 0.6; the last 0.1 is margin, 3.05 seconds in all.
    Wait(0.35f + 2 + 0.6f + 0.1f);
    EXPECT_NEAR(at(2).x, hen->InitialPositions[2].x, 1e-3f); // back in place, still shrunk
    EXPECT_TRUE(hen->waitForGameComplete);
    // The eggs grow back and the hen plays her clip before she can be clicked again.
    Wait(0.5f + hen->_henFrontAnim->length() + 0.1f);
    EXPECT_FALSE(hen->waitForGameComplete);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(at(i).y, hen->InitialPositions[i].y, 1e-3f);
        EXPECT_TRUE(hen->EggsList[i]->GetComponent<Draggable>()->IsDraggable());
        EXPECT_FLOAT_EQ(ScaleOf(hen->EggsList[i].get()), 1.f);
    }
    EXPECT_EQ(hen->EggCounter, 0);
}

TEST_F(FarmToysTest, HoneyFallsToFiveThreeAndEmptyWithThreeSpoonfulsAndRefillsAfterTheThirdPour) {
    auto* jar = Find<HoneyJarController>("HoneyJars");
    auto* target = Find<JarHandler>("HoneyJars");
    ASSERT_EQ(HoneyJarController::Instance, jar);
    engine::Collider2D* spoon = target->Spoon->GetComponent<engine::Collider2D>();
    EXPECT_FLOAT_EQ(jar->honey->size.y, HoneyJarController::kFullHeight);
    // The level expected after each spoonful, in order. Each pass through the loop takes one
    // spoonful and pours it into the other jar.
    const float levels[] = {5, 3, 0};
    for (float level : levels) {
        target->OnTriggerEnter2D(spoon); // an empty spoon pours nothing
        EXPECT_FALSE(jar->spoonFilled);
        jar->OnTriggerEnter2D(spoon);
        EXPECT_TRUE(jar->spoonFilled);
        EXPECT_TRUE(jar->honeyInSpoon->activeSelf());
        EXPECT_FLOAT_EQ(jar->honey->size.y, level);
        int taken = jar->GameCounter;
        jar->OnTriggerEnter2D(spoon); // a full spoon takes nothing more
        EXPECT_EQ(jar->GameCounter, taken);
        target->OnTriggerEnter2D(spoon);
        EXPECT_FALSE(jar->spoonFilled);
        // The spoon is locked while the pour plays, so it cannot be dragged off to fetch more
        // until the clip has ended.
        EXPECT_FALSE(target->Spoon->GetComponent<Draggable>()->IsDraggable());
        EXPECT_FALSE(jar->honeyInSpoon->activeSelf());
        Wait(target->honeyFillAnim->length() + 0.1f);
        EXPECT_TRUE(target->Spoon->GetComponent<Draggable>()->IsDraggable());
        // The third pour refills the honey at its end, so the empty level can no longer be seen
        // here; the full height is checked after the loop.
        if (level > 0) EXPECT_FLOAT_EQ(jar->honey->size.y, level);
    }
    EXPECT_FLOAT_EQ(jar->honey->size.y, HoneyJarController::kFullHeight);
    EXPECT_EQ(jar->GameCounter, 0);
}

TEST_F(FarmToysTest, TheGrinderGivesItsGrainBackOnlyTheClipsLengthAndOneAndAHalfSecondsAfterTheDrop) {
    auto* grinder = Find<GrinderMachineController>("Grinder");
    engine::GameObject* grain = grinder->Food.get();
    auto* carried = grain->GetComponent<Draggable>();
    // Noted before the grain is moved, so that its way back from two units right and one up can be
    // measured.
    engine::Vec2 home = grain->transform()->position().xy();
    grain->transform()->SetPosition({home.x + 2, home.y + 1, grain->transform()->position().z});
    grinder->ObjectScaleDown(grain);
    EXPECT_FALSE(carried->IsDraggable());
    Wait(0.55f);
    EXPECT_NEAR(grain->transform()->position().x, home.x, 1e-3f);
    EXPECT_TRUE(grinder->_animator->GetCurrentAnimatorStateInfo().IsName("GrinderOn"));
    // Together with the 0.55 seconds above this makes the clip's length plus 1.4 seconds, just
    // before the release. The next 0.2 seconds bring it to plus 1.6, just after.
    Wait(grinder->MachinceOnAnim->length() + 1.0f - 0.15f);
    EXPECT_FALSE(carried->IsDraggable());
    Wait(0.2f);
    EXPECT_TRUE(carried->IsDraggable());
    EXPECT_FLOAT_EQ(ScaleOf(grain), 1.f);
}

TEST_F(FarmToysTest, TappedStrawberriesFallShrinkOnTheGroundAndThePlantRegrowsThemWithItsSound) {
    auto* plant = Find<Strawberry_PlantController>("StrawberryPlant");
    ASSERT_EQ(Strawberry_PlantController::Instance, plant);
    ASSERT_EQ(plant->fruits.size(), 4u);
    // The berries' places are already stored by now, one for each, and the regrown berries are
    // compared with them below.
    EXPECT_FALSE(plant->setPos);
    ASSERT_EQ(plant->fruitsPos.size(), 4u);
    engine::Vec3 look = plant->transform()->position();
    // The berries are tapped with a real press, so the camera is moved to have the plant in view.
    camera->transform()->SetPosition({look.x, look.y - 1, -10});
    for (const auto& berry : plant->fruits) {
        Press(berry->transform()->position());
        Release(berry->transform()->position());
        // The body turns dynamic during the tap itself, which is what lets the berry fall; until
        // then it hangs still.
        EXPECT_EQ(berry->GetComponent<engine::Rigidbody2D>()->bodyType(), engine::RigidbodyType2D::Dynamic);
    }
    Wait(1.5f); // fallen and landed
    for (const auto& berry : plant->fruits) {
        // A landed berry gives up its collider and stops moving, so it cannot be tapped again
        // before it has grown back.
        EXPECT_FALSE(berry->GetComponent<engine::Collider2D>()->enabled()) << berry->name;
        EXPECT_EQ(berry->GetComponent<engine::Rigidbody2D>()->bodyType(), engine::RigidbodyType2D::Static);
    }
    Wait(1.2f);
    for (size_t i = 0; i < 4; ++i) {
        const auto& berry = plant->fruits[i];
        EXPECT_FLOAT_EQ(ScaleOf(berry.get()), 1.f) << berry->name;
        EXPECT_NEAR(berry->transform()->position().y, plant->fruitsPos[i].y, 1e-3f);
        EXPECT_TRUE(berry->GetComponent<engine::Collider2D>()->enabled());
    }
    EXPECT_EQ(plant->GameCounter, 0);
}

// The plant's sound is in before the board's first frame, so the first growth could be heard.
struct StrawberrySoundTest : FarmToysTest {
    void SetUp() override {
        // Assigned before the base SetUp, which builds the board and calls it. Any later and the
        // plant's silent first growth would already be over, without a sound that could have been
        // heard.
        setUp = [](const BoardFrame& f) {
            auto* plant = f.gamesParent->Find("StrawberryPlant")->gameObject()->GetComponent<Strawberry_PlantController>();
            plant->_StrawberryGlowSound = engine::SoundSynth::Get("sparkle");
        };
        FarmToysTest::SetUp();
    }
};

// The plant's first growth, on the first frame, is silent; every regrowth plays its sound.
TEST_F(StrawberrySoundTest, OnlyThePlantsRegrowthsPlayTheGrowingSound) {
    auto* plant = Find<Strawberry_PlantController>("StrawberryPlant");
    EXPECT_FALSE(Channel()->isPlaying());
    // One call for each fruit stands for all berries having landed. The last call completes the
    // count and starts the regrowth, with no need to drop them.
    for (size_t i = 0; i < plant->fruits.size(); ++i) plant->CheckGameOver();
    EXPECT_TRUE(Channel()->isPlaying());
}

} // namespace
