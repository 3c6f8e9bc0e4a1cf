// The garden widgets on the farm board: the bee's trace, the fruit tree and carrot crate, the surprise
// egg and the tractor's puff; the juicer's colour table.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "RyxBase/GameUtils/Scripts/Basic/Container.h"
#include "RyxBase/GameUtils/Scripts/Basic/Draggable.h"
#include "Tinyvale/Games/BusyBoard/BoardFixture.h"
#include "Tinyvale/Games/ToyBoards/Common/ToyBoardArt.h"
#include "Tinyvale/Games/ToyBoards/Farm/FarmBoard.h"
#include "Tinyvale/Games/ToyBoards/Widgets/GardenWidgets.h"
#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace {

using BusyBoard::Common::Scripts::BoardFrame;
namespace Farm = ToyBoards::Farm;

// StringToColor matches the whole name with its case: "Apple" gives the red 0xF6344B, while
// "apple" and the unlisted "Banana" fall through to white. The last part goes to HexToColor
// directly, which also answers white when it can't read its text.
TEST(JuiceController, FruitNamesGiveTheirJuiceColourAndAnythingElseIsWhite) {
    struct Case {
        const char* name;
        uint32_t rgb;
    };
    const Case cases[] = {{"Apple", 0xF6344B},  {"Watermelon", 0xF6344B}, {"Mango", 0xFFAC00}, {"Guava", 0xE8FFAD},
                          {"Orange", 0xF87601}, {"Pineapple", 0xFFD140},  {"Grapes", 0xBB3462}, {"apple", 0xFFFFFF},
                          {"Banana", 0xFFFFFF}, {"", 0xFFFFFF}};
    for (const Case& c : cases) {
        engine::Color got = JuiceController::StringToColor(c.name);
        // The expected channels are cut from the packed number. For Mango, 0xFFAC00, red is 0xFF =
        // 255, giving 1; green is 0xAC = 172, giving about 0.675; blue is 0.
        EXPECT_NEAR(got.r, ((c.rgb >> 16) & 0xFF) / 255.f, 1e-4f) << c.name;
        EXPECT_NEAR(got.g, ((c.rgb >> 8) & 0xFF) / 255.f, 1e-4f) << c.name;
        EXPECT_NEAR(got.b, (c.rgb & 0xFF) / 255.f, 1e-4f) << c.name;
        EXPECT_FLOAT_EQ(got.a, 1.f) << c.name;
    }
    for (const char* bad : {"F6344B", "#F6344", "#GG0000", "#F6344B1", ""}) {
        engine::Color white = JuiceController::HexToColor(bad);
        // With no channel above 1, the sum reaches 4 only for opaque white, so one check covers
        // all four. The inputs miss the #, have five digits, hold letters that aren't hex, or have
        // seven digits.
        EXPECT_FLOAT_EQ(white.r + white.g + white.b + white.a, 4.f) << bad;
    }
    // With eight digits the last pair is the alpha: 0x80 is 128, so about 0.502.
    EXPECT_NEAR(JuiceController::HexToColor("#ff000080").a, 128 / 255.f, 1e-4f);
}

struct GardenWidgetsTest : boardtest::BoardFixture {
    void SetUp() override {
        BoardFixture::SetUp();
        ToyBoards::Art::RegisterFarmArt();
        MakeBoard([](const BoardFrame& f) {
            Farm::AddBeeTracing(f, 2, {4, -3});
            Farm::AddSurpriseEgg(f, 2, {-5, 1});
            Farm::AddTractor(f, 0, {0, 0});
            Farm::AddFruitTree(f, 3, {-6, 1});
            Farm::AddCarrots(f, 3, {3, 2.6f});
        });
        FinishIntro();
    }
    // The name must be one of the toys built in SetUp, because the result of the search is used
    // without a null check.
    engine::GameObject* Toy(const char* name) { return frame.gamesParent->Find(name)->gameObject(); }
    template <class T> T* Find(const char* toy) { return Toy(toy)->GetComponent<T>(); }
    // Only x and y follow the target; z is fixed at -10. The bee tests call this before they
    // press, so that the points they touch are in view.
    void LookAt(engine::Vec3 at) { camera->transform()->SetPosition({at.x, at.y, -10}); }
    static float ScaleOf(engine::GameObject* go) { return go->transform()->localScale().x; }
};

