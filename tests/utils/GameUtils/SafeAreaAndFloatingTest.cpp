/*
 * Drives the safe-area and floating components through engine frames and checks the anchors and
 * positions they leave behind. The fixture owns an Engine and resets the static Screen settings
 * after each of its tests, since they would otherwise carry over. The parameterised suite runs one
 * body over a table of screens and axis modes. The other tests cover change detection, callback
 * order, a missing RectTransform and the sine formula.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "utils/GameUtils/ExtendedSafeArea.h"
#include "utils/GameUtils/FloatingEffect.h"
#include "utils/GameUtils/SafeArea.h"

using namespace engine;
using NUX::GameUtils::SafeAreaType;

namespace {

constexpr float kFrame = 1.f / 60.f;

// GoogleTest calls TearDown before it destroys the fixture, so the Screen reset still runs with a
// live engine.
struct ScreenFixture : ::testing::Test {
    Engine engine;
    void TearDown() override { Screen::ResetSettings(); }
    ui::RectTransform* Panel(const char* name) {
        auto* go = GameObject::Create(name);
        return go->AddComponent<ui::RectTransform>();
    }
};

// safe is x, y, width, height in pixels; min and max are the expected anchors as fractions of the
// screen. PhoneFull gives 120/2400 = 0.05 and (120+2160)/2400 = 0.95. An axis outside the type
// expects the starting anchors back.
struct SafeAreaCase {
    const char* label;
    int w, h;
    Rect safe;
    SafeAreaType type;
    Vec2 min, max;
};

class SafeAreaAnchorsTest : public ScreenFixture, public ::testing::WithParamInterface<SafeAreaCase> {};

TEST_P(SafeAreaAnchorsTest, PanelAnchorsCoverTheSafeArea) {
    const SafeAreaCase& c = GetParam();
    Screen::SetResolution(c.w, c.h);
    Screen::SetSafeArea(c.safe);
    auto* panel = Panel("Panel");
    panel->SetAnchors({0.1f, 0.2f}, {0.9f, 0.8f}); // values an axis left alone keeps
    // Adding the component to an inactive object lets the mode be set before first use. On an
    // active one the default mode could be applied first and overwrite the anchors a one-axis case
    // expects to keep.
    panel->gameObject()->SetActive(false);
    panel->gameObject()->AddComponent<NUX::GameUtils::ExtendedSafeArea>()->safeAreaType = c.type;
    panel->gameObject()->SetActive(true);
    engine.Step(kFrame);
    EXPECT_NEAR(panel->anchorMin().x, c.min.x, 1e-4f) << c.label;
    EXPECT_NEAR(panel->anchorMin().y, c.min.y, 1e-4f) << c.label;
    EXPECT_NEAR(panel->anchorMax().x, c.max.x, 1e-4f) << c.label;
    EXPECT_NEAR(panel->anchorMax().y, c.max.y, 1e-4f) << c.label;
}

// A 20:9 phone with a notch on the left and a 4:3 tablet with a bar at the bottom.
INSTANTIATE_TEST_SUITE_P(
    TwoAspectRatios, SafeAreaAnchorsTest,
    ::testing::Values(
        SafeAreaCase{"PhoneFull", 2400, 1080, {120, 0, 2160, 1080}, SafeAreaType::FullScreen, {0.05f, 0}, {0.95f, 1}},
        SafeAreaCase{"PhoneWidth", 2400, 1080, {120, 0, 2160, 1080}, SafeAreaType::Width, {0.05f, 0.2f}, {0.95f, 0.8f}},
        SafeAreaCase{"PhoneHeight", 2400, 1080, {120, 0, 2160, 1080}, SafeAreaType::Height, {0.1f, 0}, {0.9f, 1}},
        SafeAreaCase{"TabletFull", 2048, 1536, {0, 48, 2048, 1440}, SafeAreaType::FullScreen, {0, 0.03125f}, {1, 0.96875f}},
        SafeAreaCase{"TabletWidth", 2048, 1536, {0, 48, 2048, 1440}, SafeAreaType::Width, {0, 0.2f}, {1, 0.8f}},
        SafeAreaCase{"TabletHeight", 2048, 1536, {0, 48, 2048, 1440}, SafeAreaType::Height, {0.1f, 0.03125f}, {0.9f, 0.96875f}}),
    [](const ::testing::TestParamInfo<SafeAreaCase>& info) { return std::string(info.param.label); });

// The log line serves as the counter of applications, because the anchors alone cannot show
// whether the same area was applied once or on each frame.
TEST_F(ScreenFixture, UnchangedSafeAreaIsAppliedOnceAndAChangeIsFollowed) {
    Screen::SetResolution(2400, 1080);
    Screen::SetSafeArea(Rect{120, 0, 2160, 1080});
    LogCapture log;
    auto* panel = Panel("Root");
    panel->gameObject()->AddComponent<NUX::GameUtils::ExtendedSafeArea>();
    engine.RunFrames(5, kFrame);
    EXPECT_EQ(log.Count("New safe area applied to Root: x=120, y=0, w=2160, h=1080 on full extents w=2400, h=1080"), 1);

    panel->SetAnchors({0, 0}, {1, 1}); // someone else moves it; an unchanged area does not fight back
    engine.RunFrames(3, kFrame);
    // Reapplying the old area would have put this back to 120/2400 = 0.05.
    EXPECT_FLOAT_EQ(panel->anchorMin().x, 0.f);

    // The right edge is 2280/2400 = 0.95, the same as before, but the panel was stretched to 1
    // above, so only a second application can bring it back.
    Screen::SetSafeArea(Rect{0, 0, 2280, 1080});
    engine.Step(kFrame);
    EXPECT_NEAR(panel->anchorMax().x, 0.95f, 1e-4f);
    EXPECT_EQ(log.Count("New safe area applied"), 2);
}

TEST_F(ScreenFixture, PlainSafeAreaTellsItsListenerBeforeMovingTheAnchors) {
    Screen::SetResolution(2000, 1000);
    auto* panel = Panel("Panel");
    panel->gameObject()->SetActive(false);
    auto* safe = panel->gameObject()->AddComponent<SafeArea>();
    // No anchor here is negative, so a listener that never ran would leave -1 and fail the check
    // below.
    Vec2 minSeen{-1, -1};
    Rect told{};
    // The listener records the anchors at the moment of the call, which is what proves the order.
    // It has to be set before activation or the first change could be missed.
    safe->OnSafeAreaChanged = [&](Rect r) { told = r, minSeen = panel->anchorMin(); };
    Screen::SetSafeArea(Rect{100, 50, 1800, 900});
    panel->gameObject()->SetActive(true);
    engine.Step(kFrame);
    EXPECT_EQ(told, (Rect{100, 50, 1800, 900}));
    EXPECT_FLOAT_EQ(minSeen.x, 0.5f); // still the default anchors when told
    EXPECT_NEAR(panel->anchorMin().x, 0.05f, 1e-5f);
    EXPECT_NEAR(panel->anchorMin().y, 0.05f, 1e-5f);
}

TEST_F(ScreenFixture, SafeAreaOnAPlainTransformLogsAndLeavesItAlone) {
    LogCapture log;
    auto* go = GameObject::Create("NotUi");
    go->AddComponent<NUX::GameUtils::ExtendedSafeArea>();
    // Several frames cover later updates too: the component must not get as far as applying an
    // area on any of them.
    engine.RunFrames(3, kFrame);
    EXPECT_TRUE(log.Contains("no RectTransform found on NotUi"));
    EXPECT_FALSE(log.Contains("New safe area applied"));
}

TEST(FloatingOffset, AmplitudeEntersThePhase) {
    using NUX::GameUtils::FloatingOffset;
    EXPECT_FLOAT_EQ(FloatingOffset(1, 1, 0, 0), std::sin(1.f));
    EXPECT_FLOAT_EQ(FloatingOffset(2, 3, 0.5f, 1), 2 * std::sin(3.f + 0.5f + 2.f));
    EXPECT_FLOAT_EQ(FloatingOffset(0, 1, 0, 5), 0.f);
}

TEST_F(ScreenFixture, FloatersWithEqualSettingsMoveInStepAndStartTimeShiftsThePhase) {
    // Only startTime is set; the expected values below rely on the default amplitude and speed
    // both being 1.
    auto make = [](const char* n, float x, float startTime) {
        auto* go = GameObject::Create(n);
        go->transform()->SetPosition({x, 2, 3});
        auto* f = go->AddComponent<NUX::GameUtils::FloatingEffect2D>();
        f->startTime = startTime;
        return go->transform();
    };
    Transform* a = make("A", 0, 0);
    Transform* b = make("B", 5, 0);
    Transform* c = make("C", -5, 1.5f);
    for (int i = 0; i < 30; ++i) {
        engine.Step(kFrame);
        // Read after the step, so that it is the time the floaters used in this frame.
        const float t = Time::time();
        EXPECT_FLOAT_EQ(a->position().y, b->position().y);
        EXPECT_NEAR(a->position().y, 2 + std::sin(t + 1.f), 1e-5f);
        EXPECT_NEAR(c->position().y, 2 + std::sin(t + 1.5f + 1.f), 1e-5f);
    }
    EXPECT_FLOAT_EQ(b->position().x, 5.f);
    EXPECT_FLOAT_EQ(b->position().z, 3.f);
}

TEST_F(ScreenFixture, UiFloaterMovesItsAnchoredPosition) {
    auto* panel = Panel("Badge");
    panel->SetAnchoredPosition({40, 100});
    auto* f = panel->gameObject()->AddComponent<NUX::GameUtils::FloatingEffectUI>();
    engine.RunFrames(10, kFrame);
    // The offset is added to the starting height of 100, not to the last frame's value, which
    // would drift over ten frames. Taking the amplitude from the component keeps the check
    // independent of its default.
    EXPECT_NEAR(panel->anchoredPosition().y, 100 + f->amplitude * std::sin(Time::time() + f->amplitude), 1e-3f);
    EXPECT_FLOAT_EQ(panel->anchoredPosition().x, 40.f);
}

} // namespace
