/*
 * Tests the scratch card game, where characters hide beneath a cover and are revealed once all
 * their probes are scratched. Character placement is checked first as plain arithmetic. The other
 * tests open the game, adjusting its handler before the first frame if needed, then scratch either
 * with a touch, which also paints the cover, or by removing probes directly. They follow
 * characters through the handler's lists of occupied and free places, in batch mode and in
 * one-by-one mode.
 */
#include <gtest/gtest.h>

#include "Tinyvale/Games/ScratchCardSurprise/ScratchCardTemplates.h"
#include "Tinyvale/Games/ScratchCardSurprise/Scripts/BgScratchHandler.h"
#include "Tinyvale/Games/ScratchCardSurprise/Scripts/HiddenObjectHandler.h"
#include "Tinyvale/Games/ScratchCardSurprise/Scripts/ScratchCardGameHandler.h"
#include "Tinyvale/Games/ScratchCardSurprise/Scripts/SpawnPositionsHandler.h"
#include "core/ScreenBoundsManager.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/paint/PaintManager.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "support/FrameworkFixture.h"

using namespace Tinyvale::Games::ScratchCardSurprise;
using namespace Tinyvale::Games::ScratchCardSurprise::Scripts;
using engine::Vec2;
using engine::Vec3;

TEST(ScratchCardPlace, OffsetsAndScreenClamp) {
    const float hw = 10.24f, hh = 5.76f;
    struct Case {
        Vec3 position;
        bool combined;
        Vec2 offset;
        Vec3 expected;
    };
    const Case cases[] = {
        {{-6.83f, 2.88f, 0}, false, {0.5f, 0.3f}, {-6.33f, 1.76f, 0}},  // top row: kept 4 units below the top
        {{-6.83f, -2.88f, 0}, false, {-0.5f, -0.5f}, {-7.33f, -3.38f, 0}},
        {{-6.83f, 2.88f, 3}, true, {0.2f, -0.4f}, {-6.63f, -0.4f, 0}},   // combined: the middle of its column
        {{-9.5f, 0, 0}, false, {-1, 0}, {-7.74f, 0, 0}},                 // 2.5 inside the left edge
        {{9.5f, -5.5f, 0}, false, {1, -1}, {7.74f, -5.76f, 0}},          // right edge and bottom
    };
    for (const Case& c : cases) {
        // In the first case y is 2.88 + 0.3 = 3.18, cut to 5.76 - 4 = 1.76. In the last, x is 9.5
        // + 1 = 10.5, cut to 10.24 - 2.5 = 7.74, and y is -6.5, cut to -5.76. The combined case
        // replaces its own y with 0 before adding the offset, and its z of 3 is dropped.
        Vec3 p = CharacterPlace(c.position, c.combined, c.offset, hw, hh);
        EXPECT_NEAR(p.x, c.expected.x, 1e-4f) << c.position.x << "," << c.position.y;
        EXPECT_NEAR(p.y, c.expected.y, 1e-4f) << c.position.x << "," << c.position.y;
        EXPECT_EQ(p.z, 0.f);
    }
}

namespace {

struct ScratchCardTest : frameworktest::FrameworkFixture {
    ScratchCardGameHandler* game = nullptr;
    BgScratchHandler* covers = nullptr;

