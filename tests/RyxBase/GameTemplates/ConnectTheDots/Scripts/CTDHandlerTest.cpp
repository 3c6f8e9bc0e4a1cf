/*
 * Plays a four-dot picture from pop-in to completion, by dragging the pen and by tapping, and
 * checks the placing of shines along a line. The fixture builds the picture in code and counts the
 * handler's two events. Dots are indexed from 0 but tagged from "DOT 1", and the pen starts on the
 * first, so the next dot's index begins at 1 and reaches 4 when the picture is done. A dot is
 * accepted when the pen dwells on it or it is tapped, and then the pen's tag moves on to the
 * following dot. Most tests must let the pop-in finish first, because input does nothing until
 * then.
 */
#include <gtest/gtest.h>

#include "RyxBase/GameTemplates/ConnectTheDots/Scripts/CTDHandler.h"
#include "RyxBase/GameUtils/Scripts/Basic/Container.h"
#include "RyxBase/GameUtils/Scripts/Basic/Tappable.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "support/FrameworkFixture.h"

namespace {

using RyxBase::GameTemplates::ConnectTheDots::Scripts::CTDHandler;
using RyxBase::GameUtils::Connect_The_Dots::Scripts::CTDPen;
using RyxBase::GameUtils::Scripts::Container;
using RyxBase::GameUtils::Scripts::SpriteRendererGroup;
using RyxBase::GameUtils::Scripts::Tappable;
using RyxBase::GameUtils::Scripts::Basic::HoverActions::TimerHoverAction;
using engine::Vec3;

// Local positions under the picture's root. The root is left at the origin except in the release
// test, so elsewhere they serve as world positions too.
const std::vector<Vec3> kDots = {{-4, -2, 0}, {-2, 2, 0}, {2, 2, 0}, {4, -2, 0}};

// Builds a fresh picture for each test and counts its events. The listeners capture the fixture.
struct CTDHandlerTest : frameworktest::FrameworkFixture {
    CTDHandler* handler = nullptr;
    int connected = 0, allConnected = 0;

    void SetUp() override {
        FrameworkFixture::SetUp();
        // The handler and the pen refer to these templates by name, so they are registered before
        // the picture is built.
        engine::Templates::Register("CTDTestDot", [](engine::GameObject& g) { g.AddComponent<engine::SpriteRenderer>(); });
        engine::Templates::Register("CTDTestShine", [](engine::GameObject& g) { g.AddComponent<engine::SpriteRenderer>(); });
        auto* go = Build([](engine::GameObject& root) {
            root.name = "Picture";
            auto* dots = engine::GameObject::Create("Dots", root.transform());
            for (size_t i = 0; i < kDots.size(); ++i) {
                // All dots start with the same plain name, so finding "DOT 1" to "DOT 4" later
                // proves that the handler renamed them.
                auto* dot = engine::GameObject::Create("dot", dots->transform());
                dot->transform()->SetLocalPosition(kDots[i]);
                if (i == 0) {
                    // An editor-made interaction child ahead of the art: it must survive the clean-up.
                    auto* own = engine::GameObject::Create("Interaction Collider", dot->transform());
                    own->layer = engine::LayerMask::NameToLayer("Interaction Layer");
                    own->AddComponent<engine::CircleCollider2D>()->SetRadius(0.7f);
                }
                engine::GameObject::Create("placeholder art", dot->transform());
            }
            auto* image = engine::GameObject::Create("Final Image", root.transform());
            image->AddComponent<engine::SpriteRenderer>()->color = {1, 0.8f, 0.2f, 1};
            auto* imageGroup = image->AddComponent<SpriteRendererGroup>();
            // Has to follow the adding of the image's renderer, as the group collects the
            // renderers that exist at this moment.
            imageGroup->PopulateSpriteRenderersWithChildren();

            auto* penObject = engine::GameObject::Create("Pen", root.transform());
            penObject->AddComponent<engine::CircleCollider2D>()->SetRadius(0.3f);
            penObject->AddComponent<engine::SpriteRenderer>()->SetSortingLayerName("Foreground");
            auto* completed = engine::GameObject::Create("Completed Line", root.transform())->AddComponent<engine::LineRenderer>();
            auto* current = engine::GameObject::Create("Current Line", root.transform())->AddComponent<engine::LineRenderer>();
            // The dwell time: the pen must hover over the next dot for 0.3 s before the dot
            // counts.
            penObject->AddComponent<TimerHoverAction>()->TimeInSeconds = 0.3f;
            auto* pen = penObject->AddComponent<CTDPen>();
            pen->isHover = true;
            pen->completedLineRenderer = completed;
            pen->currentLineRenderer = current;
            pen->_shineForLinerendererLst = {"CTDTestShine"};

            // Added last, when the dots, image, pen and lines it works with are already in place.
            auto* h = root.AddComponent<CTDHandler>();
            h->dotsParent = dots->transform();
            h->_finalImage = imageGroup;
            // One template name per dot, in dot order.
            h->dotsRenderLst = {"CTDTestDot", "CTDTestDot", "CTDTestDot", "CTDTestDot"};
        });
        handler = go->GetComponent<CTDHandler>();
        handler->onDotConnected.AddListener([this] { ++connected; });
        handler->onAllDotsConnected.AddListener([this] { ++allConnected; });
    }

