/*
 * Follows a picture from the screenshot manager through the save handler into the app's own folder
 * and the gallery, and checks the dialog the user sees for each outcome. Gallery, data folder and
 * clock are replaced, so nothing leaves the temporary folder and file names are known beforehand.
 * The replaced gallery and data folder are global and are put back after each test.
 */
#include <gtest/gtest.h>

#include <set>

#include "AppTestFixture.h"
#include "core/Common/GallerySaveHandler.h"
#include "core/PopUpDialogHandler.h"
#include "core/Screenshot/ScreenShotManager.h"
#include "engine/assets/Image.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderTexture.h"
#include "engine/services/GallerySaver.h"
#include "engine/services/Localization.h"

using namespace apptest;
using Tinyvale::MainApp::Scripts::Common::GalleryFileName;
using Tinyvale::MainApp::Scripts::Common::GallerySaveHandler;
using Tinyvale::MainApp::Scripts::Common::UniqueFileName;
using Tinyvale::Scripts::Screenshot::ScreenShotManager;

namespace {

// std::tm counts years from 1900 and months from 0, so 2024 and March become 124 and 2.
std::tm At(int y, int mo, int d, int h, int mi, int s) {
    std::tm t{};
    t.tm_year = y - 1900, t.tm_mon = mo - 1, t.tm_mday = d, t.tm_hour = h, t.tm_min = mi, t.tm_sec = s;
    return t;
}

TEST(GalleryNames, NumbersWithoutLeadingZeros) {
    EXPECT_EQ(GalleryFileName(At(2024, 3, 7, 9, 5, 41)), "VuvudirAzizevev_2024_3_7_9_5_41.png");
    EXPECT_EQ(GalleryFileName(At(2026, 12, 25, 23, 59, 0)), "VuvudirAzizevev_2026_12_25_23_59_0.png");
    EXPECT_EQ(GalleryFileName(At(2025, 1, 1, 0, 0, 9)), "VuvudirAzizevev_2025_1_1_0_0_9.png");
}

// The counter starts at 2 and goes before the extension: with a.png, a_2.png and a_3.png taken the
// result is a_4.png. A name without a dot gets it at the end.
TEST(GalleryNames, ATakenNameGetsACounter) {
    std::set<std::string> taken;
    auto isTaken = [&](const std::string& n) { return taken.count(n) > 0; };
    EXPECT_EQ(UniqueFileName("a.png", isTaken), "a.png");
    taken = {"a.png"};
    EXPECT_EQ(UniqueFileName("a.png", isTaken), "a_2.png");
    taken = {"a.png", "a_2.png", "a_3.png"};
    EXPECT_EQ(UniqueFileName("a.png", isTaken), "a_4.png");
    taken = {"noext"};
    EXPECT_EQ(UniqueFileName("noext", isTaken), "noext_2");
}

// A gallery that always reports failure.
struct FailingGallery : engine::GallerySaver {
    // Permission is granted so that the handler gets as far as the save, which then fails.
    engine::GalleryPermission CheckPermission(engine::PermissionType, engine::MediaType) override {
        return engine::GalleryPermission::Granted;
    }
    void RequestPermission(engine::PermissionType, engine::MediaType, std::function<void(engine::GalleryPermission)>) override {}
    void SaveImage(const std::vector<uint8_t>&, const std::string&, const std::string&,
                   std::function<void(bool, const std::string&)> onSaved) override {
        onSaved(false, "");
    }
};

struct GallerySaveTest : AppFixture {
    std::shared_ptr<engine::LocalGallerySaver> gallery;
    GallerySaveHandler* saver = nullptr;
    ScreenShotManager* shots = nullptr;

