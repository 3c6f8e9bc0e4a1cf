/*
 * Turns the icon order text into slots, and slots into positions and a strip width. ParseIconOrder
 * feeds OrderCategories, whose slotOfEntry BuildIconList extends to one slot per content child;
 * HideButtonSlot then edits that list in place. Nothing is kept between calls.
 */
#include "shell/MainScreen/SelectionScreenLayout.h"

#include <algorithm>
#include <charconv>

#include "engine/core/Log.h"

namespace SelectionScreenLayout {

namespace {
std::vector<std::string_view> Tokens(std::string_view order) {
    std::vector<std::string_view> out;
    size_t start = 0;
    while (true) {
        size_t end = order.find('_', start);
        // The piece after the last underscore is added too, so "4_" gives "4" and an empty token,
        // and empty text gives one empty token.
        out.push_back(order.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return out;
}
} // namespace

std::vector<int> ParseIconOrder(std::string_view order) {
    std::vector<int> out;
    for (std::string_view token : Tokens(order)) {
        int value = 0;
        auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
        // Part numbers and overflow count as failures too: "3x" gives 0, not 3. The token still
        // takes its place, so later entries keep their own tokens.
        if (error != std::errc{} || end != token.data() + token.size()) value = 0;
        out.push_back(value);
    }
    return out;
}

int CountHiddenSlots(std::string_view order) {
    int hidden = 0;
    for (std::string_view token : Tokens(order))
        if (token == "99") ++hidden;
    return hidden;
}

engine::Vec2 SlotPosition(int slot, bool bannerLayout) {
    const int column = slot / 3, row = slot % 3;
    // Slot 5 is column 1, row 2, so x is 500 + 150 + 250 = 900, halfway between the columns at 650
    // and 1150.
    const float x = column * kColumnWidth + (row == 2 ? kFirstColumnX + kColumnWidth / 2 : kFirstColumnX);
    static constexpr float kBannerY[] = {-230, -460, -340};
    static constexpr float kPlainY[] = {-130, -420, -290};
    return {x, bannerLayout ? kBannerY[row] : kPlainY[row]};
}

OrderedCategories OrderCategories(const std::vector<CategoryData>& list, const std::vector<int>& order) {
    OrderedCategories out;
    const size_t placed = std::min(list.size(), order.size());
    if (list.size() > order.size())
        engine::Log::Warning("Selection screen: " + std::to_string(list.size() - order.size()) +
                             " categories beyond the icon order are left out");
    // Rank the placed entries' slots so a short list closes up; with a full list this is the order itself.
    std::vector<int> ranked;
    for (size_t k = 0; k < placed; ++k)
        if (order[k] >= 0 && order[k] != kHiddenSlot) ranked.push_back(order[k]);
    std::sort(ranked.begin(), ranked.end());
    ranked.erase(std::unique(ranked.begin(), ranked.end()), ranked.end());
    const bool compact = ranked.size() != placed || (!ranked.empty() && ranked.back() >= static_cast<int>(placed));
    if (compact && placed > 0)
        engine::Log::Warning("Selection screen: the icon order does not fit a list of " + std::to_string(list.size()) +
                             " categories; the icons close up");

    out.slotOfEntry.assign(placed, kHiddenSlot);
    out.data.resize(ranked.size());
    std::vector<bool> taken(ranked.size(), false);
    for (size_t k = 0; k < placed; ++k) {
        if (order[k] < 0 || order[k] == kHiddenSlot) continue;
        // The slot is the rank of the order value. Orders 7, 1, 11 rank as 1, 7, 11 and give slots
        // 1, 0, 2.
        const int slot = static_cast<int>(std::lower_bound(ranked.begin(), ranked.end(), order[k]) - ranked.begin());
        // The first entry to claim a slot wins. Orders 2, 0, 2 give slots 1, 0 and hidden.
        if (taken[slot]) {
            engine::Log::Warning("Selection screen: slot " + std::to_string(order[k]) + " is given twice; \"" +
                                 list[k].categoryName + "\" is hidden");
            continue;
        }
        taken[slot] = true;
        out.slotOfEntry[k] = slot;
        out.data[slot] = list[k];
    }
    for (const CategoryData& c : out.data)
        if (KindOf(c) == CategoryKind::CategoryScreen) out.names.push_back(c.categoryName);
    return out;
}

std::vector<int> BuildIconList(const std::vector<int>& slotOfEntry, int childCount) {
    std::vector<int> iconList = slotOfEntry;
    while (static_cast<int>(iconList.size()) < childCount) iconList.push_back(static_cast<int>(iconList.size()));
    return iconList;
}

bool HideButtonSlot(std::vector<int>& iconList, int child) {
    // An index outside the list throws here, before anything is changed.
    const int slot = iconList.at(static_cast<size_t>(child));
    if (slot == kHiddenSlot) return true;
    iconList[static_cast<size_t>(child)] = kHiddenSlot;
    // Hiding child 0 in 1, 0, 2, 3 gives 99, 0, 1, 2: the slots stay without gaps.
    for (int& s : iconList)
        if (s != kHiddenSlot && s > slot) --s;
    return false;
}

float ContentWidth(int lastSlot) {
    const int n = std::max(lastSlot, 0);
    // Counts in half columns of 250. Slot 35 gives 23 * 250 + 300 = 6050, and its icon sits at
    // 5900.
    return static_cast<float>((n / 3) * 2 + (n % 3 == 2 ? 1 : 0)) * 250.f + 300.f;
}

} // namespace SelectionScreenLayout
