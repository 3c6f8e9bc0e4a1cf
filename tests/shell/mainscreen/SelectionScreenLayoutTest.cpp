/*
 * Checks the arithmetic and parsing behind the selection screen without loading a scene. An order
 * string is parsed into one slot number per list entry, OrderCategories moves the categories to
 * those slots, and BuildIconList gives the slot of each child on the strip. Slot numbers then
 * decide an icon's position and the width of the content. The value 99 stands for a hidden icon
 * from the order string through to the icon list. The last tests cover store data and the panel
 * width.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <numeric>

#include "engine/core/Engine.h"
#include "shell/MainScreen/PanelWidthCalculator.h"
#include "shell/MainScreen/ScreenPanelPlacer.h"
#include "shell/MainScreen/SelectionScreenLayout.h"
#include "shell/MainScreen/SelectionScreenStoreData.h"

namespace layout = SelectionScreenLayout;

namespace {

// The kind is not stored: it shows in which link or prefab field is filled, and a placeholder
// fills none of them.
CategoryData Category(const std::string& name, CategoryKind kind, const std::string& type = "Game") {
    CategoryData c;
    c.categoryName = name;
    c.categoryType = type;
    switch (kind) {
    case CategoryKind::CategoryScreen: c.jsonFileName = name + ".json"; break;
    case CategoryKind::SingleGame: c.gamePrefabName = name + "Game"; break;
    case CategoryKind::PromotedApp: c.storeDataJsonLink = name + "Store.json"; break;
    case CategoryKind::Placeholder: break;
    }
    return c;
}

// Each name carries the entry's original index, so an entry can still be recognised after
// reordering.
std::vector<CategoryData> ListOf(int n) {
    std::vector<CategoryData> list;
    for (int k = 0; k < n; ++k) list.push_back(Category("C" + std::to_string(k), CategoryKind::CategoryScreen));
    return list;
}

TEST(SelectionScreenLayout, SlotsZigzagOverThreeRowsInBothLayouts) {
    // Three slots take up 500 units of width. Slots 0 and 1 share x 150 in the upper and lower
    // rows, slot 2 sits at 400 in the middle row, and slot 3 starts again on top. Slot 5 is 3 + 2,
    // so its x is 400 + 500 = 900. The x is the same in both layouts.
    struct Case {
        int slot;
        float x, bannerY, plainY;
    } cases[] = {{0, 150, -230, -130}, {1, 150, -460, -420}, {2, 400, -340, -290},
                 {5, 900, -340, -290}, {12, 2150, -230, -130}, {36, 6150, -230, -130}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        EXPECT_EQ(layout::SlotPosition(c.slot, true), (engine::Vec2{c.x, c.bannerY}));
        EXPECT_EQ(layout::SlotPosition(c.slot, false), (engine::Vec2{c.x, c.plainY}));
    }
}

TEST(SelectionScreenLayout, TheFixedOrderIsAPermutationThatPutsEntriesWhereTheyBelong) {
    const auto order = layout::ParseIconOrder(layout::kIconOrder);
    ASSERT_EQ(order.size(), 37u);
    std::vector<int> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> all(37);
    std::iota(all.begin(), all.end(), 0);
    // Equal to 0 to 36 once sorted means that each slot is used exactly once.
    EXPECT_EQ(sorted, all);
    // The index is the entry and the value its slot: entry 0 goes to slot 1, and entry 32 comes
    // first on the strip.
    EXPECT_EQ(order[0], 1);
    EXPECT_EQ(order[32], 0);
    EXPECT_EQ(order[4], 12);
    EXPECT_EQ(layout::CountHiddenSlots(layout::kIconOrder), 0);

    // 37 icons, all shown: the last one is in slot 36.
    EXPECT_FLOAT_EQ(layout::ContentWidth(36), 6300);
    // The argument is the last slot used, and the width is that slot's x plus a margin of 150.
    // Slot 35 is 3 * 11 + 2, so 400 + 5500 + 150 = 6050.
    EXPECT_FLOAT_EQ(layout::ContentWidth(35), 6050); // one promotion hidden
    EXPECT_FLOAT_EQ(layout::ContentWidth(2), 550);
    EXPECT_FLOAT_EQ(layout::ContentWidth(0), 300);
}

TEST(SelectionScreenLayout, OrderTokensThatAreNotNumbersCountAsZeroAnd99Hides) {
    // The empty token between two underscores keeps its place as 0, so the tokens after it still
    // line up with their entries.
    EXPECT_EQ(layout::ParseIconOrder("3_x_99__1"), (std::vector<int>{3, 0, 99, 0, 1}));
    // Tokens are compared as whole numbers, so 990 is not taken for a 99.
    EXPECT_EQ(layout::CountHiddenSlots("3_99_1_99_990"), 2);
}

TEST(SelectionScreenLayout, OrderedDataFollowsTheOrderAndNamesOnlyCategoriesWithTheirOwnScreen) {
    auto list = ListOf(37);
    // Entries 0, 5, 25 and 7 become kinds without a screen of their own. They keep their slots in
    // the data but must be missing from the names.
    list[0] = Category("Single", CategoryKind::SingleGame);
    list[5] = Category("ComingSoon_01", CategoryKind::Placeholder, "");
    list[25] = Category("Flagship", CategoryKind::PromotedApp, "Promo");
    list[7].jsonFileName = "Both.json";
    list[7].storeDataJsonLink = "BothStore.json"; // a store link makes it a promotion
    const auto order = layout::ParseIconOrder(layout::kIconOrder);
    const auto ordered = layout::OrderCategories(list, order);

    ASSERT_EQ(ordered.data.size(), 37u);
    // The result is indexed by slot and the input by entry. Entry 32 has slot 0, which is why C32
    // comes first below.
    for (int k = 0; k < 37; ++k) EXPECT_EQ(ordered.data[order[k]].categoryName, list[k].categoryName) << k;
    EXPECT_EQ(ordered.data[0].categoryName, "C32");
    EXPECT_EQ(ordered.slotOfEntry, order);

    // Only the generated names have a digit as second character: C32 has a 3, Single an i. C7
    // still looks generated but counts as a promotion, so it is left out by name. That leaves 37 -
    // 4 = 33.
    std::vector<std::string> expected;
    for (const auto& c : ordered.data)
        if (std::isdigit(static_cast<unsigned char>(c.categoryName[1])) && c.categoryName != "C7") expected.push_back(c.categoryName);
    EXPECT_EQ(ordered.names, expected);
    EXPECT_EQ(ordered.names.size(), 33u);
    EXPECT_EQ(ordered.names.front(), "C32");
}

TEST(SelectionScreenLayout, AShortListClosesUpInOrderInsteadOfIndexingPastItsEnd) {
    const auto order = layout::ParseIconOrder(layout::kIconOrder);
    const auto list = ListOf(5); // slots 1, 7, 11, 9, 12 in the full order
    const auto ordered = layout::OrderCategories(list, order);
    // Each slot is replaced by its rank among those in use: 1, 7, 11, 9, 12 become 0, 1, 3, 2, 4.
    // C3 therefore stands before C2.
    EXPECT_EQ(ordered.slotOfEntry, (std::vector<int>{0, 1, 3, 2, 4}));
    ASSERT_EQ(ordered.data.size(), 5u);
    EXPECT_EQ(ordered.names, (std::vector<std::string>{"C0", "C1", "C3", "C2", "C4"}));

    EXPECT_TRUE(layout::OrderCategories({}, order).data.empty());
    // Broken orders: a hidden token and a slot given twice leave the entry out, nothing more.
    const auto odd = layout::OrderCategories(ListOf(3), {4, 99, 4});
    // The first entry to claim slot 4 keeps it, and closing up turns it into 0. The later claim of
    // the same slot ends up hidden as 99.
    EXPECT_EQ(odd.slotOfEntry, (std::vector<int>{0, 99, 99}));
    EXPECT_EQ(odd.names, (std::vector<std::string>{"C0"}));
}

TEST(SelectionScreenLayout, ChildrenBeyondTheOrderTakeTheirOwnIndexAsSlot) {
    const auto order = layout::ParseIconOrder(layout::kIconOrder);
    const auto ordered = layout::OrderCategories(ListOf(40), order);
    EXPECT_EQ(ordered.data.size(), 37u); // entries past the order stay out of the published list
    const auto icons = layout::BuildIconList(ordered.slotOfEntry, 40);
    ASSERT_EQ(icons.size(), 40u);
    // A list at least as long as the order is not closed up, so entry 0 keeps slot 1.
    EXPECT_EQ(icons[0], 1);
    EXPECT_EQ(icons[37], 37);
    EXPECT_EQ(icons[39], 39);
}

TEST(SelectionScreenLayout, HidingAPromotionMovesEveryLaterIconOneSlotBack) {
    std::vector<int> icons{10, 3, 11, 12, 9, 36, 99};
    // The index names a child and the value is its slot. Child 0 leaves slot 10, so 11, 12 and 36
    // drop by one, 3 and 9 lie before it and stay, and the 99 must not become 98. The result tells
    // whether the child was hidden already.
    EXPECT_FALSE(layout::HideButtonSlot(icons, 0));
    EXPECT_EQ(icons, (std::vector<int>{99, 3, 10, 11, 9, 35, 99}));
    EXPECT_TRUE(layout::HideButtonSlot(icons, 6)); // already hidden: counted once
    EXPECT_EQ(icons, (std::vector<int>{99, 3, 10, 11, 9, 35, 99}));
}

TEST(SelectionScreenStoreData, KeysAreReadExactlyAndOddValuesReadEmpty) {
    // A number where text is expected reads as empty instead of failing the whole object. The last
    // key differs from the first only in case and must not replace its value.
    auto data = SelectionScreenMoreAppsHandler::GetSelectionScreenStoreData(
        R"({"gpStoreLink": "https://play.google.com/store/apps/details?id=a", "appleStoreLink": 5,
            "amazonStoreLink": "amzn://apps/android?p=a", "appleAppId": "42", "campaignParameter": "c", "GPStoreLink": "x"})");
    ASSERT_TRUE(data);
    EXPECT_EQ(data->gpStoreLink, "https://play.google.com/store/apps/details?id=a");
    EXPECT_EQ(data->appleStoreLink, "");
    EXPECT_EQ(data->amazonStoreLink, "amzn://apps/android?p=a");
    EXPECT_EQ(data->appleAppId, "42");
    EXPECT_EQ(data->campaignParameter, "c");
    EXPECT_FALSE(SelectionScreenMoreAppsHandler::GetSelectionScreenStoreData("[1, 2]"));
    EXPECT_FALSE(SelectionScreenMoreAppsHandler::GetSelectionScreenStoreData("{not json"));
    // An empty object is still a result, with empty fields, unlike an array or broken text, which
    // give none.
    EXPECT_EQ(SelectionScreenMoreAppsHandler::GetSelectionScreenStoreData("{}")->gpStoreLink, "");
}

TEST(PanelWidth, TheCanvasWidthInReferenceUnits) {
    // The screen width is scaled by reference height over screen height: 1280 * 1080 / 720 = 1920.
    EXPECT_FLOAT_EQ(PanelWidthCalculator::Compute(2400, 1080, 1080), 2400);
    EXPECT_FLOAT_EQ(PanelWidthCalculator::Compute(1280, 720, 1080), 1920);
    EXPECT_FLOAT_EQ(PanelWidthCalculator::Compute(1024, 768, 1080), 1440);
    EXPECT_FLOAT_EQ(PanelWidthCalculator::Compute(0, 720, 1080), 1920); // no screen: a sound default
    EXPECT_FLOAT_EQ(PanelWidthCalculator::Compute(2400, 1080, 1080) * ScreenPanelPlacer::PADDING_FACTOR, 3000);
}

} // namespace
