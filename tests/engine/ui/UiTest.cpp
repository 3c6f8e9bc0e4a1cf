/*
 * Tests UI layout and pointer handling without looking at pixels. The fixture supplies a made-up
 * screen size and a canvas scaled by height, and Panel() builds the rects that the tests measure
 * or press. Layout tests change the screen size and step the engine before measuring again.
 * Pointer tests feed positions to the event system, which finds the object hit and calls its
 * handlers. Listeners and the Recorder component keep what arrived, so the tests can check which
 * object got an event and in what order.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiHost.h"

using namespace engine;
using namespace engine::ui;

namespace {

struct UiTest : ::testing::Test {
    Engine engine;
    Vec2 screen{1920, 1080};
    Canvas* canvas = nullptr;
    void SetUp() override {
        // The provider reads the member each time it is called, so a test changes the screen by
        // assigning to it and stepping the engine.
        UiHost::SetScreenSizeProvider([this] { return screen; });
        auto* go = GameObject::Create("Canvas");
        canvas = go->AddComponent<Canvas>();
        auto* scaler = go->AddComponent<CanvasScaler>();
        scaler->referenceResolution = {1920, 1080};
        // A match of 1 scales by height alone: a 1080-high screen gives scale 1 at any width, so
        // canvas units equal pixels in tests that keep the default screen.
        scaler->matchWidthOrHeight = 1;
        go->AddComponent<GraphicRaycaster>();
        // One step lets the canvas and scaler take up the screen size before a test places or
        // measures anything.
        engine.Step(0.01f);
    }
    // The provider holds a pointer to this fixture, so it must be taken out before the fixture is
    // destroyed, or a later call would read a dead object.
    void TearDown() override { UiHost::SetScreenSizeProvider(nullptr); }

    // The size is added to the span between the anchors. With equal anchors it is the size itself;
    // with anchors from 0 to 1 on a 1920-wide canvas, -40 gives 1880. The Graphic, added unless
    // switched off, gives the pointer something to hit.
    RectTransform* Panel(const char* name, Transform* parent, Vec2 amin, Vec2 amax, Vec2 pos, Vec2 size, bool graphic = true) {
        auto* go = GameObject::Create(name, parent);
        auto* rt = go->AddComponent<RectTransform>();
        rt->SetAnchors(amin, amax);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(pos);
        if (graphic) go->AddComponent<Graphic>();
        return rt;
    }
    // Press and release come without a frame between them, so a click has to be settled in the
    // event calls themselves.
    void Tap(Vec2 p) {
        EventSystem::current()->ProcessPointer(0, PointerPhase::Began, p);
        EventSystem::current()->ProcessPointer(0, PointerPhase::Ended, p);
    }
};

// Writes every event into one list, so comparing the whole list catches a missing or extra event
// as well as a wrong order.
struct Recorder : Component, IPointerDownHandler, IPointerUpHandler, IPointerClickHandler, IBeginDragHandler, IDragHandler, IEndDragHandler {
    std::vector<std::string> log;
    void OnPointerDown(PointerEventData&) override { log.push_back("down"); }
    void OnPointerUp(PointerEventData&) override { log.push_back("up"); }
    void OnPointerClick(PointerEventData&) override { log.push_back("click"); }
    void OnBeginDrag(PointerEventData&) override { log.push_back("begin"); }
    void OnDrag(PointerEventData&) override { log.push_back("drag"); }
    void OnEndDrag(PointerEventData&) override { log.push_back("end"); }
};

} // namespace

TEST_F(UiTest, AnchoredCornerStaysInCornerAtTwoAspectRatios) {
    // A 200x100 button anchored to the top-right corner, 20 units in.
    auto* rt = Panel("Btn", canvas->transform(), {1, 1}, {1, 1}, {-120, -70}, {200, 100});
    // Corner 2 is the top right and corner 0 the bottom left. The button's centre is 120 left of
    // the screen's edge and half its width is 100, which leaves the 20 units; vertically 70 - 50
    // gives the same.
    auto check = [&](Vec2 size) {
        Vec3 c[4];
        rt->GetWorldCorners(c);
        float s = canvas->scaleFactor();
        EXPECT_NEAR(c[2].x, size.x - 20 * s, 0.5f);
        EXPECT_NEAR(c[2].y, size.y - 20 * s, 0.5f);
        EXPECT_NEAR(c[2].x - c[0].x, 200 * s, 0.5f);
    };
    check(screen);
    screen = {1440, 1080}; // 4:3, same height: scale stays 1, the canvas gets narrower
    engine.Step(0.01f);
    EXPECT_NEAR(canvas->scaleFactor(), 1.f, 1e-4);
    check(screen);
    // Here the scale is 720 / 1080, about 0.667, so the 20 units become 13.3 pixels and the
    // 200-unit width 133.3.
    screen = {1280, 720};
    engine.Step(0.01f);
    EXPECT_NEAR(canvas->scaleFactor(), 720.f / 1080.f, 1e-4);
    check(screen);
}

TEST_F(UiTest, StretchedPanelFollowsParentAndOffsetsRoundTrip) {
    auto* rt = Panel("Full", canvas->transform(), {0, 0}, {1, 1}, {0, 0}, {-40, -40});
    EXPECT_NEAR(rt->rect().width, 1880, 0.01f);
    rt->SetOffsetMin({10, 20});
    rt->SetOffsetMax({-30, -40});
    EXPECT_NEAR(rt->offsetMin().x, 10, 1e-3);
    EXPECT_NEAR(rt->offsetMax().y, -40, 1e-3);
    // The offsets move the edges inwards from the anchors: 20 at the bottom and 40 at the top take
    // 60 off the height. The width loses 10 and 30, which gives the 40 used after the screen
    // changes.
    EXPECT_NEAR(rt->rect().height, 1080 - 60, 1e-3);
    screen = {2160, 1080};
    engine.Step(0.01f);
    EXPECT_NEAR(rt->rect().width, 2160 - 40, 0.01f);
}

TEST_F(UiTest, ButtonClicksAndTopmostGraphicWins) {
    auto* under = Panel("Under", canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 300});
    auto* btnRt = Panel("Button", canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
    auto* rec = under->gameObject()->AddComponent<Recorder>();
    auto* button = btnRt->gameObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    Tap({960, 540});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(rec->log.empty()) << "the later sibling is on top";
    // The lower panel spans x 810..1110 and the button 910..1010, so x 1080 hits the panel alone.
    Tap({960 + 120, 540});
    EXPECT_EQ(rec->log, (std::vector<std::string>{"down", "up", "click"}));
    button->interactable = false;
    Tap({960, 540});
    EXPECT_EQ(clicks, 1);
    // The button's own flag goes back on, so that the group alone can be what stops the next tap.
    button->interactable = true;
    btnRt->gameObject()->AddComponent<CanvasGroup>()->interactable = false;
    Tap({960, 540});
    EXPECT_EQ(clicks, 1) << "a non-interactable group disables the button";
}

TEST_F(UiTest, AButtonShowsItsStateByTheNextFrameHoweverTheFieldWasWritten) {
    auto* rt = Panel("Button", canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
    auto* button = rt->gameObject()->AddComponent<Button>();
    auto* graphic = rt->gameObject()->GetComponent<Graphic>();
    // The tint is brought up to date while the engine steps, so each change in this test is
    // followed by a step before the colour is read.
    engine.Step(0.01f);
    EXPECT_EQ(graphic->tint, button->colors.normalColor);
    // The field written straight, and a canvas group above switched off: both dim the button.
    button->interactable = false;
    engine.Step(0.01f);
    EXPECT_EQ(graphic->tint, button->colors.disabledColor);
    button->interactable = true;
    engine.Step(0.01f);
    EXPECT_EQ(graphic->tint, button->colors.normalColor);
    auto* group = canvas->gameObject()->AddComponent<CanvasGroup>();
    group->interactable = false;
    engine.Step(0.01f);
    EXPECT_EQ(graphic->tint, button->colors.disabledColor);
    // The group must allow input again before the press below, or the button would not take it.
    group->interactable = true;
    // A press held while the button is switched off does not come back as pressed.
    EventSystem::current()->ProcessPointer(0, PointerPhase::Began, {960, 540});
    EXPECT_TRUE(button->IsPressed());
    // The pointer is still down at this point, as no Ended event was sent. Switching off has to
    // drop the press by itself, or the button would light up as pressed once switched on again.
    button->interactable = false;
    engine.Step(0.01f);
    EXPECT_FALSE(button->IsPressed());
    button->interactable = true;
    engine.Step(0.01f);
    EXPECT_NE(graphic->tint, button->colors.pressedColor);
}

TEST_F(UiTest, FullScreenBlockerSwallowsEverythingBelowUntilItStopsBlocking) {
    auto* btnRt = Panel("Button", canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
    int clicks = 0;
    btnRt->gameObject()->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    // The blocker has a Graphic but no handler. Being hit is enough to stop the tap, so the button
    // below gets nothing until the group lets rays through.
    auto* blocker = Panel("Blocker", canvas->transform(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
    Tap({960, 540});
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(EventSystem::current()->IsPointerOverGameObject() == false) << "a lifted finger is over nothing";
    blocker->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    Tap({960, 540});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, DragContinuesOffTheObjectAndDragOnParentCancelsThePress) {
    auto* rt = Panel("Drag", canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
    auto* rec = rt->gameObject()->AddComponent<Recorder>();
    auto* es = EventSystem::current();
    es->ProcessPointer(0, PointerPhase::Began, {960, 540});
    es->ProcessPointer(0, PointerPhase::Moved, {1400, 540});
    es->ProcessPointer(0, PointerPhase::Moved, {1500, 600});
    es->ProcessPointer(0, PointerPhase::Ended, {1500, 600});
    // The object spans x 910..1010, so both moves are off it and still reach it. The first move
    // passes the threshold and gives both begin and drag, the second only a drag, and the release
    // comes before the end of the drag.
    EXPECT_EQ(rec->log, (std::vector<std::string>{"down", "begin", "drag", "drag", "up", "end"}));

    // A button inside a draggable strip: dragging hands the gesture to the strip and cancels the click.
    auto* strip = Panel("Strip", canvas->transform(), {0, 0}, {1, 0}, {0, 100}, {0, 200});
    auto* stripRec = strip->gameObject()->AddComponent<Recorder>();
    // The item covers x 910..1010 and y 50..150 on screen, so the presses at (960, 100) land on
    // the button and not on the bare strip.
    auto* item = Panel("Item", strip, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
    int clicks = 0;
    item->gameObject()->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    stripRec->log.clear();
    es->ProcessPointer(1, PointerPhase::Began, {960, 100});
    es->ProcessPointer(1, PointerPhase::Moved, {900, 100});
    es->ProcessPointer(1, PointerPhase::Ended, {900, 100});
    EXPECT_EQ(clicks, 0);
    // There is no "down" in the strip's log, because the button on top took the press. The strip
    // comes in only when the move turns into a drag.
    EXPECT_EQ(stripRec->log, (std::vector<std::string>{"begin", "drag", "end"}));
    es->ProcessPointer(1, PointerPhase::Began, {960, 100});
    // This move is about 2.2 pixels long, against 60 in the gesture before.
    es->ProcessPointer(1, PointerPhase::Moved, {962, 101});
    es->ProcessPointer(1, PointerPhase::Ended, {962, 101});
    EXPECT_EQ(clicks, 1) << "a wobble under the drag threshold is still a tap";
}

TEST_F(UiTest, ToggleGroupKeepsOneOn) {
    auto* groupGo = GameObject::Create("Group", canvas->transform());
    auto* group = groupGo->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    for (int i = 0; i < 3; ++i) {
        auto* rt = Panel("T", groupGo->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {float(i) * 200 - 200, 0}, {100, 100});
        auto* t = rt->gameObject()->AddComponent<Toggle>();
        // The starting state is set before the toggle joins the group and without telling
        // listeners. Only the first is on, so the group starts with exactly one.
        t->SetIsOnWithoutNotify(i == 0);
        t->SetGroup(group);
        toggles.push_back(t);
    }
    int changes = 0;
    toggles[0]->onValueChanged.AddListener([&](bool) { ++changes; });
    // The toggles sit at x 760, 960 and 1160, so this hits the third. The first is switched off by
    // the group and not by a tap, yet its listener must hear of it once.
    Tap({960 + 200, 540});
    EXPECT_TRUE(toggles[2]->isOn());
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_EQ(changes, 1);
    Tap({960 + 200, 540});
    EXPECT_TRUE(toggles[2]->isOn()) << "the last one on cannot switch off";
    EXPECT_EQ(group->ActiveToggles().size(), 1u);
}

TEST(CanvasScalerMath, MatchBlendsWidthAndHeight) {
    EXPECT_NEAR(CanvasScaler::ScaleFor({1280, 720}, {1920, 1080}, 0), 2.f / 3, 1e-5);
    EXPECT_NEAR(CanvasScaler::ScaleFor({2560, 1080}, {1920, 1080}, 1), 1.f, 1e-5);
    // The two ratios are blended as a geometric mean: the square root of 1.3333 * 1 is 1.1547. A
    // plain average would give 1.1667, well outside the tolerance.
    EXPECT_NEAR(CanvasScaler::ScaleFor({2560, 1080}, {1920, 1080}, 0.5f), std::sqrt(2560.f / 1920.f), 1e-4);
    // A screen without a size falls back to scale 1, so no zero scale reaches the layout.
    EXPECT_EQ(CanvasScaler::ScaleFor({0, 0}, {1920, 1080}, 0.5f), 1.f);
}
