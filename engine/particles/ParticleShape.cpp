/*
 * Picks where a particle starts and which way it heads, and supplies the smooth noise for
 * drifting. A sample is first drawn in the shape's own axes, then randomised, scaled, rotated and
 * moved, in that order. Its random numbers come from the caller's generator, which advances with
 * each draw, whereas the noise depends only on its coordinates.
 */
#include "engine/particles/ParticleShape.h"

#include <cmath>

namespace engine {
namespace {
constexpr float kDeg = 3.14159265358979f / 180.f;

float U(std::mt19937& rng) { return std::uniform_real_distribution<float>(0.f, 1.f)(rng); }

// A uniform height with a uniform angle spreads points evenly over the sphere, without crowding at
// the poles.
Vec3 RandomUnit(std::mt19937& rng) {
    float z = U(rng) * 2.f - 1.f, a = U(rng) * 2.f * 3.14159265f;
    float r = std::sqrt(std::max(0.f, 1.f - z * z));
    return {r * std::cos(a), r * std::sin(a), z};
}

Vec3 Normalized(Vec3 v, Vec3 fallback) {
    float l = v.Length();
    return l > 1e-6f ? v / l : fallback;
}

// Distance from the centre for an even spread over a disc (or a ball when `power` is 3) between the
// inner radius (1 - thickness) and the rim.
float RadiusSample(float radius, float thickness, float power, std::mt19937& rng) {
    // Sampling the powered radius evens out the density: radius 2, full thickness, power 2 and a
    // draw of 0.25 give 1, as half the radius encloses a quarter of the disc. Thickness 0 makes
    // `inner` 1, so the result is the rim itself.
    float inner = std::pow(mathf::Clamp01(1.f - thickness), power);
    float u = inner + (1.f - inner) * U(rng);
    return radius * std::pow(u, 1.f / power);
}
} // namespace

ShapeSample SampleParticleShape(const ParticleShapeModule& s, std::mt19937& rng) {
    ShapeSample out{{0, 0, 0}, {0, 1, 0}};
    if (!s.enabled) return out;
    float arc = mathf::Clamp(s.arc, 0.f, 360.f) * kDeg;
    switch (s.shapeType) {
    case ParticleSystemShapeType::Cone: {
        // Base disc in the xz plane; the direction tilts outward with the distance from the axis, up to
        // `angle` at the rim, so the spray widens like a cone opening along +y.
        float phi = U(rng) * arc;
        float r = RadiusSample(s.radius, s.radiusThickness, 2.f, rng);
        // A cone with no radius has no rim to measure against, so a random share still fills the
        // spray. Otherwise, a point halfway out with an angle of 25 tilts by 12.5 degrees.
        float rimShare = s.radius > 0 ? r / s.radius : U(rng);
        float tilt = mathf::Clamp(s.angle, 0.f, 90.f) * kDeg * rimShare;
        out.position = {r * std::cos(phi), 0, r * std::sin(phi)};
        out.direction = {std::sin(tilt) * std::cos(phi), std::cos(tilt), std::sin(tilt) * std::sin(phi)};
        break;
    }
    case ParticleSystemShapeType::Circle: {
        float phi = U(rng) * arc;
        float r = RadiusSample(s.radius, s.radiusThickness, 2.f, rng);
        out.direction = {std::cos(phi), std::sin(phi), 0};
        out.position = out.direction * r;
        break;
    }
    case ParticleSystemShapeType::Sphere:
    case ParticleSystemShapeType::Hemisphere: {
        Vec3 d = RandomUnit(rng);
        // Folds the lower half up, keeping the spread even around +y.
        if (s.shapeType == ParticleSystemShapeType::Hemisphere) d.y = std::fabs(d.y);
        out.direction = d;
        out.position = d * RadiusSample(s.radius, s.radiusThickness, 3.f, rng);
        break;
    }
    case ParticleSystemShapeType::Box:
        // A unit cube about the origin, sized by `scale`; the direction stays +y.
        out.position = {U(rng) - 0.5f, U(rng) - 0.5f, U(rng) - 0.5f};
        break;
    case ParticleSystemShapeType::Rectangle:
        out.position = {U(rng) - 0.5f, U(rng) - 0.5f, 0};
        break;
    case ParticleSystemShapeType::Edge:
        out.position = {(U(rng) * 2.f - 1.f) * s.radius, 0, 0};
        break;
    }
    // Blending opposite directions can cancel to nearly zero length; the unblended direction is
    // kept then.
    if (s.randomDirectionAmount > 0)
        out.direction = Normalized(Vec3::Lerp(out.direction, RandomUnit(rng), mathf::Clamp01(s.randomDirectionAmount)), out.direction);
    if (s.randomPositionAmount > 0) out.position += RandomUnit(rng) * (s.randomPositionAmount * U(rng));

    // Scaling comes before rotation so that it follows the shape's own axes. The direction is not
    // scaled and keeps its length.
    out.position = Vec3::Scale(out.position, s.scale);
    if (s.rotation != Vec3{0, 0, 0}) {
        Quat q = Quat::Euler(s.rotation);
        out.position = q * out.position;
        out.direction = q * out.direction;
    }
    out.position += s.position;
    return out;
}

namespace {
// Unsigned arithmetic wraps, so negative cells hash too; the low 16 bits map to -1..1.
float Lattice(int x, int y) {
    uint32_t h = static_cast<uint32_t>(x) * 0x8da6b343u ^ static_cast<uint32_t>(y) * 0xd8163841u;
    h ^= h >> 13;
    h *= 0x85ebca6bu;
    h ^= h >> 16;
    return static_cast<float>(h & 0xffff) / 32767.5f - 1.f;
}
float Smooth(float t) { return t * t * (3.f - 2.f * t); }
} // namespace

float ParticleValueNoise(float x, float y) {
    // Floor rather than truncation keeps cells continuous below zero: -0.25 lies in cell -1 at
    // fraction 0.75.
    float fx = std::floor(x), fy = std::floor(y);
    int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    // The eased fractions have zero slope at cell borders, which hides the grid in the drift.
    float tx = Smooth(x - fx), ty = Smooth(y - fy);
    float a = mathf::LerpUnclamped(Lattice(ix, iy), Lattice(ix + 1, iy), tx);
    float b = mathf::LerpUnclamped(Lattice(ix, iy + 1), Lattice(ix + 1, iy + 1), tx);
    return mathf::LerpUnclamped(a, b, ty);
}

} // namespace engine
