#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class Camera;
class LineRenderer;
class Material;
} // namespace engine

namespace RyxBase::GameTemplates::PathTracingGame::Scripts {

// The drawing surface of the path game: a finger draws a line, sampled every 0.025 s once it has moved
// 0.1 units and drawn smoothed; when the finger lifts, a line of three or more points is handed to the
// game handler for a character to run on, and a shorter one is removed. Nothing is drawn at or above the
// top limit (lower by the banner gap while the game screen shows a banner).
class DrawingSwipeHandler : public engine::Component,
                            public engine::ui::IPointerDownHandler,
                            public engine::ui::IDragHandler,
                            public engine::ui::IPointerUpHandler {
public:
    static constexpr float ADD_POINT_INTERVAL = 0.025f;
    static constexpr float MIN_DISTANCE_TO_ADD_POINT = 0.1f;
    static constexpr float TILING_PER_UNIT_DISTANCE = 2.f;
    static constexpr int kSmoothing = 8;

    // Template data.
    std::string _lineRendererTemplate;
    engine::Ref<engine::Transform> _lineRendererParent;
    std::shared_ptr<engine::Material> _referenceMaterial;
    bool randomLineColor = false;
    std::vector<engine::Color> lineColors;
    engine::Ref<engine::GameObject> topBannerGap;

    void Start() override;
    void OnPointerDown(engine::ui::PointerEventData& e) override;
    void OnDrag(engine::ui::PointerEventData& e) override;
    void OnPointerUp(engine::ui::PointerEventData& e) override;

    float maxY() const { return _maxY; }
    bool toDraw() const { return _toDraw; }
    float totalDistance() const { return _totalDistance; }
    const std::vector<engine::Vec3>& rawPoints() const { return points; }
    engine::LineRenderer* currentLine() const { return _currentLineRenderer.get(); }

    // The raw points the line is smoothed through: those too close behind their neighbour give way.
    static std::vector<engine::Vec3> DrawnPoints(const std::vector<engine::Vec3>& raw);

private:
    engine::Vec3 WorldPoint(engine::Vec2 screen) const;
    bool OverTheLimit(engine::Vec3 world) const { return world.y >= _maxY; }
    void AddPoint(engine::Vec3 world);

    engine::Ref<engine::Camera> _camera;
    float _maxY = 1e9f;
    engine::Ref<engine::LineRenderer> _currentLineRenderer;
    std::vector<engine::Vec3> points;
    float timer = 0;
    float _totalDistance = 0;
    bool _toDraw = false;
    int _pointerId = -1; // the finger drawing the stroke; other fingers are ignored until it lifts
};

} // namespace RyxBase::GameTemplates::PathTracingGame::Scripts
