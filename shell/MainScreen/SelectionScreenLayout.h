#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "core/GameRecords.h"
#include "engine/core/Math.h"

// The selection strip's arithmetic: the icon order, where each slot sits, which categories the
// category screens step through, and how wide the strip is. Plain functions so they test alone.
namespace SelectionScreenLayout {

// The slot of list entry k is token k; 99 hides a button.
inline constexpr const char* kIconOrder = "1_7_11_9_12_22_21_25_19_16_17_20_14_24_29_26_31_36_23_28_30_27_5_35_32_15_13_33_18_10_34_8_0_6_3_2_4";
inline constexpr int kHiddenSlot = 99;
inline constexpr float kColumnWidth = 500;
inline constexpr float kFirstColumnX = 150;

// One integer per "_"-separated token; a token that is not a number counts as 0.
std::vector<int> ParseIconOrder(std::string_view order);
// Tokens that are exactly "99".
int CountHiddenSlots(std::string_view order);

// Anchored position of a slot in the strip's content: three staggered rows, the third between columns.
engine::Vec2 SlotPosition(int slot, bool bannerLayout);

// Places list entry k at index order[k]. An order longer than the list (or a list longer than the
// order) would index past one or the other: the slots of the entries there are closed up so the
// list's own entries keep their order with no gaps, and entries beyond the order stay out.
struct OrderedCategories {
    std::vector<CategoryData> data;   // display order; as long as the placed entries
    std::vector<int> slotOfEntry;     // for each entry the order reaches, its slot (kHiddenSlot: none)
    std::vector<std::string> names;   // categories with their own screen, in display order
};
OrderedCategories OrderCategories(const std::vector<CategoryData>& list, const std::vector<int>& order);

// For each content child by index, its slot: the ordered entries' slots first, then a child's own index.
std::vector<int> BuildIconList(const std::vector<int>& slotOfEntry, int childCount);

// Hides the button of child `child` in the strip: its slot becomes hidden and every later slot moves
// one back. Returns whether the button held a hidden slot already.
bool HideButtonSlot(std::vector<int>& iconList, int child);

// The strip ends 150 units right of the icon in slot `lastSlot`.
float ContentWidth(int lastSlot);
// Added to the strip's width: a tile reaches 135 units right of its slot (its pivot is a quarter in)
// and floats and pops larger, so 150 would leave the last one touching or under the screen edge.
inline constexpr float kEndMargin = 70;

} // namespace SelectionScreenLayout
