/*
 * Turns a range into one joined string and passes on the shared collection helpers from its
 * private base. AggregateAll picks the path at compile time: texts go straight to AggregateString,
 * while objects first pass through AggregateAllNames, which copies out their names. The Pointee
 * overloads let that step treat raw pointers and engine references alike.
 */
#pragma once
#include <ranges>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "utils/GameUtils/CollectionsExtension.h"

namespace Library::Extensions {

namespace detail {
// Satisfied by a type whose name member converts to a string view; it is tested on the pointed-to
// type, not on the pointer.
template <class T>
concept Named = requires(const T& t) {
    { t.name } -> std::convertible_to<std::string_view>;
};
inline const engine::GameObject* Pointee(const engine::GameObject* p) { return p; }
template <class T>
const T* Pointee(const T* p) { return p; }
template <class T>
const T* Pointee(const engine::Ref<T>& r) { return r.get(); }
} // namespace detail

// The game's copy of the collection helpers: the same shuffle, pick and switches, plus name joins.
class CollectionsExtension : private NUX::GameUtils::CollectionsExtension {
    using Base = NUX::GameUtils::CollectionsExtension;

public:
    using Base::DisableAll;
    using Base::DisableAllColliders;
    using Base::EnableAll;
    using Base::EnableAllColliders;
    using Base::GetRandomElement;
    using Base::RemoveAllNullObjects;
    using Base::Shuffle;

    // Texts joined with the separator between neighbours; objects (scene objects, sprites) by name.
    template <std::ranges::input_range R>
    static std::string AggregateAll(const R& items, std::string_view seperator) {
        using E = std::ranges::range_value_t<R>;
        if constexpr (std::is_convertible_v<const E&, std::string_view>) {
            std::vector<std::string_view> texts(std::ranges::begin(items), std::ranges::end(items));
            return AggregateString(texts, seperator);
        } else {
            return AggregateString(AggregateAllNames(items), seperator);
        }
    }

private:
    template <class R>
    static std::string AggregateString(const R& texts, std::string_view seperator) {
        std::string out;
        // A flag and not a test for empty output, because the first text may be empty: "" and "a"
        // joined with "," give ",a".
        bool first = true;
        for (const auto& t : texts) {
            if (!first) out += seperator;
            out += t;
            first = false;
        }
        return out;
    }

    template <class R>
    static std::vector<std::string> AggregateAllNames(const R& items) {
        std::vector<std::string> names;
        for (const auto& e : items) {
            const auto* p = detail::Pointee(e);
            static_assert(detail::Named<std::remove_cvref_t<decltype(*p)>>, "elements must carry a name");
            // An empty entry joins as an empty name instead of failing the whole join.
            bool live = p != nullptr;
            // Engine objects can be dead behind a non-null pointer, so IsAlive is asked too; null
            // is ruled out before the call.
            if constexpr (std::is_base_of_v<engine::Object, std::remove_cvref_t<decltype(*p)>>) live = live && p->IsAlive();
            // With ", " as separator, a, null and b come out as "a, , b", so positions are kept.
            names.push_back(live ? std::string(p->name) : std::string());
        }
        return names;
    }
};

} // namespace Library::Extensions
