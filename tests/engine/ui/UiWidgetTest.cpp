/*
 * Drives layout groups, a slider, a scroll view and pointer picking through the engine, then
 * compares the results with boxes and values worked out by hand. Nodes placed at {0, 0} without a
 * parent are centred on pixel (100, 100), and y grows upwards, so most expected numbers follow
 * from that point. Layout tests force a rebuild or draw a frame before they read a box. Pointer
 * tests step the engine after building the scene and then feed presses straight to the event
 * system, except the last one, which injects touches into Input and needs engine steps to carry
 * them to the buttons.
 */
#include "UiRenderFixture.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"

using namespace engine;
using namespace engine::ui;

namespace {
// Screen-pixel box of a rect (overlay canvas at scale 1): x0, y0, x1, y1.
Vec4 Box(const RectTransform* rt) {
    Vec3 c[4];
    rt->GetWorldCorners(c);
    // Corners 0 and 2 are diagonal opposites, lower left and upper right, so together they give
    // the whole box of an unrotated rect.
    return {c[0].x, c[0].y, c[2].x, c[2].y};
}

::testing::AssertionResult BoxNear(Vec4 actual, Vec4 expected) {
    if (std::fabs(actual.x - expected.x) < 0.01f && std::fabs(actual.y - expected.y) < 0.01f &&
        std::fabs(actual.z - expected.z) < 0.01f && std::fabs(actual.w - expected.w) < 0.01f)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ", " << actual.w
                                         << ") vs (" << expected.x << ", " << expected.y << ", " << expected.z << ", "
                                         << expected.w << ")";
}

// Implements the handler interfaces directly, so a plain object can take part in picking without
// being a Button. The tests read the counters to learn which of several overlapping objects
// received the pointer.
struct Presses : Component, IPointerDownHandler, IPointerClickHandler {
    int downs = 0, clicks = 0;
    void OnPointerDown(PointerEventData&) override { ++downs; }
    void OnPointerClick(PointerEventData&) override { ++clicks; }
};

struct UiWidgetTest : UiRenderFixture {
    // The node starts at 10 x 10 and carries its wishes in a LayoutElement, so a box that matches
    // the preferred or expanded size must have been set by the group and not left over from
    // creation.
    RectTransform* Child(RectTransform* parent, float prefW, float prefH) {
        auto* rt = Node("child", parent, {0, 0}, {10, 10});
        auto* le = rt->gameObject()->AddComponent<LayoutElement>();
        le->preferredWidth = prefW;
        le->preferredHeight = prefH;
        return rt;
    }
    // These three share pointer id 0, so a gesture has to run Press, MoveTo, Release in that
    // order. They call the event system at once, without waiting for an engine step.
    void Press(Vec2 p) { EventSystem::current()->ProcessPointer(0, PointerPhase::Began, p); }
    void MoveTo(Vec2 p) { EventSystem::current()->ProcessPointer(0, PointerPhase::Moved, p); }
    void Release(Vec2 p) { EventSystem::current()->ProcessPointer(0, PointerPhase::Ended, p); }
};
} // namespace

TEST_F(UiWidgetTest, RowAndColumnGroupsPlaceChildrenByPaddingSpacingAndAlignment) {
    auto* row = Node("row", nullptr, {0, 0}, {200, 60});
    auto* h = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    h->padding = {10, 10, 5, 5};
    h->spacing = 5;
    h->childAlignment = TextAnchor::MiddleCenter;
    h->childForceExpandWidth = false;
    h->childForceExpandHeight = false;
    auto* a = Child(row, 20, 10);
    auto* b = Child(row, 30, 20);
    auto* c = Child(row, 40, 100);
    auto* skipped = Child(row, 50, 50);
    // An ignored child must take neither width nor spacing: counting its 50 would change the 100
    // of content that the positions below rest on. Its box is saved first to show that the rebuild
    // leaves it alone.
    skipped->gameObject()->GetComponent<LayoutElement>()->ignoreLayout = true;
    Vec4 before = Box(skipped);
    LayoutRebuilder::ForceRebuildLayoutImmediate(row);
    // Row spans x 0..200, y 70..130; 100 wide of content centred in the 180 inside the padding.
    EXPECT_TRUE(BoxNear(Box(a), {50, 95, 70, 105}));
    // The widths 20 + 30 + 40 and two gaps of 5 make 100, leaving 80 spare. Half of that puts the
    // first child at 10 + 40 = 50, and this one starts 5 after the first ends at 70.
    EXPECT_TRUE(BoxNear(Box(b), {75, 90, 105, 110}));
    EXPECT_TRUE(BoxNear(Box(c), {110, 75, 150, 125})); // taller than the room: clamped to it
    EXPECT_TRUE(BoxNear(Box(skipped), before));

    // Expanding shares the spare width evenly and fills the height.
    h->childForceExpandWidth = true;
    h->childForceExpandHeight = true;
    LayoutRebuilder::ForceRebuildLayoutImmediate(row);
    // Each of the three laid-out children grows by 80 / 3, about 26.67, on top of its preferred
    // width. The first therefore starts at the left padding, 10, and the last ends at the right
    // padding, 190.
    float extra = (180.f - 100.f) / 3;
    EXPECT_TRUE(BoxNear(Box(a), {10, 75, 30 + extra, 125}));
    EXPECT_TRUE(BoxNear(Box(c), {190 - 40 - extra, 75, 190, 125}));

    auto* column = Node("column", nullptr, {0, 0}, {100, 200});
    auto* v = column->gameObject()->AddComponent<VerticalLayoutGroup>();
    v->spacing = 10;
    v->childForceExpandHeight = false;
    v->childAlignment = TextAnchor::UpperLeft;
    auto* top = Child(column, 50, 30);
    auto* next = Child(column, 50, 40);
    // Drawing runs the layout too.
    Frame();
    // The column spans x 50..150 and y 0..200. Children stack downwards from y 200: 30 high, a gap
    // of 10, then 40 high. Width expansion was not turned off here, and both boxes fill the 100
    // available instead of the preferred 50.
    EXPECT_TRUE(BoxNear(Box(top), {50, 170, 150, 200}));
    EXPECT_TRUE(BoxNear(Box(next), {50, 120, 150, 160}));
}

