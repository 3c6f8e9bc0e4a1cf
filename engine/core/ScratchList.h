#pragma once
#include <algorithm>
#include <deque>
#include <iterator>
#include <vector>

namespace engine {

// A list that a per-frame function fills and drops again, kept between calls so that it keeps its
// room: once grown, such a call allocates nothing. Calls nested inside one another (a layout inside a
// layout, a callback that calls back in) each get a kept list of their own, one per depth. Main
// thread only, as the frame is.
template <class T> class ScratchList {
public:
    class Use {
    public:
        explicit Use(ScratchList& s) : s_(s) {
            if (s_.depth_ == s_.lists_.size()) s_.lists_.emplace_back();
            list_ = &s_.lists_[s_.depth_++];
        }
        ~Use() {
            list_->clear();
            --s_.depth_;
        }
        Use(const Use&) = delete;
        Use& operator=(const Use&) = delete;
        std::vector<T>& list() { return *list_; }

    private:
        ScratchList& s_;
        std::vector<T>* list_;
    };

private:
    std::deque<std::vector<T>> lists_; // a deque: a deeper list never moves the ones in use
    size_t depth_ = 0;
};

// std::stable_sort's order without the buffer it takes: the short lists of a frame (hits under a
// finger, cameras) are sorted by insertion; long ones still go to std::stable_sort.
template <class It, class Less> void StableSortShort(It first, It last, Less less) {
    if (std::distance(first, last) > 32) {
        std::stable_sort(first, last, less);
        return;
    }
    for (It i = first; i != last; ++i)
        for (It j = i; j != first && less(*j, *std::prev(j)); --j) std::iter_swap(j, std::prev(j));
}

} // namespace engine
