/*
 * Turns circles, outlines, boxes and chains of points into Box2D shapes. Points go through the map
 * m_ first, and the finished shapes are appended to one list per kind. Polygons and boxes meet in
 * AddConvex, which expects points already in body space and drops pieces Box2D could not use.
 */
#include "engine/physics/ShapeBuilder.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/PolygonDecomposition.h"

namespace engine {
namespace {
// Box2D welds corners closer than this and rejects slivers.
constexpr float kWeld = 0.5f * b2_linearSlop;
constexpr float kMinArea = 1e-6f;
} // namespace

float Affine2::MaxScale() const {
    return std::max(std::sqrt(a * a + b * b), std::sqrt(c * c + d * d));
}

void ShapeBuilder::AddCircle(Vec2 center, float radius) {
    float r = std::fabs(radius) * m_.MaxScale();
    // The negated comparison also refuses a NaN radius, which would slip through r <= kWeld.
    if (!(r > kWeld) || !std::isfinite(r)) return;
    b2CircleShape s;
    s.m_p = ToB2(m_.Apply(center));
    s.m_radius = r;
    circles_.push_back(s);
}

void ShapeBuilder::AddConvex(const std::vector<Vec2>& pts, float radius) {
    std::vector<Vec2> clean = polygon::Clean(pts, kWeld * 2);
    if (clean.size() < 3 || clean.size() > b2_maxPolygonVertices) return;
    if (std::fabs(polygon::SignedArea(clean)) < kMinArea) return;
    b2Vec2 v[b2_maxPolygonVertices];
    for (size_t i = 0; i < clean.size(); ++i) {
        // A NaN area compares false in the test above, so the coordinates need a test of their
        // own.
        if (!std::isfinite(clean[i].x) || !std::isfinite(clean[i].y)) return;
        v[i] = ToB2(clean[i]);
    }
    b2PolygonShape s;
    s.Set(v, static_cast<int32>(clean.size()));
    // Box2D falls back to a unit box when its hull degenerates; refuse that instead.
    b2MassData md;
    s.m_radius = 0;
    // At density 1 the mass equals the area, so a hull that differs from the outline shows here.
    // An area of 4 allows a difference of 0.004; below an area of 1 the limit stays 0.001.
    s.ComputeMass(&md, 1.f);
    float area = std::fabs(polygon::SignedArea(clean));
    if (std::fabs(md.mass - area) > 1e-3f * std::max(1.f, area)) return;
    s.m_radius = b2_polygonRadius + std::max(0.f, radius);
    polygons_.push_back(s);
}

void ShapeBuilder::AddPolygon(const std::vector<Vec2>& points, float radius) {
    std::vector<Vec2> body;
    body.reserve(points.size());
    for (Vec2 p : points) body.push_back(m_.Apply(p));
    for (auto& piece : polygon::DecomposeConvex(body, b2_maxPolygonVertices)) AddConvex(piece, radius);
}

void ShapeBuilder::AddBox(Vec2 center, Vec2 size, float edgeRadius) {
    Vec2 h{std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f};
    std::vector<Vec2> corners = {m_.Apply(center + Vec2{-h.x, -h.y}), m_.Apply(center + Vec2{h.x, -h.y}),
                                 m_.Apply(center + Vec2{h.x, h.y}), m_.Apply(center + Vec2{-h.x, h.y})};
    AddConvex(corners, edgeRadius * m_.MaxScale());
}

void ShapeBuilder::AddEdges(const std::vector<Vec2>& points, float radius) {
    std::vector<Vec2> body;
    for (Vec2 p : points) {
        Vec2 q = m_.Apply(p);
        if (!std::isfinite(q.x) || !std::isfinite(q.y)) continue;
        // Compared with the last kept point, so a run of close points collapses into its first.
        if (body.empty() || Vec2::Distance(body.back(), q) > kWeld * 2) body.push_back(q);
    }
    // Fewer than two points left give no edge, and the last point is not joined back to the first.
    for (size_t i = 0; i + 1 < body.size(); ++i) {
        b2EdgeShape s;
        s.SetTwoSided(ToB2(body[i]), ToB2(body[i + 1]));
        s.m_radius = b2_polygonRadius + std::max(0.f, radius * m_.MaxScale());
        edges_.push_back(s);
    }
}

} // namespace engine
