/*
 * Follows one progress bar along a single timeline: a counter goes up, the slider animates after
 * it, and once the target is reached the bar holds and then empties. The checks build on one
 * another, so the waits between them add up.
 */
#include <gtest/gtest.h>

#include "RyxBase/GameUtils/Scripts/Counter.h"
#include "RyxBase/GameUtils/Scripts/ProgressBar.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "support/FrameworkFixture.h"

namespace {

using RyxBase::GameUtils::Scripts::Counter;
using RyxBase::GameUtils::Scripts::ProgressBar;

struct ProgressBarTest : frameworktest::FrameworkFixture {};

TEST_F(ProgressBarTest, FillsEachStepAndDrainsTwoSecondsAfterTheTarget) {
    auto* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::ui::Canvas>();
    auto* go = engine::GameObject::Create("Bar", canvas->transform());
    go->AddComponent<engine::ui::RectTransform>();
    auto* slider = go->AddComponent<engine::ui::Slider>();
    auto* counter = go->AddComponent<Counter>();
    counter->targetValue = 4;
    auto* bar = go->AddComponent<ProgressBar>();
    bar->slider = slider;
    bar->counter = counter;
    // The first frame is when the bar copies the counter's target into the slider and switches off
    // dragging.
    Frames(1);
    EXPECT_FLOAT_EQ(slider->maxValue, 4.f);
    EXPECT_FALSE(slider->interactable);

    counter->IncreaseValueBy(1);
    // Caught midway at 0.25 s and finished by 0.55 s, which shows that the step is animated and
    // doesn't jump.
    Seconds(0.25f);
    EXPECT_GT(slider->value(), 0.f);
    EXPECT_LT(slider->value(), 1.f);
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(slider->value(), 1.f);

    counter->IncreaseValueBy(3); // reaches the target
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(slider->value(), 4.f); // the last fill finished
    // Now 0.6 + 1.8 = 2.4 s after the target was reached and still full; the next wait ends at 3.2
    // s, with the bar empty.
    Seconds(1.8f);
    EXPECT_FLOAT_EQ(slider->value(), 4.f); // held
    Seconds(0.8f);
    EXPECT_FLOAT_EQ(slider->value(), 0.f); // drained
    EXPECT_EQ(counter->currValue, 4);      // the counter keeps its total
}

} // namespace
