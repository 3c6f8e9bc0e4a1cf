/*
 * Measures and places UI children in rows, columns and grids. Measuring climbs the tree: a row or
 * column asks LayoutSizesOf about the children whose size it controls, and that calls SizesOn
 * again for a nested group. Placing goes down: Arrange reads the group's current rect, works out
 * offsets from its left and top edges and writes them through SetChildAlongAxis, so a parent has
 * to be arranged before the groups inside it. Nested calls take their working lists from the
 * shared scratch lists below.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/ScratchList.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {
float Along(Vec2 v, int axis) { return axis == 0 ? v.x : v.y; }
// 0 at the start edge (left, top), 1 at the end, for an anchor on an axis.
float AlignOn(TextAnchor a, int axis) {
    // The remainder by three is the column and the whole quotient the row: value 5 is column 2,
    // row 1, giving 1 across and 0.5 down.
    int i = static_cast<int>(a);
    return (axis == 0 ? i % 3 : i / 3) * 0.5f;
}
float PadStart(const RectOffset& p, int axis) { return axis == 0 ? p.left : p.top; }
float PadTotal(const RectOffset& p, int axis) { return axis == 0 ? p.horizontal() : p.vertical(); }
} // namespace

// Null when the object has a plain transform; both Arrange methods then do nothing and GridShape
// works with a zero size.
RectTransform* LayoutGroup::rect() const { return dynamic_cast<RectTransform*>(transform()); }

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    LayoutChildren(out);
    return out;
}

// Keeps sibling order, which becomes the layout order. Only the child's own active flag is tested,
// not its ancestors', and a disabled LayoutElement cannot exclude its object.
void LayoutGroup::LayoutChildren(std::vector<RectTransform*>& out) const {
    out.clear();
    for (int i = 0; i < transform()->childCount(); ++i) {
        auto* rt = dynamic_cast<RectTransform*>(transform()->GetChild(i));
        if (!rt || !rt->gameObject()->activeSelf()) continue;
        auto* le = rt->gameObject()->GetComponent<LayoutElement>();
        if (le && le->isActiveAndEnabled() && le->ignoreLayout) continue;
        out.push_back(rt);
    }
}

namespace {
// Layouts run every frame, groups inside groups: their lists are kept, one per depth.
ScratchList<RectTransform*> g_children;
ScratchList<Graphic*> g_graphics;
ScratchList<LayoutSizes> g_sizes;
} // namespace

// An enabled layout group answers first; otherwise the largest non-negative preferred size among
// the enabled graphics is used, with min left at 0. An enabled LayoutElement then replaces single
// values, so one that sets just minWidth keeps the measured preferred width. Preferred is finally
// raised to min, which callers rely on when they blend or clamp between the two.
LayoutSizes LayoutSizesOf(const RectTransform* rt, int axis) {
    LayoutSizes s;
    GameObject* go = rt->gameObject();
    if (auto* g = go->GetComponent<LayoutGroup>(); g && g->isActiveAndEnabled()) {
        s = g->SizesOn(axis);
    } else {
        ScratchList<Graphic*>::Use graphics(g_graphics);
        go->GetComponents(graphics.list());
        for (auto* gr : graphics.list()) {
            if (!gr->isActiveAndEnabled()) continue;
            float p = Along(gr->PreferredSize(), axis);
            if (p >= 0) s.preferred = std::max(s.preferred, p);
        }
    }
    if (auto* le = go->GetComponent<LayoutElement>(); le && le->isActiveAndEnabled()) {
        float mn = axis == 0 ? le->minWidth : le->minHeight;
        float pr = axis == 0 ? le->preferredWidth : le->preferredHeight;
        float fl = axis == 0 ? le->flexibleWidth : le->flexibleHeight;
        if (mn >= 0) s.min = mn;
        if (pr >= 0) s.preferred = pr;
        if (fl >= 0) s.flexible = fl;
    }
    s.preferred = std::max(s.preferred, s.min);
    return s;
}

void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) {
    Vec2 amin = child->anchorMin(), amax = child->anchorMax();
    float anchor = axis == 0 ? 0.f : 1.f;
    if (axis == 0) amin.x = amax.x = anchor;
    else amin.y = amax.y = anchor;
    if (!(amin == child->anchorMin()) || !(amax == child->anchorMax())) child->SetAnchors(amin, amax);
    Vec2 sd = child->sizeDelta();
    if (axis == 0) sd.x = size;
    else sd.y = size;
    if (!(sd == child->sizeDelta())) child->SetSizeDelta(sd);
    Vec2 ap = child->anchoredPosition();
    Vec2 pivot = child->pivot();
    if (axis == 0) ap.x = pos + size * pivot.x;
    else ap.y = -(pos + size * (1 - pivot.y));
    // Anchored positions are recomputed from local ones, so a tiny rounding difference must not
    // count as a move.
    if (std::fabs(ap.x - child->anchoredPosition().x) > 1e-4f || std::fabs(ap.y - child->anchoredPosition().y) > 1e-4f)
        child->SetAnchoredPosition(ap);
}

// Lengths add up along the main axis and the largest one counts across it. Preferred lengths 50
// and 70 with spacing 10 and padding 5 on each side need 140 along the row, and 80 if measured
// across it.
LayoutSizes HorizontalOrVerticalLayoutGroup::SizesOn(int axis) const {
    int main = vertical_ ? 1 : 0;
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    LayoutSizes total;
    ScratchList<RectTransform*>::Use childList(g_children);
    std::vector<RectTransform*>& children = childList.list();
    LayoutChildren(children);
    for (auto* c : children) {
        // A child whose size is not controlled counts with its current length as both min and
        // preferred, so it can't be squeezed.
        LayoutSizes s = control ? LayoutSizesOf(c, axis) : LayoutSizes{Along(c->size(), axis), Along(c->size(), axis), 0};
        if (expand) s.flexible = std::max(s.flexible, 1.f);
        if (axis == main) {
            total.min += s.min;
            total.preferred += s.preferred;
            total.flexible += s.flexible;
        } else {
            total.min = std::max(total.min, s.min);
            total.preferred = std::max(total.preferred, s.preferred);
            total.flexible = std::max(total.flexible, s.flexible);
        }
    }
    if (axis == main && children.size() > 1) {
        total.min += spacing * static_cast<float>(children.size() - 1);
        total.preferred += spacing * static_cast<float>(children.size() - 1);
    }
    total.min += PadTotal(padding, axis);
    total.preferred += PadTotal(padding, axis);
    return total;
}

void HorizontalOrVerticalLayoutGroup::Arrange() {
    RectTransform* self = rect();
    if (!self) return;
    ScratchList<RectTransform*>::Use childList(g_children);
    std::vector<RectTransform*>& children = childList.list();
    LayoutChildren(children);
    if (reverseArrangement) std::reverse(children.begin(), children.end());
    int main = vertical_ ? 1 : 0;
    // Widths must be set before heights are asked for: a nested flexible grid filled row by row
    // derives its row count, and so its height, from its current width.
    for (int axis = 0; axis < 2; ++axis) {
        bool control = axis == 0 ? childControlWidth : childControlHeight;
        bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
        float available = Along(self->size(), axis) - PadTotal(padding, axis);
        float align = AlignOn(childAlignment, axis);
        if (axis != main) {
            for (auto* c : children) {
                LayoutSizes s = LayoutSizesOf(c, axis);
                // A stretching child fills the available length, others keep their preferred one
                // within it, and neither goes below min. With 80 available and min 20, preferred
                // 50 stays 50 and 120 becomes 80. Raising the upper bound to min keeps
                // std::clamp's bounds in order when space is short.
                float size = control ? (expand || s.flexible > 0 ? std::max(s.min, available) : std::clamp(s.preferred, s.min, std::max(s.min, available)))
                                     : Along(c->size(), axis);
                SetChildAlongAxis(c, axis, PadStart(padding, axis) + (available - size) * align, size);
            }
            continue;
        }
        // Filled in the order of children, so sizes[i] belongs to children[i] in the placing loop.
        ScratchList<LayoutSizes>::Use sizeList(g_sizes);
        std::vector<LayoutSizes>& sizes = sizeList.list();
        float sumMin = 0, sumPref = 0, sumFlex = 0;
        for (auto* c : children) {
            LayoutSizes s = control ? LayoutSizesOf(c, axis) : LayoutSizes{Along(c->size(), axis), Along(c->size(), axis), 0};
            if (expand) s.flexible = std::max(s.flexible, 1.f);
            sumMin += s.min;
            sumPref += s.preferred;
            sumFlex += s.flexible;
            sizes.push_back(s);
        }
        float gaps = children.size() > 1 ? spacing * static_cast<float>(children.size() - 1) : 0;
        float room = available - gaps;
        float extra = std::max(0.f, room - sumPref);
        // Tells how far the room reaches from all minimums to all preferred lengths. Children of
        // 20 to 60 and 40 to 100 in a room of 110 give t = (110 - 60) / 100 = 0.5, so lengths 40
        // and 70. Below the sum of minimums t is 0 and the row overflows; equal sums skip the
        // division by zero.
        float t = sumPref > sumMin ? mathf::Clamp01((room - sumMin) / (sumPref - sumMin)) : 1.f;
        // Space no child takes moves the row by the alignment.
        float pos = PadStart(padding, axis) + (sumFlex > 0 ? 0 : extra * align);
        for (size_t i = 0; i < children.size(); ++i) {
            const LayoutSizes& s = sizes[i];
            // Room beyond the preferred lengths is split by flexible weight: 90 extra with weights
            // 1 and 2 gives 30 and 60.
            float share = sumFlex > 0 ? extra * s.flexible / sumFlex : 0;
            float natural = room < sumPref ? mathf::LerpUnclamped(s.min, s.preferred, t) : s.preferred;
            if (control) {
                float size = natural + share;
                SetChildAlongAxis(children[i], axis, pos, size);
                pos += size + spacing;
            } else {
                // The child keeps its length and its share becomes blank space around it: a share
                // of 30 with centre alignment shifts it by 15.
                float own = Along(children[i]->size(), axis);
                SetChildAlongAxis(children[i], axis, pos + share * align, own);
                pos += own + share + spacing;
            }
        }
    }
}

void GridLayoutGroup::GridShape(int n, int& columns, int& rows) const {
    RectTransform* self = rect();
    Vec2 size = self ? self->size() : Vec2{};
    // Counting at least one child keeps the upper bound of the clamps below from falling under 1.
    n = std::max(n, 1);
    if (constraint == Constraint::FixedColumnCount) {
        columns = std::max(1, constraintCount);
        // Division rounding up: 7 children in 3 columns need 3 rows.
        rows = (n + columns - 1) / columns;
    } else if (constraint == Constraint::FixedRowCount) {
        rows = std::max(1, constraintCount);
        columns = (n + rows - 1) / rows;
    } else if (startAxis == Axis::Horizontal) {
        float w = size.x - padding.horizontal();
        // c columns take c cells and c - 1 gaps, hence the one spacing added to the width: 320
        // with cells of 100 and gaps of 10 holds 330 / 110 = 3. The small addend keeps rounding
        // from losing a column that fits exactly.
        columns = std::clamp(static_cast<int>(std::floor((w + spacing.x + 0.001f) / (cellSize.x + spacing.x))), 1, n);
        rows = (n + columns - 1) / columns;
    } else {
        float h = size.y - padding.vertical();
        rows = std::clamp(static_cast<int>(std::floor((h + spacing.y + 0.001f) / (cellSize.y + spacing.y))), 1, n);
        columns = (n + rows - 1) / rows;
    }
}

LayoutSizes GridLayoutGroup::SizesOn(int axis) const {
    ScratchList<RectTransform*>::Use childList(g_children);
    LayoutChildren(childList.list());
    int n = static_cast<int>(childList.list().size()), cols = 1, rows = 1;
    GridShape(n, cols, rows);
    // The wanted width of a flexible grid aims at a square instead of following the current width:
    // 7 children ask for 3 columns. The row count still comes from GridShape and the current rect.
    if (constraint == Constraint::Flexible && axis == 0)
        cols = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(std::max(n, 1))))));
    int count = axis == 0 ? cols : rows;
    float cell = axis == 0 ? cellSize.x : cellSize.y, gap = axis == 0 ? spacing.x : spacing.y;
    float v = count * cell + (count - 1) * gap + PadTotal(padding, axis);
    return {v, v, 0};
}

void GridLayoutGroup::Arrange() {
    RectTransform* self = rect();
    if (!self) return;
    ScratchList<RectTransform*>::Use childList(g_children);
    std::vector<RectTransform*>& children = childList.list();
    LayoutChildren(children);
    int n = static_cast<int>(children.size()), cols = 1, rows = 1;
    if (n == 0) return;
    GridShape(n, cols, rows);
    // With fewer children than columns, a grid filled by rows aligns just the n cells in use, so
    // two children in four columns are still centred as a pair.
    int usedCols = std::min(cols, startAxis == Axis::Horizontal ? n : cols);
    int usedRows = std::min(rows, startAxis == Axis::Vertical ? n : rows);
    float usedW = usedCols * cellSize.x + (usedCols - 1) * spacing.x;
    float usedH = usedRows * cellSize.y + (usedRows - 1) * spacing.y;
    float x0 = padding.left + (self->size().x - padding.horizontal() - usedW) * AlignOn(childAlignment, 0);
    float y0 = padding.top + (self->size().y - padding.vertical() - usedH) * AlignOn(childAlignment, 1);
    bool right = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
    bool lower = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
    for (int i = 0; i < n; ++i) {
        // With 3 columns filled by rows, child 3 lands in column 0 of row 1; starting from a right
        // corner mirrors that to column 2.
        int cx = startAxis == Axis::Horizontal ? i % cols : i / rows;
        int cy = startAxis == Axis::Horizontal ? i / cols : i % rows;
        if (right) cx = usedCols - 1 - cx;
        if (lower) cy = usedRows - 1 - cy;
        SetChildAlongAxis(children[static_cast<size_t>(i)], 0, x0 + cx * (cellSize.x + spacing.x), cellSize.x);
        SetChildAlongAxis(children[static_cast<size_t>(i)], 1, y0 + cy * (cellSize.y + spacing.y), cellSize.y);
    }
}

} // namespace engine::ui
