#pragma once
#include <vector>

namespace Tinyvale::Games::Common::Scripts {

// A shuffle bag of the indices 0 .. count-1: no index repeats inside a cycle, and a new cycle never
// starts with the index that ended the last one.
class TrueRandomGenerator {
public:
    explicit TrueRandomGenerator(int originalListCount);

    // -1 (and a log line) when the bag was made empty.
    int GetTrueRandomIndex();

    const std::vector<int>& indexList() const { return indexList_; }
    int originalListCount() const { return originalListCount_; }
    int lastGeneratedIndex() const { return lastGeneratedIndex_; }

private:
    std::vector<int> indexList_;
    int originalListCount_;
    int lastGeneratedIndex_ = -1;
};

} // namespace Tinyvale::Games::Common::Scripts
