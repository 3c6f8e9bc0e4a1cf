#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace TraceCurve {

// One traceable shape of a figure. Points are in the container's local space; the shape's own
// transform is not used.
class Geometry : public engine::Component {
public:
    enum class Type { None = 0, Line = 1, Curve = 2, Dot = 3 };

    std::string Name;
    // When this shape follows a finished one, the trace carries on without lifting the finger.
    bool ShouldContinue = false;
    engine::Vec3 Start{-1, 0, 0};
    engine::Vec3 End{1, 0, 0};

    virtual Type CurveType() const { return Type::None; }
};

class Line : public Geometry {
public:
    Type CurveType() const override { return Type::Line; }
};

// A cubic Bezier curve; the tangents are the two inner control points as positions, not offsets.
class Curve : public Geometry {
public:
    engine::Vec3 StartTangent{0, -1, 0};
    engine::Vec3 EndTangent{0, 1, 0};
    Type CurveType() const override { return Type::Curve; }
};

// Authored with both points on the spot; one press finishes it.
class Dot : public Geometry {
public:
    Type CurveType() const override { return Type::Dot; }
};

// A shape's points in world space, in tracing order.
struct GeometryData {
    engine::Ref<Geometry> Object;
    std::vector<engine::Vec3> Points;
};

// Cumulative path lengths where a shape begins and ends.
struct GeometryRange {
    float Start = 0;
    float End = 0;
    engine::Ref<TraceCurve::Geometry> Geometry;
};

} // namespace TraceCurve
