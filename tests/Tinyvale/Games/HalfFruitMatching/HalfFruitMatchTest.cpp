/*
 * Tests the fruit puzzle at two levels: the static name and shuffle helpers on plain values, then
 * the whole game driven by simulated drags. The fixture seeds the random generator, opens the game
 * from its template and waits until the plates have grown in. Its helpers find a half by plate and
 * side, drag a left half onto its partner, and repeat that until the puzzle is solved. Since a
 * correct drop swaps two left halves between plates, tests look halves up again instead of
 * assuming where they sit. Later steps depend on elapsed game time, so the lengths of the runs
 * matter.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "RyxBase/GameUtils/Scripts/Basic/Draggable.h"
#include "Tinyvale/Games/HalfFruitMatching/HalfFruitMatchGame.h"
#include "Tinyvale/Games/HalfFruitMatching/HalfFruitsMatching.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "support/FrameworkFixture.h"

namespace {

using RyxBase::GameUtils::Scripts::Basic::Draggable;

TEST(HalfFruitNames, TheFruitIsTheNameUpToTheFirstUnderscoreOrTheWholeName) {
    const std::pair<const char*, const char*> cases[] = {
        {"Apple_L", "Apple"}, {"Apple_R", "Apple"}, {"Apple_Left_2", "Apple"}, {"Kiwi", "Kiwi"}, {"_L", ""}, {"", ""}};
    for (auto [name, fruit] : cases) EXPECT_EQ(HalfFruitsMatching::FruitName(name), fruit) << name;
}

TEST(HalfFruitShuffles, EveryDerangementIsAPermutationWithNoValueInItsPlace) {
    // Many seeds are tried because a plain shuffle often has no value in its place by luck; 300
    // seeds over five sizes make a missing check show up. Two values are the tightest case, with a
    // single valid answer.
    for (uint32_t seed = 1; seed <= 300; ++seed) {
        engine::Random::InitState(seed);
        for (int n = 2; n <= 6; ++n) {
            std::vector<int> list(static_cast<size_t>(n));
            std::iota(list.begin(), list.end(), 0);
            auto left = HalfFruitsMatching::FisherYatesShuffle(list);
            auto right = HalfFruitsMatching::GenerateDerangement(left);
            // The right side is made from the shuffled left side, but comparing it with the sorted
            // list still proves that no value was lost or doubled along both steps.
            ASSERT_TRUE(std::is_permutation(right.begin(), right.end(), list.begin()));
            for (size_t i = 0; i < left.size(); ++i) ASSERT_NE(left[i], right[i]) << "seed " << seed << " n " << n;
        }
    }
    // One value has no derangement: it comes back as it is instead of spinning.
    EXPECT_EQ(HalfFruitsMatching::GenerateDerangement({3}), std::vector<int>{3});
}

// Registers the game's template before each test and holds the helpers that play it through the
// pointer.
struct HalfFruitTest : frameworktest::FrameworkFixture {
    HalfFruitsMatching* game = nullptr;
    void SetUp() override {
        FrameworkFixture::SetUp();
        HalfFruitMatching::RegisterHalfFruitMatch();
    }
    // The seed is set before the template is built so that the deal is repeatable. The sprite
    // lists are cut before the first frames run, because the game deals from them during those
    // frames. The min keeps resize from growing a list with empty sprites when more are asked for
    // than exist.
    void Open(int sprites = 4, uint32_t seed = 7) {
        engine::Random::InitState(seed);
        auto* root = engine::Instantiate(HalfFruitMatching::kTemplate);
        ASSERT_NE(root, nullptr);
        game = root->GetComponent<HalfFruitsMatching>();
        ASSERT_NE(game, nullptr);
        game->spritesLeft.resize(std::min<size_t>(game->spritesLeft.size(), static_cast<size_t>(sprites)));
        game->spritesRight.resize(std::min<size_t>(game->spritesRight.size(), static_cast<size_t>(sprites)));
        Run(1.7f); // set-up and the plates growing in
    }
    void Run(float s, float step = apptest::kFrame) { engine->RunFor(s, step); }
    engine::Transform* Plate(int i) { return game->allFruitsParent[static_cast<size_t>(i)]->transform(); }
    // Recognises a half by its Draggable and its side by the sprite name's "_L" ending; a
    // draggable without a sprite counts as a right half. Returns null when the plate holds no such
    // half, which the tests also use to see that a plate is empty.
    engine::GameObject* Half(int plate, bool left) {
        auto* t = Plate(plate);
        for (int c = 0; c < t->childCount(); ++c) {
            auto* go = t->GetChild(c)->gameObject();
            if (go->GetComponent<Draggable>()) {
                auto* sr = go->GetComponent<engine::SpriteRenderer>();
                bool isLeft = sr && sr->sprite && sr->sprite->name.ends_with("_L");
                if (isLeft == left) return go;
            }
        }
        return nullptr;
    }
    // Takes hold a quarter of the fruit's size away from the half's own position, to the left for
    // a left half and to the right for a right one, so the pointer lands on the visible piece and
    // not on the cut.
    engine::Vec3 Grip(engine::GameObject* half, bool left) {
        return half->transform()->position() + engine::Vec3{(left ? -1.f : 1.f) * HalfFruitMatching::kFruitSize / 4, 0, 0};
    }
    // Drags the left half of the fruit whose right half sits on `plate` onto it.
    void MatchPlate(int plate) {
        auto* right = Half(plate, false);
        for (int p = 0; p < game->fruitsInPlay(); ++p) {
            auto* left = Half(p, true);
            // Two halves of one fruit share their object name, so equal names mean partners.
            // Skipping the plate itself makes this do nothing when the partner is already there.
            if (p != plate && left && left->name == right->name) {
                DragAndSettle(Grip(left, true), Grip(right, false));
                Run(0.5f);
                return;
            }
        }
    }
    // Matches the first open plate until none is left. One drag can finish two plates: with two
    // fruits, the displaced left half lands on the other plate beside its own partner. The limit
    // of eight tries ends the loop even if a drag fails to match.
    void Solve() {
        for (int tries = 0; tries < 8; ++tries) {
            int open = -1;
            for (int p = 0; p < game->fruitsInPlay() && open < 0; ++p)
                if (!game->IsMatched(p)) open = p;
            if (open < 0) return;
            MatchPlate(open);
        }
    }
    int Matched() {
        int n = 0;
        for (int p = 0; p < game->fruitsInPlay(); ++p) n += game->IsMatched(p);
        return n;
    }
};

TEST_F(HalfFruitTest, NoPlateStartsMatchedOverManySeededPuzzles) {
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        Open(4, seed);
        EXPECT_EQ(game->fruitsInPlay(), 4);
        EXPECT_EQ(Matched(), 0) << "seed " << seed;
        engine::Destroy(game->gameObject());
        // A few frames pass so that the destroyed game is gone before the next one opens.
        Run(0.05f);
    }
}

TEST_F(HalfFruitTest, AHalfOnAnotherFruitSpringsBackAndNothingElseMoves) {
    Open();
    auto* left = Half(0, true);
    engine::GameObject* other = nullptr;
    // Looks for a right half of a different fruit on plates 1 to 3. At most one of those three can
    // be the partner, so one is found.
    for (int p = 1; p < 4 && !other; ++p)
        if (Half(p, false)->name != left->name) other = Half(p, false);
    ASSERT_NE(other, nullptr);
    std::vector<engine::Vec3> before;
    for (int p = 0; p < 4; ++p) before.push_back(Half(p, false)->transform()->position());
    DragAndSettle(Grip(left, true), Grip(other, false));
    Run(2.f);
    EXPECT_EQ(left->transform()->parent(), Plate(0));
    // Local zero is a half's resting place on its plate, so this checks the way back and not just
    // the parent.
    EXPECT_NEAR(left->transform()->localPosition().x, 0, 1e-3f);
    EXPECT_NEAR(left->transform()->localPosition().y, 0, 1e-3f);
    for (int p = 0; p < 4; ++p) EXPECT_NEAR(Half(p, false)->transform()->position().x, before[static_cast<size_t>(p)].x, 1e-4f);
    EXPECT_EQ(Matched(), 0);
    EXPECT_TRUE(left->GetComponent<Draggable>()->IsDraggable());
}

TEST_F(HalfFruitTest, ARightDropJoinsThePartnerAndTheHalfThereTakesTheEmptyPlace) {
    Open();
    auto* right = Half(1, false);
    engine::GameObject* left = nullptr;
    int from = -1;
    // Finds the plate that holds the partner of plate 1's right half. It can't be plate 1 itself,
    // as no plate starts matched.
    for (int p = 0; p < 4; ++p)
        if (p != 1 && Half(p, true)->name == right->name) left = Half(p, true), from = p;
    ASSERT_NE(left, nullptr);
    auto* displaced = Half(1, true);
    DragAndSettle(Grip(left, true), Grip(right, false));
    Run(0.5f);
    EXPECT_TRUE(game->IsMatched(1));
    EXPECT_EQ(left->transform()->parent(), Plate(1));
    EXPECT_EQ(displaced->transform()->parent(), Plate(from));
    EXPECT_NEAR(displaced->transform()->localPosition().x, 0, 1e-3f);
    // Both joined halves lose their dragging, so a finished fruit can't be pulled apart again.
    EXPECT_FALSE(left->GetComponent<Draggable>()->enabled());
    EXPECT_FALSE(right->GetComponent<Draggable>()->enabled());
}

TEST_F(HalfFruitTest, AHeldHalfLocksEveryOtherHalf) {
    Open();
    auto* held = Half(0, true);
    Press(Grip(held, true));
    EXPECT_TRUE(held->GetComponent<Draggable>()->IsDraggable());
    for (int p = 0; p < 4; ++p)
        for (bool l : {true, false})
            if (Half(p, l) != held) EXPECT_FALSE(Half(p, l)->GetComponent<Draggable>()->IsDraggable());
    // Letting go where the half was picked up ends the drag without a drop on another plate.
    Release(Grip(held, true));
}

TEST_F(HalfFruitTest, PlatesShrinkAfterTheLastMatchAndTheNextMixGrowsTwoSecondsAfterTheHalvesGo) {
    Open();
    Solve();
    ASSERT_EQ(Matched(), 4);
    EXPECT_EQ(game->puzzlesCompleted(), 1);
    // The last match was counted at most half a second ago; the plates wait 1.5 s before shrinking.
    EXPECT_NEAR(Plate(0)->localScale().x, 1, 1e-3f);
    // With at most 0.5 s already gone since the last match, this brings the wait to 1.5 s at most,
    // so the plates are still at full size.
    Run(1.0f, 0.05f);
    EXPECT_NEAR(Plate(0)->localScale().x, 1, 1e-3f);
    Run(0.7f + 1.05f, 0.05f); // shrinking, one plate after another
    EXPECT_EQ(Half(0, true), nullptr);
    EXPECT_NEAR(Plate(3)->localScale().x, 1, 1e-3f); // back at once, empty
    Run(1.5f, 0.05f);
    // The plates have dropped to zero for the next mix but this one has not begun to grow; the
    // next 0.6 s takes it past half size.
    EXPECT_NEAR(Plate(0)->localScale().x, 0, 1e-3f);
    Run(0.6f, 0.05f);
    EXPECT_GT(Plate(0)->localScale().x, 0.5f);
    EXPECT_EQ(Matched(), 0);
}

TEST_F(HalfFruitTest, TwoOrThreeFruitsStillPlayAndOneShowsNothing) {
    for (int sprites : {2, 3}) {
        Open(sprites);
        EXPECT_EQ(game->fruitsInPlay(), sprites);
        EXPECT_EQ(Matched(), 0);
        // Plates are numbered from 0, so with two or three fruits plate 3 has none and is hidden.
        EXPECT_FALSE(game->allFruitsParent[3]->activeSelf());
        Solve();
        EXPECT_EQ(Matched(), sprites);
        engine::Destroy(game->gameObject());
        Run(0.05f);
    }
    // A single fruit can't be dealt without its halves meeting on one plate, so nothing is put in
    // play and even the first plate stays hidden.
    Open(1);
    EXPECT_EQ(game->fruitsInPlay(), 0);
    EXPECT_FALSE(game->allFruitsParent[0]->activeSelf());
}

} // namespace
