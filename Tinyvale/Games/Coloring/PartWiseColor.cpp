/*
 * Gives one part its hit test and its input switch, both working on the paint object held by the
 * sibling PaintManager. Every method copes with a missing manager or paint object: the hit test
 * then answers false and the switches do nothing.
 */
#include "Tinyvale/Games/Coloring/PartWiseColor.h"

#include "engine/paint/PaintManager.h"
#include "engine/render/SpriteRenderer.h"

namespace Tinyvale::Games::Coloring {

void PartWiseColor::Awake() {
    _spriteRenderer = GetComponent<engine::SpriteRenderer>();
    _paintManager = GetComponent<engine::PaintManager>();
    // Overwrites any partIndex set earlier; without a renderer that value stays.
    if (auto* r = _spriteRenderer.get()) partIndex = r->sortingOrder;
}

bool PartWiseColor::Contains(engine::Vec2 screen) const {
    engine::PaintManager* m = _paintManager.get();
    engine::PaintObject* po = m ? m->paintObject() : nullptr;
    return po && po->IsInPaintObject({screen, 0});
}

void PartWiseColor::OnPointerDown(engine::ui::PointerEventData& e) {
    if (Contains(e.position)) isDown = true;
}

void PartWiseColor::EnableColoring() {
    engine::PaintManager* m = _paintManager.get();
    if (engine::PaintObject* po = m ? m->paintObject() : nullptr) po->inputEnabled = true;
}

void PartWiseColor::DisableColoring() {
    engine::PaintManager* m = _paintManager.get();
    engine::PaintObject* po = m ? m->paintObject() : nullptr;
    if (!po) return;
    po->inputEnabled = false;
    // Ends a stroke still in progress, as input is already off.
    po->FinishPainting(0);
}

} // namespace Tinyvale::Games::Coloring