    CTDPen* pen() { return handler->pen(); }
    // Reads the position afresh on each call, so it follows a picture that has been moved.
    Vec3 Dot(int i) { return handler->DotTransform(i)->position(); }
    // Outlasts the pop-in, which has the pen awake within 2 s.
    void PopIn() { Seconds(2.f); }
    // Drags the held pen to dot i and waits there until the dwell has passed.
    void DwellOn(int i) {
        // Kept before the first move, since the pen follows the pointer and its own position
        // changes during the loop.
        Vec3 from = pen()->transform()->position();
        for (int s = 1; s <= 12; ++s) MoveTo(from + (Dot(i) - from) * (s / 12.f));
        // The waits add up to 0.85 s, enough for the 0.3 s dwell plus the pen's half-second move
        // to the dot.
        Seconds(0.4f);
        MoveTo(Dot(i) + Vec3{0.05f, 0, 0});
        Seconds(0.45f);
    }
    // Presses and releases on one spot, with no dwell and without holding the pen.
    void Tap(int i) {
        Press(Dot(i));
        Release(Dot(i));
    }
};

TEST_F(CTDHandlerTest, DotsAreNamedAndFittedAndPopInBeforeThePenWakes) {
    Frames(1);
    ASSERT_EQ(handler->dotsCount(), 4);
    for (int i = 0; i < 4; ++i) {
        auto* dot = handler->DotTransform(i)->gameObject();
        EXPECT_EQ(dot->name, "DOT " + std::to_string(i + 1));
        EXPECT_EQ(dot->GetComponent<Container>()->tagToCompare, dot->name);
        EXPECT_EQ(dot->GetComponent<Tappable>()->tagToCompare, dot->name);
        // Just the first dot was built with an interaction collider, yet all four must end up with
        // the 0.7 radius and a child of that name.
        EXPECT_FLOAT_EQ(dot->GetComponent<engine::CircleCollider2D>()->radius(), 0.7f);
        // The editor art is gone; the interaction collider and the visible copy stay.
        std::vector<std::string> names;
        for (auto* c : dot->transform()->Children()) names.push_back(c->gameObject()->name);

        EXPECT_EQ(names.size(), 2u);
        EXPECT_NE(std::find(names.begin(), names.end(), "Interaction Collider"), names.end());
        EXPECT_EQ(handler->DotRenderTransform(i)->parent(), dot->transform());
    }
    // The pen's tag names the dot it is looking for, not the one it rests on.
    EXPECT_EQ(pen()->tagToCompare, "DOT 2");
    EXPECT_FALSE(pen()->IsDraggable());
    // With the frame already run this is still short of 1.1 s, so neither the pen nor the next dot
    // may react yet.
    Seconds(0.95f); // d = 4 x 0.15 + 0.5 = 1.1 s
    EXPECT_FALSE(pen()->IsDraggable());
    EXPECT_FALSE(handler->DotTransform(1)->gameObject()->GetComponent<Tappable>()->isTappable);
    Seconds(1.0f);
    EXPECT_TRUE(pen()->IsDraggable());
    EXPECT_TRUE(handler->DotTransform(1)->gameObject()->GetComponent<Tappable>()->isTappable);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR((Dot(i) - kDots[static_cast<size_t>(i)]).Length(), 0, 1e-3f);
        // The pop-in ends at a resting scale of 0.85, not at 1.
        EXPECT_NEAR(handler->DotTransform(i)->localScale().x, 0.85f, 1e-3f);
    }
    Vec3 penAt = pen()->transform()->position();
    EXPECT_NEAR(penAt.x, kDots[0].x, 1e-3f);
    EXPECT_NEAR(penAt.y, kDots[0].y, 1e-3f);
}

