#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// A flat hash map from a 64-bit pair key to a 32-bit slot: open addressing with linear probing and
// backward-shift deletion, so lookups touch one cache line or two and nothing is allocated per entry.
// The all-ones key is reserved as the empty mark.
class PairIndex {
public:
    static constexpr uint64_t kEmpty = ~uint64_t{0};
    static constexpr uint32_t kMissing = ~uint32_t{0};

    uint32_t Find(uint64_t key) const {
        if (size_ == 0) return kMissing;
        for (std::size_t i = Home(key);; i = (i + 1) & mask_) {
            const Entry& e = entries_[i];
            if (e.key == key) return e.slot;
            if (e.key == kEmpty) return kMissing;
        }
    }
    // Adds `key` unless present; returns the slot stored for it.
    uint32_t Insert(uint64_t key, uint32_t slot) {
        if ((size_ + 1) * 4 > entries_.size() * 3) Grow();
        for (std::size_t i = Home(key);; i = (i + 1) & mask_) {
            Entry& e = entries_[i];
            if (e.key == key) return e.slot;
            if (e.key == kEmpty) {
                e = {key, slot};
                ++size_;
                return slot;
            }
        }
    }
    void Erase(uint64_t key) {
        if (size_ == 0) return;
        std::size_t i = Home(key);
        while (entries_[i].key != key) {
            if (entries_[i].key == kEmpty) return;
            i = (i + 1) & mask_;
        }
        // Pull later members of the run back so no probe sequence is broken.
        for (std::size_t j = (i + 1) & mask_;; j = (j + 1) & mask_) {
            if (entries_[j].key == kEmpty) break;
            std::size_t home = Home(entries_[j].key);
            bool movable = i <= j ? (home <= i || home > j) : (home <= i && home > j);
            if (movable) {
                entries_[i] = entries_[j];
                i = j;
            }
        }
        entries_[i].key = kEmpty;
        --size_;
    }
    void Clear() {
        for (Entry& e : entries_) e.key = kEmpty;
        size_ = 0;
    }
    std::size_t size() const { return size_; }

private:
    struct Entry {
        uint64_t key;
        uint32_t slot;
    };
    std::size_t Home(uint64_t key) const { return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> shift_) & mask_; }
    void Grow() {
        std::vector<Entry> old;
        old.swap(entries_);
        std::size_t capacity = old.empty() ? 64 : old.size() * 2;
        entries_.assign(capacity, Entry{kEmpty, 0});
        mask_ = capacity - 1;
        int bits = 0;
        while ((std::size_t{1} << bits) < capacity) ++bits;
        shift_ = 64 - bits;
        size_ = 0;
        for (const Entry& e : old)
            if (e.key != kEmpty) Insert(e.key, e.slot);
    }

    std::vector<Entry> entries_;
    std::size_t mask_ = 0;
    int shift_ = 64;
    std::size_t size_ = 0;
};

} // namespace engine
