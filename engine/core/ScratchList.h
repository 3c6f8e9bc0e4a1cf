#pragma once
#include <algorithm>
#include <iterator>
#include <vector>

namespace engine {

// A list that a per-frame function fills and drops again, kept between calls so that it keeps its
// room: once grown, such a call allocates nothing. A call nested inside another (a callback that
// calls back in) gets a list of its own. Main thread only, as the frame is.
template <class T> class ScratchList {
public:
    class Use {
    public:
        explicit Use(ScratchList& s) : s_(s), kept_(!s.busy_) {
            if (kept_) s_.busy_ = true;
        }
        ~Use() {
            list().clear();
            if (kept_) s_.busy_ = false;
        }
        Use(const Use&) = delete;
        Use& operator=(const Use&) = delete;
        std::vector<T>& list() { return kept_ ? s_.list_ : own_; }

    private:
        ScratchList& s_;
        bool kept_;
        std::vector<T> own_;
    };

private:
    std::vector<T> list_;
    bool busy_ = false;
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
