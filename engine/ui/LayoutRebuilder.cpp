#include "engine/ui/LayoutRebuilder.h"

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/ScratchList.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void ContentSizeFitter::Fit() {
    auto* rt = dynamic_cast<RectTransform*>(transform());
    if (!rt) return;
    for (int axis = 0; axis < 2; ++axis) {
        FitMode mode = axis == 0 ? horizontalFit : verticalFit;
        if (mode == FitMode::Unconstrained) continue;
        LayoutSizes s = LayoutSizesOf(rt, axis);
        float want = mode == FitMode::MinSize ? s.min : s.preferred;
        float have = axis == 0 ? rt->size().x : rt->size().y;
        if (std::fabs(want - have) > 1e-3f)
            rt->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, want);
    }
}

int& LayoutRebuilder::LayoutComponents() {
    static int count = 0;
    return count;
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
    if (!root || LayoutComponents() == 0) return;
    // One walk finds the layout components; a tree without any costs just that walk.
    // The lists are kept between frames (canvases are laid out every frame).
    static ScratchList<ContentSizeFitter*> fitterLists;
    static ScratchList<LayoutGroup*> groupLists;
    ScratchList<ContentSizeFitter*>::Use fitterList(fitterLists);
    ScratchList<LayoutGroup*>::Use groupList(groupLists);
    std::vector<ContentSizeFitter*>& fitters = fitterList.list();
    std::vector<LayoutGroup*>& groups = groupList.list();
    root->gameObject()->VisitPreOrder(false, [&](const GameObject& go) {
        if (auto* f = go.GetComponent<ContentSizeFitter>(); f && f->enabled()) fitters.push_back(f);
        if (auto* g = go.GetComponent<LayoutGroup>(); g && g->enabled()) groups.push_back(g);
        return true;
    });
    if (fitters.empty() && groups.empty()) return;
    for (auto it = fitters.rbegin(); it != fitters.rend(); ++it) (*it)->Fit();
    for (LayoutGroup* g : groups) g->Arrange();
    // A fitter whose size comes from a group just arranged settles in the same pass.
    for (auto it = fitters.rbegin(); it != fitters.rend(); ++it) (*it)->Fit();
}

} // namespace engine::ui
