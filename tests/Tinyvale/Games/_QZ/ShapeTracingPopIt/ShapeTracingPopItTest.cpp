/*
 * Exercises a game in which a shape is first traced and then popped, after which the next one
 * appears. Most steps raise the tracing and popping events directly and let engine time run, so
 * the tests can pin down the pauses between phases. Between them they cover the order of shapes,
 * the hand hint, the touch block after a trace and the tracing hum, which also depends on the
 * stored sound setting.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Tinyvale/Games/PopIt/Common/PopHandler.h"
#include "Tinyvale/Games/_QZ/ShapeTracingPopIt/ShapeTracingPopItGame.h"
#include "Tinyvale/Games/_QZ/ShapeTracingPopIt/ShapeTracingPopItGameHandler.h"
#include "Tinyvale/Games/_QZ/ShapeTracingPopIt/TracingPopItObject.h"
#include "core/PluginManager.h"
#include "core/PrefsHandler.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "support/FrameworkFixture.h"

namespace {

using namespace _QZ::Games::ShapeTracingPopIt::Scripts;

struct ShapeTracingTest : frameworktest::FrameworkFixture {
    ShapeTracingPopItGameHandler* game = nullptr;
    void SetUp() override {
        FrameworkFixture::SetUp();
        RegisterShapeTracingPopIt();
        auto* root = engine::Instantiate(kShapeTracingTemplate);
        ASSERT_NE(root, nullptr);
        game = root->GetComponent<ShapeTracingPopItGameHandler>();
        ASSERT_NE(game, nullptr);
        // Start-up has to be over here: the touch test expects the block to be off from its first
        // line.
        Run(1.1f);
    }
    void Run(float s) { engine->RunFor(s, apptest::kFrame); }
    TracingPopItObject* Shape() { return game->currentShape(); }
    void Trace() { Shape()->tracingGame->OnTraceComplete.Invoke(); }
    // Real presses are sent to the bubbles, so completion has to come from them and not from a
    // raised event. Call it after Trace(), which is what makes the pop-it active.
    void PopAll() {
        for (auto* b : Shape()->popItObject->GetComponentsInChildren<PopItGames::Common::Scripts::PopHandler>()) {
            Press(b->transform()->position());
            Release(b->transform()->position());
        }
    }
    // A tutorial that has no hand object counts as not shown.
    bool HandShown() {
        auto* hand = game->handTutorial->animatedHand();
        return hand && hand->activeSelf();
    }
};

TEST_F(ShapeTracingTest, ShapesComeInOrderAndLoopWithTheHintOnTheFirstOnly) {
    const int n = static_cast<int>(TracingShapes().size());
    ASSERT_EQ(n, 5);
    EXPECT_TRUE(HandShown());
    Shape()->tracingGame->OnTraceStart.Invoke();
    EXPECT_FALSE(HandShown()); // tracing hides it
    std::vector<int> order;
    // One round more than there are shapes: at k = 5 the name is taken from 5 % 5 = 0, which
    // proves the loop and that the hint does not return with the first shape.
    for (int k = 0; k <= n; ++k) {
        order.push_back(game->chosenGameIndex());
        EXPECT_EQ(Shape()->gameObject()->name, TracingShapes()[static_cast<size_t>(k % n)] + "(Clone)");
        if (k > 0) EXPECT_FALSE(HandShown());
        Trace();
        Run(1.1f);
        Shape()->popItObject->onCompletePopping.Invoke(); // every bubble popped
        // Longer than the 2.5 s pause, so the next shape is in place when the following round
        // reads it.
        Run(2.6f);
    }
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 0}));
}

TEST_F(ShapeTracingTest, TouchIsBlockedFromTheTracedShapeUntilItsPulseEnds) {
    EXPECT_FALSE(app->IsTouchEnabled()); // IsTouchEnabled: the block is on
    Trace();
    EXPECT_TRUE(Shape()->popItObject->gameObject()->activeSelf());
    EXPECT_FALSE(Shape()->tracingGame->gameObject()->activeSelf());
    EXPECT_TRUE(app->IsTouchEnabled());
    // Checks at 0.9 s and 1.1 s put the end of the block between the two.
    Run(0.9f);
    EXPECT_TRUE(app->IsTouchEnabled());
    Run(0.2f);
    EXPECT_FALSE(app->IsTouchEnabled());
}

TEST_F(ShapeTracingTest, TheNextShapeComesTwoAndAHalfSecondsAfterTheLastPop) {
    Trace();
    Run(1.1f);
    PopAll();
    auto* done = Shape();
    Run(1.4f);
    EXPECT_EQ(Shape(), done); // still shown
    // This makes 2.4 s since the popping, still one shape; the next 0.2 s pass the 2.5 s mark and
    // bring the second.
    Run(1.f);
    EXPECT_EQ(game->shapesShown(), 1);
    Run(0.2f);
    EXPECT_EQ(game->shapesShown(), 2);
    EXPECT_EQ(game->chosenGameIndex(), 1);
}

TEST_F(ShapeTracingTest, TheHumPlaysWhileTracingStopsOnLiftAndStaysSilentWithSoundsOff) {
    auto* tracing = Shape()->tracingGame.get();
    auto* hum = Shape()->traceSoundSource();
    ASSERT_NE(hum, nullptr);
    tracing->OnTraceStart.Invoke();
    EXPECT_TRUE(hum->isPlaying());
    tracing->OnPointerUp.Invoke();
    EXPECT_FALSE(hum->isPlaying());
    // Touching again resumes the hum without another OnTraceStart.
    tracing->OnPointerDown.Invoke();
    EXPECT_TRUE(hum->isPlaying());
    tracing->OnPointerUp.Invoke();
    // The setting changes while the finger is up, so the next touch must take the new value. It is
    // turned on again for the last part, where finishing the trace has to stop the hum with no
    // lift.
    KidsAppPlugin::PrefsHandler::SetPrefValue(KidsAppPlugin::PrefsAttribute::SoundsStatus, false);
    tracing->OnPointerDown.Invoke();
    EXPECT_FALSE(hum->isPlaying());
    KidsAppPlugin::PrefsHandler::SetPrefValue(KidsAppPlugin::PrefsAttribute::SoundsStatus, true);
    tracing->OnPointerDown.Invoke();
    Trace();
    EXPECT_FALSE(hum->isPlaying());
}

} // namespace
