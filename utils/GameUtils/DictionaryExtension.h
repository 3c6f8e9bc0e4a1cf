#pragma once
#include <utility>

#include "utils/GameUtils/CollectionsExtension.h"

namespace NUX::GameUtils {

class DictionaryExtension : private CollectionsExtension {
public:
    using CollectionsExtension::Shuffle;

    // Stores the value, replacing an earlier one under the same key.
    template <detail::Dictionary M, class K, class V>
    static void AddSafe(M& dictionary, K&& key, V&& value) {
        dictionary.insert_or_assign(std::forward<K>(key), std::forward<V>(value));
    }

    // The stored value, or defValue when the key is absent.
    template <detail::Dictionary M, class K>
    static typename M::mapped_type GetSafe(const M& dictionary, const K& key, typename M::mapped_type defValue) {
        auto it = dictionary.find(key);
        return it != dictionary.end() ? it->second : defValue;
    }
};

} // namespace NUX::GameUtils
