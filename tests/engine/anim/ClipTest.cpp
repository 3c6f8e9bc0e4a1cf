#include <gtest/gtest.h>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/anim/ClipBuilders.h"

using namespace engine;

namespace {

std::vector<std::string> Names(const std::vector<const AnimationEvent*>& events) {
    std::vector<std::string> out;
    for (auto* e : events) out.push_back(e->functionName);
    return out;
}

AnimationClip ClipWithEvents(float length, bool loop) {
    AnimationClip clip("c", loop);
    clip.SetLength(length);
    clip.AddEvent(0.f, "start");
    clip.AddEvent(0.5f, "mid");
    clip.AddEvent(length, "end");
    return clip;
}

} // namespace

TEST(AnimationCurveTest, InterpolationModesAndEnds) {
    struct Case {
        KeyInterpolation mode;
        float t, expected;
    };
    const Case cases[] = {
        {KeyInterpolation::Linear, 0.25f, 2.5f},  {KeyInterpolation::Linear, 0.75f, 7.5f},
        {KeyInterpolation::Constant, 0.25f, 0.f}, {KeyInterpolation::Constant, 0.99f, 0.f},
        {KeyInterpolation::Smooth, 0.5f, 5.f},    // symmetric ease: half way at half time
        {KeyInterpolation::Smooth, 0.25f, 1.5625f}, // flat tangents: 3s^2 - 2s^3
        {KeyInterpolation::Linear, -1.f, 0.f},    {KeyInterpolation::Linear, 5.f, 10.f},
    };
    for (const Case& c : cases) {
        AnimationCurve curve({{0, 0, 0, 0, c.mode}, {1, 10, 0, 0, c.mode}});
        EXPECT_NEAR(curve.Evaluate(c.t), c.expected, 1e-4f) << int(c.mode) << " at " << c.t;
    }
}

TEST(AnimationCurveTest, TangentsShapeTheSegmentAndKeysStaySorted) {
    // A slope of 10 at both ends of a 0..10 segment is a straight line.
    AnimationCurve straight({{0, 0, 10, 10}, {1, 10, 10, 10}});
    EXPECT_NEAR(straight.Evaluate(0.3f), 3.f, 1e-4f);
    AnimationCurve curve;
    curve.AddKey({1, 5});
    curve.AddKey({0, 1});
    curve.AddKey({2, 9});
    curve.AddKey({1, 6}); // replaces the key at 1
    ASSERT_EQ(curve.keys().size(), 3u);
    EXPECT_EQ(curve.keys()[0].time, 0.f);
    EXPECT_EQ(curve.Evaluate(1.f), 6.f);
    EXPECT_EQ(curve.endTime(), 2.f);
    // Smooth keys pass through every value; the middle one gets the neighbours' slope.
    auto s = AnimationCurve::Smooth({{0, 0}, {1, 4}, {2, 0}});
    EXPECT_NEAR(s.Evaluate(1.f), 4.f, 1e-5f);
    EXPECT_NEAR(s.keys()[1].outTangent, 0.f, 1e-5f);
}

TEST(AnimationCurveTest, SmoothHoldBetweenEqualKeysStaysPut) {
    // A wobble that settles and rests: the rest must not bulge past its value, and every sample of it
    // is the value itself, so a resting animation leaves nothing to redraw.
    auto c = AnimationCurve::Smooth({{0, 1}, {1, 1.2f}, {2, 0.9f}, {3, 1}, {5, 1}});
    for (float t = 3.f; t <= 5.f; t += 0.01f) EXPECT_EQ(c.Evaluate(t), 1.f) << t;
    // Keys that do not repeat a neighbour keep their smooth slope.
    EXPECT_NEAR(c.keys()[1].outTangent, (0.9f - 1.f) / 2.f, 1e-6f);
    EXPECT_NE(c.keys()[2].outTangent, 0.f);
}

TEST(AnimationClipTest, LengthComesFromKeysEventsOrExplicitValue) {
    AnimationClip clip("walk");
    EXPECT_EQ(clip.length(), 0.f);
    clip.SetCurve("", "Transform", "localPosition.x", AnimationCurve::Linear({{0, 0}, {0.8f, 1}}));
    EXPECT_FLOAT_EQ(clip.length(), 0.8f);
    clip.AddEvent(1.2f, "Done");
    EXPECT_FLOAT_EQ(clip.length(), 1.2f);
    clip.SetLength(2.f);
    EXPECT_FLOAT_EQ(clip.length(), 2.f);
    // Setting the same binding again replaces its curve.
    clip.SetCurve("", "Transform", "localPosition.x", AnimationCurve::Linear({{0, 0}, {0.5f, 1}}));
    EXPECT_EQ(clip.curves().size(), 1u);
}

