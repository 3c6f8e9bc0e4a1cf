#pragma once
#include <algorithm>
#include <concepts>
#include <cstddef>
#include <iterator>
#include <ranges>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"

namespace engine {
class Collider2D;
} // namespace engine

namespace NUX::GameUtils {

namespace detail {
template <class L>
concept IndexableList = requires(L& l, std::size_t i) {
    { l.size() } -> std::convertible_to<std::size_t>;
    l[i];
} && !requires { typename L::mapped_type; };

template <class M>
concept Dictionary = requires { typename M::key_type; typename M::mapped_type; };

// Entries of object lists are either raw pointers (live for this frame) or weak refs.
inline engine::GameObject* LiveObject(engine::GameObject* go) { return engine::IsAlive(go) ? go : nullptr; }
inline engine::GameObject* LiveObject(const engine::Ref<engine::GameObject>& go) { return go.get(); }
template <class T>
bool IsLiveEntry(T* p) { return engine::IsAlive(p); }
template <class T>
bool IsLiveEntry(const engine::Ref<T>& r) { return static_cast<bool>(r); }
} // namespace detail

// Shuffles, random picks and bulk switches over collections.
class CollectionsExtension {
public:
    // Fisher-Yates on the app-wide generator: n - 1 draws for n elements, none for 0 or 1.
    template <detail::IndexableList L>
    static void Shuffle(L& list) {
        int n = static_cast<int>(list.size());
        while (n > 1) {
            int k = engine::Random::Range(0, n) % n;
            --n;
            using std::swap;
            swap(list[k], list[n]);
        }
    }

    // The same pairs in a random order (a fresh self-seeded generator per call); the source is
    // left as it was. The result keeps the order, which is the point of the operation.
    template <detail::Dictionary M>
    static std::vector<std::pair<typename M::key_type, typename M::mapped_type>> Shuffle(const M& source) {
        using Pair = std::pair<typename M::key_type, typename M::mapped_type>;
        engine::SystemRandom random;
        std::vector<std::pair<int, Pair>> keyed;
        keyed.reserve(source.size());
        for (const auto& kv : source) keyed.emplace_back(random.Next(), Pair(kv.first, kv.second));
        std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<Pair> result;
        result.reserve(keyed.size());
        for (auto& k : keyed) result.push_back(std::move(k.second));
        return result;
    }

    // One uniform pick, one draw. An empty collection answers the element type's default.
    template <std::ranges::forward_range R>
    static std::ranges::range_value_t<R> GetRandomElement(const R& items) {
        auto count = static_cast<int>(std::ranges::distance(items));
        if (count == 0) {
            engine::Log::Warning("CollectionsExtension: GetRandomElement of an empty collection, answering the default value");
            return std::ranges::range_value_t<R>{};
        }
        int i = engine::Random::Range(0, count);
        return *std::ranges::next(std::ranges::begin(items), i);
    }

    template <std::ranges::input_range R>
    static void EnableAll(const R& objects) { ChangeObjectsState(objects, true); }
    template <std::ranges::input_range R>
    static void DisableAll(const R& objects) { ChangeObjectsState(objects, false); }

    // Switches the first 2D collider of every object; one without is logged and skipped.
    template <class TCollider = engine::Collider2D, std::ranges::input_range R>
    static void EnableAllColliders(const R& objects) { ChangeCollidersState<TCollider>(objects, true); }
    template <class TCollider = engine::Collider2D, std::ranges::input_range R>
    static void DisableAllColliders(const R& objects) { ChangeCollidersState<TCollider>(objects, false); }

    // Drops empty entries and those whose object was destroyed; the rest keep their order.
    template <class T>
    static void RemoveAllNullObjects(std::vector<T>& objects) {
        std::erase_if(objects, [](const T& e) { return !detail::IsLiveEntry(e); });
    }

    // A new list of the same elements, in order; the elements themselves are not copied deeply.
    template <std::ranges::input_range R>
    static std::vector<std::ranges::range_value_t<R>> Clone(const R& items) {
        return std::vector<std::ranges::range_value_t<R>>(std::ranges::begin(items), std::ranges::end(items));
    }

private:
    // Live objects of the sequence, copied first; a dead entry is skipped (and logged) rather
    // than stopping the walk halfway.
    template <std::ranges::input_range R>
    static std::vector<engine::GameObject*> LiveObjects(const R& objects) {
        std::vector<engine::GameObject*> list;
        for (const auto& e : objects) {
            if (engine::GameObject* go = detail::LiveObject(e)) {
                list.push_back(go);
            } else {
                engine::Log::Warning("CollectionsExtension: skipped an empty or destroyed object");
            }
        }
        return list;
    }

    template <std::ranges::input_range R>
    static void ChangeObjectsState(const R& objects, bool state) {
        for (engine::GameObject* go : LiveObjects(objects)) go->SetActive(state);
    }

    template <class TCollider, std::ranges::input_range R>
    static void ChangeCollidersState(const R& objects, bool state) {
        for (engine::GameObject* go : LiveObjects(objects)) {
            if (auto* collider = go->template GetComponent<TCollider>()) {
                collider->SetEnabled(state);
            } else {
                engine::Log::Error("CustomExtensions: GameObject: " + go->name + "\nNo 2D collider on the object");
            }
        }
    }
};

} // namespace NUX::GameUtils
