/*
 * Drives the glow drawing games (plain, mirror and mandala) with injected pointer events and
 * checks strokes, undo and redo, cameras, colours and sound. Open creates a game from its
 * registered template, Pointer and Stroke feed it world points a frame at a time, and the finished
 * strokes are read back from its drawing and redo stacks. A stroke is one object under the trail
 * parent; undo hides it and moves it to the redo stack, and redo brings the same object back.
 * Mirrored twins belong to the stroke they copy, so they share its fate.
 */
#include <gtest/gtest.h>

#include "../GameFixture.h"
#include "Tinyvale/Games/GlowColoring/ColorProvider.h"
#include "Tinyvale/Games/GlowColoring/GlowColoringHandler.h"
#include "Tinyvale/Games/GlowColoring/GlowGameTemplates.h"
#include "Tinyvale/Games/GlowColoring/MandalaArtHandler.h"
#include "Tinyvale/Games/GlowColoring/MandalaPointGenerator.h"
#include "Tinyvale/Games/GlowColoring/MirrorColoringHandler.h"
#include "Tinyvale/Games/GlowColoring/TrailHandler.h"
#include "core/AudioHandler.h"
#include "core/PrefsHandler.h"
#include "core/PluginManager.h"
#include "core/PluginObject.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/input/Input.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/Settings.h"
#include "Tinyvale/Games/GlowGames/Common/GlowGamesCameraHandler.h"
#include "engine/render/Camera.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/Selectable.h"
#include "shell/GameScreen/GameLoader.h"
#include "support/TempDir.h"

using namespace Tinyvale::GlowColoring;
using Tinyvale::Games::GlowColoring::MirrorDrawing::MirrorColoringHandler;
using engine::Vec2;