    void SetUp() override {
        FrameworkFixture::SetUp();
        engine::Screen::SetResolution(640, 360);
        camera->orthographicSize = ScreenBoundsManager::CAMERA_ORTHOGRAPHIC_SIZE;
        RegisterScratchCardSurprise();
    }
    // The game, with `setup` run on its handler before its first frame.
    void Open(const std::function<void(ScratchCardGameHandler&)>& setup = {}) {
        auto* root = engine::Instantiate(kScratchCardSurprise);
        // A failed ASSERT leaves this helper but not the test that called it, so game and covers
        // may still be null there.
        ASSERT_NE(root, nullptr);
        game = root->GetComponent<ScratchCardGameHandler>();
        covers = root->GetComponentInChildren<BgScratchHandler>();
        ASSERT_TRUE(game && covers);
        if (setup) setup(*game);
        Frames(2);
    }
    // Built afresh from the occupied places at each call, leaving out places whose object has
    // gone. The pointers are plain, so they should not be kept across a wait in which characters
    // may leave.
    std::vector<HiddenObjectHandler*> Characters() {
        std::vector<HiddenObjectHandler*> out;
        for (const auto& p : game->occupied())
            if (auto* go = p.occupiedObject.get())
                if (auto* h = go->GetComponent<HiddenObjectHandler>()) out.push_back(h);
        return out;
    }
    // Walks the children of the collider parent rather than the handler's own list of what is
    // left, so probes already scratched are still included and indexes stay stable. Without a
    // parent the result is empty.
    static std::vector<engine::Collider2D*> Probes(HiddenObjectHandler* h) {
        std::vector<engine::Collider2D*> out;
        engine::Transform* parent = h->_collidersParent.get();
        for (int i = 0; parent && i < parent->childCount(); ++i)
            if (auto* c = parent->GetChild(i)->gameObject()->GetComponent<engine::Collider2D>()) out.push_back(c);
        return out;
    }
    // Reveals a character through its handler alone. The cover is not painted and no touch takes
    // place, so nothing that depends on a finger being lifted is set off.
    static void ScratchAll(HiddenObjectHandler* h) {
        for (auto* c : Probes(h)) h->RemoveColliderFromList(c);
    }
    void Tap(Vec3 at) {
        Press(at);
        Release(at);
    }
};

} // namespace

TEST_F(ScratchCardTest, SixPlacesInThreeColumnsAndABatchThatSkipsBelowCombinedPicks) {
    Open();
    auto* layout = SpawnPositionsHandler::Instance();
    ASSERT_NE(layout, nullptr);
    const float w = ScreenBoundsManager::GetScreenWidth(), hh = ScreenBoundsManager::GetScreenHalfHeight();
    EXPECT_NEAR(layout->xDeltaPosition, w / 3, 1e-4f);
    // A column is w / 3 wide, so the sideways offset of w / 12 is a quarter of a column.
    EXPECT_NEAR(layout->xOffsetValue, w / 12, 1e-4f);
    EXPECT_EQ(layout->yOffsetValue, 0.5f);
    engine::Transform* places = game->_positionsParent.get();
    ASSERT_EQ(places->childCount(), 6);
    for (int i = 0; i < 6; ++i) {
        // i / 2 is the column and i % 2 the row, upper first. Place 3 is the lower one of the
        // middle column: x = w/3 + w/6 - w/2 = 0 and y = -hh/2.
        EXPECT_NEAR(places->GetChild(i)->position().x, w / 3 * static_cast<float>(i / 2) + w / 6 - w / 2, 1e-4f) << i;
        EXPECT_NEAR(places->GetChild(i)->position().y, i % 2 == 0 ? hh / 2 : -hh / 2, 1e-4f) << i;
    }
    // Every free place sits below a combined pick, whose character stands near the middle of its column.
    ASSERT_EQ(game->occupied().size() + game->unoccupied().size(), 6u);
    for (const auto& free : game->unoccupied()) {
        // An odd index is a lower place, and the index before it is the upper place of the same
        // column. A combined pick uses both, which is why the lower one may stay free.
        ASSERT_EQ(free.index % 2, 1);
        auto above = std::find_if(game->occupied().begin(), game->occupied().end(),
                                  [&](const auto& p) { return p.index == free.index - 1; });
        ASSERT_NE(above, game->occupied().end());
        // A combined character is centred on y = 0 and shifted by at most yOffsetValue, which is
        // 0.5.
        EXPECT_NEAR(above->occupiedObject->transform()->position().y, 0, 0.5f + 1e-4f);
    }
    for (auto* h : Characters()) {
        Vec3 p = h->transform()->position();
        // The limits are those of CharacterPlace: 2.5 units in from either side and 4 below the
        // top.
        EXPECT_GE(p.x, 2.5f - w / 2 - 1e-4f);
        EXPECT_LE(p.x, w / 2 - 2.5f + 1e-4f);
        EXPECT_LE(p.y, hh - 4 + 1e-4f);
    }
}

