/*
 * Draws indices without replacement from a list that starts empty and is refilled only when a draw
 * finds nothing left.
 */
#include "RyxBase/Common/Scripts/TrueRandomGenerator.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace Tinyvale::Games::Common::Scripts {

TrueRandomGenerator::TrueRandomGenerator(int originalListCount) : originalListCount_(originalListCount) {}

int TrueRandomGenerator::GetTrueRandomIndex() {
    if (indexList_.empty()) {
        if (originalListCount_ <= 0) {
            engine::Log::Warning("TrueRandomGenerator: no indices to draw from; answering -1");
            return -1;
        }
        for (int i = 0; i < originalListCount_; ++i) indexList_.push_back(i);
        // A lone index has to stay, or there would be nothing to draw. With a count of 3 and a
        // last index of 2, the refill leaves 0 and 1, so that cycle has two draws.
        if (indexList_.size() > 1) {
            auto it = std::find(indexList_.begin(), indexList_.end(), lastGeneratedIndex_);
            if (it != indexList_.end()) indexList_.erase(it);
        }
    }
    const int pos = engine::Random::Range(0, static_cast<int>(indexList_.size()));
    lastGeneratedIndex_ = indexList_[static_cast<size_t>(pos)];
    indexList_.erase(indexList_.begin() + pos);
    return lastGeneratedIndex_;
}

} // namespace Tinyvale::Games::Common::Scripts