namespace {

struct GlowFixture : gametest::GameFixture {
    void SetUp() override {
        GameFixture::SetUp();
        RegisterGlowGames();
    }
    // Runs two frames so that the game's components have started before a test reads them. A
    // missing template is reported by EXPECT, which does not stop the test, so the null result is
    // passed on and callers must check it. The default handler type is also found on the mirror
    // and mandala games.
    template <class H = GlowColoringHandler> H* Open(const char* game) {
        auto* go = engine::Instantiate(game);
        EXPECT_NE(go, nullptr);
        Step(2);
        return go ? go->GetComponent<H>() : nullptr;
    }
    // Takes a point already in screen units, for presses on the interface; Pointer converts from
    // world points first.
    void PointerAt(engine::TouchPhase phase, Vec2 screen) {
        engine::Input::InjectPointer(0, phase, screen);
        Step();
    }
    // A stroke from one world point to another, then the finger lifts.
    void Stroke(Vec2 from, Vec2 to) {
        Pointer(engine::TouchPhase::Began, from);
        // Six moves, one frame each, the last of them at the end point: from x -3 to 3 the finger
        // passes -2, -1, 0, 1, 2 and 3. The trail thus gets points along the way instead of one
        // jump.
        for (int i = 1; i <= 6; ++i) Pointer(engine::TouchPhase::Moved, Vec2::Lerp(from, to, i / 6.f));
        Pointer(engine::TouchPhase::Ended, to);
    }
    // Uses the element's position as a screen point without conversion and drops z. The result
    // belongs in PointerAt, since Pointer would convert it a second time.
    static engine::Vec2 ScreenOfUi(engine::Transform* t) {
        auto p = t->position();
        return {p.x, p.y};
    }
};

TEST_F(GlowFixture, StrokesGoUnderTheTrailParentAndUndoRedoDeleteEditTheStacks) {
    auto* game = Open(kGlowColoringGame);
    ASSERT_NE(game, nullptr);
    ASSERT_NE(game->trailParent(), nullptr);
    EXPECT_FALSE(game->_undoBtn->interactable);
    EXPECT_FALSE(game->_redoBtn->interactable);

    Stroke({-5, 0}, {-2, 3});
    Stroke({2, 0}, {4, -3});
    ASSERT_EQ(game->drawingStack().size(), 2u);
    EXPECT_EQ(game->trailParent()->childCount(), 2);
    auto* second = game->drawingStack()[1].get();
    // The stroke's object travels with the finger, so it rests at the end point, x = 4, and not
    // where the stroke began.
    EXPECT_NEAR(second->transform()->position().x, 4, 0.2f);
    EXPECT_TRUE(game->_undoBtn->interactable);
    EXPECT_TRUE(game->_deleteBtn->interactable);

    game->Undo();
    EXPECT_FALSE(second->activeSelf());
    EXPECT_EQ(game->drawingStack().size(), 1u);
    ASSERT_EQ(game->redoStack().size(), 1u);
    EXPECT_TRUE(game->_redoBtn->interactable);
    game->Redo();
    EXPECT_TRUE(second->activeSelf());
    EXPECT_EQ(game->drawingStack().size(), 2u);
    EXPECT_FALSE(game->_redoBtn->interactable);

    // Undo, then a new stroke: the undone one is gone for good.
    game->Undo();
    // A Ref is needed here because the next stroke destroys the object, and the plain pointer
    // could not tell.
    engine::Ref<engine::GameObject> undone = second;
    Stroke({0, 5}, {1, 6});
    Step();
    EXPECT_FALSE(undone);
    EXPECT_TRUE(game->redoStack().empty());
    EXPECT_FALSE(game->_redoBtn->interactable);

    // The drawing stack holds two strokes, the first and the newest. Undoing one leaves one stroke
    // shown and one hidden, so DeleteAll has to clear both stacks and destroy the hidden object
    // too, or the trail parent would keep a child.
    game->Undo();
    game->DeleteAll();
    Step();
    EXPECT_TRUE(game->drawingStack().empty());
    EXPECT_TRUE(game->redoStack().empty());
    EXPECT_EQ(game->trailParent()->childCount(), 0);
    EXPECT_FALSE(game->_undoBtn->interactable);
    EXPECT_FALSE(game->_redoBtn->interactable);
    EXPECT_FALSE(game->_deleteBtn->interactable);
}

TEST_F(GlowFixture, ARedoneStrokeComesBackWithAllItsPointsInEveryGlowGame) {
    for (const char* name : {kGlowColoringGame, kMirrorDrawingGame, kMandalaDrawingGame}) {
        SCOPED_TRACE(name);
        auto* game = Open(name);
        ASSERT_NE(game, nullptr);
        Pointer(engine::TouchPhase::Began, {-4, -2});
        // Twenty moves of (0.3, 0.15) lead from (-4, -2) to (2, 1), the point of release. With a
        // frame for each, every trail in the stroke should hold at least 20 points.
        for (int i = 1; i <= 20; ++i) Pointer(engine::TouchPhase::Moved, {-4 + 0.3f * i, -2 + 0.15f * i});
        Pointer(engine::TouchPhase::Ended, {2, 1});
        ASSERT_EQ(game->drawingStack().size(), 1u);
        engine::GameObject* stroke = game->drawingStack()[0].get();
        auto points = [&] {
            int n = 0;
            for (auto* t : stroke->GetComponentsInChildren<engine::TrailRenderer>(true)) {
                EXPECT_GE(t->positionCount(), 20);
                n += t->positionCount();
            }
            return n;
        };
        const int drawn = points();
        ASSERT_GE(drawn, 20);
        game->Undo();
        // The stroke spends three frames hidden and then three shown, so a trail that drops its
        // points when switched off or on again would be caught by the count below.
        Step(3);
        game->Redo();
        Step(3);
        EXPECT_TRUE(stroke->activeInHierarchy());
        EXPECT_EQ(points(), drawn);
        // Removes this game before the next name is opened, so that two games never answer the
        // same pointer.
        engine::Destroy(game->gameObject());
        Step();
    }
}

TEST_F(GlowFixture, TheMainCameraDrawsOnTopOfTheGlowingPostProcessingCamera) {
    auto* game = Open(kGlowColoringGame);
    ASSERT_NE(game, nullptr);
    engine::Camera* main = engine::Camera::main();
    engine::Camera* post = game->_postProcessingCamera.get();
    ASSERT_TRUE(main && post);
    EXPECT_EQ(main->renderType, engine::CameraRenderType::Overlay);
    EXPECT_EQ(post->renderType, engine::CameraRenderType::Base);
    ASSERT_EQ(post->cameraStack.size(), 1u);
    EXPECT_EQ(post->cameraStack[0].get(), main);
    EXPECT_TRUE(post->bloom.enabled);
    // The base camera has the lower depth and carries the main camera in its stack, so the glow is
    // drawn first and the main camera's picture goes over it.
    EXPECT_LT(post->depth, main->depth);
    EXPECT_EQ(game->_canvas->worldCamera.get(), main);
}

TEST_F(GlowFixture, TheGlowCameraHandlerStacksTheMainCameraAndGivesItBackWhenItGoes) {
    engine::Camera* main = engine::Camera::main();
    ASSERT_NE(main, nullptr);
    auto* root = engine::GameObject::Create("Glow Game");
    using Tinyvale::Games::GlowGames::Common::GlowGamesCameraHandler;
    auto* handler = root->AddComponent<GlowGamesCameraHandler>();
    // The camera has to be in place before the first step, in which the handler puts the main
    // camera on its stack. Destroying the root must undo that change, because the main camera is
    // not part of the game and lives on.
    handler->_postProcessingCamera = Tinyvale::Games::GlowGames::Common::MakePostProcessingCamera(*root);
    Step(2);
    EXPECT_EQ(engine::Camera::main(), main);
    EXPECT_EQ(main->renderType, engine::CameraRenderType::Overlay);
    ASSERT_EQ(handler->_postProcessingCamera->cameraStack.size(), 1u);
    engine::Destroy(root);
    Step();
    EXPECT_EQ(main->renderType, engine::CameraRenderType::Base);
}

TEST_F(GlowFixture, NothingIsDrawnWhileTheExitPopupIsOpen) {
    auto* hostGo = engine::GameObject::Create("Game Screen");
    auto* popup = engine::GameObject::Create("Exit Popup", hostGo->transform());
    auto* loader = hostGo->AddComponent<GameLoader>();
    loader->exitpopup = popup;
    auto* game = Open(kGlowColoringGame);
    ASSERT_NE(game, nullptr);
    // The popup was created active, so it counts as open and the stroke must leave nothing on the
    // stack. The same stroke is repeated once it is hidden, which shows that the popup alone held
    // it back.
    Stroke({-3, 0}, {3, 0});
    EXPECT_TRUE(game->drawingStack().empty());
    popup->SetActive(false);
    Stroke({-3, 0}, {3, 0});
    EXPECT_EQ(game->drawingStack().size(), 1u);
}

TEST_F(GlowFixture, UndoAndRedoWithNothingToDoAreSilent) {
    auto* game = Open(kGlowColoringGame);
    ASSERT_NE(game, nullptr);
    // Half a second at 60 frames lets opening sounds begin; they are then stopped, so a sound
    // heard afterwards can only come from Undo or Redo.
    Step(30);
    Sounds()->Stop();
    game->Undo();
    game->Redo();
    EXPECT_FALSE(Sounds()->isPlaying());
    EXPECT_TRUE(game->drawingStack().empty());
}

TEST_F(GlowFixture, APressOnThePaletteMakesNoStrokeButPicksTheColour) {
    auto* game = Open(kGlowColoringGame);
    ASSERT_NE(game, nullptr);
    auto* palette = game->_togglesParent.get();
    ASSERT_EQ(palette->childCount(), 10);
    Vec2 blue = ScreenOfUi(palette->GetChild(1));
    PointerAt(engine::TouchPhase::Began, blue);
    PointerAt(engine::TouchPhase::Ended, blue);
    EXPECT_TRUE(game->drawingStack().empty());
    EXPECT_FALSE(game->mouseButtonDown);
    EXPECT_FLOAT_EQ(game->activeColor().g, 0.618f);

    Stroke({-3, 2}, {3, 2});
    auto* trail = game->drawingStack().back()->GetComponent<engine::TrailRenderer>();
    EXPECT_FLOAT_EQ(trail->startColor.g, 0.618f);
    // A plain colour leaves the gradient keys empty; a rainbow stroke has eight of them instead.
    EXPECT_TRUE(trail->colorKeys.empty());
}

TEST_F(GlowFixture, TheLastToggleDrawsRainbowsAndTheMirrorFollowsAcrossTheCentre) {
    auto* game = Open<MirrorColoringHandler>(kMirrorDrawingGame);
    ASSERT_NE(game, nullptr);
    // The palette has ten toggles, so index 9 is the last. Switching it on by code picks the
    // rainbow marker without a press.
    game->_togglesParent->GetChild(9)->GetComponent<engine::ui::Toggle>()->SetIsOn(true);
    EXPECT_TRUE(IsRainbowMarker(game->activeColor()));

    Pointer(engine::TouchPhase::Began, {3, 1});
    Pointer(engine::TouchPhase::Moved, {5, -2});
    auto* mirror = game->mirrorTrail();
    ASSERT_NE(mirror, nullptr);
    auto* stroke = game->drawingStack().back().get();
    // Being a child of the stroke is what makes the twin vanish on undo. Its position is the
    // finger's with x negated and y kept: (5, -2) gives (-5, -2).
    EXPECT_EQ(mirror->transform()->parent(), stroke->transform());
    EXPECT_NEAR(mirror->transform()->position().x, -5, 1e-3f);
    EXPECT_NEAR(mirror->transform()->position().y, -2, 1e-3f);
    EXPECT_EQ(stroke->GetComponent<engine::TrailRenderer>()->colorKeys.size(), 8u);
    EXPECT_EQ(mirror->GetComponent<engine::TrailRenderer>()->colorKeys.size(), 8u);
    Pointer(engine::TouchPhase::Ended, {5, -2});

    // Undo takes the mirrored twin along.
    game->Undo();
    EXPECT_FALSE(mirror->activeInHierarchy());
}

TEST_F(GlowFixture, MandalaCopiesStandEvenlyAroundTheOriginAndFollowTheFinger) {
    auto* game = Open<MandalaArtHandler>(kMandalaDrawingGame);
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->_pointToggles.size(), 4u);
    EXPECT_EQ(MandalaArtHandler::NoOfPoints, 3);
    // The toggles set how many copies a stroke gets: index 0 stands for 3, the count at the start,
    // and index 2 for 7.
    game->_pointToggles[2]->SetIsOn(true);
    EXPECT_EQ(MandalaArtHandler::NoOfPoints, 7);

