/*
 * Ties one paintable sprite to its painting component, so that MonsterTemplate can switch its
 * input on and off and test whether a point hits it. While the painter or its paint object is
 * missing, the switches do nothing and the hit test answers false.
 */
#include "Tinyvale/Games/ColoringGames/MonsterPartHandler.h"

#include "engine/core/GameObject.h"
#include "engine/paint/PaintManager.h"
#include "engine/render/SpriteRenderer.h"

namespace Tinyvale::Games::ColoringGames::Scripts {

void MonsterPartHandler::Awake() {
    _paintManager = GetComponent<engine::PaintManager>();
    _spriteRenderer = GetComponent<engine::SpriteRenderer>();
}

void MonsterPartHandler::Start() {
    if (auto* r = _spriteRenderer.get()) partIndex = r->sortingOrder;
    // The painter is set up first, as EnableColoring can only act on a paint object that exists.
    if (auto* pm = _paintManager.get())
        if (!pm->initialized()) pm->Init();
    EnableColoring();
}

void MonsterPartHandler::EnableColoring() {
    if (auto* pm = _paintManager.get())
        if (auto* po = pm->paintObject()) po->inputEnabled = true;
}

void MonsterPartHandler::DisableColoring() {
    if (auto* pm = _paintManager.get())
        if (auto* po = pm->paintObject()) {
            po->inputEnabled = false;
            po->FinishPainting(0);
        }
}

bool MonsterPartHandler::Contains(engine::Vec3 screen) const {
    auto* pm = _paintManager.get();
    auto* po = pm ? pm->paintObject() : nullptr;
    return po && po->IsInPaintObject(screen);
}

} // namespace Tinyvale::Games::ColoringGames::Scripts
