/*
 * Pins down the arithmetic and lookups behind the category screen by calling functions directly,
 * with no scene, app or frame loop. Circle points, strip positions and widths come back as plain
 * numbers, so a failure here points at a formula rather than at how a panel applies it. The
 * neighbour cases feed small hand-made lists to a search that walks the names in a ring and
 * answers with indices into the data. The last test covers splitting camel-case names into words.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "shell/SubSelection/CategoryArt.h"
#include "shell/SubSelection/CategoryNeighbours.h"
#include "shell/SubSelection/CircleCircumferencePointGenerator.h"
#include "shell/SubSelection/HorizontalSelectionScreenScroll.h"

namespace {

TEST(CirclePoints, FourPointsStartAtTheTopAndRunClockwise) {
    auto p = CircleCircumferencePointGenerator::GetPoints(200, 4);
    ASSERT_EQ(p.size(), 4u);
    const engine::Vec3 expected[] = {{0, 200, 0}, {200, 0, 0}, {0, -200, 0}, {-200, 0, 0}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(p[i].x, expected[i].x, 1e-3f) << i;
        EXPECT_NEAR(p[i].y, expected[i].y, 1e-3f) << i;
        EXPECT_EQ(p[i].z, 0.f);
    }
}

// Points are 360 / count degrees apart, clockwise from the top. With 3 points the second sits at
// 120 degrees, so x = 150 * sin(120) = about 130, right of the centre; with 2 it would be straight
// below, at x near 0. A negative count must give an empty list, just as zero does.
TEST(CirclePoints, EveryPointIsOnTheCircleAndNoCountGivesNone) {
    for (int count : {1, 3, 7, 13}) {
        auto p = CircleCircumferencePointGenerator::GetPoints(150, count);
        ASSERT_EQ(p.size(), static_cast<size_t>(count));
        EXPECT_NEAR(p[0].y, 150, 1e-3f);
        for (auto& q : p) EXPECT_NEAR(std::sqrt(q.x * q.x + q.y * q.y), 150, 1e-2f);
        if (count > 1) EXPECT_GT(p[1].x, 0.f) << "the second point is to the right of the top one";
    }
    EXPECT_TRUE(CircleCircumferencePointGenerator::GetPoints(200, 0).empty());
    EXPECT_TRUE(CircleCircumferencePointGenerator::GetPoints(200, -2).empty());
}

TEST(HorizontalStrip, FiveGamesZigzagAndLeaveAStepAtEachEnd) {
    // Even positions form the upper row and odd ones the lower. The banner flag moves the upper
    // row down by 80 and the lower by 50, and leaves x alone.
    const float bannerY[] = {10, -170, 10, -170, 10};
    const float plainY[] = {90, -120, 90, -120, 90};
    for (int k = 0; k < 5; ++k) {
        auto b = HorizontalSelectionScreenScroll::ButtonPosition(k, true);
        auto p = HorizontalSelectionScreenScroll::ButtonPosition(k, false);
        EXPECT_FLOAT_EQ(b.x, 150.f + 150.f * k);
        EXPECT_FLOAT_EQ(p.x, b.x);
        EXPECT_FLOAT_EQ(b.y, bannerY[k]);
        EXPECT_FLOAT_EQ(p.y, plainY[k]);
    }
    // The strip is 150 * (games + 1) wide: 900 for five, and still one step of 150 for none. The
    // visible width is 600 times the aspect ratio, so 4:3 gives 800.
    EXPECT_FLOAT_EQ(HorizontalSelectionScreenScroll::ContentWidth(5), 900);
    EXPECT_FLOAT_EQ(HorizontalSelectionScreenScroll::ContentWidth(0), 150);
    EXPECT_FLOAT_EQ(HorizontalSelectionScreenScroll::VisibleWidth(4.f / 3.f), 800);
    EXPECT_NEAR(HorizontalSelectionScreenScroll::VisibleWidth(16.f / 9.f), 1066.67f, 0.01f);
}

std::vector<CategoryData> Data(std::initializer_list<const char*> names) {
    std::vector<CategoryData> out;
    for (auto* n : names) {
        CategoryData c;
        c.categoryName = n;
        out.push_back(c);
    }
    return out;
}

TEST(CategoryNeighbours, StepsWrapAroundAndSkipWhatIsNotACategory) {
    struct Case {
        const char* current;
        std::vector<std::string> names;
        std::vector<CategoryData> data;
        bool found;
        int previous, next;
    };
    // The data holds an empty placeholder entry first, as the ordered list does.
    const auto data = Data({"", "Balloons", "Farm", "Music", "Puzzles"});
    const std::vector<std::string> names = {"Balloons", "Farm", "Music", "Puzzles"};
    // The expected numbers are positions in data, not in names: the empty entry at 0 makes Farm 2
    // and Music 3. In the last case both neighbours match nothing, so the search comes round to
    // Farm itself, at 0 because that data has no empty entry.
    const Case cases[] = {
        {"Farm", names, data, true, 1, 3},
        {"Puzzles", names, data, true, 3, 1},   // the last one's next is the first
        {"Balloons", names, data, true, 4, 2},  // the first one's previous is the last
        {"Farm", {"Balloons", "Farm", "Gone", "Music"}, data, true, 1, 3}, // a name matching nothing is passed over
        {"Farm", {"Farm"}, data, true, 2, 2},   // alone: both lead to itself
        {"Nowhere", names, data, false, -1, -1},
        {"", names, data, false, -1, -1},
        {"Farm", {"Gone", "Farm", "Lost"}, Data({"Farm"}), true, 0, 0},
    };
    for (const auto& c : cases) {
        auto n = FindCategoryNeighbours(c.names, c.data, c.current);
        EXPECT_EQ(n.currentFound, c.found) << c.current;
        EXPECT_EQ(n.previousIndexInData, c.previous) << c.current;
        EXPECT_EQ(n.nextIndexInData, c.next) << c.current;
    }
    EXPECT_EQ(IndexInData(data, ""), -1) << "an empty entry is never a category";
}

TEST(CategoryArtNames, CamelCaseNamesReadAsWords) {
    EXPECT_EQ(CategoryArt::SpacedName("RisingBalloons"), "Rising Balloons");
    EXPECT_EQ(CategoryArt::SpacedName("DotToDotStar"), "Dot To Dot Star");
    EXPECT_EQ(CategoryArt::SpacedName("Pinata"), "Pinata");
    EXPECT_EQ(CategoryArt::SpacedName("WhackAMole"), "Whack A Mole");
    // A run of capitals stays together until the one that begins a lower-case word, so the split
    // falls before "Bl" and not between A, B and C.
    EXPECT_EQ(CategoryArt::SpacedName("ABCBlocks"), "ABC Blocks");
    EXPECT_EQ(CategoryArt::SpacedName(""), "");
}

} // namespace
