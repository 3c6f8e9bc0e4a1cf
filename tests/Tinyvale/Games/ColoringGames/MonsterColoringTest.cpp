/*
 * Runs the monster colouring game as a player would and checks what comes out: paint pixels,
 * sounds, the current monster, saved pictures and animation states. Two plain tests cover the
 * order in which the data provider hands out monsters and laughs. The others share a fixture that
 * sets up storage, registers the game template and opens it. They then send pointer events or
 * button clicks and step frames until the result can be read. Loader, gallery and data folder are
 * static settings, so the teardown resets them between tests.
 */
#include <gtest/gtest.h>

#include <set>

#include "../GameFixture.h"
#include "Tinyvale/Games/ColoringGames/ColorButton.h"
#include "Tinyvale/Games/ColoringGames/ColoringCharacterManager.h"
#include "Tinyvale/Games/ColoringGames/MonsterAnimEventHandler.h"
#include "RyxBase/GameUtils/Scripts/CircleTransitionHandler.h"
#include "RyxBase/GameUtils/Scripts/UI/SelectionPanelButtonHandler.h"
#include "RyxBase/GameUtils/Scripts/UI/SelectionPanelHandler.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "Tinyvale/Games/ColoringGames/ColoringDataProvider.h"
#include "Tinyvale/Games/ColoringGames/MonsterColoringTemplates.h"
#include "Tinyvale/Games/ColoringGames/MonsterPartHandler.h"
#include "Tinyvale/Games/ColoringGames/MonsterTemplate.h"
#include "core/Common/GallerySaveHandler.h"
#include "core/Screenshot/ScreenShotManager.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "core/AudioHandler.h"
#include "core/PluginManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundSynth.h"
#include "engine/assets/Image.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"
#include "engine/services/GallerySaver.h"
#include "core/PluginObject.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/input/Input.h"
#include "engine/paint/PaintManager.h"
#include "engine/platform/Settings.h"
#include "engine/ui/PointerInput.h"
#include "shell/GameScreen/GameLoader.h"
#include "support/TempDir.h"

using namespace ColoringGames::Common::Scripts;
using Tinyvale::Games::ColoringGames::Scripts::MonsterPartHandler;
using Tinyvale::Games::ColoringGames::Scripts::MonsterTemplate;
using engine::Vec2;

// Both directions wrap over 29 monsters. Going back from the start gives the last one, and going
// forward from the last gives the first.
TEST(ColoringDataProvider, NextAndPreviousWrapAroundTheBook) {
    ColoringDataProvider::Init(ColoringCategory::Monsters);
    EXPECT_EQ(ColoringDataProvider::GetPrevious(), "Monster29_New"); // right after the start
    // Starts over, because the GetPrevious above has already moved the position to the last
    // monster.
    ColoringDataProvider::Init(ColoringCategory::Monsters);
    EXPECT_EQ(ColoringDataProvider::GetNext(), "Monster1_New");
    EXPECT_EQ(ColoringDataProvider::GetPrevious(), "Monster29_New");
    EXPECT_EQ(ColoringDataProvider::GetNext(), "Monster1_New");
    EXPECT_EQ(ColoringDataProvider::GetNext(), "Monster2_New");
    // The sprite list counts from 0 but its names count from 1 with two digits, so index 8 holds
    // "09" and index 28 holds "29".
    EXPECT_EQ(ColoringDataProvider::ButtonSprites()[8], "09");
    EXPECT_EQ(ColoringDataProvider::ButtonSprites()[28], "29");
}

TEST(ColoringDataProvider, LaughsComeInOneShuffledOrderRepeatingEveryFive) {
    ColoringDataProvider::Init(ColoringCategory::Monsters);
    std::vector<std::string> first;
    for (int i = 0; i < 5; ++i) first.push_back(ColoringDataProvider::GetNextLaughAudio());
    // A set drops duplicates, so a size of 5 means no laugh came twice within the round.
    EXPECT_EQ(std::set<std::string>(first.begin(), first.end()).size(), 5u);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(ColoringDataProvider::GetNextLaughAudio(), first[size_t(i)]);
    ColoringDataProvider::Init(ColoringCategory::Monsters);
    // Ten calls are two whole rounds, so the cycle is due at its first laugh again. A different
    // laugh here would mean that Init had changed the order.
    EXPECT_EQ(ColoringDataProvider::GetNextLaughAudio(), first[0]);
}

