#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace engine::ui {

template <class F>
static void WalkGroups(const GameObject* go, F&& f) {
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
        for (auto* g : t->gameObject()->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            f(*g);
            if (g->ignoreParentGroups) return;
        }
    }
}

float CanvasGroup::EffectiveAlpha(const GameObject* go) {
    float a = 1;
    WalkGroups(go, [&](const CanvasGroup& g) { a *= g.alpha; });
    return a;
}

bool CanvasGroup::EffectiveInteractable(const GameObject* go) {
    bool v = true;
    WalkGroups(go, [&](const CanvasGroup& g) { v = v && g.interactable; });
    return v;
}

bool CanvasGroup::EffectiveBlocksRaycasts(const GameObject* go) {
    bool v = true;
    WalkGroups(go, [&](const CanvasGroup& g) { v = v && g.blocksRaycasts; });
    return v;
}

} // namespace engine::ui
