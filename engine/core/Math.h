/*
 * Supplies the value types for vectors, colours, rotations, matrices and rectangles, together with
 * scalar helpers in mathf. They are small groups of floats passed around mostly by value, with
 * short operations inline and the longer quaternion and matrix ones in Math.cpp. Functions take
 * and return angles in degrees and convert to radians only inside. The == operators compare
 * exactly; Approximately is the tolerant test for single floats.
 */
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.f;
constexpr float kRad2Deg = 180.f / kPi;

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
    constexpr float SqrLength() const { return x * x + y * y; }
    // A length of 1e-6 or less gives the zero vector instead of dividing by almost nothing, so
    // callers cannot count on a unit result.
    Vec2 Normalized() const { float l = Length(); return l > 1e-6f ? Vec2{x / l, y / l} : Vec2{}; }
    static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
    // t is not clamped, unlike in mathf::Lerp: t = 1.5 goes half the distance past b.
    static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
};
constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Not explicit, so a Vec2 can be passed where a Vec3 is expected and gets z = 0. The way back
    // drops z and has to be asked for with xy().
    constexpr Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}
    constexpr Vec2 xy() const { return {x, y}; }
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    constexpr bool operator==(const Vec3&) const = default;
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float SqrLength() const { return x * x + y * y + z * z; }
    Vec3 Normalized() const { float l = Length(); return l > 1e-6f ? *this / l : Vec3{}; }
    static constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The order matters: x cross y, (1,0,0) and (0,1,0), gives (0,0,1), and swapping them flips
    // the sign.
    static constexpr Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
    static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
    static constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
    static constexpr Vec3 One() { return {1, 1, 1}; }
    static constexpr Vec3 Zero() { return {0, 0, 0}; }
};
constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }

struct Vec4 {
    float x = 0, y = 0, z = 0, w = 0;
    constexpr bool operator==(const Vec4&) const = default;
};

// Linear RGBA in 0..1.
struct Color {
    // The default is opaque white, which leaves another colour unchanged when multiplied with it.
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Alpha is scaled too, and nothing is clamped, so results may leave 0..1. WithAlpha sets alpha
    // alone.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    static constexpr Color Lerp(Color a, Color b, float t) { return a + (b - a) * t; }
    // Red sits in the top byte and alpha in the lowest: 0xFF8000FF gives r = 1, g = 128/255 (about
    // 0.502), b = 0, a = 1.
    static constexpr Color FromRGBA8(uint32_t rgba) {
        return {float((rgba >> 24) & 255) / 255.f, float((rgba >> 16) & 255) / 255.f,
                float((rgba >> 8) & 255) / 255.f, float(rgba & 255) / 255.f};
    }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

// A rotation, by default the identity. Rotating a vector, Inverse and the conversions expect unit
// length; Normalized restores it when rounding builds up over many products.
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;
    constexpr bool operator==(const Quat&) const = default;
    static constexpr Quat Identity() { return {0, 0, 0, 1}; }
    // Euler angles in degrees, applied z, then x, then y (the usual game-engine order).
    static Quat Euler(Vec3 deg);
    static Quat Euler(float x, float y, float z) { return Euler({x, y, z}); }
    static Quat AngleAxis(float deg, Vec3 axis);
    Vec3 EulerAngles() const; // degrees, each in [0, 360)
    // a * b turns by b first and then by a, so swapping the operands generally gives another
    // rotation.
    Quat operator*(const Quat& o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
                w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    Vec3 operator*(Vec3 v) const;
    // This is the conjugate, which equals the inverse only at unit length.
    Quat Inverse() const { return {-x, -y, -z, w}; }
    Quat Normalized() const;
    static Quat Slerp(Quat a, Quat b, float t);
    static float Angle(Quat a, Quat b);
};

// Column-major 4x4 matrix.
struct Mat4 {
    // Each group of four is one column. The default is the identity, and Ortho relies on that for
    // the entries it does not set.
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    static Mat4 Identity() { return {}; }
    static Mat4 TRS(Vec3 t, Quat r, Vec3 s);
    static Mat4 Ortho(float left, float right, float bottom, float top, float nearZ, float farZ);
    Mat4 operator*(const Mat4& o) const;
    Vec3 MultiplyPoint(Vec3 p) const;
    Vec3 MultiplyVector(Vec3 v) const;
    Mat4 Inverse() const;
    // Takes row first although storage runs by column: (0, 3) is m[12], the x translation.
    float& operator()(int row, int col) { return m[col * 4 + row]; }
    float operator()(int row, int col) const { return m[col * 4 + row]; }
};

// x and y are the minimum corner. The tests below expect width and height not to be negative.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr bool operator==(const Rect&) const = default;
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vec2 center() const { return {x + width / 2, y + height / 2}; }
    // All four edges count as inside, so a point on the shared border of two adjacent rectangles
    // is in both.
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    // Strict comparisons mean that touching is not overlapping: spans 0..10 and 10..20 do not
    // overlap.
    constexpr bool Overlaps(const Rect& o) const { return o.xMax() > x && o.x < xMax() && o.yMax() > y && o.y < yMax(); }
};