namespace {

// Adds a local picture gallery and the monster game's template to the shared game fixture, with
// helpers to find a part and measure its paint.
struct MonsterFixture : gametest::GameFixture {
    std::shared_ptr<engine::LocalGallerySaver> gallery;

    // The data folder and gallery go under the test's own directory, so pictures never land in
    // real storage. Permission is granted up front, which lets a save go ahead without a request.
    void BeforeAppStarts() override {
        engine::Paths::SetDataDir(dir / "data");
        gallery = std::make_shared<engine::LocalGallerySaver>(dir / "pictures");
        gallery->SetPermission(engine::GalleryPermission::Granted);
        engine::GallerySaver::Set(gallery);
    }
    void SetUp() override {
        GameFixture::SetUp();
        RegisterMonsterColoring();
    }
    // Undoes the static settings before the base fixture shuts down. A loader left behind by one
    // test would otherwise serve the next one's monsters.
    void TearDown() override {
        ColoringCharacterManager::SetMonsterLoader({});
        engine::GallerySaver::Set(nullptr);
        engine::Paths::SetDataDir("");
        GameFixture::TearDown();
    }
    // Creates the game and steps three frames so that the first monster is in place. EXPECT does
    // not stop a test, so a failed creation still returns null, and callers must assert on the
    // result.
    ColoringCharacterManager* Open() {
        auto* go = engine::Instantiate(kMonsterColoringGame);
        EXPECT_NE(go, nullptr);
        Step(3);
        return go ? go->GetComponent<ColoringCharacterManager>() : nullptr;
    }
    // Returns the first part whose object has this name, or null if there is none.
    static MonsterPartHandler* PartNamed(engine::GameObject* monster, const std::string& name) {
        for (auto* p : monster->GetComponentsInChildren<MonsterPartHandler>(true))
            if (p->gameObject()->name == name) return p;
        return nullptr;
    }
    // Counts the pixels on a part's paint canvas that are close to the given colour. Each part has
    // its own canvas, so paint on one never counts for another.
    static int PaintedPixels(MonsterPartHandler* part, engine::Color color) {
        const auto& img = part->GetPaintManager()->canvas().image();
        int n = 0;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) {
                engine::Color c = engine::Color::FromRGBA8(img.Pixel(x, y));
                // Each channel may differ by less than 0.05, about 12 steps of 255, so a full
                // channel matches bytes 243 to 255. The alpha test leaves out the mostly
                // transparent pixels.
                if (std::fabs(c.r - color.r) < 0.05f && std::fabs(c.g - color.g) < 0.05f && std::fabs(c.b - color.b) < 0.05f && c.a > 0.5f) ++n;
            }
        return n;
    }
};

TEST_F(MonsterFixture, TheFirstMonsterLoadsByNameAndOnlyThePressedTopPartTakesPaint) {
    auto* manager = Open();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->currentName(), "Monster1_New");
    auto* monster = manager->currentCharacter();
    ASSERT_NE(monster, nullptr);
    auto* body = PartNamed(monster, "Body");
    auto* belly = PartNamed(monster, "Belly");
    ASSERT_TRUE(body && belly);
    auto* colors = manager->_colorsParent.get();
    // No test here taps a colour button before painting, so the strokes rely on the first colour
    // being the selected one when the game opens.
    engine::Color red = colors->GetChild(0)->GetComponent<ColorButton>()->color();

    // A stroke on the belly paints the belly, not the body under it.
    Vec2 bellyAt{belly->transform()->position().x, belly->transform()->position().y};
    Pointer(engine::TouchPhase::Began, bellyAt);
    // The moves climb in equal steps to (0.5, 0.25), the point where the finger lifts, so the
    // stroke has no jump at its end.
    for (int i = 1; i <= 5; ++i) Pointer(engine::TouchPhase::Moved, bellyAt + Vec2(0.1f * i, 0.05f * i));
    Pointer(engine::TouchPhase::Ended, bellyAt + Vec2(0.5f, 0.25f));
    // A lower bound rather than an exact count, so small changes to the brush do not break the
    // test. The body must stay at exactly zero.
    EXPECT_GT(PaintedPixels(belly, red), 20);
    EXPECT_EQ(PaintedPixels(body, red), 0);
}

