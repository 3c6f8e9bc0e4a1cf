/*
 * Finds where the two arrows lead by walking the ring of category names outward from the current
 * one, once forwards and once backwards, and looking up each candidate in the data with a linear,
 * first-match search.
 */
#include "shell/SubSelection/CategoryNeighbours.h"

#include <algorithm>

int IndexInData(const std::vector<CategoryData>& data, const std::string& name) {
    if (name.empty()) return -1;
    for (size_t i = 0; i < data.size(); ++i)
        if (data[i].categoryName == name) return static_cast<int>(i);
    return -1;
}

CategoryNeighbours FindCategoryNeighbours(const std::vector<std::string>& names, const std::vector<CategoryData>& data,
                                          const std::string& current) {
    CategoryNeighbours out;
    auto it = std::find(names.begin(), names.end(), current);
    if (it == names.end()) return out;
    out.currentFound = true;
    const int n = static_cast<int>(names.size());
    const int a = static_cast<int>(it - names.begin());
    // At worst the walk comes round to the current category itself.
    auto walk = [&](int direction, int& index, std::string& name) {
        for (int step = 1; step <= n; ++step) {
            // Adding n before the second % keeps the index non-negative when walking back: with n
            // = 5, a = 0 and direction -1, step 1 gives -1 % 5 = -1, then (-1 + 5) % 5 = 4, the
            // last name.
            const std::string& candidate = names[static_cast<size_t>(((a + direction * step) % n + n) % n)];
            int found = IndexInData(data, candidate);
            if (found < 0) continue;
            index = found;
            name = candidate;
            return;
        }
    };
    walk(1, out.nextIndexInData, out.nextName);
    walk(-1, out.previousIndexInData, out.previousName);
    return out;
}
