/*
 * Turns one finger's stroke into a growing road line. OnPointerDown creates the line, OnDrag adds
 * spaced points, and OnPointerUp either hands the line and its points to PathTracingGameHandler or
 * destroys it. AddPoint redraws the line from the points so far, and _pointerId and _toDraw decide
 * which events may reach it. Start has to come first, as it works out how high a stroke may go.
 */
#include "RyxBase/GameTemplates/PathTracingGame/Scripts/DrawingSwipeHandler.h"

#include "RyxBase/GameTemplates/PathTracingGame/Scripts/PathSmoothing.h"
#include "RyxBase/GameTemplates/PathTracingGame/Scripts/PathTracingGameHandler.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/platform/AppConfig.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Screen.h"
#include "shell/GameScreen/GameLoader.h"

namespace RyxBase::GameTemplates::PathTracingGame::Scripts {

using engine::Vec3;

void DrawingSwipeHandler::Start() {
    _camera = engine::Camera::main();
    // Without a camera the limit is so high that it never matters.
    float top = 1e9f;
    if (auto* camera = _camera.get())
        top = camera->ScreenToWorldPoint({static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height()), 0}).y;
    auto* loader = GameLoader::Instance();
    bool banner = loader && loader->showad;
    // With the top of the view at 5.76 and the default gap of 1.5, the limit is 4.26. It is worked
    // out once, so a later change of screen or banner does not move it.
    _maxY = banner ? top - static_cast<float>(engine::AppConfig::GetDouble("games.pathDrawingBannerGap", 1.5)) : top;
    if (auto* gap = topBannerGap.get()) gap->SetActive(banner);
}

Vec3 DrawingSwipeHandler::WorldPoint(engine::Vec2 screen) const {
    auto* camera = _camera.get() ? _camera.get() : engine::Camera::main();
    Vec3 w = camera ? camera->ScreenToWorldPoint({screen.x, screen.y, 0}) : Vec3{screen.x, screen.y, 0};
    return {w.x, w.y, 0};
}

void DrawingSwipeHandler::OnPointerDown(engine::ui::PointerEventData& e) {
    // An id of 0 or more means a stroke is under way, so a second finger is ignored until the
    // first lifts.
    if (_pointerId >= 0) return;
    Vec3 world = WorldPoint(e.position);
    // A press over the limit starts nothing, and a stroke handed over before stays handed over.
    _toDraw = false;
    if (OverTheLimit(world)) return;
    auto* go = engine::Instantiate(_lineRendererTemplate, _lineRendererParent.get());
    auto* line = go ? go->GetComponent<engine::LineRenderer>() : nullptr;
    if (!line) {
        engine::Log::Warning("DrawingSwipeHandler: no line template '" + _lineRendererTemplate + "'");
        if (go) engine::Destroy(go);
        return;
    }
    // Claimed only once a line exists, so a failed press leaves the next one free to start.
    _pointerId = e.pointerId;
    _toDraw = true;
    _currentLineRenderer = line;
    // Each line fills on its own, so it has its own copy of the material.
    line->material = _referenceMaterial;
    engine::Material& material = line->materialInstance();
    if (randomLineColor && !lineColors.empty())
        material.color = lineColors[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(lineColors.size())))];
    _totalDistance = 0;
    timer = 0;
    points.clear();
    AddPoint(world);
}

void DrawingSwipeHandler::OnDrag(engine::ui::PointerEventData& e) {
    if (e.pointerId != _pointerId) return;
    Vec3 world = WorldPoint(e.position);
    if (OverTheLimit(world)) {
        // Crossing the limit ends the drawing for the rest of this press, even if the finger comes
        // back; the points so far are judged at release.
        _toDraw = false;
        return;
    }
    if (!_toDraw) return;
    timer += engine::Time::deltaTime();
    if (timer < ADD_POINT_INTERVAL || points.empty()) return;
    if (engine::Vec2::Distance(world.xy(), points.back().xy()) > MIN_DISTANCE_TO_ADD_POINT) {
        AddPoint(world);
        // Reset only when a point is added, so a slow finger gets its point as soon as it has
        // moved far enough.
        timer = 0;
    }
}

void DrawingSwipeHandler::OnPointerUp(engine::ui::PointerEventData& e) {
    if (e.pointerId != _pointerId) return;
    _pointerId = -1;
    Vec3 world = WorldPoint(e.position);
    // Must come before the line reference is cleared, as AddPoint does nothing without it.
    if (_toDraw && !OverTheLimit(world)) AddPoint(world);
    // Cleared at every release, so no later drag can add to a line a character already runs on.
    _toDraw = false;
    auto* line = _currentLineRenderer.get();
    _currentLineRenderer.Reset();
    if (!line) return;
    // A tap gives two points, press and lift, and is thrown away; a road needs at least three.
    if (points.size() > 2) {
        if (auto* handler = PathTracingGameHandler::Instance()) handler->SpawnCharacter(points, line);
        else engine::Destroy(line->gameObject());
    } else {
        engine::Destroy(line->gameObject());
    }
}

std::vector<Vec3> DrawingSwipeHandler::DrawnPoints(const std::vector<Vec3>& raw) {
    // A point close behind the one before it (the lift often adds one) bends the smoothed line into a
    // hairpin; the drawn line ends on it in place of its too-close neighbour.
    std::vector<Vec3> out;
    out.reserve(raw.size());
    for (const Vec3& p : raw) {
        // The size check protects the first point. If the minimum distance were 1, points at 0, 1
        // and 1.3 would become 0 and 1.3.
        if (out.size() >= 2 && engine::Vec2::Distance(p.xy(), out.back().xy()) < MIN_DISTANCE_TO_ADD_POINT * 0.5f) out.back() = p;
        else out.push_back(p);
    }
    return out;
}

void DrawingSwipeHandler::AddPoint(Vec3 world) {
    auto* line = _currentLineRenderer.get();
    if (!line) return;
    points.push_back({world.x, world.y, 0});
    line->SetPositions(PathSmoothing::GetSmoothPoints(DrawnPoints(points), kSmoothing));
    if (points.size() >= 2) _totalDistance += engine::Vec2::Distance(points[points.size() - 2].xy(), points.back().xy());
    // Tiling follows the drawn length, so the dashes keep their size as the road grows.
    line->materialInstance().SetFloat("_Tiling", _totalDistance * TILING_PER_UNIT_DISTANCE);
}

} // namespace RyxBase::GameTemplates::PathTracingGame::Scripts