TEST_F(GardenWidgetsTest, ATraceEndsOnTheSeventhFrameOffThePathOrAtALiftAndASecondStartIsIgnored) {
    auto* bee = Find<HoneyBeeTracing>("BeeTracing");
    engine::Vec3 start = bee->point1->transform()->position();
    LookAt(start + engine::Vec3{4, 0, 0});
    Press(start);
    ASSERT_TRUE(bee->tracePoint);
    EXPECT_FALSE(bee->_hand->activeSelf());
    // The raw address is kept so that a second start that replaced the point would show up as a
    // different pointer.
    engine::GameObject* first = bee->tracePoint.get();
    bee->OnStartTrace(bee->point1.get()); // one trace at a time
    EXPECT_EQ(bee->tracePoint.get(), first);
    // Straight up, off the path: the point follows as far as the edge of the path and stays there, and
    // the trace ends on the seventh frame in a row off it.
    engine::Vec3 off = start + engine::Vec3{0, 3, 0};
    // This first move off the path is made before counting starts; the loop then needs exactly
    // seven more. Its limit of 20 stops the test from hanging if the trace never ends.
    MoveTo(off);
    int frames = 0;
    while (bee->tracePoint && frames < 20) {
        MoveTo(off);
        ++frames;
    }
    EXPECT_EQ(frames, 7);
    EXPECT_EQ(bee->strikeCount, 0);
    Release(off);
    // A new trace along the path follows the finger; lifting ends it at once.
    Press(start);
    ASSERT_TRUE(bee->tracePoint);
    engine::Vec3 along = start + engine::Vec3{0.5f, 0.2f, 0};
    // The same position is sent twice, so the point is checked after two frames at the target,
    // within 0.05.
    MoveTo(along);
    MoveTo(along);
    EXPECT_NEAR(bee->tracePoint->transform()->position().x, along.x, 0.05f);
    Release(along);
    EXPECT_FALSE(bee->tracePoint);
    // Lifting short of the hive drops the trace but doesn't count as a win, so the bee doesn't set
    // off.
    EXPECT_FALSE(bee->isGameOver);
}

TEST_F(GardenWidgetsTest, ATraceThatReachesTheHiveFliesTheBeeHomeAndANewBeeWaitsAfterwards) {
    auto* bee = Find<HoneyBeeTracing>("BeeTracing");
    engine::Vec3 start = bee->point1->transform()->position();
    engine::Vec3 hive = bee->point2->transform()->position();
    // The camera looks at the midpoint so that both ends of the path can be touched without moving
    // the view.
    LookAt((start + hive) * 0.5f);
    Press(start);
    // Thirty equal steps on the straight line: i = 15 is halfway and i = 30 is the hive itself.
    for (int i = 1; i <= 30; ++i) MoveTo(start + (hive - start) * (i / 30.f));
    // The win is registered while the finger is still down. That is why the lift that follows
    // leaves the trace point alone, unlike a lift halfway.
    EXPECT_TRUE(bee->isGameOver);
    Release(hive);
    EXPECT_TRUE(bee->tracePoint); // the drawn trail stays while the bee flies
    // The flight's share of the wait is read from the clip, so the test keeps step if BeeMove
    // changes length. By then the trail is gone, but isGameOver holds until the new bee is there,
    // up to 1.6 s later.
    Wait(0.5f + bee->BeeMove->length() + 1.1f);
    EXPECT_FALSE(bee->tracePoint);
    EXPECT_TRUE(bee->isGameOver);
    Wait(1.6f);
    EXPECT_FALSE(bee->isGameOver);
    EXPECT_TRUE(bee->_animator->GetCurrentAnimatorStateInfo().IsName("BeeIdle"));
}

TEST_F(GardenWidgetsTest, EveryFruitOfATreeCycleShowsOnePictureAndTheTreeWaitsASecondAfterTheLast) {
    auto* tree = Find<TreeAndFruitsController>("FruitTree");
    ASSERT_EQ(tree->FruitsList.size(), 5u);
    // Collects the distinct sprite pointers of the five fruits; a set of size 1 means they all
    // share one picture.
    auto pictures = [&] {
        std::set<const engine::Sprite*> seen;
        for (const auto& f : tree->FruitsList) seen.insert(f->GetComponent<engine::SpriteRenderer>()->sprite.get());
        return seen;
    };
    EXPECT_EQ(pictures().size(), 1u);
    // All five are sent in during the same frame, straight through the controller. The basket's
    // refusal during a flight doesn't apply to this call.
    for (const auto& f : tree->FruitsList) tree->ObjectScaleDown(f.get());
    Wait(0.55f);
    EXPECT_EQ(tree->fruitCounter, 5);
    EXPECT_NEAR(ScaleOf(tree->FruitsList[0].get()), 0.8f, 1e-3f);
    Wait(0.9f);
    EXPECT_EQ(tree->fruitCounter, 5); // still waiting its second
    Wait(0.2f + 0.5f + 0.6f + 0.5f + 0.6f);
    EXPECT_EQ(tree->fruitCounter, 0);
    EXPECT_EQ(pictures().size(), 1u);
    for (size_t i = 0; i < 5; ++i) {
        // InitialPositions runs parallel to FruitsList: entry i is the home of fruit i.
        EXPECT_NEAR(tree->FruitsList[i]->transform()->position().x, tree->InitialPositions[i].x, 1e-3f);
        EXPECT_FLOAT_EQ(ScaleOf(tree->FruitsList[i].get()), 1.f);
    }
}

