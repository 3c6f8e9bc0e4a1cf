/*
 * Plays the trail colouring game through simulated touches and checks colours, undo, layout and
 * sound. The fixture creates a GameLoader host, sets its banner flag, and only then builds the
 * game from its template. Strokes go in as points on the drawing area and button presses as the
 * buttons' own positions. Each stroke adds an object to the drawing stack, and the tests read its
 * trail renderer for colour and length. Undo moves a stroke from that stack to the redo stack.
 */
#include <gtest/gtest.h>

#include "../GameFixture.h"
#include "Tinyvale/Games/MainColoring/Common/MainColorButton.h"
#include "Tinyvale/Games/MainColoring/MainColoringHandler.h"
#include "Tinyvale/Games/MainColoring/MainColoringTemplates.h"
#include "Tinyvale/Games/MainColoring/MainTrailColoringTemplates.h"
#include "Tinyvale/Games/MainColoring/MainTrailHandler.h"
#include "core/PrefsHandler.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Mixer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "shell/GameScreen/GameLoader.h"

using Tinyvale::Games::MainColoring::Common::Scripts::MainColorButton;
using Tinyvale::MainColoring::MainColoringHandler;
using Tinyvale::MainColoring::MainTrailHandler;
using engine::TouchPhase;
using engine::Vec2;

namespace {

struct MainColoringFixture : gametest::GameFixture {
    MainColoringHandler* game = nullptr;

    void Open(bool banner = false) {
        Tinyvale::Games::MainColoring::RegisterMainColoringGames();
        auto* host = engine::GameObject::Create("Game Screen")->AddComponent<GameLoader>();
        Step();
        // The flag is set before the game is built, because the game takes its list layout from
        // the host while starting up.
        host->showad = banner;
        // Silences what may already be playing, so that a later count of active voices speaks for
        // the game alone.
        Sounds()->Stop();
        auto* go = engine::Instantiate(Tinyvale::MainColoring::kMainColoringGame);
        ASSERT_NE(go, nullptr);
        Step(2);
        game = go->GetComponent<MainColoringHandler>();
        ASSERT_NE(game, nullptr);
    }
    // Press and release go into separate frames so that the button sees both. The transform's
    // position is injected as it is, unlike the points given to Stroke.
    void TapUi(engine::Transform* t) {
        engine::Input::InjectPointer(0, TouchPhase::Began, t->position().xy());
        Step();
        engine::Input::InjectPointer(0, TouchPhase::Ended, t->position().xy());
        Step();
    }
    void Stroke(Vec2 from, Vec2 to) {
        Pointer(TouchPhase::Began, from);
        // Eight even moves instead of one jump give the trail points along the way: from x = -5 to
        // 4 the finger advances 1.125 per frame.
        for (int i = 1; i <= 8; ++i) Pointer(TouchPhase::Moved, Vec2::Lerp(from, to, i / 8.f));
        Pointer(TouchPhase::Ended, to);
    }
    MainColorButton* ColorButton(int i) const { return game->_colorsParent->GetChild(i)->GetComponent<MainColorButton>(); }
    // Index 0 is the oldest stroke, since new ones are added at the back of the stack.
    engine::Color StrokeColor(size_t i) const { return game->drawingStack()[i]->GetComponent<engine::TrailRenderer>()->startColor; }
};

TEST_F(MainColoringFixture, TheFirstColourIsChosenSilentlyWithOnlyItsOutline) {
    Open();
    EXPECT_EQ(game->_activeColor, ColorButton(0)->color());
    // Choosing the first colour at the start must not play the sound of a tap.
    EXPECT_EQ(engine::AudioSystem::Current()->mixer().ActiveVoices(), 0);
    for (int i = 0; i < game->_colorsParent->childCount(); ++i) EXPECT_EQ(ColorButton(i)->outline->activeSelf(), i == 0) << i;
    EXPECT_FALSE(game->_undoBtn->interactable);
}

TEST_F(MainColoringFixture, StrokesKeepTheColourTheyWereDrawnIn) {
    Open();
    Stroke({-5, -3}, {4, -3});
    // The panels slid away while drawing; they are back before the child can tap a colour.
    Step(30);
    TapUi(ColorButton(4)->transform());
    EXPECT_EQ(game->drawingStack().size(), 1u);
    EXPECT_EQ(game->_activeColor, ColorButton(4)->color());
    EXPECT_TRUE(ColorButton(4)->outline->activeSelf());
    EXPECT_FALSE(ColorButton(0)->outline->activeSelf());
    Stroke({-5, 3}, {4, 3});
    ASSERT_EQ(game->drawingStack().size(), 2u);
    EXPECT_EQ(StrokeColor(0), ColorButton(0)->color());
    EXPECT_EQ(StrokeColor(1), ColorButton(4)->color());
    EXPECT_GT(game->drawingStack()[1]->GetComponent<engine::TrailRenderer>()->positionCount(), 3);
    // A press on the undo button undoes; it draws nothing.
    Step(30);
    TapUi(game->_undoBtn->transform());
    // A stroke started by the press itself would have been the one undone, leaving two here
    // instead of one.
    EXPECT_EQ(game->drawingStack().size(), 1u);
    EXPECT_EQ(game->redoStack().size(), 1u);
}

TEST_F(MainColoringFixture, TheBannerFlagShortensTheColourListAtTheTop) {
    Open(true);
    EXPECT_FLOAT_EQ(game->scrollViewPort->offsetMax().y, -150.f);
}

TEST_F(MainColoringFixture, TheTrailHumObeysTheSoundsSwitchAndGoesWithTheSparkles) {
    Open();
    Pointer(TouchPhase::Began, {-8, 0});
    // The plain pointer stays usable to the end of the test because finishing the stroke removes
    // components from this object but keeps the object.
    engine::GameObject* trail = game->drawingStack().back().get();
    auto* hum = trail->GetComponent<engine::AudioSource>();
    ASSERT_NE(hum, nullptr);
    // Thirty moves of 0.5 carry the finger from -8 to 7, long enough for the hum to become
    // audible.
    for (int i = 1; i <= 30; ++i) Pointer(TouchPhase::Moved, {-8.f + 0.5f * i, 0});
    EXPECT_GT(hum->volume(), 0.f);
    KidsAppPlugin::PrefsHandler::SetPrefValue(KidsAppPlugin::PrefsAttribute::SoundsStatus, false);
    // One more move lets the trail update and pick up the changed setting before the volume is
    // read.
    Pointer(TouchPhase::Moved, {8, 1});
    EXPECT_EQ(hum->volume(), 0.f);
    // The setting is stored outside the game object, so it is switched back on here.
    KidsAppPlugin::PrefsHandler::SetPrefValue(KidsAppPlugin::PrefsAttribute::SoundsStatus, true);
    Pointer(TouchPhase::Ended, {8, 1});
    Step(90);
    EXPECT_EQ(trail->GetComponent<MainTrailHandler>(), nullptr);
    EXPECT_EQ(trail->GetComponent<engine::AudioSource>(), nullptr);
    // The painted trail outlives its sound and its handler: after ninety frames both are gone, but
    // the points remain.
    EXPECT_GT(trail->GetComponent<engine::TrailRenderer>()->positionCount(), 10);
}

} // namespace
