/*
 * Checks the toy that is popped by sliding a finger and turns over when it is full, and the bubble
 * layouts of the toy shapes. MakeToy builds a small toy and collects its bubbles, after which
 * tests drag along the rows and step the engine through the turn. Touch is held from the last pop
 * until the bubbles reset halfway through the turn, and a completion listener replaces the turn
 * altogether. The shape tests need no fixture: they examine the computed rows, and for the heart
 * also the rendered body art.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Tinyvale/Games/PopIt/Common/PopHandler.h"
#include "Tinyvale/Games/PopIt/Common/PopItToyHandler.h"
#include "Tinyvale/Games/PopIt/Common/PopItToys.h"
#include "Tinyvale/Games/PopIt/Common/PopSetHandler.h"
#include "core/PluginManager.h"
#include "engine/core/Transform.h"
#include "engine/platform/Device.h"
#include "engine/assets/SpriteArt.h"
#include "engine/render/SpriteCache.h"
#include "support/FrameworkFixture.h"

namespace {

using PopItGames::Common::Scripts::PopHandler;
using PopItGames::Common::Scripts::PopItToyHandler;
using PopItGames::Common::Scripts::PopSprite;

struct PopItToyTest : frameworktest::FrameworkFixture {
    PopItToyHandler* toy = nullptr;
    std::vector<std::vector<PopHandler*>> bubbles;

    // Rows of 4, 5 and 4 bubbles one unit apart, rows two units apart.
    void MakeToy(float yAngle = 0) {
        auto* root = Build([&](engine::GameObject& g) {
            auto* t = g.AddComponent<PopItToyHandler>();
            const int counts[] = {4, 5, 4};
            for (int r = 0; r < 3; ++r) {
                auto* row = engine::GameObject::Create("Row", g.transform());
                for (int i = 0; i < counts[r]; ++i) {
                    auto* b = engine::GameObject::Create("Bubble", row->transform());
                    // The rows start at x = -2, -2.5 and -2, at heights 2, 0 and -2.
                    b->transform()->SetLocalPosition({i - counts[r] / 2.f, 2.f - 2.f * r, 0});
                    b->AddComponent<engine::SpriteRenderer>();
                    auto* p = b->AddComponent<PopHandler>();
                    p->_setCustomColliderSize = true;
                    // Less than half of the one-unit spacing, so neighbouring bubbles do not
                    // overlap and a slide meets them one at a time.
                    p->_customColliderSize = 0.4f;
                }
                t->_popSprites.push_back({engine::SpriteCache::Get("Popit_Bubble_Red"), engine::SpriteCache::Get("Popit_Bubble_Red_Popped")});
            }
        });
        // The angle is set before the step below, so the toy starts out facing this way.
        root->transform()->SetLocalEulerAngles({0, yAngle, 0});
        toy = root->GetComponent<PopItToyHandler>();
        engine->Step(apptest::kFrame);
        // MakeToy can run more than once in a test, and pointers from an earlier toy must not
        // remain.
        bubbles.clear();
        for (int r = 0; r < 3; ++r) {
            bubbles.emplace_back();
            auto* row = root->transform()->GetChild(r);
            for (int i = 0; i < row->childCount(); ++i) bubbles.back().push_back(row->GetChild(i)->gameObject()->GetComponent<PopHandler>());
        }
    }
    // The app reports whether its touch-blocking panel is up.
    bool TouchOpen() { return !app->IsTouchEnabled(); }
    int Popped() {
        int n = 0;
        for (auto& row : bubbles)
            for (auto* b : row) n += b->_isPopped;
        return n;
    }
    // One slide for each row, from the centre of its first bubble to the centre of its last. The
    // finger lifts between rows.
    void PopAll() {
        for (auto& row : bubbles) {
            Drag(row.front()->transform()->position(), row.back()->transform()->position(), 16);
        }
    }
    float YAngle() {
        // Brings the angle into the range from 0 up to 360, so -90 becomes 270 and 360 becomes 0.
        float y = std::fmod(toy->transform()->localEulerAngles().y + 360.f, 360.f);
        return y;
    }
};

TEST_F(PopItToyTest, AFingerSlidAlongARowPopsEachBubbleOnce) {
    MakeToy();
    EXPECT_EQ(toy->totalPopCount(), 13);
    int pops = 0;
    toy->OnPopAction.Add([&] { ++pops; });
    // The device keeps a running total, so only the difference from here on belongs to this test.
    int vibrations = engine::Device::VibrationCount();
    auto& row = bubbles[1];
    Drag(row.front()->transform()->position(), row.back()->transform()->position(), 20);
    EXPECT_EQ(pops, 5);
    EXPECT_EQ(toy->currentPopCount(), 5);
    EXPECT_EQ(engine::Device::VibrationCount() - vibrations, 5);
    // Back over the popped row: nothing more.
    Drag(row.back()->transform()->position(), row.front()->transform()->position(), 20);
    EXPECT_EQ(pops, 5);
}

TEST_F(PopItToyTest, TheLastPopFlipsTheToyAndTouchStaysBlockedUntilTheBubblesStandUp) {
    struct Case { float start, end; };
    // A toy turns over from either face, and both turns pass 270 degrees at their middle: from 0
    // by way of -90 to -180, and from 180 up to 360.
    for (Case c : {Case{0, 180}, Case{180, 0}}) {
        SCOPED_TRACE(c.start);
        MakeToy(c.start);
        int flips = 0;
        toy->OnFlipAction.Add([&] { ++flips; });
        PopAll();
        EXPECT_EQ(toy->currentPopCount(), 13);
        EXPECT_FALSE(TouchOpen());
        engine->RunFor(0.9f, apptest::kFrame);
        EXPECT_EQ(flips, 0);
        EXPECT_EQ(Popped(), 13);
        // Through the turn: touch opens exactly when the bubbles reset, edge-on near 270 degrees.
        bool sawReset = false;
        for (int i = 0; i < 80; ++i) {
            engine->Step(apptest::kFrame);
            bool reset = Popped() == 0;
            // Compared on every frame, so touch that opens too early fails just as touch that
            // opens too late does.
            EXPECT_EQ(TouchOpen(), reset) << "frame " << i;
            if (reset && !sawReset) {
                sawReset = true;
                // The reset happens on a whole frame, which may land a few degrees to either side
                // of edge-on.
                EXPECT_NEAR(YAngle(), 270, 6);
                EXPECT_EQ(toy->currentPopCount(), 0);
            }
        }
        EXPECT_EQ(flips, 1);
        // If the bubbles had not reset, the angle check inside the loop would not have run at all.
        EXPECT_TRUE(sawReset);
        EXPECT_NEAR(std::fmod(YAngle(), 360.f), c.end, 0.5f);
        EXPECT_TRUE(TouchOpen());
        // Removes this toy before the next case, so that its bubbles do not lie under the finger
        // together with the new ones.
        engine::Destroy(toy->gameObject());
        engine->Step(apptest::kFrame);
    }
}

TEST_F(PopItToyTest, APopDuringTheWaitBeforeTheTurnIsNotCounted) {
    MakeToy();
    PopAll();
    engine->RunFor(1.2f, apptest::kFrame);
    // Mid-turn, before the reset: touch is blocked, so a press reaches nothing.
    Press(bubbles[0][0]->transform()->position());
    Release(bubbles[0][0]->transform()->position());
    engine->RunFor(1.f, apptest::kFrame);
    EXPECT_EQ(toy->currentPopCount(), 0);
    EXPECT_EQ(Popped(), 0);
}

TEST_F(PopItToyTest, ACompletionListenerTakesOverAndTheToyDoesNotFlip) {
    MakeToy();
    int completed = 0, flips = 0;
    toy->OnComplete.Add([&] { ++completed; });
    toy->OnFlipAction.Add([&] { ++flips; });
    PopAll();
    // Longer than the 2.2 seconds after which the test above finds its bubbles reset, so a flip
    // would have begun by now.
    engine->RunFor(3.f, apptest::kFrame);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(flips, 0);
    EXPECT_FALSE(TouchOpen());
    EXPECT_NEAR(YAngle(), 0, 0.5f);
    // With a listener the toy leaves touch blocked, so releasing it falls to the test, in the
    // listener's place.
    app->BlockTouch(false);
}

TEST(PopItShapesTest, EveryToyShapeHoldsRowsOfBubblesInside) {
    for (auto shape : {PopItGames::Common::Scripts::PopItShape::Circle, PopItGames::Common::Scripts::PopItShape::Heart,
                       PopItGames::Common::Scripts::PopItShape::Square, PopItGames::Common::Scripts::PopItShape::Hexagon,
                       PopItGames::Common::Scripts::PopItShape::Star}) {
        auto rows = PopItGames::Common::Scripts::BubbleRows(shape, 0.27f);
        int n = 0;
        for (auto& r : rows) {
            n += static_cast<int>(r.size());
            // The toy fills the range -1 to 1 on both axes, so a centre has to lie within the unit
            // circle. The bubble's own radius is not considered here.
            for (auto p : r) EXPECT_LE(std::sqrt(p.x * p.x + p.y * p.y), 1.f);
        }
        EXPECT_GE(rows.size(), 4u);
        EXPECT_GE(n, 12);
    }
}

TEST(PopItShapesTest, EveryHeartBubbleSitsWhollyOnTheDrawnHeart) {
    // The body art is rendered by name, so it has to be registered first.
    PopItGames::Common::Scripts::RegisterPopItToys();
    // The body art, 200 pixels for the toy's whole width: (x, y) in -1..1 is pixel (100 + 100 x, 100 - 100 y).
    auto body = engine::SpriteArt::Render("PopIt_Body_Heart", 200);
    ASSERT_TRUE(body && body->width == 200);
    // A bubble is drawn at 0.94 of the spacing, which gives a radius of 0.1269, or about 12.7
    // pixels at this size.
    const float spacing = 0.27f, radius = spacing * 0.94f / 2;
    int bubbles = 0;
    for (auto& row : PopItGames::Common::Scripts::BubbleRows(PopItGames::Common::Scripts::PopItShape::Heart, spacing))
        for (auto c : row) {
            ++bubbles;
            for (int k = 0; k < 16; ++k) {
                // Steps of an eighth of pi, 22.5 degrees, take 16 points once around the rim.
                const float a = static_cast<float>(k) * 3.14159265f / 8;
                const int px = static_cast<int>(100 + 100 * (c.x + radius * std::cos(a)));
                // Pixel rows count downwards, hence the minus. For a bubble at the origin the
                // rightmost rim point falls in column 112 and the topmost in row 87.
                const int py = static_cast<int>(100 - 100 * (c.y + radius * std::sin(a)));
                ASSERT_TRUE(px >= 0 && px < 200 && py >= 0 && py < 200);
                // The low byte is the opacity. The limit of 200 allows slightly softened edges but
                // rejects points outside the body.
                EXPECT_GT(body->Pixel(px, py) & 0xFF, 200u) << "bubble at " << c.x << ", " << c.y << " leaves the heart";
            }
        }
    // Guards against an empty layout, for which the loops above would check nothing.
    EXPECT_GE(bubbles, 12);
}

} // namespace
