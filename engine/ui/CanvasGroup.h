#pragma once
#include "engine/core/Component.h"

namespace engine::ui {

// Fades and gates a UI subtree: alpha multiplies every graphic below; interactable and blocksRaycasts
// combine with the groups above unless ignoreParentGroups is set.
class CanvasGroup : public Component {
public:
    // Canvas groups in existence: with none anywhere (the main screen has none), what every
    // selectable and canvas asks of the groups above it each frame is answered without a walk.
    static int& Live();

    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    float GetAlpha() const { return alpha; }
    void SetAlpha(float a) { alpha = a < 0 ? 0 : (a > 1 ? 1 : a); }

    // Combined values for an object, walking up its groups.
    static float EffectiveAlpha(const GameObject* go);
    static bool EffectiveInteractable(const GameObject* go);
    static bool EffectiveBlocksRaycasts(const GameObject* go);

private:
    struct Counted {
        Counted() { ++Live(); }
        Counted(const Counted&) { ++Live(); }
        Counted& operator=(const Counted&) = default;
        ~Counted() { --Live(); }
    } counted_;
};

} // namespace engine::ui
