#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class LineRenderer;
class Material;
} // namespace engine

class PaintLine;

// One painted stroke: a line through the finger's points (a new point once the finger has moved
// offsetBetweenPoints), which can shed paint drips running down from it, at most one every 0.05 s.
class Line : public engine::Component {
public:
    static constexpr float kDripInterval = 0.05f;

    // Template data.
    std::shared_ptr<engine::Material> material;
    engine::Color color{0, 0, 0, 0};
    engine::Ref<engine::LineRenderer> lineRenderer;
    std::string paintLineTemplate;
    float startWidth = 0.2f, endWidth = 0.2f;
    float offsetBetweenPoints = 0.05f;
    float pointZPosition = 0;
    int sortingOrder = 0;
    bool createPaintLines = false;

    std::vector<engine::Vec3> points;

    void Awake() override;
    void Init();
    void AddPoint(engine::Vec3 point);
    void SetWidth(float start, float end);
    void SetColor(engine::Color c);
    void SetMaterial(std::shared_ptr<engine::Material> m);
    void SetSortingOrder(int order);
    int GetPointsCount() const { return static_cast<int>(points.size()); }

private:
    void MakeDrip(engine::Vec3 at);
    float previousTime = 0;
};

// A drip of paint: a short line from a stroke point whose lower end runs down to its target while it
// thins, easing in; once there it stops, so a finished drip costs nothing per frame.
class PaintLine : public engine::Component {
public:
    static constexpr float kSettled = 1e-3f;

    engine::Ref<engine::LineRenderer> lineRenderer;
    bool isLerping = false;
    float startWidth = 0, endWidth = 0, targetWidth = 0;
    float widthLerpSpeed = 0, moveLerpSpeed = 0;
    engine::Vec3 firstPoint, secondPoint, targetPoint;

    void Awake() override;
    void SetWidthDetails(float start, float target);
    void SetPointsDetails(engine::Vec3 first, engine::Vec3 target);
    void SetMoveLerpSpeed(float s) { moveLerpSpeed = s; }
    void SetWidthLerpSpeed(float s) { widthLerpSpeed = s; }
    engine::LineRenderer* GetLineRenderer() const { return lineRenderer.get(); }
    void Begin();
    void Update() override;
};
