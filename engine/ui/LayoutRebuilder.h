#pragma once

namespace engine::ui {

class RectTransform;

// Runs the layout of a UI tree: fitters from the leaves up, then groups from the root down. The UI
// system does this every frame before drawing; only values that change are written.
struct LayoutRebuilder {
    static void ForceRebuildLayoutImmediate(RectTransform* root);
};

} // namespace engine::ui
