/*
 * Runs the colouring game in a live scene and judges it by canvas pixels, brush settings and game
 * state. The fixture sets up the screen and camera, creates the game and waits until its first
 * character exists. Tests then act through strokes, button handlers or elapsed time. Each part has
 * its own paint manager and canvas, while the game holds the chosen swatch and an undo order
 * shared by the parts, so many checks compare one part with another.
 */
#include <gtest/gtest.h>

#include "Tinyvale/Games/Coloring/AnimatedColoring.h"
#include "Tinyvale/Games/Coloring/AnimatedColoringTemplates.h"
#include "Tinyvale/Games/Coloring/PaintManagerHandler.h"
#include "Tinyvale/Games/Coloring/PartWiseColor.h"
#include "Tinyvale/Games/MainColoring/Common/AnimatedColorButton.h"
#include "core/AudioHandler.h"
#include "core/PluginManager.h"
#include "core/ScreenBoundsManager.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/Transform.h"
#include "engine/paint/PaintManager.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "support/FrameworkFixture.h"

using namespace Tinyvale::Games::Coloring;
using engine::Vec2;
using engine::Vec3;

namespace {

struct AnimatedColoringTest : frameworktest::FrameworkFixture {
    AnimatedColoring* game = nullptr;

    void SetUp() override {
        FrameworkFixture::SetUp();
        // Strokes and pixel checks both map world points through the camera, so the resolution and
        // camera size are fixed before the game is created.
        engine::Screen::SetResolution(640, 360);
        camera->orthographicSize = ScreenBoundsManager::CAMERA_ORTHOGRAPHIC_SIZE;
        RegisterAnimatedColoring();
        auto* root = engine::Instantiate(kAnimatedColoring);
        ASSERT_NE(root, nullptr);
        game = root->GetComponent<AnimatedColoring>();
        ASSERT_NE(game, nullptr);
        // The character is not expected straight after instantiation; a few frames pass before it
        // is checked. Page changes below wait in the same way.
        Frames(4);
        ASSERT_NE(game->character(), nullptr);
    }
    // Skips null entries. An unknown name records a failure and returns null, so pass only names
    // that the current character has.
    PartWiseColor* Part(const std::string& name) {
        for (auto& p : game->character()->partWiseColors)
            if (p && p->gameObject()->name == name) return p.get();
        ADD_FAILURE() << "no part " << name;
        return nullptr;
    }
    // Goes from world to screen to this part's canvas, then truncates to a whole pixel. It reads
    // the part's own canvas, so an overlapping part does not affect the result. The check is an
    // EXPECT because gtest's ASSERT macros cannot be used in a function that returns a value.
    static uint32_t PixelAt(PartWiseColor* part, Vec3 world, const engine::Camera* cam) {
        engine::Vec2 px;
        auto* m = part->GetPaintManager();
        EXPECT_TRUE(m->ScreenToCanvas(cam->WorldToScreenPoint(world), px));
        return m->canvas().PixelAt(static_cast<int>(px.x), static_cast<int>(px.y));
    }
    void Stroke(Vec3 from, Vec3 to) { Drag(from, to, 6); }
    Vec3 Centre(PartWiseColor* p) { return p->transform()->position(); }
};

} // namespace

TEST_F(AnimatedColoringTest, StartsInEditModeWithTheSecondSwatchAndEveryPartWhite) {
    EXPECT_TRUE(game->character()->isEditMode());
    EXPECT_EQ(game->index(), 0);
    ASSERT_GE(game->colorButtons().size(), 2u);
    EXPECT_EQ(game->activeImage(), game->colorButtons()[1]->_image.get());
    EXPECT_FALSE(game->usingPattern());
    // The brush is set on all parts, not just one, so the chosen colour applies wherever the next
    // stroke starts.
    for (auto& m : game->paintManagers()) {
        ASSERT_TRUE(m && m->initialized());
        EXPECT_EQ(m->brush.color, game->colorButtons()[1]->_image->color);
        EXPECT_EQ(m->brush.size, AnimatedColoring::kBrushSize);
        EXPECT_EQ(m->paintMode, engine::PaintMode::Additive);
    }
}

