#pragma once
#include <cstddef>
#include <memory>
#include <new>

namespace engine::detail {

// An allocator for std::allocate_shared that keeps the blocks of finished tweens of one type for the
// next ones: a scene that starts a tween as another ends (balloons scaling in as they respawn) takes
// nothing from the heap once it runs. Tweens live on the main thread; at most kKept blocks are kept.
template <class T>
struct TweenPool {
    using value_type = T;
    static constexpr int kKept = 4096;

    TweenPool() = default;
    template <class U> TweenPool(const TweenPool<U>&) {}

    T* allocate(std::size_t n) {
        Free& f = free();
        if (n == 1 && f.head) {
            Node* node = f.head;
            f.head = node->next;
            --f.count;
            return reinterpret_cast<T*>(node);
        }
        return static_cast<T*>(::operator new(n * kSize));
    }
    void deallocate(T* p, std::size_t n) noexcept {
        Free& f = free();
        if (n != 1 || f.count >= kKept) {
            ::operator delete(p);
            return;
        }
        auto* node = reinterpret_cast<Node*>(p);
        node->next = f.head;
        f.head = node;
        ++f.count;
    }
    template <class U> bool operator==(const TweenPool<U>&) const { return true; }
    template <class U> bool operator!=(const TweenPool<U>&) const { return false; }

private:
    struct Node {
        Node* next;
    };
    static constexpr std::size_t kSize = sizeof(T) < sizeof(Node) ? sizeof(Node) : sizeof(T);
    // Trivially destructible on purpose: a tween let go during exit still finds its list.
    struct Free {
        Node* head = nullptr;
        int count = 0;
    };
    static Free& free() {
        static Free list;
        return list;
    }
};

} // namespace engine::detail