TEST_F(ScratchCardTest, AProbeUnderTheFingerCountsOnceAndTheLastOneReveals) {
    // With a single kind in the list, whichever character is looked at is known to have
    // kProbeCount probes.
    Open([](ScratchCardGameHandler& g) { g._characterList = {"ScratchCard_Bear"}; });
    Seconds(0.6f);
    auto chars = Characters();
    ASSERT_FALSE(chars.empty());
    HiddenObjectHandler* bear = chars[0];
    auto probes = Probes(bear);
    ASSERT_EQ(probes.size(), static_cast<size_t>(kProbeCount));
    // A real finger on the first probe scratches it, and the cover there.
    Vec3 at = probes[0]->transform()->position();
    Press(at);
    Frames(3);
    EXPECT_EQ(bear->probesLeft(), probes.size() - 1);
    EXPECT_TRUE(bear->isHit);
    EXPECT_FALSE(probes[0]->gameObject()->activeSelf());
    Release(at);
    bear->RemoveColliderFromList(probes[0]); // again: no effect
    EXPECT_EQ(bear->probesLeft(), probes.size() - 1);
    // Stops one short of the end, so that exactly one probe remains and the character must not
    // count as complete yet.
    for (size_t i = 1; i + 1 < probes.size(); ++i) bear->RemoveColliderFromList(probes[i]);
    EXPECT_FALSE(bear->isComplete);
    bear->RemoveColliderFromList(probes.back());
    EXPECT_TRUE(bear->isComplete);
    // The paint reached the cover too: its pixel under the probe is see-through.
    auto* cover = covers->_currentBg.get();
    auto* paint = cover->GetComponent<engine::PaintManager>();
    Vec2 px;
    ASSERT_TRUE(paint->ScreenToCanvas(Vec3(Screen(at), 0), px));
    // The low byte of the pixel is taken as its opacity, and 0 means the cover has been rubbed
    // away there.
    EXPECT_EQ(paint->canvas().PixelAt(static_cast<int>(px.x), static_cast<int>(px.y)) & 0xFF, 0u);
}

TEST_F(ScratchCardTest, LiftingAfterAPartialScratchMarksTheRemainingProbesOnce) {
    Open([](ScratchCardGameHandler& g) { g._characterList = {"ScratchCard_Cat"}; });
    Seconds(0.6f);
    HiddenObjectHandler* cat = Characters().at(0);
    auto probes = Probes(cat);
    Vec3 at = probes[0]->transform()->position();
    Press(at);
    Frames(2);
    // No marks appear while the finger is still down. It is the lift that brings them.
    EXPECT_FALSE(cat->isIndicatorsSpawned);
    Release(at);
    Frames(2);
    EXPECT_TRUE(cat->isIndicatorsSpawned);
    int marks = 0;
    // A mark is a child added to an unscratched probe, so counting children counts marks: one for
    // each probe but the first.
    for (size_t i = 1; i < probes.size(); ++i) marks += probes[i]->transform()->childCount();
    EXPECT_EQ(marks, kProbeCount - 1);
    EXPECT_EQ(probes[0]->transform()->childCount(), 0);
    // This touch lands on a spot already scratched and lifts again. If marks were added at each
    // lift, the count below would double.
    Press(at);
    Release(at);
    Frames(2);
    marks = 0;
    for (size_t i = 1; i < probes.size(); ++i) marks += probes[i]->transform()->childCount();
    EXPECT_EQ(marks, kProbeCount - 1);
}

TEST_F(ScratchCardTest, ABatchWithCharactersWaitingForATapEndsOnceTheyAreTappedAndTheNextComes) {
    Open([](ScratchCardGameHandler& g) { g._characterList = {"ScratchCard_Bunny", "ScratchCard_Bear"}; });
    Seconds(0.6f);
    auto chars = Characters();
    ASSERT_GE(chars.size(), 3u);
    // Refs to the first batch, because its handlers are destroyed when the batch leaves, and the
    // plain pointers in chars could not be asked after that.
    std::vector<engine::Ref<engine::GameObject>> first;
    for (auto* h : chars) first.emplace_back(h->gameObject());
    for (auto* h : chars) ScratchAll(h);
    Frames(1);
    int waiting = 0;
    // After a full scratch, a character still animating is one that waits for a tap. The flag adds
    // 0 or 1, and without at least one such character the test would prove nothing.
    for (auto* h : chars) waiting += h->isAnimating;
    ASSERT_GT(waiting, 0);
    // Nothing leaves while one waits: the revealed ones keep standing.
    Seconds(5);
    for (auto& g : first) EXPECT_TRUE(g);
    EXPECT_FALSE(app->IsTouchEnabled()); // (true means blocked)
    for (auto* h : Characters())
        if (h->isAnimating) Tap(h->transform()->position() + Vec3(0, 1.3f, 0));
    Seconds(8);
    for (auto& g : first) EXPECT_FALSE(g);
    // The first batch has gone, so whatever occupies a place now belongs to the next one.
    EXPECT_FALSE(game->occupied().empty());
    EXPECT_FALSE(app->IsTouchEnabled());
}

