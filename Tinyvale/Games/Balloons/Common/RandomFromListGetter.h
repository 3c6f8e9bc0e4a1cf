#pragma once
#include <optional>
#include <vector>

// Non-repeating random picks over 0 .. max-1 with a history the caller keeps between calls.
namespace RandomFromListGetter {

// After a full cycle only the last `lastElementsRelaxation` picks stay barred. A relaxation that would
// bar every value is cut to max - 1, so a pick always exists.
int GetRandomNonRepetitiveNumber(std::vector<int>& used, int max, bool isSpecialCheckings, int lastElementsRelaxation);

// The last n values in order; nothing (and an error line) when the list is shorter.
std::optional<std::vector<int>> GetLastNElementsListFromList(const std::vector<int>& list, int n);

} // namespace RandomFromListGetter
