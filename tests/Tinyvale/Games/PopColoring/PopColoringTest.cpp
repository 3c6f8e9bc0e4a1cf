/*
 * Runs the colouring game with its falling balloons and reads canvas pixels to see what a popped
 * balloon's splash paints. SetUp instantiates the game, lets a frame pass, calls StartGame and
 * waits until the first picture is in place, so tests begin with a picture that can be painted.
 * World points go through the camera to screen coordinates and from there to canvas pixels, which
 * ties a tap to the pixel it should colour. The picture that comes first is not fixed, so tests
 * search for white paper or count relative to the starting index.
 */
#include <gtest/gtest.h>

#include "Tinyvale/Games/PopColoring/PopColoringTemplates.h"
#include "Tinyvale/Games/PopColoring/Scripts/Balloon/BalloonSplashHandler.h"
#include "Tinyvale/Games/PopColoring/Scripts/Main/BalloonSpawner.h"
#include "Tinyvale/Games/PopColoring/Scripts/Main/PopColoringManager.h"
#include "Tinyvale/Games/PopColoring/Scripts/PaintObject/PaintObjectHandler.h"
#include "core/ScreenBoundsManager.h"
#include "engine/core/Transform.h"
#include "engine/paint/PaintManager.h"
#include "engine/render/Screen.h"
#include "support/FrameworkFixture.h"

using namespace Tinyvale::Games::PopColoring;
using namespace Tinyvale::Games::PopColoring::Scripts;

namespace {

struct PopColoringTest : frameworktest::FrameworkFixture {
    Main::PopColoringManager* manager = nullptr;
    Main::BalloonSpawner* spawner = nullptr;

    void SetUp() override {
        FrameworkFixture::SetUp();
        engine::Screen::SetResolution(640, 360);
        camera->orthographicSize = ScreenBoundsManager::CAMERA_ORTHOGRAPHIC_SIZE;
        RegisterPopColoring();
        auto* root = engine::Instantiate(kPopColoring);
        ASSERT_NE(root, nullptr);
        manager = root->GetComponent<Main::PopColoringManager>();
        spawner = root->GetComponentInChildren<Main::BalloonSpawner>();
        ASSERT_TRUE(manager && spawner);
        Frames(1);
        manager->StartGame();
        Seconds(1.2f); // in place and painting
    }
    // Asks the manager each time, because changing pictures replaces the object. A pointer kept
    // from before a change would refer to the old picture.
    PaintObject::PaintObjectHandler* Picture() { return manager->_currentPaintObject.get(); }
    engine::PaintManager* Paint() { return Picture() ? Picture()->_paintManager.get() : nullptr; }
    // Canvas pixel of the picture under a world point.
    uint32_t CanvasAt(engine::Vec3 world) {
        engine::Vec2 px;
        // EXPECT is used because a fatal ASSERT cannot stand in a function that returns a value.
        // On failure the check is reported and the read goes on.
        EXPECT_TRUE(Paint()->ScreenToCanvas(engine::Vec3(Screen(world), 0), px));
        return Paint()->canvas().PixelAt(static_cast<int>(px.x), static_cast<int>(px.y));
    }
    // A balloon of a known colour held still at a world point, as if it had just drifted there.
    engine::GameObject* BalloonAt(engine::Vec3 at, engine::Color colour) {
        // Spawning stops first, so no further balloon can drift over the point under test.
        spawner->canSpawn = false;
        engine::GameObject* b = engine::Instantiate(kBalloon, spawner->transform());
        b->transform()->SetPosition(at);
        spawner->InitializeBalloon(b);
        // The colour is set after InitializeBalloon, so that the known colour is the one in force
        // when the balloon pops.
        b->GetComponent<Balloon::BalloonSplashHandler>()->SetSplashColor(colour);
        return b;
    }
    // A world point on white paper of the picture on screen, whatever picture came first.
    engine::Vec3 WhitePoint() {
        // Scans 17 by 17 points, row by row from the bottom. A step of 0.25 is exact in binary, so
        // the loops do reach 2.
        for (float y = -2.f; y <= 2.f; y += 0.25f)
            for (float x = -2.f; x <= 2.f; x += 0.25f)
                if (CanvasAt({x, y, 0}) == 0xFFFFFFFFu) return {x, y, 0};
        ADD_FAILURE() << "no white point on the picture";
        return {};
    }
    void Tap(engine::Vec3 at) {
        Press(at);
        Release(at);
    }
};

} // namespace

TEST_F(PopColoringTest, BalloonsFallOnlyInThePicturesLane) {
    ASSERT_NE(Picture(), nullptr);
    // The lane reaches 0.42 of the picture size to each side of the centre, 84 percent of it in
    // all.
    float half = kPictureSize * 0.42f;
    EXPECT_NEAR(spawner->leftLimit, -half, 1e-4f);
    EXPECT_NEAR(spawner->rightLimit, half, 1e-4f);
    ASSERT_TRUE(spawner->canSpawn);
    int seen = 0;
    // Samples 40 times at quarter-second intervals, ten seconds in total. A balloon is counted
    // again at each sample it lives through, so seen counts sightings, not balloons.
    for (int i = 0; i < 40; ++i) {
        Seconds(0.25f);
        engine::Transform* t = spawner->transform();
        for (int c = 0; c < t->childCount(); ++c) {
            float x = t->GetChild(c)->position().x;
            ASSERT_GE(x, -half - 1e-4f);
            ASSERT_LE(x, half + 1e-4f);
            ++seen;
        }
    }
    // Without this the limits would pass unchecked if no balloon had appeared.
    EXPECT_GT(seen, 0);
}

