/*
 * Opens the developers' test scene and presses its buttons in turn, checking what each one shows
 * and logs. The fixture turns the developer setting on, registers the scene and switches to it.
 * From there a press goes through the button's onClick to the app's gate, settings or dialog
 * handler, and simulated seconds let each one slide in or out. One popup is closed before the next
 * is opened, and the captured log grows through the whole test.
 */
#include <gtest/gtest.h>

#include "../core/AppTestFixture.h"
#include "core/GameRecords.h"
#include "core/ParentalGateHandler.h"
#include "core/PopUpDialogHandler.h"
#include "core/SettingsHandler.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/AppConfig.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "shell/TestScene/TestSceneScreen.h"

using namespace apptest;

namespace {

struct TestSceneTest : AppFixture {
    void TearDown() override {
        // The setting is process-wide, so it is switched off again and later tests find no test
        // scene on offer.
        engine::AppConfig::Set(kTestSceneSetting, false);
        AppFixture::TearDown();
    }
    // The setting must be on before RegisterTestScene(), which refuses otherwise, and the scene
    // must be registered before the switch. The 1.5 s cover the switch and the reveal, after which
    // touch is free.
    void Open() {
        engine::AppConfig::Set(kTestSceneSetting, true);
        ASSERT_TRUE(RegisterTestScene());
        app->SwitchScene(static_cast<GameScene>(kTestScene));
        Seconds(1.5f);
        ASSERT_EQ(engine::SceneManager::GetActiveScene().buildIndex, kTestScene);
        ASSERT_FALSE(app->IsTouchEnabled());
    }
    // Gives null both when the object is missing and when it has no button of its own, so the
    // caller's check covers the two cases.
    static engine::ui::Button* ButtonNamed(const char* name) {
        auto* go = engine::GameObject::Find(name);
        return go ? go->GetComponent<engine::ui::Button>() : nullptr;
    }
    static std::string LabelOf(const char* name) {
        auto* go = engine::GameObject::Find(name);
        auto* label = go ? go->GetComponentInChildren<engine::ui::Text>() : nullptr;
        return label ? label->text : "";
    }
    KidsAppPlugin::PopUpDialogHandler* Dialog() { return app->popUpDialogHandler(); }
};

TEST(TestSceneSetting, TheSceneExistsOnlyForDevelopers) {
    engine::AppConfig::Set(kTestSceneSetting, false);
    EXPECT_FALSE(RegisterTestScene());
    EXPECT_FALSE(engine::SceneManager::IsRegistered(kTestScene));
}

TEST_F(TestSceneTest, EachButtonOfThePanelOpensItsServiceWithItsTexts) {
    Open();
    struct Row {
        const char* button;
        const char* label;
    };
    for (Row r : {Row{"ParentalGateButton", "Parental gate"}, Row{"SettingsButton", "Settings"},
                  Row{"NoButtonPopupButton", "Popup: no button"}, Row{"SingleButtonPopupButton", "Popup: one button"},
                  Row{"DoubleButtonPopupButton", "Popup: two buttons"}}) {
        ASSERT_NE(ButtonNamed(r.button), nullptr) << r.button;
        EXPECT_EQ(LabelOf(r.button), r.label);
    }
    engine::LogCapture log;

    // The gate, passed by an adult, says so.
    auto* gate = app->parentalGateHandler();
    // Fixes the gate's idea of the present year, so the answer 1990 stands for 36 years whenever
    // the test is run.
    gate->currentYear = [] { return 2026; };
    ButtonNamed("ParentalGateButton")->onClick.Invoke();
    Seconds(0.6f);
    ASSERT_TRUE(gate->IsShowing());
    // The buttons are laid out 1 to 9 and then 0, so "1990" presses the indexes 0, 8, 8 and 9. The
    // fourth digit completes the answer and no further button is pressed.
    for (char c : std::string("1990")) gate->inputButtons().at(c == '0' ? 9 : c - '1')->onClick.Invoke();
    Seconds(1.2f);
    EXPECT_TRUE(log.Contains("After access"));

    ButtonNamed("SettingsButton")->onClick.Invoke();
    Seconds(0.6f);
    EXPECT_TRUE(app->settingsHandler()->IsShowing());
    app->HideSettings();
    Seconds(0.6f);

    ButtonNamed("NoButtonPopupButton")->onClick.Invoke();
    Seconds(0.6f);
    EXPECT_EQ(Dialog()->title(), "Please wait..");
    EXPECT_EQ(Dialog()->message(), "Processing your request");
    EXPECT_TRUE(app->IsTouchEnabled()) << "a popup without buttons holds touch until hidden";
    app->HidePopUpDialog();
    Seconds(0.6f);
    // Shows that the hold belonged to the popup: once it is hidden, touch is free again.
    EXPECT_FALSE(app->IsTouchEnabled());

    ButtonNamed("SingleButtonPopupButton")->onClick.Invoke();
    Seconds(0.6f);
    EXPECT_EQ(Dialog()->title(), "Success");
    EXPECT_EQ(Dialog()->positiveLabel(), "Continue");
    Dialog()->OnPositiveButtonClick();
    Seconds(0.6f);
    EXPECT_TRUE(log.Contains("Button clicked!!!"));

    ButtonNamed("DoubleButtonPopupButton")->onClick.Invoke();
    Seconds(0.6f);
    EXPECT_EQ(Dialog()->title(), "Notice");
    EXPECT_EQ(Dialog()->message(), "New update available");
    EXPECT_EQ(Dialog()->positiveLabel(), "Download");
    EXPECT_EQ(Dialog()->negativeLabel(), "Cancel");
    Dialog()->OnNegativeBtnClick();
    Seconds(0.6f);
    EXPECT_TRUE(log.Contains("Cancel Clicked"));
    // This has to be checked before the popup is opened again, because the log keeps its lines and
    // the next round does write "Download Clicked".
    EXPECT_FALSE(log.Contains("Download Clicked"));
    ButtonNamed("DoubleButtonPopupButton")->onClick.Invoke();
    Seconds(0.6f);
    Dialog()->OnPositiveButtonClick();
    Seconds(0.6f);
    EXPECT_TRUE(log.Contains("Download Clicked"));
    EXPECT_FALSE(app->IsTouchEnabled());
}

} // namespace