TEST_F(ScratchCardTest, OneByOneAFreshCoverAfterEveryLiftAndANewcomerAfterEveryExit) {
    Open([](ScratchCardGameHandler& g) {
        // Switches from batches to one-by-one mode, in which a lift renews the cover and a single
        // exit brings a single newcomer.
        g.spawnAfterAllCharacterRevealed = false;
        g._characterList = {"ScratchCard_Pig"};
    });
    Seconds(0.6f);
    engine::SpriteRenderer* before = covers->_currentBg.get();
    Vec3 at{0, -5, 0};
    Press(at);
    MoveTo(at + Vec3(1, 0, 0));
    auto* paint = before->GetComponent<engine::PaintManager>();
    // The step count covers finished strokes. The finger is still down here, so a stroke in
    // progress on pointer 0 is added as one.
    EXPECT_GT(paint->stateController().steps() + (paint->paintObject()->IsPainting(0) ? 1 : 0), 0);
    Release(at + Vec3(1, 0, 0));
    EXPECT_TRUE(covers->isSwitching);
    Seconds(2.2f);
    EXPECT_FALSE(covers->isSwitching);
    engine::SpriteRenderer* after = covers->_currentBg.get();
    // The cover is exchanged for another object instead of being repainted, and the used one is
    // switched off.
    EXPECT_NE(after, before);
    EXPECT_FALSE(before->gameObject()->activeSelf());
    // The new cover is whole again.
    auto* fresh = after->GetComponent<engine::PaintManager>();
    EXPECT_EQ(fresh->stateController().steps(), 0);

    size_t count = game->occupied().size();
    HiddenObjectHandler* pig = Characters().at(0);
    engine::Ref<engine::GameObject> gone(pig->gameObject());
    ScratchAll(pig);
    // The parts add up to 3.8 s, with the last 0.2 s as a margin, after which the character has
    // gone and its place is free.
    Seconds(0.6f + 1 + 1 + 1 + 0.2f); // the dance and a second, the shrink, the cover's fade
    EXPECT_FALSE(gone);
    EXPECT_EQ(game->occupied().size(), count - 1);
    // These two waits bracket the newcomer's arrival: not yet there 1.2 s after the check above,
    // but there after 1.7 s.
    Seconds(1.2f);
    EXPECT_EQ(game->occupied().size(), count - 1);
    Seconds(0.5f);
    EXPECT_EQ(game->occupied().size(), count);
}

TEST_F(ScratchCardTest, MorePlacesAskedForThanThereAreIsClampedAndNoFreePlaceSkipsTheSpawn) {
    // Capturing starts before the game opens, since the clamping message is logged while it
    // starts.
    engine::LogCapture log;
    // Nine characters are asked for, but there are six places.
    Open([](ScratchCardGameHandler& g) { g._numberOfCharactersSpawned = 9; });
    EXPECT_TRUE(log.Contains("the batch is clamped"));
    EXPECT_LE(game->occupied().size(), 6u);
    while (!game->unoccupied().empty()) ASSERT_NE(game->SpawnCharacter(false, true, 0), nullptr);
    // The loop above has filled the last place, so a further spawn must return null and leave the
    // six occupants alone, whichever arguments it is given.
    EXPECT_EQ(game->SpawnCharacter(false, true, 0), nullptr);
    EXPECT_EQ(game->SpawnCharacter(false, false, 3), nullptr);
    EXPECT_TRUE(log.Contains("no free place"));
    EXPECT_EQ(game->occupied().size(), 6u);
}
