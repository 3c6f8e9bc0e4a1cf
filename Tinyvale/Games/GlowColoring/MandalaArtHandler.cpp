/*
 * Repeats the stroke in progress at evenly turned places around the world origin. SetUp gives each
 * point toggle its count, CreateTrailObj hangs the copies under the stroke, and UpdatePosition
 * places them afresh whenever the stroke moves. _allPoints and _points run in parallel, with the
 * stroke itself at index 0.
 */
#include "Tinyvale/Games/GlowColoring/MandalaArtHandler.h"

#include "Tinyvale/Games/GlowColoring/MandalaPointGenerator.h"
#include "Tinyvale/Games/GlowColoring/PointSelectionToggleHandler.h"
#include "Tinyvale/Games/GlowColoring/TrailHandler.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Selectable.h"

void MandalaArtHandler::SetUp() {
    GlowColoringHandler::SetUp();
    for (size_t i = 0; i < _pointToggles.size(); ++i) {
        auto* toggle = _pointToggles[i].get();
        if (!toggle) continue;
        auto* handler = toggle->GetComponent<PointSelectionToggleHandler>();
        if (!handler) handler = toggle->gameObject()->AddComponent<PointSelectionToggleHandler>();
        handler->SetNumber(MIN_POINTS + 2 * static_cast<int>(i));
    }
    if (!_pointToggles.empty() && _pointToggles[0])
        if (auto* group = _pointToggleGroup.get()) group->NotifyToggleOn(_pointToggles[0].get());
}

void MandalaArtHandler::CreateTrailObj(engine::Vec2 targetPos) {
    GlowColoringHandler::CreateTrailObj(targetPos);
    _allPoints.clear();
    auto* stroke = CurrentTrailObj.get();
    if (!stroke) return;
    _allPoints.push_back(CurrentTrailObj);
    // NoOfPoints starts at 0, and below 2 the stroke is drawn alone.
    if (NoOfPoints < 2) return;
    engine::Vec3 p = stroke->transform()->position();
    MandalaPointGenerator::GetPoints({p.x, p.y}, NoOfPoints, _points);
    auto* handler = stroke->GetComponent<Tinyvale::GlowColoring::TrailHandler>();
    engine::Color color = handler ? handler->GetColor() : activeColor();
    for (int k = 1; k < NoOfPoints; ++k) {
        auto* copy = engine::Instantiate(_childTrailTemplate, stroke->transform());
        // The copies made so far stay in use, and UpdatePosition spaces them by their actual
        // number.
        if (!copy) return;
        copy->transform()->SetRotation(engine::Quat::Identity());
        copy->transform()->SetPosition({_points[k].x, _points[k].y, 0});
        MatchStroke(copy, color);
        _allPoints.push_back(copy);
    }
}

void MandalaArtHandler::UpdatePosition(engine::Vec3 pos) {
    // The stroke moves first: the copies are its children and are carried along, so their world
    // positions have to be set afterwards.
    GlowColoringHandler::UpdatePosition(pos);
    auto* stroke = CurrentTrailObj.get();
    if (!stroke || _allPoints.empty()) return;
    engine::Vec3 p = stroke->transform()->position();
    // Uses the count this stroke was made with, so a change of NoOfPoints cannot put the two lists
    // out of step.
    MandalaPointGenerator::GetPoints({p.x, p.y}, static_cast<int>(_allPoints.size()), _points);
    for (size_t k = 0; k < _allPoints.size(); ++k)
        if (auto* go = _allPoints[k].get()) go->transform()->SetPosition({_points[k].x, _points[k].y, 0});
}
