/*
 * Draws a second trail reflected across the vertical line x = 0, as a child of the stroke in
 * progress.
 */
#include "Tinyvale/Games/GlowColoring/MirrorColoringHandler.h"

#include "Tinyvale/Games/GlowColoring/TrailHandler.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"

namespace Tinyvale::Games::GlowColoring::MirrorDrawing {

void MirrorColoringHandler::CreateTrailObj(engine::Vec2 targetPos) {
    GlowColoringHandler::CreateTrailObj(targetPos);
    // Cleared before the early returns, so that a failed creation does not leave UpdatePosition
    // moving the previous stroke's mirror.
    _mirrorGO.Reset();
    auto* stroke = CurrentTrailObj.get();
    if (!stroke) return;
    auto* mirror = engine::Instantiate(_childTrailTemplate, stroke->transform());
    if (!mirror) return;
    engine::Vec3 p = stroke->transform()->position();
    mirror->transform()->SetPosition({-p.x, p.y, 0});
    mirror->transform()->SetRotation(engine::Quat::Identity());
    _mirrorGO = mirror;
    auto* handler = stroke->GetComponent<Tinyvale::GlowColoring::TrailHandler>();
    MatchStroke(mirror, handler ? handler->GetColor() : activeColor());
}

void MirrorColoringHandler::UpdatePosition(engine::Vec3 pos) {
    GlowColoringHandler::UpdatePosition(pos);
    // Set after the stroke has moved, because the mirror is its child and was carried along; a
    // stroke at (2, 1) puts it at (-2, 1).
    if (auto* mirror = _mirrorGO.get()) mirror->transform()->SetPosition({-pos.x, pos.y, 0});
}

} // namespace Tinyvale::Games::GlowColoring::MirrorDrawing