    Pointer(engine::TouchPhase::Began, {0, 4});
    Pointer(engine::TouchPhase::Moved, {3, 3});
    // This is a reference to the handler's own list, so the later size check sees the current
    // stroke and not a copy taken here.
    auto& all = game->allPoints();
    ASSERT_EQ(all.size(), 7u);
    auto expected = MandalaPointGenerator::GetPoints(Vec2(3, 3), 7);
    for (size_t k = 0; k < all.size(); ++k) {
        EXPECT_NEAR(all[k]->transform()->position().x, expected[k].x, 1e-3f);
        EXPECT_NEAR(all[k]->transform()->position().y, expected[k].y, 1e-3f);
    }
    // A new count takes effect with the next stroke.
    game->_pointToggles[0]->SetIsOn(true);
    Pointer(engine::TouchPhase::Moved, {-2, 3});
    EXPECT_EQ(all.size(), 7u);
    Pointer(engine::TouchPhase::Ended, {-2, 3});
    Stroke({1, 1}, {2, 2});
    EXPECT_EQ(game->allPoints().size(), 3u);
}

TEST_F(GlowFixture, TheTrailHumFollowsTheSparklesAndObeysTheSoundsSwitch) {
    auto* game = Open(kGlowColoringGame);
    ASSERT_NE(game, nullptr);
    Pointer(engine::TouchPhase::Began, {-8, 0});
    engine::GameObject* trail = game->drawingStack().back().get();
    auto* hum = trail->GetComponent<engine::AudioSource>();
    ASSERT_NE(hum, nullptr);
    // Forty moves of 0.4 carry the finger from x -8 to 8 along a wave, which keeps it moving so
    // that sparkles are given off.
    for (int i = 1; i <= 40; ++i) Pointer(engine::TouchPhase::Moved, {-8.f + 0.4f * i, std::sin(i * 0.5f) * 3});
    auto* sparkles = trail->GetComponentInChildren<engine::ParticleSystem>();
    ASSERT_NE(sparkles, nullptr);
    int live = sparkles->particleCount();
    EXPECT_GT(live, 0);
    // The volume is the number of live sparkles over 30, capped at 1: 15 sparkles give 0.5, and 30
    // or more give full volume. The tolerance of 0.15 allows a difference of 4 sparkles between
    // the count and the volume.
    EXPECT_NEAR(hum->volume(), std::min(1.f, live / 30.f), 0.15f);

    KidsAppPlugin::PrefsHandler::SetPrefValue(KidsAppPlugin::PrefsAttribute::SoundsStatus, false);
    // The move runs a frame, in which the hum takes up the changed setting. The setting is
    // switched on again afterwards, so the rest of the test runs with sounds enabled.
    Pointer(engine::TouchPhase::Moved, {8, 0});
    EXPECT_EQ(hum->volume(), 0.f);
    KidsAppPlugin::PrefsHandler::SetPrefValue(KidsAppPlugin::PrefsAttribute::SoundsStatus, true);

    // After the release the sparkles die out; then only the line stays.
    Pointer(engine::TouchPhase::Ended, {8, 0});
    // Ninety frames are one and a half seconds, enough for the last sparkles to go. The handler,
    // the hum and the sparkle child are then removed, while the stroke's object and its line stay,
    // so the trail pointer is still good.
    Step(90);
    EXPECT_EQ(trail->GetComponent<TrailHandler>(), nullptr);
    EXPECT_EQ(trail->GetComponent<engine::AudioSource>(), nullptr);
    EXPECT_EQ(trail->transform()->childCount(), 0);
    ASSERT_NE(trail->GetComponent<engine::TrailRenderer>(), nullptr);
    EXPECT_GT(trail->GetComponent<engine::TrailRenderer>()->positionCount(), 10);
}

} // namespace