TEST_F(PopColoringTest, NextAndPreviousWrapAroundThePictures) {
    const int n = manager->totalObjects();
    ASSERT_EQ(n, 5);
    int start = manager->currentIndex();
    for (int i = 1; i <= n; ++i) {
        manager->OnNextClick();
        // With five pictures and a start at 3, the clicks give 4, 0, 1, 2 and 3. The index moves
        // at the click itself, while the picture needs the following wait to change.
        EXPECT_EQ(manager->currentIndex(), (start + i) % n);
        Seconds(2.6f);
        ASSERT_NE(Picture(), nullptr);
        EXPECT_EQ(Picture()->gameObject()->name.rfind(std::string("PopColoring_Picture_") + kPictureNames[(start + i) % n], 0), 0u);
    }
    manager->OnPreviousClick();
    Seconds(2.6f);
    manager->OnPreviousClick();
    // Five steps forward led back to the start, so two steps back give start - 2. Adding n keeps
    // the remainder from going negative: a start of 0 gives 3.
    EXPECT_EQ(manager->currentIndex(), (start + n - 2) % n);
    Seconds(2.6f);
    // Only one picture at a time under the manager.
    int pictures = 0;
    for (int c = 0; c < manager->transform()->childCount(); ++c)
        pictures += manager->transform()->GetChild(c)->gameObject()->GetComponent<PaintObject::PaintObjectHandler>() != nullptr;
    EXPECT_EQ(pictures, 1);
}

TEST_F(PopColoringTest, ASplashPaintsWhereTheBalloonPoppedOnceFullGrown) {
    ASSERT_NE(Paint(), nullptr);
    ASSERT_TRUE(Paint()->initialized());
    Seconds(0.2f); // the slide has ended
    engine::Vec3 at = WhitePoint();
    // Moves 3.8 units on both axes towards and past the centre, which keeps the point within 3.8
    // of the middle on each axis. For example (0.5, -1) becomes (-3.3, 2.8).
    engine::Vec3 far = at + engine::Vec3(at.x < 0 ? 3.8f : -3.8f, at.y < 0 ? 3.8f : -3.8f, 0);
    // The far point may lie on any colour of the drawing, so it is compared with its own earlier
    // value and not with white.
    uint32_t farBefore = CanvasAt(far);
    BalloonAt(at, engine::Color(0, 0, 1, 1));
    Tap(at);
    EXPECT_EQ(CanvasAt(at), 0xFFFFFFFFu); // growing, nothing painted yet
    Seconds(0.5f);
    // Pixels hold red in the highest byte and alpha in the lowest, so opaque blue reads
    // 0x0000FFFF.
    EXPECT_EQ(CanvasAt(at), 0x0000FFFFu);
    EXPECT_EQ(CanvasAt(far), farBefore); // out of the splash's reach
    EXPECT_FALSE(Paint()->paintObject()->inputEnabled);
}

TEST_F(PopColoringTest, TouchingThePictureItselfPaintsNothing) {
    ASSERT_NE(Paint(), nullptr);
    Seconds(0.2f);
    // Spawning stops before the balloons are destroyed, so that none appears in the next frame for
    // the drag to pop.
    spawner->canSpawn = false;
    spawner->DestroyAllBalloons();
    Frames(1);
    engine::Vec3 at = WhitePoint();
    // The stroke runs from one unit left to one unit right of the white point and so crosses the
    // pixel that is checked.
    Drag(at - engine::Vec3(1, 0, 0), at + engine::Vec3(1, 0, 0), 12);
    EXPECT_EQ(Paint()->stateController().steps(), 0);
    EXPECT_EQ(CanvasAt(at), 0xFFFFFFFFu);
}

TEST_F(PopColoringTest, ASplashStillGrowingWhenThePictureLeavesPaintsNothing) {
    Seconds(0.2f);
    engine::Vec3 at = WhitePoint();
    // Taken before the click, because Paint() follows the current picture and would later return
    // the next one's manager.
    engine::Ref<engine::PaintManager> old = Paint();
    BalloonAt(at, engine::Color(1, 0, 0, 1));
    Tap(at);
    manager->OnNextClick();
    Seconds(0.5f); // full-grown while the old picture waits to slide out
    ASSERT_TRUE(old);
    // Counts red over the whole canvas, so a splash that landed away from the tap would be found
    // too.
    int red = 0;
    for (int y = 0; y < old->canvas().height(); ++y)
        for (int x = 0; x < old->canvas().width(); ++x) red += old->canvas().PixelAt(x, y) == 0xFF0000FFu;
    EXPECT_EQ(red, 0);
    Seconds(2.5f);
    // The next picture is untouched too.
    ASSERT_NE(Paint(), nullptr);
    EXPECT_NE(Paint(), old.get());
    EXPECT_EQ(Paint()->stateController().steps(), 0);
}
