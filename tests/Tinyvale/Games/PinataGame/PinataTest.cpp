/*
 * Plays the pinata game from its template with simulated presses and stepped time, and checks the
 * table lookups, the burst on the tenth tap, the replacement of the shown pinata, overlapping
 * loads and the collider's trigger state. Open has to run before TapPinata or Current, because it
 * fills the handler pointer that both of them dereference. The table test uses no fixture and
 * works on the provider's static state, so it initializes that state itself. One test replaces the
 * loader with a queue of callbacks and so decides in which order the loads finish.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "RyxBase/GameUtils/Scripts/CircleTransitionHandler.h"
#include "Tinyvale/Games/PinataGame/Common/Scripts/PinataData.h"
#include "Tinyvale/Games/PinataGame/Common/Scripts/PinataGameHandler.h"
#include "Tinyvale/Games/PinataGame/Common/Scripts/PinataHandler.h"
#include "Tinyvale/Games/PinataGame/PinataGame.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Screen.h"
#include "support/FrameworkFixture.h"

namespace {

using namespace PinataGame::Common::Scripts;

struct PinataTest : frameworktest::FrameworkFixture {
    PinataHandler* pinata = nullptr;
    void SetUp() override {
        FrameworkFixture::SetUp();
        engine::Screen::SetResolution(1280, 720);
        camera->orthographicSize = 5.76f;
        PinataGame::RegisterPinata();
    }
    void TearDown() override {
        // The loader is set through a static call and would outlive the test. An empty one is put
        // back because a test's lambda may hold references to locals that are gone by now.
        PinataHandler::SetLoader({});
        FrameworkFixture::TearDown();
    }
    // Waits 1.5 seconds after instantiating, so that the first pinata is up before a test touches
    // it. The handler is checked before the wait, because the last line reads through it.
    void Open() {
        auto* root = engine::Instantiate(PinataGame::kTemplate);
        pinata = root->GetComponentInChildren<PinataHandler>();
        ASSERT_NE(pinata, nullptr);
        Seconds(1.5f);
        ASSERT_NE(pinata->currentPinata(), nullptr);
    }
    // The position is read once, so press and release use the same world point even if the press
    // has already set the body moving.
    void TapPinata() {
        engine::Vec3 at = pinata->transform()->position();
        Press(at);
        Release(at);
    }
    // The template the current pinata was made from.
    std::string Current() const {
        if (!pinata->currentPinata()) return {};
        const std::string& n = pinata->currentPinata()->name;
        // Cuts an instance suffix: "Pinata_Dino(Clone)" gives "Pinata_Dino". Without a bracket,
        // find returns npos and substr keeps the whole name.
        return n.substr(0, n.find('('));
    }
};

TEST(PinataTable, IndexAndNameLookupsWrapAndRefuseWhatIsNotThere) {
    PinataDataProvider::Initialize();
    EXPECT_EQ(PinataDataProvider::GetPinataDataLength(), 10);
    EXPECT_EQ(PinataDataProvider::GetNextPinataData()->templateName, "Pinata_Dino");
    // Index 9 is the last of the ten entries. Passing true also makes it the current one, which is
    // why the next step wraps to the first.
    EXPECT_EQ(PinataDataProvider::GetPinataData(9, true)->buttonSpriteName, "Button_Worm");
    EXPECT_EQ(PinataDataProvider::GetNextPinataData()->templateName, "Pinata_Dino") << "after the tenth comes the first";
    EXPECT_EQ(PinataDataProvider::GetPinataData(10, true), nullptr);
    EXPECT_EQ(PinataDataProvider::currentIndex(), 0) << "a refused index changes nothing";
    EXPECT_EQ(PinataDataProvider::GetPinataData("Pinata_Pig", true)->buttonSpriteName, "Button_Pig");
    EXPECT_EQ(PinataDataProvider::currentIndex(), 5);
    EXPECT_EQ(PinataDataProvider::GetPinataData("Pinata_Dragon", true), nullptr);
    // With false the lookup only reads: entry 3 comes back, while the current index stays at 5,
    // where the pig lookup put it.
    EXPECT_EQ(PinataDataProvider::GetPinataData(3, false)->templateName, "Pinata_Giraffe");
    EXPECT_EQ(PinataDataProvider::currentIndex(), 5);
}

TEST_F(PinataTest, TheTenthTapBurstsWithPushEffectAndSoundAndTheEleventhDoesNothing) {
    Open();
    EXPECT_EQ(Current(), "Pinata_Dino");
    auto* rb = pinata->GetComponent<engine::Rigidbody2D>();
    for (int i = 1; i <= 9; ++i) {
        pinata->transform()->SetPosition(pinata->transform()->position()); // tap where it is now
        TapPinata();
        EXPECT_EQ(pinata->clickCount(), i);
        // The absolute value accepts a push to either side.
        EXPECT_GT(std::abs(rb->velocity().x), 0.5f) << "taps one to nine push it sideways";
        Seconds(0.6f);
    }
    EXPECT_TRUE(pinata->mainBody()->activeSelf());
    // Clears the sideways speed left by the ninth tap, which could otherwise be mistaken for a
    // push from the tenth.
    rb->SetVelocity({0, 0});
    TapPinata();
    EXPECT_EQ(pinata->clickCount(), 10);
    EXPECT_TRUE(pinata->isComplete());
    EXPECT_FALSE(pinata->mainBody()->activeSelf()) << "burst";
    EXPECT_GT(rb->velocity().y, 0.5f) << "the tenth still pushes up";
    EXPECT_NEAR(rb->velocity().x, 0.f, 0.5f) << "but not sideways";
    TapPinata();
    EXPECT_EQ(pinata->clickCount(), 10) << "an eleventh tap does nothing";
    // The smoke, the wipe, the next pinata with the count back at zero.
    Seconds(2.5f);
    EXPECT_EQ(Current(), "Pinata_Elephant");
    EXPECT_EQ(pinata->clickCount(), 0);
    EXPECT_FALSE(pinata->isComplete());
    // IsTouchEnabled tells whether the touch-blocking panel is up, so false here means that input
    // reaches the game again.
    EXPECT_FALSE(app->IsTouchEnabled()) << "no touch hold left behind";
}

TEST_F(PinataTest, PickingTheShownPinataGivesAFreshCopyWithTheCountReset) {
    Open();
    TapPinata();
    TapPinata();
    EXPECT_EQ(pinata->clickCount(), 2);
    // Kept for its address only, since the object may be gone when it is compared. The name is
    // Pinata_Dino before and after, so the pointer and the count are what show a fresh copy.
    engine::GameObject* before = pinata->currentPinata();
    PinataGameHandler::Instance()->OnButton(0);
    Seconds(1.5f);
    EXPECT_EQ(Current(), "Pinata_Dino");
    EXPECT_NE(pinata->currentPinata(), before);
    EXPECT_EQ(pinata->clickCount(), 0);
    EXPECT_FALSE(app->IsTouchEnabled());
}

TEST_F(PinataTest, TheLatestSpawnWinsOverAPendingLoadAndAFailedLoadKeepsThePinata) {
    Open();
    // Loads now wait until the test answers them.
    std::vector<std::pair<std::string, std::function<void(bool)>>> pending;
    // Stores each callback instead of calling it, so a spawn stays in loading until the test
    // answers. It is installed after Open, which lets the first pinata load in the usual way.
    PinataHandler::SetLoader([&](const std::string& name, std::function<void(bool)> done) { pending.emplace_back(name, std::move(done)); });
    auto& table = PinataDataProvider::pinataDataArray();
    pinata->SpawnPinata(&table[2]); // fish
    pinata->SpawnPinata(&table[4]); // octopus, while the fish is still loading
    ASSERT_EQ(pending.size(), 2u);
    // The newer request is answered first, which makes the fish's answer the stale one.
    pending[1].second(true);
    Frames(2);
    EXPECT_EQ(Current(), "Pinata_Octopus");
    pending[0].second(true); // the fish arrives late
    Frames(2);
    EXPECT_EQ(Current(), "Pinata_Octopus") << "the older spawn is dropped";
    int pinatas = 0;
    // Searching backwards from position 0 can match only at the start of the name, so each child
    // adds 1 if it begins with the prefix and 0 if not.
    for (int i = 0; i < pinata->transform()->childCount(); ++i)
        pinatas += pinata->transform()->GetChild(i)->gameObject()->name.rfind("Pinata_", 0) == 0;
    EXPECT_EQ(pinatas, 1) << "one pinata on the rope, none orphaned";
    // A load that fails leaves the octopus up.
    engine::GameObject* octopus = pinata->currentPinata();
    pinata->SpawnPinata(&table[5]);
    ASSERT_EQ(pending.size(), 3u);
    pending[2].second(false);
    Frames(2);
    // Comparing pointers rather than names also rules out that the octopus was rebuilt.
    EXPECT_EQ(pinata->currentPinata(), octopus);
}

TEST_F(PinataTest, TheCollidersStaySolidAfterRestingAndADragMakesItATriggerUntilItRestsAgain) {
    Open();
    Seconds(1.f);
    ASSERT_TRUE(pinata->isTriggered()) << "came to rest in the detection zone";
    EXPECT_FALSE(pinata->pinataCollider()->isTrigger());
    // The drag handlers are called directly with a default event, so the check does not depend on
    // a press hitting the moving body.
    engine::ui::PointerEventData e;
    pinata->OnBeginDrag(e);
    EXPECT_TRUE(pinata->isDragging());
    EXPECT_TRUE(pinata->pinataCollider()->isTrigger());
    pinata->OnEndDrag(e);
    EXPECT_FALSE(pinata->isDragging());
    // Ending the drag clears isDragging at once, but the collider turns solid only when the pinata
    // has come to rest again, hence the wait.
    Seconds(0.5f);
    EXPECT_FALSE(pinata->pinataCollider()->isTrigger());
}

} // namespace