TEST_F(UiWidgetTest, GridFillsCellsFromItsCornerAndFitterSizesContent) {
    auto* grid = Node("grid", nullptr, {0, 0}, {200, 200});
    auto* g = grid->gameObject()->AddComponent<GridLayoutGroup>();
    g->cellSize = {40, 40};
    g->spacing = {10, 10};
    g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    g->constraintCount = 2;
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(Node("cell", grid, {0, 0}, {1, 1}));
    LayoutRebuilder::ForceRebuildLayoutImmediate(grid);
    // Five cells in two columns make three rows, a block of 90 x 140 starting at the upper left.
    // Cell 4 is in row 2, column 0, so its top is 200 - 2 * 50 = 100.
    EXPECT_TRUE(BoxNear(Box(cells[0]), {0, 160, 40, 200}));
    EXPECT_TRUE(BoxNear(Box(cells[1]), {50, 160, 90, 200}));
    EXPECT_TRUE(BoxNear(Box(cells[4]), {0, 60, 40, 100}));
    // From the lower right, inside the block of cells kept at the alignment's corner.
    g->startCorner = GridLayoutGroup::Corner::LowerRight;
    LayoutRebuilder::ForceRebuildLayoutImmediate(grid);
    // The start corner changes only the filling order. The block still covers x 0..90 and y
    // 60..200, and cell 0 now takes its lower right place.
    EXPECT_TRUE(BoxNear(Box(cells[0]), {50, 60, 90, 100}));
    g->childAlignment = TextAnchor::LowerRight;
    LayoutRebuilder::ForceRebuildLayoutImmediate(grid);
    // Alignment moves the block itself, to x 110..200 and y 0..140. Cell 4 is again the first of
    // the third row, now counted upwards from the right-hand side: y 2 * 50 = 100.
    EXPECT_TRUE(BoxNear(Box(cells[0]), {160, 0, 200, 40}));
    EXPECT_TRUE(BoxNear(Box(cells[4]), {160, 100, 200, 140}));

    auto* fitted = Node("fitted", nullptr, {0, 0}, {100, 10});
    auto* col = fitted->gameObject()->AddComponent<VerticalLayoutGroup>();
    col->spacing = 4;
    col->padding = {0, 0, 3, 3};
    auto* fitter = fitted->gameObject()->AddComponent<ContentSizeFitter>();
    fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    Child(fitted, 10, 20);
    Child(fitted, 10, 30);
    LayoutRebuilder::ForceRebuildLayoutImmediate(fitted);
    EXPECT_FLOAT_EQ(fitted->size().y, 3 + 20 + 4 + 30 + 3);
    // Only the vertical fit was set, so the width keeps the value given at creation.
    EXPECT_FLOAT_EQ(fitted->size().x, 100);
}

