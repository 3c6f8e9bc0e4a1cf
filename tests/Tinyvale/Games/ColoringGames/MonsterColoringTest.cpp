#include <gtest/gtest.h>

#include <set>

#include "../GameFixture.h"
#include "Tinyvale/Games/ColoringGames/ColorButton.h"
#include "Tinyvale/Games/ColoringGames/ColoringCharacterManager.h"
#include "Tinyvale/Games/ColoringGames/ColoringDataProvider.h"
#include "Tinyvale/Games/ColoringGames/MonsterColoringTemplates.h"
#include "Tinyvale/Games/ColoringGames/MonsterPartHandler.h"
#include "Tinyvale/Games/ColoringGames/MonsterTemplate.h"
#include "core/Common/GallerySaveHandler.h"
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

TEST(ColoringDataProvider, NextAndPreviousWrapAroundTheBook) {
    ColoringDataProvider::Init(ColoringCategory::Monsters);
    EXPECT_EQ(ColoringDataProvider::GetPrevious(), "Monster29_New"); // right after the start
    ColoringDataProvider::Init(ColoringCategory::Monsters);
    EXPECT_EQ(ColoringDataProvider::GetNext(), "Monster1_New");
    EXPECT_EQ(ColoringDataProvider::GetPrevious(), "Monster29_New");
    EXPECT_EQ(ColoringDataProvider::GetNext(), "Monster1_New");
    EXPECT_EQ(ColoringDataProvider::GetNext(), "Monster2_New");
    EXPECT_EQ(ColoringDataProvider::ButtonSprites()[8], "09");
    EXPECT_EQ(ColoringDataProvider::ButtonSprites()[28], "29");
}

TEST(ColoringDataProvider, LaughsComeInOneShuffledOrderRepeatingEveryFive) {
    ColoringDataProvider::Init(ColoringCategory::Monsters);
    std::vector<std::string> first;
    for (int i = 0; i < 5; ++i) first.push_back(ColoringDataProvider::GetNextLaughAudio());
    EXPECT_EQ(std::set<std::string>(first.begin(), first.end()).size(), 5u);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(ColoringDataProvider::GetNextLaughAudio(), first[size_t(i)]);
    ColoringDataProvider::Init(ColoringCategory::Monsters);
    EXPECT_EQ(ColoringDataProvider::GetNextLaughAudio(), first[0]);
}

namespace {

struct MonsterFixture : gametest::GameFixture {
    std::shared_ptr<engine::LocalGallerySaver> gallery;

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
    void TearDown() override {
        ColoringCharacterManager::SetMonsterLoader({});
        engine::GallerySaver::Set(nullptr);
        engine::Paths::SetDataDir("");
        GameFixture::TearDown();
    }
    ColoringCharacterManager* Open() {
        auto* go = engine::Instantiate(kMonsterColoringGame);
        EXPECT_NE(go, nullptr);
        Step(3);
        return go ? go->GetComponent<ColoringCharacterManager>() : nullptr;
    }
    static MonsterPartHandler* PartNamed(engine::GameObject* monster, const std::string& name) {
        for (auto* p : monster->GetComponentsInChildren<MonsterPartHandler>(true))
            if (p->gameObject()->name == name) return p;
        return nullptr;
    }
    static int PaintedPixels(MonsterPartHandler* part, engine::Color color) {
        const auto& img = part->GetPaintManager()->canvas().image();
        int n = 0;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) {
                engine::Color c = engine::Color::FromRGBA8(img.Pixel(x, y));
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
    engine::Color red = colors->GetChild(0)->GetComponent<ColorButton>()->color();

    // A stroke on the belly paints the belly, not the body under it.
    Vec2 bellyAt{belly->transform()->position().x, belly->transform()->position().y};
    Pointer(engine::TouchPhase::Began, bellyAt);
    for (int i = 1; i <= 5; ++i) Pointer(engine::TouchPhase::Moved, bellyAt + Vec2(0.1f * i, 0.05f * i));
    Pointer(engine::TouchPhase::Ended, bellyAt + Vec2(0.5f, 0.25f));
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
    for (int i = 1; i <= 6; ++i) Pointer(engine::TouchPhase::Moved, Vec2::Lerp(outside, bellyAt, i / 6.f));
    Pointer(engine::TouchPhase::Ended, bellyAt);
    EXPECT_EQ(PaintedPixels(belly, red) + PaintedPixels(body, red), 0);

    // The brush loops on the monster's own source; the shared effects source keeps what it plays.
    auto* brush = monster->GetComponent<MonsterTemplate>()->brushSource();
    auto* sounds = app->audioHandler()->_soundsAudioSource.get();
    ASSERT_NE(sounds, nullptr);
    Pointer(engine::TouchPhase::Began, bellyAt);
    Pointer(engine::TouchPhase::Moved, bellyAt + Vec2(0.1f, 0));
    EXPECT_TRUE(brush->loop());
    EXPECT_TRUE(brush->isPlaying());
    Pointer(engine::TouchPhase::Moved, outside);
    EXPECT_FALSE(brush->isPlaying());
    Pointer(engine::TouchPhase::Moved, bellyAt);
    EXPECT_TRUE(brush->isPlaying());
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
    Step();
    EXPECT_FALSE(brush->isPlaying());
    int before = PaintedPixels(belly, red);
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
    engine::Ref<engine::GameObject> first = manager->currentCharacter();
    ASSERT_TRUE(first);
    ColoringCharacterManager::SetMonsterLoader([](const std::string&, std::function<void(bool)> done) { done(false); });
    engine::LogCapture log;
    manager->LoadNextCharacter();
    Step(60);
    EXPECT_TRUE(first);
    EXPECT_EQ(manager->currentCharacter(), first.get());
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
    ASSERT_EQ(files.size(), 1u);
    engine::Image picture;
    ASSERT_TRUE(engine::LoadPngFile(engine::Paths::Join(GallerySaveHandler::AppCopyFolder(), files[0]), picture));
    EXPECT_EQ(picture.width, 900);
    // The monster stands in the middle of the picture: its red paint, white parts and dark rims are there.
    int red = 0, white = 0, ink = 0;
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

TEST_F(MonsterFixture, DoneMakesTheMonsterHopOnceAtATime) {
    auto* manager = Open();
    ASSERT_NE(manager, nullptr);
    auto* tmpl = manager->currentCharacter()->GetComponent<MonsterTemplate>();
    ASSERT_NE(tmpl->victoryLaugh, nullptr);
    manager->OnClick_Done();
    EXPECT_TRUE(tmpl->isCelebrating());
    manager->OnClick_Done();
    Step(90);
    EXPECT_FALSE(tmpl->isCelebrating());
}

} // namespace
