/*
 * Plays the paint game, where strokes are lines that drip, through simulated touches. The fixture
 * sets up a GameLoader host, gives it the banner flag, and then builds the game from its template.
 * A Line holds the stroke's points and colour, and the PaintLine drips below it run down on their
 * own over later frames. The tests cover when a line gains points, how drips are sized and come to
 * rest, and how undo, redo, colour buttons and the bin act on the two stacks. One last test runs a
 * drip alone, without the game.
 */
#include <gtest/gtest.h>

#include "../GameFixture.h"
#include "Tinyvale/Games/MainColoring/Common/DripColorButton.h"
#include "Tinyvale/Games/MainColoring/MainColoringTemplates.h"
#include "Tinyvale/Games/MainColoring/PaintColoring/DrawManager.h"
#include "Tinyvale/Games/MainColoring/PaintColoring/Line.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "shell/GameScreen/GameLoader.h"

using namespace Tinyvale::Games::MainColoring;
using Tinyvale::Games::MainColoring::Common::Scripts::DripColorButton;
using Tinyvale::Games::MainColoring::PaintColoring::Scripts::DrawManager;
using engine::TouchPhase;
using engine::Vec2;

namespace {

struct PaintFixture : gametest::GameFixture {
    DrawManager* game = nullptr;
    GameLoader* host = nullptr;

    void Open(bool banner = false) {
        RegisterMainColoringGames();
        host = engine::GameObject::Create("Game Screen")->AddComponent<GameLoader>();
        Step();
        // Has to be set before the game is built, which reads it while laying out the colour list.
        host->showad = banner;
        auto* go = engine::Instantiate(kPaintColoringGame);
        ASSERT_NE(go, nullptr);
        Step(3);
        game = go->GetComponent<DrawManager>();
        ASSERT_NE(game, nullptr);
    }
    static Vec2 ScreenOfUi(engine::Transform* t) { return t->position().xy(); }
    void TapUi(engine::Transform* t) {
        // Press and release fall in separate frames, as with a real finger, so the game has a
        // chance to mistake the press for a stroke.
        engine::Input::InjectPointer(0, TouchPhase::Began, ScreenOfUi(t));
        Step();
        engine::Input::InjectPointer(0, TouchPhase::Ended, ScreenOfUi(t));
        Step();
    }
    void Stroke(Vec2 from, Vec2 to, int frames = 8) {
        Pointer(TouchPhase::Began, from);
        for (int i = 1; i <= frames; ++i) Pointer(TouchPhase::Moved, Vec2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(frames)));
        Pointer(TouchPhase::Ended, to);
    }
    Line* LastLine() const { return game->drawingStack().back()->GetComponent<Line>(); }
    // Passing true includes inactive objects, so drips of a hidden line are found as well.
    std::vector<PaintLine*> Drips(Line* line) const { return line->gameObject()->GetComponentsInChildren<PaintLine>(true); }
};

TEST_F(PaintFixture, AStillFingerMakesADotAndThenWaitsUntilItHasMoved) {
    Open();
    Pointer(TouchPhase::Began, {0, 0});
    Pointer(TouchPhase::Stationary, {0, 0});
    Line* line = game->currentLine();
    ASSERT_NE(line, nullptr);
    // A dot already needs two points, since a line renderer draws nothing between fewer.
    EXPECT_EQ(line->GetPointsCount(), 2);
    for (int i = 0; i < 10; ++i) Pointer(TouchPhase::Stationary, {0, 0});
    EXPECT_EQ(line->GetPointsCount(), 2);
    EXPECT_TRUE(Drips(line).size() <= 1u);
    // Distance counts from the last point kept, not from the previous frame. This move of 0.03 is
    // too short, and the next one, again 0.03 further, reaches 0.06 and adds the third point.
    Pointer(TouchPhase::Moved, {0.03f, 0});
    EXPECT_EQ(line->GetPointsCount(), 2);
    Pointer(TouchPhase::Moved, {0.06f, 0});
    EXPECT_EQ(line->GetPointsCount(), 3);
    Pointer(TouchPhase::Ended, {0.06f, 0});
    EXPECT_FALSE(game->interactable());
    EXPECT_FLOAT_EQ(line->lineRenderer->startWidth, DrawManager::LineWidth);
    // Lifting the finger adds no point of its own.
    EXPECT_EQ(line->lineRenderer->positionCount(), 3);
}