TEST_F(MonsterFixture, AStrokeFromTheBackgroundPaintsNothingAndTheBrushSoundFollowsTheFinger) {
    auto* manager = Open();
    ASSERT_NE(manager, nullptr);
    auto* monster = manager->currentCharacter();
    auto* body = PartNamed(monster, "Body");
    auto* belly = PartNamed(monster, "Belly");
    engine::Color red = manager->_colorsParent->GetChild(0)->GetComponent<ColorButton>()->color();
    Vec2 bellyAt{belly->transform()->position().x, belly->transform()->position().y};
    Vec2 outside{9, 9};

    Pointer(engine::TouchPhase::Began, outside);
    // Walks from the background to the belly in sixths; the last move, at 6/6, lands on the belly
    // itself. The stroke does cross the monster, and only its starting point keeps it from
    // painting.
    for (int i = 1; i <= 6; ++i) Pointer(engine::TouchPhase::Moved, Vec2::Lerp(outside, bellyAt, i / 6.f));
    Pointer(engine::TouchPhase::Ended, bellyAt);
    // Counts cannot be negative, so a sum of zero means that neither part took paint.
    EXPECT_EQ(PaintedPixels(belly, red) + PaintedPixels(body, red), 0);

    // The brush loops on the monster's own source; the shared effects source keeps what it plays.
    auto* brush = monster->GetComponent<MonsterTemplate>()->brushSource();
    auto* sounds = app->audioHandler()->_soundsAudioSource.get();
    ASSERT_NE(sounds, nullptr);
    Pointer(engine::TouchPhase::Began, bellyAt);
    Pointer(engine::TouchPhase::Moved, bellyAt + Vec2(0.1f, 0));
    EXPECT_TRUE(brush->loop());
    EXPECT_TRUE(brush->isPlaying());
    // Leaving the monster silences the brush while the finger is still down, and coming back
    // starts it again without a new press.
    Pointer(engine::TouchPhase::Moved, outside);
    EXPECT_FALSE(brush->isPlaying());
    Pointer(engine::TouchPhase::Moved, bellyAt);
    EXPECT_TRUE(brush->isPlaying());
    // Started in the middle of the stroke so that both sources are busy when the finger lifts. The
    // release must stop the brush and leave the chime playing.
    app->PlaySound(engine::SoundSynth::Get("chime"));
    Pointer(engine::TouchPhase::Ended, bellyAt);
    EXPECT_FALSE(brush->isPlaying());
    EXPECT_TRUE(sounds->isPlaying());
    EXPECT_GT(PaintedPixels(belly, red), 0);
}

TEST_F(MonsterFixture, NothingIsPaintedWhileTheGameScreensExitPopupShows) {
    auto* hostGo = engine::GameObject::Create("Game Screen");
    auto* popup = engine::GameObject::Create("Exit Popup", hostGo->transform());
    popup->SetActive(false);
    // The popup's active state is the switch this test flips; the game has to notice it through
    // the loader's field.
    hostGo->AddComponent<GameLoader>()->exitpopup = popup;
    auto* manager = Open();
    ASSERT_NE(manager, nullptr);
    auto* belly = PartNamed(manager->currentCharacter(), "Belly");
    engine::Color red = manager->_colorsParent->GetChild(0)->GetComponent<ColorButton>()->color();
    Vec2 at{belly->transform()->position().x, belly->transform()->position().y};
    auto stroke = [&] {
        Pointer(engine::TouchPhase::Began, at);
        for (int i = 1; i <= 5; ++i) Pointer(engine::TouchPhase::Moved, at + Vec2(0.1f * i, 0));
        Pointer(engine::TouchPhase::Ended, at + Vec2(0.5f, 0));
    };

    popup->SetActive(true);
    stroke();
    EXPECT_EQ(PaintedPixels(belly, red), 0);

    // A stroke under way when the popup opens ends there, with its brush sound.
    popup->SetActive(false);
    Pointer(engine::TouchPhase::Began, at);
    Pointer(engine::TouchPhase::Moved, at + Vec2(0.1f, 0));
    auto* brush = manager->currentCharacter()->GetComponent<MonsterTemplate>()->brushSource();
    ASSERT_TRUE(brush->isPlaying());
    popup->SetActive(true);
    // No pointer event is sent between opening the popup and this frame, so the stroke has to end
    // from the frame update alone.
    Step();
    EXPECT_FALSE(brush->isPlaying());
    // The first part of the stroke has already left paint, so later checks compare with this count
    // instead of zero.
    int before = PaintedPixels(belly, red);
    // Heads up and to the left, away from the paint already laid down. Any brush mark here would
    // cover fresh pixels and raise the count.
    for (int i = 2; i <= 5; ++i) Pointer(engine::TouchPhase::Moved, at + Vec2(-0.1f * i, 0.1f * i));
    EXPECT_EQ(PaintedPixels(belly, red), before);
    Pointer(engine::TouchPhase::Ended, at);

    popup->SetActive(false);
    stroke();
    EXPECT_GT(PaintedPixels(belly, red), before);
}

