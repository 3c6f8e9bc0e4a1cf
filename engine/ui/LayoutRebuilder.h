#pragma once

namespace engine::ui {

class RectTransform;

// Runs the layout of a UI tree: fitters from the leaves up, then groups from the root down. The UI
// system does this every frame before drawing; only values that change are written.
struct LayoutRebuilder {
    static void ForceRebuildLayoutImmediate(RectTransform* root);
    // Layout groups and content size fitters in existence: with none anywhere, a tree's layout pass
    // has nothing to find and skips its walk (the main screen's canvases hold a few hundred objects).
    static int& LayoutComponents();
};

// Counts one layout component for as long as it lives.
struct LayoutComponentCounted {
    LayoutComponentCounted() { ++LayoutRebuilder::LayoutComponents(); }
    LayoutComponentCounted(const LayoutComponentCounted&) { ++LayoutRebuilder::LayoutComponents(); }
    LayoutComponentCounted& operator=(const LayoutComponentCounted&) = default;
    ~LayoutComponentCounted() { --LayoutRebuilder::LayoutComponents(); }
};

} // namespace engine::ui
