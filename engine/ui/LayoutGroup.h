#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"

namespace engine::ui {

class RectTransform;

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
};

// Sizes a layout reads for one element (min, preferred, flexible) on one axis.
struct LayoutSizes {
    float min = 0, preferred = 0, flexible = 0;
};

// Places the active children of its object (those not marked ignoreLayout); runs before drawing.
class LayoutGroup : public Component, private LayoutComponentCounted {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // What this group needs on an axis (0 horizontal, 1 vertical) for its current children.
    virtual LayoutSizes SizesOn(int axis) const = 0;
    // Positions and (where it controls them) sizes the children inside the current rect.
    virtual void Arrange() = 0;

    std::vector<RectTransform*> LayoutChildren() const;
    void LayoutChildren(std::vector<RectTransform*>& out) const; // into `out` (cleared first)

protected:
    RectTransform* rect() const;
};

// A row (horizontal) or column (vertical) of children.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = true, childControlHeight = true;
    bool childForceExpandWidth = true, childForceExpandHeight = true;
    bool reverseArrangement = false;

    LayoutSizes SizesOn(int axis) const override;
    void Arrange() override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    bool vertical_;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

// Children in cells of one size, row by row or column by column from a corner.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    LayoutSizes SizesOn(int axis) const override;
    void Arrange() override;
    // Columns and rows used for n children in the current width and height.
    void GridShape(int n, int& columns, int& rows) const;
};

// Layout sizes of any UI object: its LayoutElement, else its layout group, else its graphic's content.
LayoutSizes LayoutSizesOf(const RectTransform* rt, int axis);
// Sets one axis of a child: `pos` from the parent's left (axis 0) or top (axis 1) edge, `size` long.
void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size);

} // namespace engine::ui