TEST_F(CTDHandlerTest, DraggingThePenThroughTheDotsInOrderFinishesThePicture) {
    PopIn();
    Press(pen()->transform()->position());
    DwellOn(2); // not the next dot: nothing
    EXPECT_EQ(handler->currentDotIndex(), 1);
    DwellOn(1);
    EXPECT_EQ(connected, 1);
    EXPECT_EQ(pen()->tagToCompare, "DOT 3");
    DwellOn(2);
    EXPECT_EQ(connected, 2);
    // The last dot finishes: no connected event for it, the picture is told half a second after the
    // pen's half-second move to the dot.
    Vec3 from = pen()->transform()->position();
    // The same drag as DwellOn, written out so that the frame on which the last dot counts can be
    // caught.
    for (int s = 1; s <= 12; ++s) MoveTo(from + (Dot(3) - from) * (s / 12.f));
    Seconds(0.4f);
    MoveTo(Dot(3) + Vec3{0.05f, 0, 0});
    float reached = -1;
    for (int f = 0; f < 60 && reached < 0; ++f) {
        Frames(1);
        // An index equal to the number of dots means the picture is finished.
        if (handler->currentDotIndex() == 4) reached = engine::Time::time();
    }
    ASSERT_GT(reached, 0);
    // Three dots were reached but two events raised: the first dot is the start, and the last is
    // announced by the all-connected event instead.
    EXPECT_EQ(connected, 2);
    EXPECT_FALSE(pen()->IsDraggable());
    // Completion is due 0.5 + 0.5 = 1 s after the dot counted, so it must be missing at 0.9 s and
    // there at 1.1 s.
    Seconds(0.9f);
    EXPECT_EQ(allConnected, 0);
    Seconds(0.2f);
    EXPECT_EQ(allConnected, 1);
    // Letting go after the finish must neither wake the pen nor raise completion again.
    Release(pen()->transform()->position());
    Seconds(3);
    EXPECT_EQ(allConnected, 1);
    EXPECT_FALSE(pen()->IsDraggable());
    // The line ends where it started: last dot, first, second, ..., last.
    const auto& line = pen()->completedPositions;
    ASSERT_EQ(line.size(), 5u);
    for (size_t i = 0; i < line.size(); ++i) {
        // Maps line points to dots: i = 0 gives dot 3, i = 1 gives dot 0, and i = 4 gives dot 3
        // again. Four dots therefore need five points to close the outline.
        size_t dot = i == 0 ? 3 : i - 1;
        EXPECT_NEAR((line[i] - kDots[dot]).Length(), 0, 1e-3f) << i;
    }
    EXPECT_EQ(pen()->completedLineRenderer->positionCount(), 5);
    // The picture shows in its own colours.
    EXPECT_NEAR(handler->_finalImage->Color().a, 1, 1e-3f);
}