TEST_F(AnimatedColoringTest, AStrokePaintsOnlyThePartItStartsOnAndTheHigherOneWhereTheyOverlap) {
    // The fish's belly lies on its body: a stroke starting there paints the belly only, even where
    // it runs on over the body.
    PartWiseColor* body = Part("Body");
    PartWiseColor* belly = Part("Belly");
    ASSERT_GT(belly->partIndex, body->partIndex);
    Vec3 b = Centre(belly);
    // Sampled before the stroke and compared afterwards, at the point where the stroke ends over
    // the body.
    uint32_t bodyAbove = PixelAt(body, b + Vec3(0, 1.0f, 0), camera);
    Stroke(b, b + Vec3(0, 1.0f, 0));
    uint32_t colour = PixelAt(belly, b, camera);
    EXPECT_NE(colour, 0xFFFFFFFFu);
    EXPECT_EQ(PixelAt(body, b, camera), 0xFFFFFFFFu);
    EXPECT_EQ(PixelAt(body, b + Vec3(0, 1.0f, 0), camera), bodyAbove);
    // Untouched pixels are not enough: the body must not record an empty step either, or undo
    // would appear to do nothing.
    EXPECT_EQ(body->GetPaintManager()->stateController().steps(), 0);
    EXPECT_EQ(belly->GetPaintManager()->stateController().steps(), 1);
    // Starting off every part paints nothing.
    Stroke({-9, 4, 0}, {-8, 4, 0});
    size_t painted = 0;
    for (auto& m : game->paintManagers()) painted += static_cast<size_t>(m->stateController().steps());
    EXPECT_EQ(painted, 1u);
}

TEST_F(AnimatedColoringTest, UndoAndRedoStepThroughStrokesOnSeveralParts) {
    PartWiseColor* body = Part("Body");
    PartWiseColor* tail = Part("Tail");
    // The body's stroke starts away from its centre, because the part on top at the starting point
    // takes the whole stroke.
    Vec3 at = Centre(body) + Vec3(-1.2f, 0.5f, 0), t = Centre(tail);
    Stroke(at, at + Vec3(0.3f, 0, 0));
    Stroke(t, t + Vec3(0.2f, 0.2f, 0));
    EXPECT_EQ(game->undoCount(), 2u);
    EXPECT_NE(PixelAt(tail, t, camera), 0xFFFFFFFFu);
    game->OnUndoButtonClick(); // the tail's stroke, the latest
    EXPECT_EQ(PixelAt(tail, t, camera), 0xFFFFFFFFu);
    EXPECT_NE(PixelAt(body, at, camera), 0xFFFFFFFFu);
    game->OnUndoButtonClick();
    EXPECT_EQ(PixelAt(body, at, camera), 0xFFFFFFFFu);
    EXPECT_EQ(game->undoCount(), 0u);
    EXPECT_EQ(game->redoCount(), 2u);
    game->OnUndoButtonClick(); // nothing left: no effect
    // Both histories work last in, first out across parts. Strokes went body, tail; undo took
    // tail, body; so redo restores body, then tail. The extra undo just before must leave both
    // redo entries in place.
    game->OnRedoButtonClick(); // the body first: the last one undone
    EXPECT_NE(PixelAt(body, at, camera), 0xFFFFFFFFu);
    EXPECT_EQ(PixelAt(tail, t, camera), 0xFFFFFFFFu);
    game->OnRedoButtonClick();
    EXPECT_NE(PixelAt(tail, t, camera), 0xFFFFFFFFu);
    EXPECT_EQ(game->redoCount(), 0u);
    // Delete whitens every part, palette untouched.
    engine::ui::Image* chosen = game->activeImage();
    game->ResetAll();
    EXPECT_EQ(PixelAt(body, at, camera), 0xFFFFFFFFu);
    EXPECT_EQ(PixelAt(tail, t, camera), 0xFFFFFFFFu);
    EXPECT_EQ(game->activeImage(), chosen);
}

