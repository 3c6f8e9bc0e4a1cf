#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// Pure shapes behind punch, shake, jump and path tweens, kept apart so they test without an engine.

enum class PathType { Linear, CatmullRom };

// Number of swings (punch) or shake points for a tween: `vibrato` per second, at least two.
int MotionSteps(int vibrato, float duration);

// Punch: the factor of the punch vector at progress t. Swings between +1 and -elasticity, fading to 0.
float PunchWave(float t, int swings, float elasticity);

// Shake: `count` random offsets within `strength`, each turning roughly opposite the last by up to
// `randomness` degrees; fading towards the end when asked. Drawn from engine::Random.
std::vector<Vec3> ShakeOffsets(Vec3 strength, int count, float randomness, bool fadeOut);
// The offset at progress t: 0 at both ends, the offsets evenly spaced between, linearly joined.
Vec3 SampleShake(const std::vector<Vec3>& offsets, float t);

// Jump: the height factor at progress t for `jumps` arcs (0 at each landing, 1 at the top).
float JumpArc(float t, int jumps);

// Points joined by straight pieces, measured so that a place on them is found by its distance from the
// first point.
class ArcPolyline {
public:
    ArcPolyline() = default;
    explicit ArcPolyline(std::vector<Vec3> samples);
    float Length() const { return cumulative_.empty() ? 0.f : cumulative_.back(); }
    bool empty() const { return samples_.empty(); }
    // Distances are clamped to 0 .. Length().
    Vec3 PointAtDistance(float distance) const;
    // The unit direction of the piece at that distance; (1, 0, 0) when the points do not go anywhere.
    Vec3 DirectionAtDistance(float distance) const;
    // The distance along the line of its point nearest to `point` (0 for an empty line); of two equally
    // near places, the one nearer the start.
    float DistanceOfNearestPoint(Vec3 point) const;
    const std::vector<Vec3>& samples() const { return samples_; }

private:
    size_t PieceAt(float distance) const; // index of the sample that ends the piece holding `distance`
    std::vector<Vec3> samples_;
    std::vector<float> cumulative_;
};

// A polyline or Catmull-Rom curve through points, walked at constant speed.
class PathCurve {
public:
    PathCurve() = default;
    PathCurve(const std::vector<Vec3>& points, PathType type, int resolution = 10);
    Vec3 At(float t) const; // t in 0..1, clamped
    float Length() const { return line_.Length(); }

private:
    ArcPolyline line_;
};

// A smooth open path through every point: cubic Bezier pieces whose control points are placed
// automatically, along the bisector of each point's neighbours at half the distance to them, so the path
// turns softly and never overshoots far. Measured by distance along it for things that travel on it, and
// for things dragged along it (the distance of the place nearest a finger). Distances past either end
// stop at that end.
class SmoothPath {
public:
    SmoothPath() = default;
    explicit SmoothPath(const std::vector<Vec3>& points, int samplesPerPiece = 16);
    float Length() const { return line_.Length(); }
    bool empty() const { return line_.empty(); }
    Vec3 PointAtDistance(float distance) const { return line_.PointAtDistance(distance); }
    Vec3 DirectionAtDistance(float distance) const { return line_.DirectionAtDistance(distance); }
    float DistanceOfNearestPoint(Vec3 point) const { return line_.DistanceOfNearestPoint(point); }
    // The anchors and their control points: anchor, after, before next anchor, anchor, ...
    const std::vector<Vec3>& controlPoints() const { return controls_; }

private:
    std::vector<Vec3> controls_;
    ArcPolyline line_;
};

} // namespace engine