TEST(AnimationClipTest, WrapModes) {
    EXPECT_FLOAT_EQ(WrapClipTime(2.5f, 2.f, WrapMode::Loop), 0.5f);
    EXPECT_FLOAT_EQ(WrapClipTime(2.5f, 2.f, WrapMode::Once), 2.f);
    EXPECT_FLOAT_EQ(WrapClipTime(2.5f, 2.f, WrapMode::ClampForever), 2.f);
    EXPECT_FLOAT_EQ(WrapClipTime(2.5f, 2.f, WrapMode::PingPong), 1.5f);
    EXPECT_FLOAT_EQ(WrapClipTime(1.f, 0.f, WrapMode::Loop), 0.f);
}

TEST(AnimationClipTest, EventsCrossedOncePerPass) {
    AnimationClip loop = ClipWithEvents(1.f, true);
    AnimationClip once = ClipWithEvents(1.f, false);
    struct Case {
        const AnimationClip* clip;
        float from, to;
        bool includeFrom;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {&loop, 0, 0.4f, true, {"start"}},
        {&loop, 0, 0.4f, false, {}},
        {&loop, 0.4f, 0.5f, false, {"mid"}},
        {&loop, 0.5f, 0.9f, false, {}}, // the end of the interval before is not fired again
        {&loop, 0.9f, 1.1f, false, {"start", "end"}},
        {&loop, 0.2f, 3.2f, false, {"mid", "start", "end", "mid", "start", "end", "mid", "start", "end"}},
        {&once, 0.9f, 1.0f, false, {"end"}},
        {&once, 1.0f, 5.0f, false, {}},
        {&once, 0.2f, 5.0f, false, {"mid", "end"}},
    };
    for (const Case& c : cases) {
        auto got = Names(EventsCrossed(*c.clip, c.from, c.to, c.includeFrom, WrapMode::Default));
        EXPECT_EQ(got, c.expected) << c.from << ".." << c.to << (c.clip->loop ? " loop" : " once");
    }
    // Ping-pong meets the middle going out and coming back.
    auto pp = Names(EventsCrossed(loop, 0.1f, 1.9f, false, WrapMode::PingPong));
    EXPECT_EQ(pp, (std::vector<std::string>{"mid", "end", "mid"}));
}

TEST(AnimationClipTest, EventsOverManyFramesFireExactlyOnce) {
    AnimationClip clip("spin", true);
    clip.SetLength(0.7f);
    clip.AddEvent(0.f, "a");
    clip.AddEvent(0.35f, "b");
    clip.AddEvent(0.7f, "c");
    int counts[3] = {0, 0, 0};
    float t = 0;
    bool first = true;
    for (int i = 0; i < 700; ++i) {
        float next = t + 0.0123f;
        for (auto* e : EventsCrossed(clip, t, next, first, WrapMode::Default)) ++counts[e->functionName[0] - 'a'];
        first = false;
        t = next;
    }
    int passes = static_cast<int>(t / 0.7f);
    EXPECT_EQ(counts[0], passes + 1); // once at the very start, then at each wrap
    EXPECT_EQ(counts[2], passes);
    EXPECT_NEAR(counts[1], passes, 1);
}

TEST(ClipBuildersTest, ShapesOfTheReadyMadeClips) {
    auto pulse = MakePulseClip("Pulse", 1.f, 1.2f);
    EXPECT_TRUE(pulse->loop);
    ASSERT_EQ(pulse->curves().size(), 3u);
    EXPECT_NEAR(pulse->curves()[0].curve.Evaluate(0.5f), 1.2f, 1e-5f);
    EXPECT_NEAR(pulse->curves()[0].curve.Evaluate(1.f), 1.f, 1e-5f);

    auto bounce = MakeBounceClip("Hop", 0.5f, 2.f, 1.f);
    const auto& y = bounce->curves()[0].curve;
    EXPECT_EQ(bounce->curves()[0].binding.property, "localPosition.y");
    EXPECT_NEAR(y.Evaluate(0.25f), 3.f, 1e-5f);
    EXPECT_GT(y.Evaluate(0.05f), 1.f + 2.f * 0.05f / 0.25f); // rises faster than a straight line at first

    auto wiggle = MakeWiggleClip("Wiggle", 1.f, 15.f);
    EXPECT_NEAR(wiggle->curves()[0].curve.Evaluate(0.25f), 15.f, 1e-4f);
    EXPECT_NEAR(wiggle->curves()[0].curve.Evaluate(0.75f), -15.f, 1e-4f);

    auto fade = MakeFadeClip("FadeOut", "SpriteRenderer", 0.4f, 1.f, 0.f, "Body");
    EXPECT_FALSE(fade->loop);
    EXPECT_EQ(fade->curves()[0].binding, (CurveBinding{"Body", "SpriteRenderer", "color.a"}));
    EXPECT_NEAR(fade->curves()[0].curve.Evaluate(0.1f), 0.75f, 1e-5f);

    auto empty = MakeEmptyClip("Wait", 2.f);
    EXPECT_FLOAT_EQ(empty->length(), 2.f);
}
