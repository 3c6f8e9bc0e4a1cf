#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "utils/GameUtils/CollectionsExtension.h"

// The global helper class most games call: the shared collection helpers plus child components.
class CustomExtensions : private NUX::GameUtils::CollectionsExtension {
    using Base = NUX::GameUtils::CollectionsExtension;

public:
    using Base::DisableAll;
    using Base::DisableAllColliders;
    using Base::EnableAll;
    using Base::EnableAllColliders;
    using Base::RemoveAllNullObjects;
    using Base::Shuffle;

    // Appends one entry per direct child: its first T, or null where it has none.
    template <class T>
    static void AddAllChildComponents(std::vector<T*>& list, const engine::Transform* parent) {
        if (!parent) {
            engine::Log::Error("CustomExtensions: AddAllChildComponents without a parent");
            return;
        }
        for (int i = 0; i < parent->childCount(); ++i) list.push_back(parent->GetChild(i)->gameObject()->template GetComponent<T>());
    }
    template <class T>
    static void AddAllChildComponents(std::vector<T*>& list, const engine::GameObject* parent) {
        AddAllChildComponents<T>(list, parent ? parent->transform() : nullptr);
    }
};
