// The shipped settings drive every local service end to end, the way the program starts them.
#include "engine/core/Engine.h"
#include "engine/platform/AppConfig.h"
#include "engine/platform/Files.h"
#include "engine/platform/Paths.h"
#include "engine/services/Analytics.h"
#include "engine/services/GallerySaver.h"
#include "engine/services/HouseAdNetwork.h"
#include "engine/services/RemoteConfig.h"
#include "engine/services/ServicesCore.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Runs against the shipped settings but writes to temporary folders. The services sit in
// process-wide slots, so TearDown empties these before it clears the settings and restores the
// data directory.
class ServicesSmokeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes before the settings load and before any service is used, so files such as the
        // analytics log land in the temporary folder.
        Paths::SetDataDir(data.path());
        AppConfig::Load();
    }
    void TearDown() override {
        AnalyticsService::Set(nullptr);
        RemoteConfigService::Set(nullptr);
        AdNetworkService::Set(nullptr);
        GallerySaver::Set(nullptr);
        AppConfig::Clear();
        Paths::SetDataDir("");
    }
    testing_support::TempDir data, pictures;
    Engine engine;
};

TEST_F(ServicesSmokeTest, ShippedSettingsRunEveryService) {
    auto status = ServicesCore::CheckAndFixDependenciesAsync();
    ASSERT_TRUE(status.Wait(5));
    EXPECT_EQ(status.Result(), DependencyStatus::Available);

    auto& config = RemoteConfigService::Get();
    auto fetch = config.FetchAsync(0);
    ASSERT_TRUE(fetch.Wait(5));
    EXPECT_TRUE(fetch.IsCompletedSuccessfully()) << fetch.Error();
    ASSERT_TRUE(config.ActivateAsync().Wait(5));
    EXPECT_EQ(config.GetString("interstitial_timer"), "90");
    // The Remote source proves that the value came from the fetched document; the text alone could
    // also be a default.
    EXPECT_EQ(config.GetValue("mrec_exithandler").source, ConfigValueSource::Remote);

    AnalyticsService::Get().LogEvent("game_open", "category_name", "Farm");
    auto events = Files::ReadText(Paths::Join(data.path(), "analytics/events.jsonl"));
    ASSERT_TRUE(events.has_value());
    EXPECT_NE(events->find("\"game_open\""), std::string::npos);

    // The concrete pointer is kept to grant permission, which the save needs; the save itself goes
    // through the installed service.
    auto gallery = std::make_shared<LocalGallerySaver>(pictures.path());
    GallerySaver::Set(gallery);
    gallery->SetPermission(GalleryPermission::Granted);
    std::string saved;
    GallerySaver::Get().SaveImage({0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}, "Album", "shot.png",
                                  [&](bool ok, const std::string& path) { saved = ok ? path : ""; });

    auto& ads = AdNetworkService::Get();
    bool initialised = false;
    ads.Initialize([&](const InitializationStatus&) { initialised = true; });
    auto banner = ads.CreateBannerView(AppConfig::GetString("ads.bannerUnitId"), AdSize::Banner(), AdPosition::Top);
    banner->LoadAd();
    // One second of frames delivers the gallery answer, the initialisation callback and the banner
    // load together.
    engine.RunFor(1.0f);
    EXPECT_TRUE(initialised);
    EXPECT_EQ(saved, pictures / "Album/shot.png");
    // The shipped settings must select the house network, whose visible ads are read through its
    // concrete type.
    auto* house = dynamic_cast<HouseAdNetwork*>(&ads);
    ASSERT_NE(house, nullptr);
    auto visible = house->VisibleAds();
    ASSERT_EQ(visible.size(), 1u);
    // The first banner loaded takes the first creative in the configured list.
    EXPECT_EQ(visible[0].creative, AppConfig::GetStringList("ads.house.creatives").front());
}

} // namespace
