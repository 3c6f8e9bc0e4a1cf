#pragma once
#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <vector>

#include "engine/core/Math.h"

namespace engine {

// 2D affine map p -> (a*x + c*y + tx, b*x + d*y + ty): collider space to body space.
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Circles grow with the larger axis scale.
    float MaxScale() const;
    bool Mirrors() const { return a * d - b * c < 0; }
};

// Collects the Box2D shapes of a collider, in body space. Degenerate pieces are dropped.
class ShapeBuilder {
public:
    ShapeBuilder() = default;
    explicit ShapeBuilder(const Affine2& toBody) : m_(toBody) {}
    // Starts over with another map, keeping the room of the lists (a rebuild allocates nothing).
    void Reset(const Affine2& toBody) {
        m_ = toBody;
        circles_.clear();
        polygons_.clear();
        edges_.clear();
    }

    void AddCircle(Vec2 center, float radius);
    // Any simple outline; concave or many-cornered ones are split into convex pieces.
    void AddPolygon(const std::vector<Vec2>& points, float radius = 0);
    void AddBox(Vec2 center, Vec2 size, float edgeRadius = 0);
    // Two-sided segments between consecutive points.
    void AddEdges(const std::vector<Vec2>& points, float radius = 0);

    const std::vector<b2CircleShape>& circles() const { return circles_; }
    const std::vector<b2PolygonShape>& polygons() const { return polygons_; }
    const std::vector<b2EdgeShape>& edges() const { return edges_; }
    const Affine2& transform() const { return m_; }

private:
    void AddConvex(const std::vector<Vec2>& bodyPoints, float radius);

    Affine2 m_;
    std::vector<b2CircleShape> circles_;
    std::vector<b2PolygonShape> polygons_;
    std::vector<b2EdgeShape> edges_;
};

inline b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }

} // namespace engine