TEST_F(UiWidgetTest, SliderFollowsThePressAndDragAndMovesItsFillAndHandle) {
    auto* rt = Node("slider", nullptr, {0, 0}, {200, 20});
    auto* slider = rt->gameObject()->AddComponent<Slider>();
    rt->gameObject()->AddComponent<ui::Image>();
    auto* fill = Node("fill", rt, {0, 0}, {0, 0});
    auto* handle = Node("handle", rt, {0, 0}, {20, 0});
    slider->fillRect = fill;
    slider->handleRect = handle;
    std::vector<float> seen;
    slider->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
    engine.Step(0.016f);
    // The slider spans x 0..200, so a press at 50 gives 50 / 200 = 0.25 straight away, without a
    // drag.
    Press({50, 100});
    EXPECT_NEAR(slider->value(), 0.25f, 1e-3f);
    MoveTo({150, 103});
    EXPECT_NEAR(slider->value(), 0.75f, 1e-3f);
    // A drag may leave the slider: x 400 is far past the end and the value is held at the maximum
    // of 1.
    MoveTo({400, 100});
    EXPECT_FLOAT_EQ(slider->value(), 1.f);
    Release({400, 100});
    // One call for each change: 0.25, 0.75 and 1. The release happens where the last move ended,
    // so it changes nothing and must not add a fourth.
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_TRUE(BoxNear(Box(fill), {0, 90, 200, 110}));
    // The 20 wide handle is centred on the value's position, x 200, which puts its left edge at
    // 190.
    EXPECT_NEAR(Box(handle).x, 190, 0.01f);

    slider->maxValue = 10;
    slider->wholeNumbers = true;
    Press({150, 100});
    Release({150, 100});
    EXPECT_FLOAT_EQ(slider->value(), 8.f); // 7.5 rounds up
    slider->direction = Slider::Direction::RightToLeft;
    slider->SetValue(2);
    // With the direction reversed the fill grows from the right: 2 of 10 is a fifth of 200, so it
    // covers the last 40 pixels.
    EXPECT_TRUE(BoxNear(Box(fill), {160, 90, 200, 110}));
}

TEST_F(UiWidgetTest, ScrollViewGlidesAfterADragAndSettlesInsideItsElasticEdges) {
    auto* viewRt = Node("view", nullptr, {0, 0}, {100, 100});
    viewRt->gameObject()->AddComponent<RectMask>();
    viewRt->gameObject()->AddComponent<ui::Image>();
    auto* scroll = viewRt->gameObject()->AddComponent<ScrollRect>();
    auto* content = Node("content", viewRt, {0, 0}, {0, 400}, {0, 1});
    // The content is stretched across the view's top edge and hangs from its own top, so its y
    // offset is the distance scrolled. With 400 of content in a 100 high view that runs from 0 at
    // the top to 300 at the bottom.
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetAnchoredPosition({0, 0});
    scroll->content = content;
    scroll->horizontal = false;
    auto* button = Node("button", content, {0, -20}, {80, 30}, {0.5f, 1});
    button->gameObject()->AddComponent<ui::Image>();
    int clicks = 0;
    button->gameObject()->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    const float dt = 1.f / 60;
    engine.Step(dt);

    // A tap on the button inside clicks it.
    Press({100, 130});
    Release({100, 130});
    EXPECT_EQ(clicks, 1);

    // A quick upward flick from the button scrolls instead, and keeps gliding after release.
    Press({100, 130});
    for (int i = 1; i <= 6; ++i) {
        // Each step moves 12 pixels in a sixtieth of a second. Six of them carry the content 72
        // pixels, and stepping between moves gives the scroll view time to measure a speed.
        MoveTo({100, 130.f + i * 12});
        engine.Step(dt);
    }
    Release({100, 202});
    // The press began on the button, but once it has become a drag the release must not count as a
    // click.
    EXPECT_EQ(clicks, 1);
    float atRelease = content->anchoredPosition().y;
    EXPECT_NEAR(atRelease, 72, 0.5f);
    EXPECT_GT(scroll->velocity().y, 100);
    engine.RunFrames(10, dt);
    EXPECT_GT(content->anchoredPosition().y, atRelease + 20);
    // Six seconds are enough for the glide to die out. The speed must then be exactly zero, not
    // merely small, and the content must rest within 0..300.
    engine.RunFor(6.f, dt);
    float y = content->anchoredPosition().y;
    EXPECT_GE(y, -0.01f);
    EXPECT_LE(y, 300.01f);
    EXPECT_FLOAT_EQ(scroll->velocity().y, 0);

    // Pulled past the top it stretches less than the finger moved, then springs back.
    scroll->SetNormalizedPosition({0, 1});
    engine.Step(dt);
    EXPECT_NEAR(content->anchoredPosition().y, 0, 0.01f);
    Press({100, 150});
    // The finger pulls down by 60 with the content already at its top, so the offset goes negative
    // but stays short of -60.
    MoveTo({100, 90});
    engine.Step(dt);
    float pulled = content->anchoredPosition().y;
    EXPECT_LT(pulled, 0);
    EXPECT_GT(pulled, -60);
    Release({100, 90});
    engine.RunFor(2.f, dt);
    EXPECT_NEAR(content->anchoredPosition().y, 0, 0.5f);
    EXPECT_NEAR(scroll->normalizedPosition().y, 1, 0.01f);

    scroll->SetNormalizedPosition({0, 0});
    EXPECT_NEAR(content->anchoredPosition().y, 300, 0.01f);
}

