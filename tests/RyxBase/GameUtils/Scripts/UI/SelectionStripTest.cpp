/*
 * Checks UI helpers on a canvas: a strip of buttons sharing one outline, scroll positions
 * remembered by key, a floating element, and shadow, click and shine effects on buttons. One
 * fixture registers a button template and builds the strip, and the effect tests borrow its
 * canvas. The other builds scroll lists whose positions live in a static store that outlasts them.
 * Many checks step a frame first, because the components do their work per frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "RyxBase/GameUtils/Scripts/UI/ScrollPositionHandler.h"
#include "RyxBase/GameUtils/Scripts/UI/SelectionPanelButtonHandler.h"
#include "RyxBase/GameUtils/Scripts/UI/SelectionPanelHandler.h"
#include "RyxBase/GameUtils/Scripts/UI/UIFloatingEffect.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "support/FrameworkFixture.h"

namespace {

using engine::Vec2;

struct SelectionStripTest : frameworktest::FrameworkFixture {
    engine::GameObject* canvas = nullptr;
    SelectionPanelHandler* strip = nullptr;

    void SetUp() override {
        FrameworkFixture::SetUp();
        // The strip finds its button by this name, so the template has to be registered before the
        // first SpawnButton call.
        engine::Templates::Register("TestStripButton", [](engine::GameObject& g) {
            g.AddComponent<engine::ui::RectTransform>();
            auto* image = g.AddComponent<engine::ui::Image>();
            auto* button = g.AddComponent<engine::ui::Button>();
            button->targetGraphic = image;
            auto* outline = engine::GameObject::Create("Outline", g.transform());
            outline->AddComponent<engine::ui::RectTransform>();
            auto* h = g.AddComponent<SelectionPanelButtonHandler>();
            // The handler's three references are wired by hand, with the outline as a child object
            // that can be shown apart from the button.
            h->_outline = outline;
            h->_image = image;
            h->_button = button;
        });
        canvas = engine::GameObject::Create("Strip Canvas");
        canvas->AddComponent<engine::ui::Canvas>();
        auto* content = engine::GameObject::Create("Content", canvas->transform());
        content->AddComponent<engine::ui::RectTransform>();
        auto* s = engine::GameObject::Create("Strip", canvas->transform());
        strip = s->AddComponent<SelectionPanelHandler>();
        strip->_contentPanel = content->transform();
        strip->_buttonTemplate = "TestStripButton";
    }
    // Goes from a button to the handler on the same object, where the outline state can be read.
    static SelectionPanelButtonHandler* Handler(engine::ui::Button* b) {
        return b->gameObject()->GetComponent<SelectionPanelButtonHandler>();
    }
};

TEST_F(SelectionStripTest, OneOutlineFollowsTheChoiceAndChoosingItAgainOnlyClicks) {
    std::vector<int> chosen;
    std::vector<engine::ui::Button*> buttons;
    // The index is captured by value since the loop changes it, while the list is shared by
    // reference. Only the second button is spawned as the choice.
    for (int i = 0; i < 3; ++i) buttons.push_back(strip->SpawnButton(nullptr, i == 1, [&chosen, i] { chosen.push_back(i); }));
    ASSERT_EQ(strip->_contentPanel->childCount(), 3);
    EXPECT_EQ(strip->_contentPanel->GetChild(2), buttons[2]->transform()); // spawned last
    EXPECT_FALSE(Handler(buttons[0])->isOutlined());
    EXPECT_TRUE(Handler(buttons[1])->isOutlined());

    // Choosing the first button has to take the outline from the second, which held it since it
    // was spawned.
    buttons[0]->onClick.Invoke();
    EXPECT_TRUE(Handler(buttons[0])->isOutlined());
    EXPECT_FALSE(Handler(buttons[1])->isOutlined());
    EXPECT_FALSE(Handler(buttons[2])->isOutlined());
    // Only the click is recorded: spawning the second button as the choice outlined it without
    // running its callback.
    EXPECT_EQ(chosen, (std::vector<int>{0}));

    buttons[0]->onClick.Invoke(); // already the choice
    EXPECT_EQ(chosen, (std::vector<int>{0}));
    EXPECT_TRUE(Handler(buttons[0])->isOutlined());

    // Null stands for no choice, so every outline goes out.
    strip->SetOutline(nullptr);
    for (auto* b : buttons) EXPECT_FALSE(Handler(b)->isOutlined());
}

TEST_F(SelectionStripTest, AMissingButtonTemplateSpawnsNothing) {
    strip->_buttonTemplate = "NoSuchButton";
    engine::LogCapture log;
    // Even when asked for a chosen button, the strip returns null and leaves the content panel
    // without children.
    EXPECT_EQ(strip->SpawnButton(nullptr, true, nullptr), nullptr);
    EXPECT_EQ(strip->_contentPanel->childCount(), 0);
}

struct ScrollMemoryTest : frameworktest::FrameworkFixture {
    void SetUp() override {
        FrameworkFixture::SetUp();
        lists = engine::GameObject::Create("Lists Canvas");
        lists->AddComponent<engine::ui::Canvas>();
    }
    engine::GameObject* lists = nullptr;
    void TearDown() override {
        // The records are static and outlive the lists. Without this, a list keyed "A" in a later
        // test would open at this test's position.
        ScrollPositionHandler::positions().clear();
        FrameworkFixture::TearDown();
    }
    engine::GameObject* MakeList(const std::string& key) {
        // A 100 x 100 view over a content four times as tall and twice as wide.
        return Build([key](engine::GameObject& g) {
            // Everything is set inside the build callback, so the handler has its key and its
            // scroll view by the time the object starts. The empty-key test relies on this: it
            // looks for the message before any frame has run.
            g.AddComponent<engine::ui::RectTransform>()->SetSizeDelta({100, 100});
            auto* scroll = g.AddComponent<engine::ui::ScrollRect>();
            auto* content = engine::GameObject::Create("Content", g.transform());
            auto* rt = content->AddComponent<engine::ui::RectTransform>();
            // The content overhangs the view by 400 - 100 = 300 units vertically, so a normalized
            // y of 0.3 lies 90 units from the end that counts as 0.
            rt->SetSizeDelta({200, 400});
            scroll->content = rt;
            // Without inertia the view stays exactly where a test puts it and doesn't glide on
            // during the following frames.
            scroll->inertia = false;
            g.AddComponent<ScrollPositionHandler>()->_uniqueScrollKey = key;
        }, lists->transform());
    }
};

TEST_F(ScrollMemoryTest, AListComesBackWhereItWasUntilItsScreenIsLeftByBack) {
    auto* list = MakeList("A");
    Frames(1);
    auto* scroll = list->GetComponent<engine::ui::ScrollRect>();
    scroll->SetNormalizedPosition({0, 0.3f});
    list->SetActive(false); // the screen goes away for a game
    list->SetActive(true);
    list->GetComponent<ScrollPositionHandler>()->RestoreScrollPosition();
    // A second list with the same key shares the record.
    auto* twin = MakeList("A");
    // The new list needs a frame to take up the position recorded under its key.
    Frames(1);
    EXPECT_NEAR(twin->GetComponent<engine::ui::ScrollRect>()->normalizedPosition().y, 0.3f, 1e-4f);

    // Both lists forget the shared record and are destroyed before a third is made, so no live
    // list holds the old position. The third then opens at 1, where a list without a record
    // begins.
    twin->GetComponent<ScrollPositionHandler>()->ClearScrollPosition();
    list->GetComponent<ScrollPositionHandler>()->ClearScrollPosition();
    engine::DestroyImmediate(list);
    engine::DestroyImmediate(twin);
    auto* again = MakeList("A");
    Frames(1);
    EXPECT_NEAR(again->GetComponent<engine::ui::ScrollRect>()->normalizedPosition().y, 1.f, 1e-4f);
}

TEST_F(ScrollMemoryTest, AnEmptyKeyIsReportedAndNeverStored) {
    // The capture has to exist before the list, because the message is logged while the list is
    // being built.
    engine::LogCapture log;
    auto* list = MakeList("");
    EXPECT_TRUE(log.Contains("Please define a unique scroll key for"));
    Frames(1);
    // Going inactive is the step that precedes a restore in the test above; with an empty key it
    // must leave no record behind.
    list->SetActive(false);
    EXPECT_TRUE(ScrollPositionHandler::positions().empty());
}

TEST_F(ScrollMemoryTest, AFloatingElementBobsWithinItsAmplitudeOnceEveryPiSeconds) {
    auto* go = Build([](engine::GameObject& g) {
        g.AddComponent<engine::ui::RectTransform>()->SetAnchoredPosition({40, 100});
        g.AddComponent<UIFloatingEffect>();
    });
    auto* rt = go->GetComponent<engine::ui::RectTransform>();
    float lo = 1e9f, hi = -1e9f;
    // 3.1416 * 60 = 188.5, cut to 188 frames: one cycle within a single frame.
    const int frames = static_cast<int>(3.1416f * 60);
    for (int i = 0; i < frames; ++i) {
        Frames(1);
        lo = std::min(lo, rt->anchoredPosition().y);
        hi = std::max(hi, rt->anchoredPosition().y);
        EXPECT_FLOAT_EQ(rt->anchoredPosition().x, 40.f);
    }
    // The element starts at y 100 and swings 20 either way, which gives 80 to 120. The total
    // travel is checked against 39 instead of 40 because a frame may fall just beside a peak.
    EXPECT_GE(lo, 80.f - 1e-3f);
    EXPECT_LE(hi, 120.f + 1e-3f);
    EXPECT_GT(hi - lo, 39.f); // a whole cycle in pi seconds
}

} // namespace

#include "RyxBase/GameUtils/Scripts/UI/UISoftShadowEffect.h"

namespace {

TEST_F(SelectionStripTest, ASoftShadowSinksAwayWhileItsButtonIsPressed) {
    auto* go = engine::GameObject::Create("Shadowed", canvas->transform());
    auto* rt = go->AddComponent<engine::ui::RectTransform>();
    rt->SetSizeDelta({200, 200});
    go->AddComponent<engine::ui::Image>();
    go->AddComponent<engine::ui::Button>();
    // The effect goes on last, once the image and button are there, and adds the shadow and its
    // state component itself; both are checked before a frame has run.
    go->AddComponent<UISoftShadowEffect>();
    auto* shadow = go->GetComponent<UISoftShadow>();
    ASSERT_NE(shadow, nullptr);
    ASSERT_NE(go->GetComponent<UISoftShadowStates>(), nullptr);
    EXPECT_FLOAT_EQ(shadow->size, 10.f);
    EXPECT_NEAR(shadow->effectDistance.Length(), 5.f, 1e-4f);
    Frames(1);
    auto* button = go->GetComponent<engine::ui::Button>();
    // The press is sent straight to the button, so no pointer or hit test is involved. The shadow
    // is read a frame later, once it has had time to follow the pressed state.
    engine::ui::PointerEventData press;
    button->OnPointerDown(press);
    Frames(1);
    ASSERT_TRUE(button->IsPressed());
    EXPECT_FLOAT_EQ(shadow->size, 0.f);
    EXPECT_NEAR(shadow->effectDistance.Length(), 0.f, 1e-4f);
    button->OnPointerUp(press);
    Frames(1);
    EXPECT_FLOAT_EQ(shadow->size, 10.f);
}

} // namespace

#include "RyxBase/GameUtils/Scripts/UI/UIButtonClickEffect.h"
#include "engine/core/Time.h"

namespace {

TEST_F(SelectionStripTest, ASubmitClicksAndFlashesTheTargetsToThePressedColourInRealTime) {
    auto* go = engine::GameObject::Create("Confirm", canvas->transform());
    go->AddComponent<engine::ui::RectTransform>();
    auto* glyph = go->AddComponent<engine::ui::Image>();
    // Half transparent, while the pressed colour is opaque: the last check can then tell that the
    // flash changes the colour and keeps the image's own alpha.
    glyph->color = {1, 1, 1, 0.5f};
    auto* button = go->AddComponent<UIButtonClickEffect>();
    button->colors.pressedColor = {0.2f, 0.4f, 0.6f, 1};
    button->_targetImages.push_back(glyph);
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    Frames(1);
    // With the time scale at 0 scaled time stands still, so the flash can only advance if it runs
    // on real time.
    engine::Time::SetTimeScale(0.f);
    button->OnSubmit();
    EXPECT_EQ(clicks, 1);
    // Nine frames are 0.15 s, by which time the image has to show the pressed colour.
    Frames(9);
    // The scale is global, so it goes back to 1 before the checks and doesn't freeze later tests.
    engine::Time::SetTimeScale(1.f);
    EXPECT_NEAR(glyph->color.r, 0.2f, 1e-3f);
    EXPECT_NEAR(glyph->color.b, 0.6f, 1e-3f);
    EXPECT_FLOAT_EQ(glyph->color.a, 0.5f);
}

TEST_F(SelectionStripTest, ASubmitOnADisabledButtonDoesNothing) {
    auto* go = engine::GameObject::Create("Off", canvas->transform());
    go->AddComponent<engine::ui::RectTransform>();
    auto* button = go->AddComponent<UIButtonClickEffect>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    button->SetInteractable(false);
    // Called directly, with no event system in between to filter it, so the button itself has to
    // refuse while it isn't interactable.
    button->OnSubmit();
    EXPECT_EQ(clicks, 0);
}

} // namespace

#include "RyxBase/GameUtils/Scripts/UI/UIButtonShineEffect.h"
#include "engine/render/Material.h"

namespace {

TEST_F(SelectionStripTest, ButtonsSharingAMaterialEachSweepTheirOwnShineEveryThreeSeconds) {
    auto shared = engine::Material::Create("ButtonShine");
    auto make = [&](const char* name) {
        auto* go = engine::GameObject::Create(name, canvas->transform());
        go->AddComponent<engine::ui::RectTransform>();
        // The shared material is assigned before the effect is added, since the effect replaces it
        // on the image with a copy of its own.
        go->AddComponent<engine::ui::Image>()->material = shared;
        return go->AddComponent<UIButtonShineEffect>();
    };
    UIButtonShineEffect* a = make("A");
    Frames(1);
    Seconds(0.4f);
    UIButtonShineEffect* b = make("B"); // starts later: its band lags behind
    Frames(1);
    ASSERT_NE(a->material(), nullptr);
    // Each button must have its own copy, and the image must be drawing with it. On a shared
    // material one button's sweep would move the band on all of them.
    EXPECT_NE(a->material(), shared.get());
    EXPECT_NE(a->material(), b->material());
    EXPECT_EQ(a->gameObject()->GetComponent<engine::ui::Image>()->material.get(), a->material());
    EXPECT_TRUE(a->material()->shineEnabled);

    // The first button is now about 0.6 s along and the second about 0.2 s, so the first has the
    // higher value, still short of 1.
    Seconds(0.2f);
    const float la = a->material()->GetFloat(UIButtonShineEffect::SHINE_PROPERTY);
    const float lb = b->material()->GetFloat(UIButtonShineEffect::SHINE_PROPERTY);
    EXPECT_GT(la, lb);
    EXPECT_GT(la, 0.f);
    EXPECT_LT(la, 1.f);
    EXPECT_LT(shared->GetFloat(UIButtonShineEffect::SHINE_PROPERTY), 0.f); // the shared one is untouched

    Seconds(1.f); // a has swept across and rests
    EXPECT_FLOAT_EQ(a->material()->GetFloat(UIButtonShineEffect::SHINE_PROPERTY), 1.f);
    EXPECT_NEAR(a->transform()->localScale().x, 1.f, 1e-3f); // the punch settled
    // The steps since the first button was made add up to 1 + 24 + 1 + 12 + 60 + 90 = 188 frames,
    // about 3.13 s. The value has dropped from its resting 1 to the low start of a new sweep.
    Seconds(1.5f);                                          // past 3 s: the next sweep began
    EXPECT_LT(a->material()->GetFloat(UIButtonShineEffect::SHINE_PROPERTY), 0.5f);
}

} // namespace
