/*
 * Draws random indices by retrying until one is not barred by the caller's history. While the
 * history is shorter than max every earlier pick is barred; once it is full it is either restarted
 * or cut to its newest entries.
 */
#include "Tinyvale/Games/Balloons/Common/RandomFromListGetter.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace RandomFromListGetter {

namespace {
bool Contains(const std::vector<int>& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); }
} // namespace

int GetRandomNonRepetitiveNumber(std::vector<int>& used, int max, bool isSpecialCheckings, int lastElementsRelaxation) {
    // An empty range is logged and gives 0, so callers must check their list before indexing with
    // it.
    if (max <= 0) {
        engine::Log::Error("RandomFromListGetter: nothing to pick from (max " + std::to_string(max) + ")");
        return 0;
    }
    int r = engine::Random::Range(0, max);
    if (static_cast<int>(used.size()) < max) {
        while (Contains(used, r)) r = engine::Random::Range(0, max);
        used.push_back(r);
        return r;
    }
    // Plain mode starts a new cycle and bars only the previous pick; with max 1 a repeat is
    // unavoidable.
    if (!isSpecialCheckings) {
        int last = used.back();
        used.clear();
        if (max >= 2)
            while (r == last) r = engine::Random::Range(0, max);
        used.push_back(r);
        return r;
    }
    // Barring max values or more would leave nothing to draw.
    int relax = std::min(lastElementsRelaxation, max - 1);
    // With max 5 and relaxation 3 a full history is cut to 3, one of the 2 other values is drawn
    // and the history holds 4, so the next call takes the first branch again.
    if (static_cast<int>(used.size()) > relax) {
        std::vector<int> tail = *GetLastNElementsListFromList(used, relax);
        used = tail;
        while (Contains(used, r)) r = engine::Random::Range(0, max);
    }
    used.push_back(r);
    return r;
}

std::optional<std::vector<int>> GetLastNElementsListFromList(const std::vector<int>& list, int n) {
    if (n < 0 || static_cast<int>(list.size()) < n) {
        engine::Log::Error("Original list does not have enough elements.");
        return std::nullopt;
    }
    return std::vector<int>(list.end() - n, list.end());
}

} // namespace RandomFromListGetter
