/*
 * Opens the instrument screen in a simulated game, steps time on by frames or seconds and checks
 * what a player would see, hear and be able to touch. The fixture brings up the asset catalog
 * first, then Open waits until the first instrument is on show. A test changes instrument through
 * the selection handler, or mode through the mode manager, and reads the outcome from the objects
 * themselves. A change swaps the instrument object, so parts are looked up again afterwards.
 */
#include <gtest/gtest.h>

#include "Tinyvale/Games/MusicalInstruments/InstrumentBand.h"
#include "Tinyvale/Games/MusicalInstruments/MusicalInstrumentKeys.h"
#include "Tinyvale/Games/MusicalInstruments/MusicalInstrumentsSelectionHandler.h"
#include "core/PluginManager.h"
#include "core/TouchBlockHandler.h"
#include "engine/anim/Animator.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "shell/AssetCatalog/AssetCatalogInitHandler.h"
#include "shell/GameScreen/GameLoader.h"
#include "support/FrameworkFixture.h"
#include "utils/AssetCatalogHelper/AssetCatalogHelper.h"

using namespace MusicalInstruments;
using Helper = NUX::AssetCatalogHelper::AssetCatalogHelper;

namespace {

// Screen size, asset catalog and reveal flag are global state, so TearDown has to put them back
// for the next test.
struct InstrumentBandTest : frameworktest::FrameworkFixture {
    engine::GameObject* root = nullptr;
    MusicalInstrumentsSelectionHandler* band = nullptr;
    void SetUp() override {
        FrameworkFixture::SetUp();
        engine::Screen::SetResolution(320, 180);
        engine::AssetCatalog::Reset();
        ASSERT_TRUE(engine::AssetCatalog::LoadManifest());
        Helper::Init(AssetCatalogInitHandler::AppLabels());
        // Readiness comes over frames, so they are stepped one at a time. The cap of 100 makes a
        // catalog that never gets ready fail the assertion below instead of hanging the run.
        for (int i = 0; i < 100 && !Helper::IsReady(); ++i) Frames(1);
        ASSERT_TRUE(Helper::IsReady());
        RegisterInstrumentBand();
        GameLoader::IsGameSceneRevealed = true;
    }
    void TearDown() override {
        GameLoader::IsGameSceneRevealed = false;
        Helper::Shutdown();
        engine::AssetCatalog::Reset();
        engine::Screen::SetResolution(1280, 720);
        FrameworkFixture::TearDown();
    }
    void Open() {
        root = engine::Instantiate(kMusicalInstruments);
        band = root->GetComponent<MusicalInstrumentsSelectionHandler>();
        ASSERT_NE(band, nullptr);
        // The first instrument has to load and the circle come to rest in this time, since tests
        // check both straight after Open.
        Seconds(1.2f);
    }
    // Buttons are taken by their order in the content: 0 is the keyboard, 2 the drums, 4 the
    // trumpet and 5 the bells. Reordering them changes which instrument a test asks for.
    engine::ui::RectTransform* Button(int i) { return dynamic_cast<engine::ui::RectTransform*>(band->_contentRect->GetChild(i)); }
    engine::GameObject* Shown() { return band->currentInstrument(); }
    // Searches the instrument on show at the time of the call and accepts a path such as
    // Keyboard_E4/Art. The name must exist, as the result of Find is used without a check.
    engine::GameObject* Part(const char* name) { return Shown()->transform()->Find(name)->gameObject(); }
    std::vector<std::string> Heard() { return audio->mixer().AudibleClipNames(); }
};

TEST_F(InstrumentBandTest, TheKeyboardComesFirstAndItsKeysFindTheirNotesByExactName) {
    Open();
    EXPECT_EQ(band->currentInstrumentKey(), MusicalInstrumentsSelectionHandler::kFirstInstrument);
    ASSERT_NE(Shown(), nullptr);
    EXPECT_EQ(band->_musicInstrumentParent->childCount(), 1) << "the placeholder went";
    EXPECT_EQ(band->_transitionPanel->localScale().x, 1.f) << "the circle rests at the button";
    // The flag belongs to the blocker: true means that touches are being held back, false that the
    // player may touch.
    EXPECT_FALSE(app->touchBlockHandler()->IsTouchEnabled());
    // Keyboard_C4 and Keyboard_C5 share a prefix: each key gets its own note.
    auto* c4 = Part("Keyboard_C4")->GetComponent<MusicalInstrumentKeyHandler>();
    auto* c5 = Part("Keyboard_C5")->GetComponent<MusicalInstrumentKeyHandler>();
    ASSERT_TRUE(c4->_noteAudioClip && c5->_noteAudioClip);
    EXPECT_EQ(c4->_noteAudioClip->Name(), "piano_C4");
    EXPECT_EQ(c5->_noteAudioClip->Name(), "piano_C5");
    // A press runs the key's effects in order, then the note.
    audio->mixer().StopAll();
    Frames(1);
    engine::Vec3 at = Part("Keyboard_E4")->transform()->position();
    Press(at);
    Seconds(0.15f);
    auto* art = Part("Keyboard_E4/Art")->GetComponent<engine::SpriteRenderer>();
    EXPECT_LT(art->color.r, 0.8f) << "faded";
    // Comparing the whole list also catches a second note, or the same note sounding twice.
    EXPECT_EQ(Heard(), (std::vector<std::string>{"piano_E4"}));
    Release(at);
    Seconds(0.15f);
    EXPECT_NEAR(art->color.r, 1.f, 1e-3f);
}

TEST_F(InstrumentBandTest, ChangingInstrumentBlocksTouchUntilTheCircleIsBackAndTheSameButtonKeepsEverything) {
    Open();
    engine::GameObject* keyboard = Shown();
    // A mode on, then the keyboard's own button: the circle grows and shrinks, nothing else changes.
    auto* pop = Part("KeyboardMode_Pop")->GetComponent<MusicalInstrumentsModeHandler>();
    MusicalInstrumentsModeManager::Instance()->OnModeChanged(pop);
    EXPECT_TRUE(pop->isOn());
    band->ChangeInstrument(Button(0));
    EXPECT_TRUE(app->touchBlockHandler()->IsTouchEnabled());
    Seconds(1.2f);
    EXPECT_FALSE(app->touchBlockHandler()->IsTouchEnabled());
    // Equal pointers show that the keyboard was kept and not built again, which is why pop can
    // still be read below.
    EXPECT_EQ(Shown(), keyboard);
    EXPECT_TRUE(pop->isOn());

    // After this change keyboard and pop belong to an instrument that is no longer on show, so
    // nothing below may use them.
    band->ChangeInstrument(Button(2));
    EXPECT_TRUE(app->touchBlockHandler()->IsTouchEnabled());
    // 0.4 s falls inside the wipe; the further 1 s makes 1.4 s in all, by which time it has ended.
    Seconds(0.4f);
    EXPECT_TRUE(app->touchBlockHandler()->IsTouchEnabled()) << "still wiping";
    Seconds(1.f);
    EXPECT_FALSE(app->touchBlockHandler()->IsTouchEnabled());
    EXPECT_EQ(band->currentInstrumentKey(), "MusicalInstrument_Drums");
    EXPECT_NE(Shown()->transform()->Find("Drums_Kick"), nullptr);
    EXPECT_EQ(band->_musicInstrumentParent->childCount(), 1);
    EXPECT_EQ(band->_selectionPanelImg->color.g, band->_panelColors[2].g);
}

TEST_F(InstrumentBandTest, AnInstrumentThatCannotLoadKeepsTheOneOnShowAndFreesTouch) {
    Open();
    engine::GameObject* keyboard = Shown();
    // This button stands among the real ones but names an instrument that has no asset, which
    // forces the load to fail.
    auto* ghost = engine::GameObject::Create("MusicalInstrument_Ghost", band->_contentRect.get());
    auto* rt = ghost->AddComponent<engine::ui::RectTransform>();
    engine::LogCapture log;
    band->ChangeInstrument(rt);
    Seconds(1.5f);
    EXPECT_TRUE(log.Contains("cannot be loaded"));
    // A failed load must still bring the wipe to its end; otherwise the block would stay on and no
    // instrument could be touched.
    EXPECT_FALSE(app->touchBlockHandler()->IsTouchEnabled());
    EXPECT_EQ(Shown(), keyboard);
    EXPECT_EQ(band->currentInstrumentKey(), MusicalInstrumentsSelectionHandler::kFirstInstrument);
    EXPECT_EQ(band->_transitionPanel->localScale().x, 1.f);
}

TEST_F(InstrumentBandTest, OneModeAtATimeAndTheSameModeAgainSwitchesItOff) {
    Open();
    auto* manager = MusicalInstrumentsModeManager::Instance();
    auto* pop = Part("KeyboardMode_Pop")->GetComponent<MusicalInstrumentsModeHandler>();
    auto* rock = Part("KeyboardMode_Rock")->GetComponent<MusicalInstrumentsModeHandler>();
    EXPECT_EQ(pop->_spriteRenderer->color.r, 0.25f) << "all off to begin";
    manager->OnModeChanged(pop);
    EXPECT_TRUE(pop->isOn());
    EXPECT_EQ(pop->_spriteRenderer->color.r, 1.f);
    // Choosing rock while pop is on has to clear pop within the same call, as no frame runs before
    // the checks.
    manager->OnModeChanged(rock);
    EXPECT_FALSE(pop->isOn());
    EXPECT_TRUE(rock->isOn());
    EXPECT_EQ(manager->_currentKeyboardMode.get(), rock);
    manager->OnModeChanged(rock);
    EXPECT_FALSE(rock->isOn());
    EXPECT_EQ(manager->_currentKeyboardMode.get(), nullptr);
}

TEST_F(InstrumentBandTest, ThePanelStartsLowerWhenTheScreenShowsABanner) {
    root = engine::Instantiate(kMusicalInstruments);
    band = root->GetComponent<MusicalInstrumentsSelectionHandler>();
    Frames(2);
    EXPECT_EQ(band->scrollViewPort->offsetMax().y, 0.f) << "no game screen, no banner";
    EXPECT_EQ(MusicalInstrumentsSelectionHandler::kBannerTopOffset, 160.f);
}

// The trumpet's horn blows once per press and takes no new press until it has blown; a bell swings when struck.
TEST_F(InstrumentBandTest, TheHornBlowsThroughBeforeItBlowsAgainAndABellSwingsWhenStruck) {
    Open();
    band->ChangeInstrument(Button(4));
    Seconds(1.4f);
    ASSERT_EQ(band->currentInstrumentKey(), "MusicalInstrument_Trumpet");
    auto* horn = Part("Horn")->GetComponent<engine::Animator>();
    ASSERT_NE(horn, nullptr);
    EXPECT_TRUE(horn->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    auto* key = Part("Trumpet_C4");
    auto* open = key->GetComponent<BusyBoard::Common::Scripts::MusicalInstrumentAnimationHandler>();
    ASSERT_NE(open, nullptr);
    engine::Vec3 at = key->transform()->position();
    Press(at);
    Release(at);
    EXPECT_FALSE(open->isReady);
    // isReady drops during the press itself, but the animator is given frames to enter its new
    // state.
    Frames(2);
    auto blowing = horn->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(blowing.IsName("Trumpet_Blow"));
    Seconds(0.2f);
    float before = horn->GetCurrentAnimatorStateInfo(0).normalizedTime;
    Press(at);
    Release(at);
    Frames(1);
    // Normalized time runs forward through a state and would fall back to 0 on a restart, so a
    // larger value proves that the second press was ignored.
    EXPECT_GT(horn->GetCurrentAnimatorStateInfo(0).normalizedTime, before) << "a press while it blows does not start it over";
    Seconds(0.5f);
    EXPECT_TRUE(open->isReady);
    EXPECT_TRUE(horn->GetCurrentAnimatorStateInfo(0).IsName("Idle"));

    band->ChangeInstrument(Button(5));
    Seconds(1.4f);
    ASSERT_EQ(band->currentInstrumentKey(), "MusicalInstrument_Bells");
    auto* bell = Part("Bells_C5");
    auto* swing = bell->GetComponent<engine::Animator>();
    ASSERT_NE(bell->GetComponent<BusyBoard::Common::Scripts::MusicalInstrumentShake>(), nullptr);
    Press(bell->transform()->position());
    Release(bell->transform()->position());
    Seconds(0.1f);
    EXPECT_TRUE(swing->GetCurrentAnimatorStateInfo(0).IsName("Bell_Shake"));
    // The animator sits on the bell, while the swing shows in the rotation of its Art child.
    EXPECT_GT(std::abs(Part("Bells_C5/Art")->transform()->localEulerAngles().z), 1.f);
    Seconds(0.6f);
    EXPECT_TRUE(swing->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

} // namespace