TEST_F(CTDHandlerTest, ReleasingAwayFromTheNextDotSendsThePenBackToTheLastDotReached) {
    PopIn();
    // The picture may sit anywhere: the pen goes back to the dot, not to the dot's place relative to the origin.
    const Vec3 shift{1, 0.5f, 0};
    handler->transform()->SetPosition(shift);
    Press(pen()->transform()->position());
    DwellOn(1);
    // Drops the pen 1.5 units below the dot it has just reached, away from the next one.
    Release(pen()->transform()->position() + Vec3{0, -1.5f, 0});
    Seconds(0.1f);
    // Moves the pointer elsewhere after the release; a pen that still followed it would not end on
    // the dot.
    MoveTo({0, -3, 0});
    Seconds(2.f);
    Vec3 p = pen()->transform()->position();
    // Dot 1 at (-2, 2) plus the shift gives (-1, 2.5).
    EXPECT_NEAR(p.x, kDots[1].x + shift.x, 1e-3f);
    EXPECT_NEAR(p.y, kDots[1].y + shift.y, 1e-3f);
    EXPECT_TRUE(pen()->IsDraggable());
}

TEST_F(CTDHandlerTest, TappingTheNextDotCountsAndOtherTapsDoNothing) {
    // Half a second falls inside the 1.1 s pop-in, so the tap is ignored even though it hits the
    // right dot.
    Seconds(0.5f);
    Tap(1); // during the pop-in
    EXPECT_EQ(handler->currentDotIndex(), 1);
    PopIn();
    Tap(2); // not the next one
    EXPECT_EQ(handler->currentDotIndex(), 1);
    Tap(1);
    EXPECT_EQ(handler->currentDotIndex(), 2);
    EXPECT_EQ(connected, 1);
    // A tap counts at once, but the pen stays locked while it travels to the dot. The travel takes
    // half a second, hence the 0.6 s wait.
    EXPECT_FALSE(pen()->IsDraggable());
    Seconds(0.6f);
    EXPECT_TRUE(pen()->IsDraggable());
    Vec3 p = pen()->transform()->position();
    EXPECT_NEAR(p.x, kDots[1].x, 1e-3f);
    EXPECT_NEAR(p.y, kDots[1].y, 1e-3f);
}

TEST_F(CTDHandlerTest, AFinishedPictureStaysFinishedAfterTheLastDotIsTapped) {
    PopIn();
    for (int i = 1; i <= 3; ++i) {
        Tap(i);
        // Lets the pen finish its half-second move before the next tap.
        Seconds(0.6f);
    }
    EXPECT_EQ(handler->currentDotIndex(), 4);
    EXPECT_TRUE(handler->IsCompleted());
    Seconds(2);
    EXPECT_EQ(allConnected, 1);
    EXPECT_FALSE(pen()->IsDraggable());
    engine::LogCapture log;
    // The finishing dot is tapped once more: no event may repeat and the pen must stay locked.
    Tap(3);
    Seconds(1);
    EXPECT_FALSE(pen()->IsDraggable());
    EXPECT_EQ(allConnected, 1);
    EXPECT_EQ(connected, 2);
}

// The third argument picks the place of a single shine, as a fraction of the way from 70 % down to
// 30 % of the segment. Several shines start at 70 % and step down by 40 % divided by their number:
// at length 25, four shines sit at 70, 60, 50 and 40 %, which is 17.5, 15, 12.5 and 10. A segment
// of 1.2 gets none, while 1.25 already gets one.
TEST(CTDPenShines, ShinesSitOnTheMiddleOfLongEnoughSegments) {
    struct Case {
        float length;
        std::vector<float> xs; // along x from the previous point at 0
    };
    const Case cases[] = {
        {1.2f, {}},
        {1.25f, {0.5f * 1.25f}},
        {10.f, {5.f}},
        {12.5f, {8.75f, 6.25f}},
        {25.f, {17.5f, 15.f, 12.5f, 10.f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        auto shines = CTDPen::ShinePositions({c.length, 0, 0}, {0, 0, 0}, 0.5f);
        ASSERT_EQ(shines.size(), c.xs.size());
        for (size_t i = 0; i < shines.size(); ++i) EXPECT_NEAR(shines[i].x, c.xs[i], 1e-4f);
    }
    // A single shine lands anywhere on the middle 40 %.
    EXPECT_NEAR(CTDPen::ShinePositions({10, 0, 0}, {0, 0, 0}, 0.f)[0].x, 7.f, 1e-4f);
    EXPECT_NEAR(CTDPen::ShinePositions({10, 0, 0}, {0, 0, 0}, 1.f)[0].x, 3.f, 1e-4f);
}

} // namespace