TEST_F(MonsterFixture, AMonsterThatCannotBeLoadedKeepsThePreviousOneAndFreesTouch) {
    auto* manager = Open();
    ASSERT_NE(manager, nullptr);
    // A Ref turns false once its object is destroyed, so it can be tested after a swap, where a
    // raw pointer would dangle.
    engine::Ref<engine::GameObject> first = manager->currentCharacter();
    ASSERT_TRUE(first);
    // Reports failure at once, inside the call, so the manager must cope with an answer that
    // arrives before the load request returns.
    ColoringCharacterManager::SetMonsterLoader([](const std::string&, std::function<void(bool)> done) { done(false); });
    engine::LogCapture log;
    manager->LoadNextCharacter();
    Step(60);
    EXPECT_TRUE(first);
    EXPECT_EQ(manager->currentCharacter(), first.get());
    // The old monster must also be back at a visible size, not merely alive but shrunk away.
    EXPECT_GT(first->transform()->localScale().x, 0.5f);
    EXPECT_EQ(manager->currentName(), "Monster1_New");
    // (IsTouchEnabled reads true while the blocking panel is up.)
    EXPECT_FALSE(app->IsTouchEnabled());

    // With the catalogue back the arrows work again.
    ColoringCharacterManager::SetMonsterLoader({});
    manager->LoadNextCharacter();
    EXPECT_TRUE(app->IsTouchEnabled());
    Step(60);
    EXPECT_FALSE(first);
    // The failed request had already moved the provider on to the second monster, so the next
    // press asks for the third: 1, then 2 (failed), then 3.
    EXPECT_EQ(manager->currentName(), "Monster3_New");
    EXPECT_FALSE(app->IsTouchEnabled());
}

TEST_F(MonsterFixture, TheCameraButtonSavesAPngOfThePaintedMonster) {
    auto* manager = Open();
    ASSERT_NE(manager, nullptr);
    auto* belly = PartNamed(manager->currentCharacter(), "Belly");
    Vec2 at{belly->transform()->position().x, belly->transform()->position().y};
    Pointer(engine::TouchPhase::Began, at);
    for (int i = 1; i <= 8; ++i) Pointer(engine::TouchPhase::Moved, at + Vec2(0.08f * i, 0.0f));
    Pointer(engine::TouchPhase::Ended, at + Vec2(0.64f, 0));
    Step(2);
    manager->OnClick_Screenshot();
    Step(5);
    using Tinyvale::MainApp::Scripts::Common::GallerySaveHandler;
    auto files = engine::Files::ListFiles(GallerySaveHandler::AppCopyFolder());
    // Stops the test on any other count, since files[0] is read next and would be out of range in
    // an empty list.
    ASSERT_EQ(files.size(), 1u);
    engine::Image picture;
    ASSERT_TRUE(engine::LoadPngFile(engine::Paths::Join(GallerySaveHandler::AppCopyFolder(), files[0]), picture));
    EXPECT_EQ(picture.width, 900);
    // The monster stands in the middle of the picture: its red paint, white parts and dark rims are there.
    int red = 0, white = 0, ink = 0;
    // Samples every third pixel both ways, one in nine, so the 1000 white samples asked for below
    // stand for about 9000 pixels.
    for (int y = 0; y < picture.height; y += 3)
        for (int x = 0; x < picture.width; x += 3) {
            engine::Color c = engine::Color::FromRGBA8(picture.Pixel(x, y));
            if (c.r > 0.9f && c.g < 0.4f && c.b < 0.45f) ++red;
            else if (c.r > 0.97f && c.g > 0.97f && c.b > 0.97f) ++white;
            else if (c.r < 0.3f && c.g < 0.25f && c.b < 0.4f) ++ink;
        }
    EXPECT_GT(red, 30);
    EXPECT_GT(white, 1000);
    EXPECT_GT(ink, 200);
}

