/*
 * Turns a stream of positions into a drawn stroke and lets drips run down from it. An accepted
 * point goes into points and on to the LineRenderer, and from time to time it also spawns a
 * PaintLine child from a template. A drip needs its widths, speeds and end points before Begin,
 * which draws it and starts the easing in Update. The style setters write the fields as well as
 * the renderer, because a drip takes its look from the stroke's fields.
 */
#include "Tinyvale/Games/MainColoring/PaintColoring/Line.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"

using engine::Vec3;

void Line::Awake() {
    previousTime = engine::Time::time();
    Init();
}

void Line::Init() {
    // A material set before this runs, as by a template, is kept.
    if (!material) material = engine::Material::Create("PaintStroke");
    points.clear();
    lineRenderer = GetComponent<engine::LineRenderer>();
    if (auto* r = lineRenderer.get()) {
        r->material = material;
        r->startWidth = startWidth;
        r->endWidth = endWidth;
    }
}

void Line::AddPoint(Vec3 point) {
    auto* r = lineRenderer.get();
    if (!r) return;
    // Z is overwritten before the distance test, so the incoming depth affects neither the spacing
    // nor the drawing.
    point.z = pointZPosition;
    // The first two points are taken at any distance, so two equal positions still give the line
    // two ends.
    if (points.size() >= 2 && Vec3::Distance(point, points.back()) < offsetBetweenPoints) return;
    points.push_back(point);
    // Only accepted points get here, so a resting finger sheds no drips.
    if (createPaintLines && engine::Time::time() - previousTime >= kDripInterval) {
        previousTime = engine::Time::time();
        MakeDrip(point);
    }
    // The count must grow first: the new point's index, size - 1, does not exist before that.
    r->SetPositionCount(static_cast<int>(points.size()));
    r->SetPosition(static_cast<int>(points.size()) - 1, point);
}

void Line::SetWidth(float start, float end) {
    if (auto* r = lineRenderer.get()) {
        r->startWidth = start;
        r->endWidth = end;
    }
    startWidth = start;
    endWidth = end;
}

void Line::SetColor(engine::Color c) {
    if (auto* r = lineRenderer.get()) {
        r->startColor = c;
        r->endColor = c;
    }
    color = c;
}

void Line::SetMaterial(std::shared_ptr<engine::Material> m) {
    material = std::move(m);
    if (auto* r = lineRenderer.get()) r->material = material;
}

void Line::SetSortingOrder(int order) {
    sortingOrder = order;
    if (auto* r = lineRenderer.get()) r->sortingOrder = order;
}

void Line::MakeDrip(Vec3 p) {
    if (paintLineTemplate.empty()) return;
    auto* go = engine::Instantiate(paintLineTemplate, transform());
    if (!go) return;
    go->name = "PaintLine";
    go->transform()->SetLocalPosition({});
    auto* drip = go->GetComponent<PaintLine>();
    if (!drip) return;
    if (auto* r = drip->GetLineRenderer()) {
        r->material = material;
        r->startColor = r->endColor = color;
        r->sortingOrder = sortingOrder;
    }
    float drop = engine::Random::Range(0.2f, 1.3f);
    // With startWidth 0.2 the drip starts 0.04 to 0.14 wide, and its lower end eases to between
    // 0.02 and 0.08.
    float w = engine::Random::Range(0.2f * startWidth, 0.7f * startWidth);
    float target = engine::Random::Range(0.1f * startWidth, 0.4f * startWidth);
    float speed = engine::Random::Range(0.1f, 6.f);
    drip->SetWidthDetails(w, target);
    drip->SetMoveLerpSpeed(speed);
    drip->SetWidthLerpSpeed(speed);
    drip->SetPointsDetails(p, p - Vec3{0, drop, 0});
    drip->Begin();
}

void PaintLine::Awake() {
    if (!lineRenderer) lineRenderer = GetComponent<engine::LineRenderer>();
}

void PaintLine::SetWidthDetails(float start, float target) {
    startWidth = endWidth = start;
    targetWidth = target;
}

void PaintLine::SetPointsDetails(Vec3 first, Vec3 target) {
    // Both ends start together, so the drip grows from zero length.
    firstPoint = secondPoint = first;
    targetPoint = target;
}

void PaintLine::Begin() {
    if (auto* r = lineRenderer.get()) {
        r->SetPositions({firstPoint, secondPoint});
        r->startWidth = startWidth;
        r->endWidth = endWidth;
    }
    isLerping = true;
}

void PaintLine::Update() {
    if (!isLerping) return;
    const float dt = engine::Time::deltaTime();
    // A share of the remaining way: speed 6 at 1/60 s moves 0.1 of it. Clamping to 1 keeps a long
    // frame from overshooting.
    float t = engine::mathf::Clamp01(moveLerpSpeed * dt);
    secondPoint.x += (targetPoint.x - secondPoint.x) * t;
    secondPoint.y += (targetPoint.y - secondPoint.y) * t;
    float u = engine::mathf::Clamp01(widthLerpSpeed * dt);
    endWidth += (targetWidth - endWidth) * u;
    // Close enough to see no more change: land on the target and stop for good.
    bool settled = engine::Vec2::Distance(secondPoint.xy(), targetPoint.xy()) < kSettled && std::fabs(endWidth - targetWidth) < kSettled;
    if (settled) {
        secondPoint.x = targetPoint.x, secondPoint.y = targetPoint.y;
        endWidth = targetWidth;
        isLerping = false;
    }
    if (auto* r = lineRenderer.get()) {
        r->SetPosition(1, secondPoint);
        r->startWidth = startWidth;
        r->endWidth = endWidth;
    }
    // Comes last, so the renderer already holds the final values.
    if (!isLerping) SetEnabled(false);
}