    // Runs inside the base set-up, after the settings open and before the engine exists, so the
    // app starts with these folders, this language and this gallery.
    void BeforeAppStarts() override {
        engine::Paths::SetDataDir(dir / "data");
        engine::Localization::SetLanguage("en");
        gallery = std::make_shared<engine::LocalGallerySaver>(dir / "pictures");
        gallery->SetPermission(engine::GalleryPermission::Granted);
        engine::GallerySaver::Set(gallery);
    }
    void SetUp() override {
        AppFixture::SetUp();
        auto* go = engine::GameObject::Create("Screenshot");
        shots = go->AddComponent<ScreenShotManager>();
        saver = go->AddComponent<GallerySaveHandler>();
        // A frozen clock gives every save the same base name, which is what makes two saves
        // collide.
        saver->clock = [] { return At(2024, 3, 7, 9, 5, 41); };
        Frames(3);
    }
    void TearDown() override {
        // The global gallery and data folder are reset before the base class takes down the engine
        // and the settings.
        engine::GallerySaver::Set(nullptr);
        engine::Paths::SetDataDir("");
        AppFixture::TearDown();
    }
    // A failed assertion here leaves only this helper, not the test that called it.
    void GivePicture() {
        ASSERT_NE(engine::GraphicsDevice::Ensure(), nullptr);
        shots->_ssTexture = engine::RenderTexture::Create(32, 24);
        shots->_ssTexture->Clear(engine::Color{1, 0, 0, 1});
    }
    KidsAppPlugin::PopUpDialogHandler* dialog() { return app->popUpDialogHandler(); }
    std::vector<std::string> AppCopies() { return engine::Files::ListFiles(GallerySaveHandler::AppCopyFolder()); }
    std::vector<std::string> GalleryFiles() {
        return engine::Files::ListFiles(engine::Paths::Join(gallery->rootDir(), GallerySaveHandler::kAlbum));
    }
};

TEST_F(GallerySaveTest, TwoSavesInOneSecondKeepBothPicturesAndSayItWorked) {
    GivePicture();
    saver->SaveToGallery();
    // Pressed again before any frame has run, so both saves fall in the same second and the second
    // file must take the _2 name.
    saver->SaveToGallery();
    Frames(5);
    EXPECT_EQ(AppCopies(), (std::vector<std::string>{"VuvudirAzizevev_2024_3_7_9_5_41.png", "VuvudirAzizevev_2024_3_7_9_5_41_2.png"}));
    EXPECT_EQ(GalleryFiles().size(), 2u);
    EXPECT_EQ(dialog()->title(), "Success!");
    EXPECT_EQ(dialog()->message(), "Screenshot successfully saved to gallery");
    EXPECT_EQ(dialog()->positiveLabel(), "ok");

    engine::Image back;
    ASSERT_TRUE(engine::LoadPngFile(engine::Paths::Join(GallerySaveHandler::AppCopyFolder(), AppCopies()[0]), back));
    EXPECT_EQ(back.width, 32);
    EXPECT_EQ(back.height, 24);
    // Opaque red reads as FF0000FF from either end, so this check does not depend on the channel
    // order.
    EXPECT_EQ(back.Pixel(5, 5), 0xFF0000FFu);
}

TEST_F(GallerySaveTest, RefusedPermissionExplainsAndSavesNothing) {
    GivePicture();
    gallery->SetPermission(engine::GalleryPermission::Denied);
    engine::LogCapture log;
    saver->SaveToGallery();
    Frames(3);
    EXPECT_TRUE(log.Contains("Not allowed"));
    EXPECT_EQ(dialog()->title(), "Unsuccessful");
    EXPECT_EQ(dialog()->message(), "Access to photo library is requires to save images");
    // Permission is checked before anything is written, so a refusal leaves not even the app's own
    // copy.
    EXPECT_TRUE(AppCopies().empty());
}

// While permission is undecided, a press only brings up the question. The picture is not saved
// once the answer arrives; it takes another press.
TEST_F(GallerySaveTest, FirstPressOnlyAsksAndTheSecondSaves) {
    GivePicture();
    gallery->SetPermission(engine::GalleryPermission::ShouldAsk);
    gallery->SetPermissionAnswer(engine::GalleryPermission::Granted);
    engine::LogCapture log;
    saver->SaveToGallery();
    Frames(3);
    EXPECT_TRUE(log.Contains("Asking"));
    EXPECT_TRUE(AppCopies().empty());
    saver->SaveToGallery();
    Frames(3);
    EXPECT_EQ(AppCopies().size(), 1u);
}

TEST_F(GallerySaveTest, AFailedSaveIsToldToTheUser) {
    GivePicture();
    // Swapped in after the handler was created, which works because the handler uses the gallery
    // set at the time of the save.
    engine::GallerySaver::Set(std::make_shared<FailingGallery>());
    saver->SaveToGallery();
    Frames(3);
    EXPECT_EQ(dialog()->title(), "Unsuccessful");
    EXPECT_EQ(dialog()->message(), "Screenshot could not be saved");
}

TEST_F(GallerySaveTest, NoScreenshotManagerIsAFailureNotACrash) {
    // Destroyed at once rather than at the end of the frame, so the manager is already gone when
    // the save runs.
    engine::DestroyImmediate(shots);
    engine::LogCapture log;
    saver->SaveToGallery();
    Frames(3);
    EXPECT_TRUE(log.Contains("no screenshot manager"));
    EXPECT_EQ(dialog()->message(), "Screenshot could not be saved");
    EXPECT_TRUE(GalleryFiles().empty());
}

TEST_F(GallerySaveTest, TemporaryScreenshotIsReplacedAndReadBack) {
    GivePicture();
    int done = 0;
    // Counts calls, so that a completion reported twice would fail as well.
    shots->onScreenShotTakeComplete = [&] { ++done; };
    // The capture is a coroutine and needs frames to finish; two are enough here.
    shots->StartCoroutine(shots->TakeScreenshotAndSave());
    Frames(2);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(shots->GetScreenShotImagePath(), engine::Paths::Join(engine::Paths::DataDir(), "ScreenShots/TempScreenShot.png"));
    engine::Image img = shots->GetScreenShot();
    EXPECT_EQ(img.width, 32);
    shots->DeletePreviousScreenShot();
    // With the file deleted, reading gives an empty image instead of the earlier picture.
    EXPECT_TRUE(shots->GetScreenShot().Empty());
}

} // namespace
