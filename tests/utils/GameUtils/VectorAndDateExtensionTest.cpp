/*
 * Checks the vector helpers (setters, eased interpolation, rotation, random draws) and the
 * conversions between dates and Unix seconds. Helpers of the same name exist in two namespaces,
 * and both sets are exercised. Where a call should warn, a log capture opened shortly before it
 * counts the messages. Random results are checked by seeding the shared generator twice with the
 * same number and comparing the two sequences.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "utils/Extensions/DateTimeExtension.h"
#include "utils/Extensions/Vector3Extension.h"
#include "utils/GameUtils/DateTimeExtension.h"
#include "utils/GameUtils/Vector3Extension.h"

using namespace engine;
using NUX::GameUtils::DateTime;
using NUX::GameUtils::DateTimeExtension;
using NUX::GameUtils::EasingFunction;
using NUX::GameUtils::Vector2Extension;
using NUX::GameUtils::Vector3Extension;
using namespace std::chrono;

namespace {
// Allows 1e-5 per component, since easing and rotation round in float.
void ExpectNear(Vec3 got, Vec3 want) {
    EXPECT_NEAR(got.x, want.x, 1e-5f);
    EXPECT_NEAR(got.y, want.y, 1e-5f);
    EXPECT_NEAR(got.z, want.z, 1e-5f);
}
// Builds the date at midnight and adds the time of day to it; us gives the fractions of a second
// that the truncation test needs.
DateTime At(int y, unsigned m, unsigned d, int h, int min, int s, int us = 0) {
    return DateTime(sys_days(year(y) / m / d)) + hours(h) + minutes(min) + seconds(s) + microseconds(us);
}
} // namespace

TEST(VectorExtension, ComponentSetters) {
    Vec3 v{1, 2, 3};
    EXPECT_EQ(Vector3Extension::SetX(v, 9), Vec3(9, 2, 3));
    EXPECT_EQ(Vector3Extension::SetY(v, 9), Vec3(1, 9, 3));
    EXPECT_EQ(Vector3Extension::SetZ(v, 9), Vec3(1, 2, 9));
    EXPECT_EQ(Vector3Extension::SetXYZ(v, 4, 5, 6), Vec3(4, 5, 6));
    EXPECT_EQ(Vector3Extension::Clone(v), v);
    EXPECT_EQ(Vector2Extension::SetXY(Vec2{1, 2}, 7, 8), Vec2(7, 8));
    EXPECT_EQ(Vector2Extension::SetY(Vec2{1, 2}, 7), Vec2(1, 7));
}

TEST(VectorExtension, EasedLerpClampsAlphaAndEasesEachComponent) {
    Vec3 a{0, 10, -4}, b{2, 20, 4};
    ExpectNear(Vector3Extension::Lerp(a, b, 1.5f, &EasingFunction::EaseInQuad), b);
    // Easing turns 0.5 into 0.25, so y is 10 + 0.25 * 10 = 12.5 and z is -4 + 0.25 * 8 = -2.
    ExpectNear(Vector3Extension::Lerp(a, b, 0.5f, &EasingFunction::EaseInQuad), Vec3(0.5f, 12.5f, -2.f));
    // An alpha of -1 is clamped to 0, which gives the start point.
    Vec2 l = Vector2Extension::Lerp({0, 0}, {4, 8}, -1.f, EasingFunction::GetEasingFunction(EasingFunction::Ease::EaseOutQuad));
    EXPECT_EQ(l, Vec2(0, 0));
    LogCapture log;
    // An empty function falls back to plain linear steps: 0.25 gives the same point that the
    // quadratic ease gives at 0.5. It also logs one message.
    ExpectNear(Vector3Extension::Lerp(a, b, 0.25f, {}), Vec3(0.5f, 12.5f, -2.f));
    EXPECT_EQ(log.Count("without an easing function"), 1);
}

TEST(VectorExtension, RotationIsCounterClockwiseAboutTheOrigin) {
    // The z of 5 does not survive: the result lies in the plane at z = 0.
    ExpectNear(Vector3Extension::Rotate2D({1, 0, 5}, {0, 0}, 90), Vec3(0, 1, 0));
    Vec2 r = Vector2Extension::Rotate({2, 1}, {1, 1}, 180);
    EXPECT_NEAR(r.x, 0, 1e-5f);
    EXPECT_NEAR(r.y, 1, 1e-5f);
}

TEST(VectorExtension, GameCopyAddsRandomAndComponentScaling) {
    using Library::Extensions::Vector3Extension;
    Random::InitState(21);
    // Declarators in one statement are evaluated left to right, so the reference values are drawn
    // in the order x, y, z.
    float x = Random::Range(0.f, 1.f), y = Random::Range(10.f, 20.f), z = Random::Range(-5.f, -4.f);
    Random::InitState(21);
    EXPECT_EQ(Vector3Extension::Random({}, {0, 10, -5}, {1, 20, -4}), Vec3(x, y, z)) << "drawn x, then y, then z";
    Vec3 a{1, 2, 3};
    // Changes its first argument in place, so the check reads a afterwards.
    Vector3Extension::MultiplyMagnitude(a, {2, 0, -1});
    EXPECT_EQ(a, Vec3(2, 0, -3));
    EXPECT_EQ(Vector3Extension::xz({1, 2, 3}), Vec2(1, 3));
    EXPECT_EQ(Vector3Extension::SetX({1, 2, 3}, 0), Vec3(0, 2, 3)) << "the shared members come along";
}

TEST(DateTimeExtension, UnixSecondsTruncateTowardZero) {
    EXPECT_EQ(DateTimeExtension::ToUnixTime(At(1970, 1, 1, 0, 0, 30)), 30);
    // Half a second before the epoch is -0.5, which truncates to 0; rounding down would give -1.
    EXPECT_EQ(DateTimeExtension::ToUnixTime(At(1969, 12, 31, 23, 59, 59, 500000)), 0);
    EXPECT_EQ(DateTimeExtension::ToUnixTime(At(1969, 12, 31, 23, 59, 58)), -2);
    EXPECT_EQ(DateTimeExtension::ToUnixTime(At(2024, 2, 29, 12, 0, 0)), 1709208000);
    EXPECT_EQ(DateTimeExtension::FromUnixTime(int64_t{1709208000}), At(2024, 2, 29, 12, 0, 0));
}

TEST(DateTimeExtension, ParsesTextOrAnswersTheDefault) {
    // Differs from the epoch, so a parsed "0" cannot be mistaken for the default.
    const DateTime def = At(2000, 1, 1, 0, 0, 0);
    struct Case {
        const char* text;
        bool parses;
        int64_t seconds;
    };
    // Surrounding spaces and a single sign are accepted; trailing letters, fractions, a double
    // sign and a number too large for 64 bits are not.
    const Case cases[] = {
        {"0", true, 0},        {"  42 ", true, 42},   {"+7", true, 7},   {"-60", true, -60},
        {"12x", false, 0},     {"", false, 0},        {"1.5", false, 0}, {"+-3", false, 0},
        {"99999999999999999999", false, 0},
    };
    for (const Case& c : cases) {
        DateTime got = DateTimeExtension::FromUnixTime(c.text, def);
        EXPECT_EQ(got, c.parses ? DateTimeExtension::epoch + seconds(c.seconds) : def) << '"' << c.text << '"';
    }
    LogCapture log;
    // This number fits in 64 bits and parses, but lies some 28,500 years after 1970, so the range
    // check has to turn it down.
    EXPECT_EQ(DateTimeExtension::FromUnixTime("900000000000", def), def) << "beyond the year 9999";
    EXPECT_EQ(log.Count("beyond the representable dates"), 1);
    EXPECT_EQ(Library::Extensions::DateTimeExtension::FromUnixTime("0", def), DateTimeExtension::epoch);
}
