/*
 * Tests a slider that scales or turns whichever object was pressed last, and a button that clears
 * stickers. MakeSlider builds the slider and its handler, Target builds an object to drive, and
 * Press makes that object the current one. The slider then glides to the object's own value before
 * it is moved, so tests wait between the two steps.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Tinyvale/Games/ObjectSliderTools/SliderHandler.h"
#include "Tinyvale/Games/ObjectSliderTools/SliderTargets.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "support/FrameworkFixture.h"

namespace {

using engine::Vec3;

struct SliderToolsTest : frameworktest::FrameworkFixture {
    SliderHandler* handler = nullptr;
    void Run(float s) { engine->RunFor(s, apptest::kFrame); }
    // The tag ties a slider to its kind of target, so the rotation test passes its own. The range
    // is set before the handler is added, since the handler takes its starting value from it.
    void MakeSlider(float min, float max, const char* tag = ScaleWithSlider::kTag) {
        Build([&](engine::GameObject& g) {
            g.AddComponent<engine::ui::Canvas>();
            auto* go = engine::GameObject::Create("Slider", g.transform());
            go->tag = tag;
            go->AddComponent<engine::ui::RectTransform>()->SetSizeDelta({60, 300});
            auto* s = go->AddComponent<engine::ui::Slider>();
            s->minValue = min;
            s->maxValue = max;
            handler = go->AddComponent<SliderHandler>();
            handler->_sliderEnabledAnchoredPosition = {0, 300};
            handler->_sliderDisabledAnchoredPosition = {0, -300};
        });
        Run(0.05f);
    }
    template <class T> T* Target() {
        auto* go = Build([](engine::GameObject& g) { g.template AddComponent<T>(); });
        Run(0.05f);
        return go->template GetComponent<T>();
    }
    // Calls the pointer handlers directly, down and then up, so no screen position is needed. A
    // component of another type is left alone.
    void Press(engine::Component* c) {
        engine::ui::PointerEventData e;
        if (auto* s = dynamic_cast<ScaleWithSlider*>(c)) s->OnPointerDown(e), s->OnPointerUp(e);
        if (auto* r = dynamic_cast<RotateWithSlider*>(c)) r->OnPointerDown(e), r->OnPointerUp(e);
    }
};

TEST_F(SliderToolsTest, ASliderWithoutARangeLogsAndNeverDrivesAnObject) {
    // With the minimum equal to the maximum there is no span in which a value could be placed.
    MakeSlider(2, 2);
    auto* obj = Target<ScaleWithSlider>();
    Press(obj);
    Run(1);
    handler->slider()->SetValue(0);
    Run(1);
    EXPECT_FLOAT_EQ(obj->transform()->localScale().x, 1.f);
}

TEST_F(SliderToolsTest, ASecondObjectKeepsItsOwnValueAndOnlyItFollowsTheSlider) {
    MakeSlider(0, 2);
    EXPECT_FLOAT_EQ(handler->initialSliderValue, 1.f); // half the maximum
    auto* a = Target<ScaleWithSlider>();
    auto* b = Target<ScaleWithSlider>();
    Press(a);
    Run(1);
    handler->slider()->SetValue(2);
    Run(0.6f);
    EXPECT_NEAR(a->transform()->localScale().x, a->_maxtargetScale.x, 1e-3f);
    Press(b); // the slider glides back to b's value without touching either
    Run(1);
    // b was never driven, so its value is still the initial 1, while a keeps the scale that it
    // reached.
    EXPECT_NEAR(handler->slider()->value(), 1.f, 1e-3f);
    EXPECT_NEAR(a->transform()->localScale().x, a->_maxtargetScale.x, 1e-3f);
    EXPECT_NEAR(b->transform()->localScale().x, 1.f, 1e-3f);
    handler->slider()->SetValue(0);
    Run(0.6f);
    EXPECT_NEAR(b->transform()->localScale().x, b->_mintargetScale.x, 1e-3f);
    EXPECT_NEAR(a->transform()->localScale().x, a->_maxtargetScale.x, 1e-3f);
    Press(a); // and a's own value comes back to the slider
    Run(1);
    EXPECT_NEAR(handler->slider()->value(), 2.f, 1e-3f);
}

TEST_F(SliderToolsTest, ATurnFrom350To10DegreesGoesThroughZero) {
    MakeSlider(0, 2, RotateWithSlider::kTag);
    auto* r = Target<RotateWithSlider>();
    r->_mintargetRotation = {0, 0, 350};
    r->_maxtargetRotation = {0, 0, 10};
    auto angleAt = [&](float v) {
        handler->CurrentSliderValue = v;
        // Brings equal angles to one form between -180 and 180: 350 becomes -10, and so does -370.
        float a = std::fmod(r->GetUpdatedRotationValueFromSliderValue(RotateWithSlider::ScaleAxis::Z) + 720.f, 360.f);
        return a > 180 ? a - 360 : a;
    };
    EXPECT_NEAR(angleAt(0), -10, 1e-3f);
    // The short way from 350 to 10 is 20 degrees. 0.5 is a quarter of the range, so the angle is
    // -10 + 5 = -5. Plain interpolation from 350 down to 10 would give 180 at the middle.
    EXPECT_NEAR(angleAt(0.5f), -5, 1e-3f);
    EXPECT_NEAR(angleAt(1), 0, 1e-3f);
    EXPECT_NEAR(angleAt(2), 10, 1e-3f);
    // And the other way round, 10 to 350, back through 0.
    r->_mintargetRotation = {0, 0, 10};
    r->_maxtargetRotation = {0, 0, 350};
    EXPECT_NEAR(angleAt(1), 0, 1e-3f);
}

TEST_F(SliderToolsTest, TheSliderGlidesUpForAPressAndAwayAfterThePause) {
    MakeSlider(0, 2);
    auto* rt = handler->GetComponent<engine::ui::RectTransform>();
    rt->SetAnchoredPosition({0, -300});
    auto* a = Target<ScaleWithSlider>();
    Press(a);
    Run(1.f);
    EXPECT_NEAR(rt->anchoredPosition().y, 300, 1);
    handler->ShowSlider(); // already up: nothing moves
    EXPECT_FALSE(handler->showTweenPlaying());
    // This is 3.5 s after the press and the slider is still up, because the pause starts when the
    // upward move ends and not at the press.
    Run(2.5f);
    EXPECT_NEAR(rt->anchoredPosition().y, 300, 1); // three seconds from the end of the show move
    Run(1.5f);
    EXPECT_NEAR(rt->anchoredPosition().y, -300, 1);
}

TEST_F(SliderToolsTest, ClearAllShrinksAwayEveryStickerAndNothingElse) {
    auto* s1 = Build([](engine::GameObject& g) { g.tag = DestroyAllObjects::kStickerTag; });
    auto* other = Build([](engine::GameObject&) {});
    auto* button = Target<DestroyAllObjects>();
    engine::Ref<engine::GameObject> r1(s1), r2(other);
    button->DeleteStickers();
    Run(0.1f);
    // The sticker still exists halfway through its shrinking, so s1 may be read here. Later only
    // the Ref may be asked, as the object is gone by then.
    EXPECT_LT(s1->transform()->localScale().x, 1.f);
    Run(0.2f);
    EXPECT_FALSE(r1);
    EXPECT_TRUE(r2);
}

} // namespace