// The screenshot camera draws no frame of its own; the picture it draws when one is taken is the one it
// would have drawn with the frame, to the pixel.
TEST_F(MonsterFixture, TheScreenshotCameraDrawsOnlyForAPictureAndDrawsTheSamePicture) {
    auto* manager = Open();
    ASSERT_NE(manager, nullptr);
    auto* camera = manager->_screenshotCamera.get();
    auto* shots = Tinyvale::Scripts::Screenshot::ScreenShotManager::Instance();
    ASSERT_TRUE(camera && shots && camera->targetTexture);
    EXPECT_FALSE(camera->isActiveAndEnabled());
    auto* belly = PartNamed(manager->currentCharacter(), "Belly");
    Vec2 at{belly->transform()->position().x, belly->transform()->position().y};
    Pointer(engine::TouchPhase::Began, at);
    for (int i = 1; i <= 4; ++i) Pointer(engine::TouchPhase::Moved, at + Vec2(0.1f * i, 0.0f));
    Pointer(engine::TouchPhase::Ended, at + Vec2(0.4f, 0));
    Step(7); // the idle animation moves on between frames
    auto* render = engine::RenderSystem::Get();
    // This first render lets pending texture updates finish before the version is read. Only the
    // second one is measured.
    render->Render();
    const uint64_t before = engine::Texture::contentVersion();
    render->Render();
    EXPECT_EQ(engine::Texture::contentVersion(), before) << "a frame drew into the screenshot texture";

    const engine::Image onDemand = shots->TakeScreenshot();
    ASSERT_EQ(onDemand.width, 900);
    // Wipes the picture just taken. Without this, a camera that drew nothing would leave the old
    // pixels in place and the comparison would still pass.
    camera->targetTexture->Clear(engine::Color::Black());
    camera->SetEnabled(true);
    render->Render();
    engine::Image everyFrame;
    ASSERT_TRUE(camera->targetTexture->ReadPixels(everyFrame));
    // No frame is stepped between the two pictures, so the idle animation holds the same pose and
    // an exact match can be asked for.
    EXPECT_TRUE(onDemand.pixels == everyFrame.pixels);
}

TEST_F(MonsterFixture, DonePlaysTheVictoryOnceFromIdleAndTheAnimatorComesBackByItself) {
    auto* manager = Open();
    ASSERT_NE(manager, nullptr);
    auto* monster = manager->currentCharacter();
    auto* tmpl = monster->GetComponent<MonsterTemplate>();
    auto* animator = monster->GetComponentInChildren<engine::Animator>();
    auto* events = monster->GetComponentInChildren<MonsterAnimEventHandler>();
    ASSERT_TRUE(tmpl && animator && events);
    ASSERT_NE(tmpl->victoryLaugh, nullptr);
    int completed = 0;
    // Assigning replaces any action set earlier, and the counter then shows how often the victory
    // reports its end.
    events->OnVictoryAnimationCompleteAction = [&] { ++completed; };
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName(MonsterTemplate::kIdleClip));
    EXPECT_FALSE(tmpl->isCelebrating());

    manager->OnClick_Done();
    Step(2);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName(MonsterTemplate::kVictoryState));
    EXPECT_TRUE(tmpl->isCelebrating());
    // The rig jumps: the parts leave the ground.
    Step(25);
    EXPECT_GT(monster->transform()->Find("Feet/Monster Rig")->localPosition().y, 0.3f);
    // A second press during the laugh does not restart it.
    const float t = animator->GetCurrentAnimatorStateInfo().normalizedTime;
    manager->OnClick_Done();
    Step();
    // A restart would drop the time back towards zero, below t. Growing past t after one frame
    // means the first laugh is still running.
    EXPECT_GT(animator->GetCurrentAnimatorStateInfo().normalizedTime, t);

    Step(90);
    // One completion for two presses: the second was dropped, not queued for later.
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName(MonsterTemplate::kIdleClip));
    EXPECT_FALSE(tmpl->isCelebrating());
    manager->OnClick_Done(); // and again from idle
    Step(2);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName(MonsterTemplate::kVictoryState));
}