TEST_F(AnimatedColoringTest, APatternSwatchPaintsItsTextureOnAWhiteBrush) {
    auto& buttons = game->colorButtons();
    auto it = std::find_if(buttons.begin(), buttons.end(), [](const auto& b) { return b->isPattern; });
    ASSERT_NE(it, buttons.end());
    (*it)->ChangeColor();
    EXPECT_TRUE(game->usingPattern());
    for (auto& m : game->paintManagers()) {
        EXPECT_TRUE(m->brush.usePattern);
        EXPECT_EQ(m->brush.color, engine::Color::White());
        // The pattern comes from the swatch's own sprite, so the button shows what will be
        // painted.
        EXPECT_EQ(m->brush.patternTexture, (*it)->_image->sprite()->texture());
    }
    EXPECT_TRUE((*it)->outline->activeSelf());
    // Button 1 was the initial choice, so this shows that the selection moved and was not merely
    // added.
    EXPECT_FALSE(buttons[1]->outline->activeSelf());
}

TEST_F(AnimatedColoringTest, PlayMovesOnAfterItsTimeEditCancelsItAndTheIndexWraps) {
    const int n = static_cast<int>(game->animatedColoringData.size());
    ASSERT_EQ(n, 4);
    game->AnimMode();
    EXPECT_FALSE(game->character()->isEditMode());
    // Searching backwards from position 0 can match only at the start, so this is a prefix test:
    // "Tap2" gives 0, "MyTap" gives npos.
    EXPECT_EQ(game->character()->lastTapState().rfind("Tap", 0), 0u);
    EXPECT_TRUE(game->autoNextPending());
    Seconds(0.5f);
    EXPECT_NEAR(game->character()->transform()->position().x, 0, 1e-3f);
    game->EditMode();
    EXPECT_FALSE(game->autoNextPending());
    // The wait gives a cancelled move time to show itself; the index must stay at 0 and the
    // character must be back at its editing place, left of centre.
    Seconds(4);
    EXPECT_EQ(game->index(), 0);
    EXPECT_NEAR(game->character()->transform()->position().x, -1.92f, 1e-3f);
    // Now let it move on by itself.
    game->AnimMode();
    Seconds(game->animatedColoringData[0].time + 0.3f);
    EXPECT_EQ(game->index(), 1);
    ASSERT_NE(game->character(), nullptr);
    EXPECT_TRUE(game->character()->isEditMode());
    EXPECT_EQ(game->activeImage(), game->colorButtons()[1]->_image.get());
    // With four pages the index goes 1, 0, 3 on the two steps back, then 0 on the step forward,
    // crossing the wrap both ways.
    game->PrevPaintHandler();
    Frames(4);
    game->PrevPaintHandler();
    Frames(4);
    EXPECT_EQ(game->index(), n - 1);
    game->NextPaintHandler();
    Frames(4);
    EXPECT_EQ(game->index(), 0);
}

TEST_F(AnimatedColoringTest, EditModeStopsOnlyTheCharactersTapSound) {
    game->AnimMode();
    auto* voice = game->GetComponent<engine::AudioSource>();
    ASSERT_NE(voice, nullptr);
    EXPECT_TRUE(voice->isPlaying());
    auto* effects = app->audioHandler()->_soundsAudioSource.get();
    // No frame runs between this call and the checks, so the voice must stop and the click must
    // start within the call itself. They use separate sources, so stopping one leaves the other
    // playing.
    game->EditMode(); // plays the click on the app's effects
    EXPECT_FALSE(voice->isPlaying());
    EXPECT_TRUE(effects->isPlaying());
}
