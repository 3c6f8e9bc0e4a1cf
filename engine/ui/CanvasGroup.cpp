/*
 * Combines the canvas groups on an object and its ancestors: alphas are multiplied, and a flag
 * holds only if each group reached allows it. The three queries share one upward walk, which is
 * skipped while the count of live groups is zero.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace engine::ui {

int& CanvasGroup::Live() {
    static int count = 0;
    return count;
}

template <class F>
static void WalkGroups(const GameObject* go, F&& f) {
    // The callers then keep their starting values, 1 or true, as they do for a null object.
    if (CanvasGroup::Live() == 0) return;
    // Straight over each object's components, with no list made: every selectable asks each frame.
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
        for (const auto& c : t->gameObject()->Components()) {
            auto* g = dynamic_cast<const CanvasGroup*>(c.get());
            // A disabled group is passed over entirely, so its ignoreParentGroups doesn't stop the
            // walk either.
            if (!g || !IsAlive(g) || !g->enabled()) continue;
            f(*g);
            // The group itself has been applied by now: 0.5 here under a parent of 0.2 gives 0.5,
            // not 0.1.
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