TEST_F(UiWidgetTest, WorldObjectsGetPointerEventsTopmostFirstAndUiWins) {
    // Every box is 0.6 wide, 60 pixels at 100 pixels per unit. The renderer is optional because
    // picking goes by sorting order where there is one and by depth otherwise.
    auto makeBox = [&](const char* name, Vec3 pos, int order, bool withRenderer) {
        auto* go = GameObject::Create(name);
        go->transform()->SetPosition(pos);
        go->AddComponent<BoxCollider2D>()->SetSize({0.6f, 0.6f});
        if (withRenderer) {
            auto* r = go->AddComponent<SpriteRenderer>();
            r->sprite = Solid(0x808080FF, 60);
            r->sortingOrder = order;
        }
        return go->AddComponent<Presses>();
    };
    auto* low = makeBox("low", {0, 0, 0}, 1, true);
    auto* high = makeBox("high", {0.2f, 0, 0}, 5, true);
    engine.RunFrames(2, 1.f / 60);
    // Pixel (110, 100) is world (0.1, 0): inside both.
    Press({110, 100});
    Release({110, 100});
    EXPECT_EQ(high->clicks, 1);
    EXPECT_EQ(low->clicks, 0);
    // Pixel (80, 100) only hits the lower one.
    Press({80, 100});
    Release({80, 100});
    EXPECT_EQ(low->clicks, 1);

    // Disabled colliders are not hit; triggers are.
    high->GetComponent<BoxCollider2D>()->SetEnabled(false);
    low->GetComponent<BoxCollider2D>()->SetIsTrigger(true);
    engine.Step(1.f / 60);
    Press({110, 100});
    Release({110, 100});
    EXPECT_EQ(low->clicks, 2);
    EXPECT_EQ(high->clicks, 1);

    // Without renderers the nearer one (smaller z) wins.
    auto* far = makeBox("far", {0, 0.6f, 1}, 0, false);
    auto* near = makeBox("near", {0, 0.6f, -1}, 0, false);
    engine.Step(1.f / 60);
    Press({100, 160});
    Release({100, 160});
    EXPECT_EQ(near->clicks, 1);
    EXPECT_EQ(far->clicks, 0);

    // A UI image over the boxes takes the press.
    auto* img = ImageAt({0, 0}, {100, 100}, Color::White());
    auto* ui = img->gameObject()->AddComponent<Presses>();
    engine.Step(1.f / 60);
    Press({80, 100});
    Release({80, 100});
    EXPECT_EQ(ui->clicks, 1);
    // The press lies inside the lower box as well, so its unchanged count shows that the image
    // kept the event from reaching the world.
    EXPECT_EQ(low->clicks, 2);
}

TEST_F(UiWidgetTest, InputTouchesReachButtonsWithoutSetup) {
    auto* a = ImageAt({-50, 0}, {60, 60}, Color::White());
    auto* b = ImageAt({50, 0}, {60, 60}, Color::White());
    int aClicks = 0, bClicks = 0;
    a->gameObject()->AddComponent<Button>()->onClick.AddListener([&] { ++aClicks; });
    b->gameObject()->AddComponent<Button>()->onClick.AddListener([&] { ++bClicks; });
    const float dt = 1.f / 60;
    engine.Step(dt);
    // The buttons cover x 20..80 and 120..180, so a touch at 50 lands on the first and one at 150
    // on the second.
    Input::InjectPointer(0, TouchPhase::Began, {50, 100});
    engine.Step(dt);
    Input::InjectPointer(0, TouchPhase::Ended, {50, 100});
    engine.RunFrames(2, dt);
    EXPECT_EQ(aClicks, 1);

    // Two fingers at once; with multi-touch off only the first counts.
    for (bool multi : {true, false}) {
        Input::SetMultiTouchEnabled(multi);
        int before = bClicks;
        Input::InjectPointer(0, TouchPhase::Began, {50, 100});
        engine.Step(dt);
        Input::InjectPointer(1, TouchPhase::Began, {150, 100});
        engine.Step(dt);
        Input::InjectPointer(1, TouchPhase::Ended, {150, 100});
        Input::InjectPointer(0, TouchPhase::Ended, {50, 100});
        engine.RunFrames(2, dt);
        EXPECT_EQ(bClicks - before, multi ? 1 : 0) << multi;
    }
    // The loop ends with multi-touch off, and the switch is static rather than part of this
    // fixture's objects, so it is turned back on here.
    Input::SetMultiTouchEnabled(true);
    // One click from the single tap and one from each pass of the loop, since the first finger
    // counts in both modes.
    EXPECT_EQ(aClicks, 3);
}