TEST_F(PaintFixture, DripsComeAtMostTwentyASecondRunDownAndThinThenStop) {
    Open();
    Pointer(TouchPhase::Began, {-8, 4});
    // Sixty moves of 0.25 take the finger from -8 to 7. At sixty frames a second that is one
    // second, so twenty drips a second gives 20, and the bound of 21 leaves room for one at the
    // very start.
    for (int i = 1; i <= 60; ++i) Pointer(TouchPhase::Moved, {-8.f + 0.25f * i, 4});
    Pointer(TouchPhase::Ended, {7, 4});
    Line* line = LastLine();
    auto drips = Drips(line);
    EXPECT_GE(drips.size(), 10u);
    EXPECT_LE(drips.size(), 21u);
    const float w = DrawManager::LineWidth;
    for (auto* d : drips) {
        // Drips run towards smaller y, so the drop is positive: one starting at y = 4 ends between
        // 2.7 and 3.8.
        float drop = d->firstPoint.y - d->targetPoint.y;
        EXPECT_GE(drop, 0.2f);
        EXPECT_LE(drop, 1.3f);
        EXPECT_FLOAT_EQ(d->targetPoint.x, d->firstPoint.x);
        // Widths are fractions of the line's width, with a tiny margin for float rounding at the
        // ends of the range.
        EXPECT_GE(d->startWidth, 0.2f * w - 1e-5f);
        EXPECT_LE(d->startWidth, 0.7f * w + 1e-5f);
        EXPECT_GE(d->targetWidth, 0.1f * w - 1e-5f);
        EXPECT_LE(d->targetWidth, 0.4f * w + 1e-5f);
        EXPECT_EQ(d->GetLineRenderer()->startColor, line->color);
    }
    // Every drip reaches its end and stops updating, however slow it was drawn.
    engine.RunFor(120.f, 0.25f);
    for (auto* d : Drips(line)) {
        EXPECT_FALSE(d->isLerping);
        EXPECT_FALSE(d->enabled());
        // The comparison is exact on purpose. Easing by a fraction of the remaining way only comes
        // near its goal, so the drip has to be set onto the target when it finishes.
        EXPECT_EQ(d->secondPoint.y, d->targetPoint.y);
        // Position 1 is the drip's lower end; the renderer must show the same final point as the
        // drip's own fields.
        EXPECT_EQ(d->GetLineRenderer()->GetPosition(1).y, d->targetPoint.y);
        EXPECT_FLOAT_EQ(d->GetLineRenderer()->endWidth, d->targetWidth);
    }
}

TEST_F(PaintFixture, PressingUndoRedoAndTheColoursPaintsNothing) {
    Open();
    auto* colors = game->_colorsParent.get();
    // The test later picks the button at index 3, so four are needed.
    ASSERT_GE(colors->childCount(), 4);
    // The first colour is chosen at the start, with only its outline showing.
    auto* first = colors->GetChild(0)->GetComponent<DripColorButton>();
    EXPECT_EQ(game->lineColor, first->color());
    for (int i = 0; i < colors->childCount(); ++i)
        EXPECT_EQ(colors->GetChild(i)->GetComponent<DripColorButton>()->outline->activeSelf(), i == 0) << i;

    Stroke({-6, -2}, {4, -2});
    Stroke({-6, 2}, {4, 3});
    ASSERT_EQ(game->drawingStack().size(), 2u);
    // Held as a Ref because the stroke is destroyed near the end of the test, and a Ref can be
    // asked whether its object still exists.
    engine::Ref<engine::GameObject> second = game->drawingStack().back();

    // Undo takes away the last real stroke, not a dot made by the press on the button.
    TapUi(game->_undoBtn->transform());
    ASSERT_EQ(game->drawingStack().size(), 1u);
    ASSERT_EQ(game->redoStack().size(), 1u);
    EXPECT_EQ(game->redoStack().back().get(), second.get());
    // An undone stroke is hidden and kept, not destroyed, which is what lets redo bring back the
    // same object.
    EXPECT_FALSE(second->activeSelf());
    // Redo brings it back: the press on Redo starts no stroke that would empty the redo stack.
    TapUi(game->_redoBtn->transform());
    EXPECT_EQ(game->drawingStack().size(), 2u);
    EXPECT_TRUE(second->activeSelf());
    EXPECT_TRUE(game->redoStack().empty());

    // A colour pick paints no dot, and the next stroke takes the colour.
    auto* third = colors->GetChild(3)->GetComponent<DripColorButton>();
    TapUi(third->transform());
    EXPECT_EQ(game->drawingStack().size(), 2u);
    EXPECT_EQ(game->lineColor, third->color());
    EXPECT_TRUE(third->outline->activeSelf());
    EXPECT_FALSE(first->outline->activeSelf());
    Stroke({-6, 6}, {4, 6});
    // The colour is recorded on the line and also set on its renderer; the drips are compared with
    // the recorded one in the test above.
    EXPECT_EQ(LastLine()->color, third->color());
    EXPECT_EQ(LastLine()->lineRenderer->startColor, third->color());

    // The bin takes every stroke, drips and all.
    TapUi(game->_deleteBtn->transform());
    // One more frame lets the destroyed strokes go before the Ref is checked.
    Step();
    EXPECT_TRUE(game->drawingStack().empty());
    EXPECT_FALSE(second);
    EXPECT_FALSE(game->_undoBtn->interactable);
}

TEST_F(PaintFixture, TheBannerFlagShortensTheColourListAtTheTop) {
    Open(true);
    EXPECT_FLOAT_EQ(game->scrollViewPort->offsetMax().y, -150.f);
}

TEST_F(PaintFixture, WithoutABannerTheColourListKeepsItsHeight) {
    Open(false);
    EXPECT_FLOAT_EQ(game->scrollViewPort->offsetMax().y, 0.f);
}

TEST(PaintLineTest, ADripWithoutARendererStillSettles) {
    // No fixture is used here, so the test needs an engine of its own before it can create an
    // object, and it must outlive the drip.
    engine::Engine engine;
    auto* drip = engine::GameObject::Create("drip")->AddComponent<PaintLine>();
    drip->SetWidthDetails(0.2f, 0.05f);
    drip->SetPointsDetails({1, 1, 0}, {1, 0, 0});
    drip->SetMoveLerpSpeed(3);
    drip->SetWidthLerpSpeed(3);
    // Begin comes after the widths, points and speeds are set, as these are what the drip moves
    // between.
    drip->Begin();
    engine.RunFor(10.f, 0.1f);
    EXPECT_FALSE(drip->isLerping);
    EXPECT_EQ(drip->secondPoint.y, 0.f);
}

} // namespace
