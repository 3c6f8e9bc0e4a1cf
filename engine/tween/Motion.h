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

// A polyline or Catmull-Rom curve through points, walked at constant speed.
class PathCurve {
public:
    PathCurve() = default;
    PathCurve(const std::vector<Vec3>& points, PathType type, int resolution = 10);
    Vec3 At(float t) const; // t in 0..1, clamped
    float Length() const { return cumulative_.empty() ? 0.f : cumulative_.back(); }

private:
    std::vector<Vec3> samples_;
    std::vector<float> cumulative_;
};

} // namespace engine