TEST_F(GardenWidgetsTest, EveryCarrotStandsUprightAgainAfterTheCrateIsFull) {
    auto* carrots = Find<TreeAndFruitsController>("Carrots");
    // The crate uses the same controller as the tree; isCarrotGame selects the carrot behaviour,
    // such as the tilt checked below.
    ASSERT_TRUE(carrots->isCarrotGame);
    for (const auto& c : carrots->FruitsList) carrots->ObjectScaleDown(c.get());
    Wait(0.4f);
    EXPECT_EQ(carrots->CarrotContainer->sortingOrder, 5);
    // eulerAngles reports 0 to 360, so a tilt of -64 degrees reads as 296.
    for (const auto& c : carrots->FruitsList) EXPECT_NEAR(c->transform()->eulerAngles().z, 360 - 64.f, 0.1f);
    Wait(0.2f + 1 + 0.6f + 0.4f);
    EXPECT_EQ(carrots->CarrotContainer->sortingOrder, 2);
    for (const auto& c : carrots->FruitsList) {
        float z = c->transform()->eulerAngles().z;
        // An upright carrot may read just above 0 or just below 360. For 359.95 the smaller of
        // 359.95 and 0.05 is taken, so both sides pass.
        EXPECT_NEAR(std::min(z, 360 - z), 0.f, 0.1f) << c->name;
    }
}

TEST_F(GardenWidgetsTest, TheBasketRefusesFruitWhileOneIsFlyingIn) {
    auto* tree = Find<TreeAndFruitsController>("FruitTree");
    auto* basket = tree->Bucket->GetComponent<RyxBase::GameUtils::Scripts::Container>();
    tree->ObjectScaleDown(tree->FruitsList[0].get());
    EXPECT_FALSE(basket->acceptObjects);
    EXPECT_FALSE(tree->FruitsList[0]->GetComponent<RyxBase::GameUtils::Scripts::Basic::Draggable>()->IsDraggable());
    Wait(0.55f);
    EXPECT_TRUE(basket->acceptObjects);
}

TEST_F(GardenWidgetsTest, TheEggCracksInThreeTapsIgnoresTapsUntilItIsWholeAgainAndCracksAgain) {
    auto* egg = Find<BusyBoardSurpriseEgg>("SurpriseEgg");
    auto* mainEgg = egg->MainEgg->GetComponent<engine::SpriteRenderer>();
    // The first tap swaps the whole egg for its parts: the chicken shows, the whole egg's renderer
    // goes off and the first part jumps aside within the same call.
    egg->OnClicked();
    EXPECT_TRUE(egg->chicken->activeSelf());
    EXPECT_FALSE(mainEgg->enabled());
    EXPECT_NEAR(egg->FirstPart->transform()->localPosition().x, 0.8269998f, 1e-5f);
    egg->OnClicked();
    EXPECT_NEAR(egg->SecondPart->transform()->localPosition().y, 3.18f, 1e-5f);
    egg->OnClicked();
    EXPECT_TRUE(egg->GamePause);
    Wait(0.35f);
    egg->OnClicked(); // open: ignored
    // The ignored tap isn't counted either; Counter stays at 3 until the egg is whole.
    EXPECT_EQ(egg->Counter, 3);
    Wait(0.25f);
    EXPECT_NEAR(egg->ThirdPart->GetComponent<engine::SpriteRenderer>()->color.a, 0.f, 1e-3f);
    Wait(1.8f);
    EXPECT_TRUE(egg->GamePause); // 2.5 s after the third tap it is still open
    Wait(0.4f);
    // The waits since the third tap now add up to 2.8 s.
    EXPECT_FALSE(egg->GamePause);
    EXPECT_FALSE(egg->chicken->activeSelf());
    EXPECT_TRUE(mainEgg->enabled());
    EXPECT_FLOAT_EQ(egg->FirstPart->GetComponent<engine::SpriteRenderer>()->color.a, 1.f);
    EXPECT_EQ(egg->FirstPart->transform()->localPosition(), egg->FirstPartOriginalPos);
    egg->OnClicked();
    // A count of 1 shows that closing set Counter back to 0; otherwise the next round would not
    // start with the first crack.
    EXPECT_EQ(egg->Counter, 1);
    EXPECT_TRUE(egg->chicken->activeSelf());
}

TEST_F(GardenWidgetsTest, TwoPuffsASecondApartEndTwoSecondsAfterTheFirst) {
    auto* tractor = Find<TractorHandler>("Tractor");
    auto* puff = tractor->_particleSystem.get();
    EXPECT_FLOAT_EQ(puff->main.startSize.constant, 0.f);
    tractor->OnParticle();
    EXPECT_TRUE(puff->isPlaying());
    EXPECT_FLOAT_EQ(puff->main.startSize.constant, 1.f);
    Wait(1);
    tractor->OnParticle();
    Wait(1.05f);
    // This is 2.05 s after the first puff and 1.05 s after the second. If the second had restarted
    // the two seconds, the size would still be 1 here.
    EXPECT_FLOAT_EQ(puff->main.startSize.constant, 0.f);
    EXPECT_TRUE(puff->isPlaying()); // the emitter runs on with particles of size 0
}

} // namespace