TEST_F(MonsterFixture, TheStripShowsEveryMonsterAndAPickSwapsItBehindAWipeInItsColour) {
    auto* manager = Open();
    ASSERT_NE(manager, nullptr);
    Step(3); // the atlas comes on a later frame
    auto* strip = manager->_selectionPanelHandler.get();
    ASSERT_NE(strip, nullptr);
    engine::Transform* content = strip->_contentPanel.get();
    ASSERT_EQ(content->childCount(), 29);
    auto handler = [&](int i) { return content->GetChild(i)->GetComponent<SelectionPanelButtonHandler>(); };
    EXPECT_TRUE(handler(0)->isOutlined());
    EXPECT_FALSE(handler(4)->isOutlined());
    // Each button shows its picture from the atlas, not the default one.
    std::set<const engine::Sprite*> pictures;
    for (int i = 0; i < 29; ++i) {
        ASSERT_NE(handler(i)->_image->sprite(), nullptr);
        EXPECT_NE(handler(i)->_image->sprite(), handler(i)->_defaultSprite) << i;
        // Collects the addresses of the sprites. Two buttons sharing a picture would leave fewer
        // than 29 entries.
        pictures.insert(handler(i)->_image->sprite().get());
    }
    EXPECT_EQ(pictures.size(), 29u);
    EXPECT_EQ(ColoringCharacterManager::AtlasSprite(nullptr, "01"), nullptr); // no atlas: the default stays
    // The wipe colours are looked up by button index, so there must be at least one for each of
    // the 29 buttons.
    ASSERT_GE(manager->_panelColors.size(), 29u);

    auto* wipeCanvas = manager->_canvasCircleTransition.get();
    ASSERT_NE(wipeCanvas, nullptr);
    auto* wipe = wipeCanvas->gameObject()->GetComponentInChildren<CircleTransitionHandler>();
    auto* disc = wipe->GetComponent<engine::ui::Image>();
    EXPECT_FALSE(disc->enabled()); // not seen at rest
    engine::Ref<engine::GameObject> first = manager->currentCharacter();

    // Button 4 counts from zero, so this pick leads to Monster5_New.
    handler(4)->_button->onClick.Invoke();
    EXPECT_TRUE(handler(4)->isOutlined());
    EXPECT_FALSE(handler(0)->isOutlined());
    EXPECT_TRUE(disc->enabled());
    EXPECT_FLOAT_EQ(disc->color.r, manager->_panelColors[4].r);
    EXPECT_FLOAT_EQ(disc->color.b, manager->_panelColors[4].b);
    EXPECT_TRUE(app->IsTouchEnabled()); // (true while touch is blocked)
    Step(15);
    EXPECT_TRUE(first); // still there while the circle grows
    EXPECT_EQ(manager->currentName(), "Monster1_New");
    // Frame 40 since the click: the swap has happened but the wipe has not finished, so touch is
    // still blocked. By frame 85 the disc is hidden and touch is free.
    Step(25);
    EXPECT_FALSE(first); // swapped under the full cover
    EXPECT_EQ(manager->currentName(), "Monster5_New");
    EXPECT_TRUE(app->IsTouchEnabled());
    Step(45);
    EXPECT_FALSE(app->IsTouchEnabled());
    EXPECT_FALSE(disc->enabled());
    EXPECT_EQ(ColoringDataProvider::currentIndex(), 0); // the strip leaves the arrows' place alone

    // The outlined button only clicks.
    engine::Ref<engine::GameObject> fifth = manager->currentCharacter();
    handler(4)->_button->onClick.Invoke();
    EXPECT_FALSE(app->IsTouchEnabled());
    // A pick swaps the monster within 40 frames, as seen above, so 60 frames are enough to expose
    // an unwanted swap.
    Step(60);
    EXPECT_TRUE(fifth);
}

} // namespace