namespace mathf {
// If lo exceeds hi, lo wins, because max is applied last.
inline float Clamp(float v, float lo, float hi) { return std::max(lo, std::min(hi, v)); }
inline float Clamp01(float v) { return Clamp(v, 0.f, 1.f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Works for descending ranges too: from 10 to 0, the value 5 gives 0.5. An empty range gives 0
// rather than dividing by zero.
inline float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.f; }
// floor rounds down for negative t as well, so -30 with length 360 becomes -30 + 360 = 330. The
// clamp absorbs rounding at the ends. length must not be 0.
inline float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.f, length); }
// Rises to length and falls back again: for t = 7 and length 5, the result is 5 - |7 - 5| = 3.
inline float PingPong(float t, float length) { t = Repeat(t, length * 2); return length - std::fabs(t - length); }
// Shortest signed difference between two angles in degrees, in (-180, 180].
inline float DeltaAngle(float from, float to) {
    // From 350 to 10 the difference -340 wraps to 20. From 10 to 350 it stays 340, which the next
    // line turns into -20.
    float d = Repeat(to - from, 360.f);
    return d > 180.f ? d - 360.f : d;
}
inline float MoveTowards(float cur, float target, float maxDelta) {
    // Returns the target itself once it is within reach, so repeated calls settle on it without
    // overshooting. maxDelta is expected not to be negative.
    return std::fabs(target - cur) <= maxDelta ? target : cur + (target > cur ? maxDelta : -maxDelta);
}
// The tolerance is 1e-5 for small values and grows with magnitude above 10: around 1000000,
// differences below about 1 pass.
inline bool Approximately(float a, float b) { return std::fabs(a - b) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-5f); }
} // namespace mathf

// Signed angle in degrees from u to v (2D): acos of the normalised dot product, negative when v lies
// clockwise of u. Zero when either vector is (nearly) zero. Every dial turned by a finger reads it.
inline float SignedAngle(Vec2 u, Vec2 v) {
    // One root of the product of both squared lengths gives |u| * |v|. Doubles keep the rounding
    // small.
    double root = std::sqrt(static_cast<double>(u.SqrLength()) * static_cast<double>(v.SqrLength()));
    if (root < 1e-15) return 0.f;
    // Parallel vectors can round to just over 1, and acos would then return NaN.
    double cosine = std::clamp(static_cast<double>(Vec2::Dot(u, v)) / root, -1.0, 1.0);
    float angle = static_cast<float>(std::acos(cosine) * 180.0 / 3.14159265358979323846);
    // acos yields only 0..180, so the sign comes from the 2D cross product. For u = (1,0) and v =
    // (0,-1) the angle is 90 and the cross product -1, giving -90. Exactly opposite vectors can
    // have a cross product of 0 and then give +180.
    return u.x * v.y - u.y * v.x < 0 ? -angle : angle;
}

} // namespace engine
