/*
 * Tests the promotion from its server description to the panel that plays its video. The parser is
 * checked alone first, then the video handler, which fetches the description, downloads the video
 * when its version calls for it and reports IsReady, and last the panel, the store button and the
 * button's animation. RunCheck() makes a fresh handler for every check while the files in storage
 * stay, so repeated checks show what the disk cache alone carries over. Routes can be replaced
 * between checks to act out a new version or a broken server.
 */
#include "MoreAppsFixture.h"

#include "engine/video/VideoPlayer.h"
#include "shell/QuenbyPromo/MorviPromoServerData.h"
#include "shell/QuenbyPromo/QuenbyDownloadButtonAnimHandler.h"
#include "shell/QuenbyPromo/QuenbyPromoHandler.h"
#include "shell/QuenbyPromo/QuenbyPromoVideoHandler.h"

using namespace moreappstest;

namespace {

// Builds a description as the server would send it; the default store link is one that is allowed
// to open.
std::string Description(const std::string& videoLink, float version, const std::string& appLink = "https://play.google.com/store/apps/details?id=com.tinyvale.flagship") {
    nlohmann::json d{{"thumbnailVideoLink", videoLink}, {"appLink", appLink}, {"campaignParameter", "home"},
                     {"thumbnailVideoVersion", version}, {"promoVideoVersion", 1.0}, {"appleAppId", 123}};
    return d.dump();
}

TEST(MorviPromoServerDataFormat, ADescriptionNeedsAFetchableVideoWithASafeName) {
    EXPECT_TRUE(ParseMorviPromoServerData(Description("https://h/v/clip.mp4", 1)));
    // Rejected are a missing or blank video link, a link whose last part is "..", nothing or holds
    // backslashes, a file scheme, JSON that is not an object, and broken JSON. The last path part
    // becomes a file name in the cache, so it must not be able to point elsewhere.
    for (const std::string& bad : {std::string(R"({"appLink":"x","thumbnailVideoVersion":1})"), Description("", 1),
                                  Description("https://h/v/..", 1), Description("https://h/v/", 1),
                                  Description("https://h/v/a\\..\\b.mp4", 1), Description("file:///etc/passwd", 1),
                                  std::string("[]"), std::string("{")})
        EXPECT_FALSE(ParseMorviPromoServerData(bad)) << bad;
    auto d = ParseMorviPromoServerData(Description("https://h/v/clip.mp4", 1.5f));
    ASSERT_TRUE(d);
    // Writing and parsing again must lose nothing, because the description is stored as JSON and
    // read back on a later check.
    auto again = ParseMorviPromoServerData(ToJson(*d));
    ASSERT_TRUE(again);
    EXPECT_FLOAT_EQ(again->thumbnailVideoVersion, 1.5f);
    EXPECT_EQ(again->appleAppId, 123);
    EXPECT_EQ(again->campaignParameter, "home");
}

TEST(MorviPromoServerDataFormat, NumbersTheFieldsCannotHoldFallBackToTheirDefaults) {
    struct Case { const char* numbers; int id; float version; };
    // An id must be a whole number that fits an int: 1e99 and -3000000000 are out of range and
    // 12.5 has a fraction, so they become 0, while 2147483647 is the largest int and is kept. A
    // version of 1e300 or -1e39 is beyond what a float holds and becomes 0. The first case shows
    // that one bad number leaves the other field alone.
    for (const Case& c : {Case{R"("appleAppId":1e99,"thumbnailVideoVersion":2)", 0, 2.f},
                          Case{R"("appleAppId":-3000000000,"thumbnailVideoVersion":1e300)", 0, 0.f},
                          Case{R"("appleAppId":12.5,"thumbnailVideoVersion":-1e39)", 0, 0.f},
                          Case{R"("appleAppId":2147483647,"thumbnailVideoVersion":3.25)", 2147483647, 3.25f}}) {
        const std::string text = std::string(R"({"thumbnailVideoLink":"https://h/v/clip.mp4",)") + c.numbers + "}";
        auto d = ParseMorviPromoServerData(text);
        ASSERT_TRUE(d) << text;
        EXPECT_EQ(d->appleAppId, c.id) << text;
        EXPECT_FLOAT_EQ(d->thumbnailVideoVersion, c.version) << text;
    }
}

struct QuenbyPromoTest : MoreAppsFixture {
    QuenbyPromoVideoHandler* promo = nullptr;
    void SetUp() override {
        MoreAppsFixture::SetUp();
        engine::AppConfig::Set("servers.promotion", server.Url("/Json/flagship_promo.json"));
    }
    // Serving again replaces the earlier routes, which is how a test publishes a new version.
    void ServeDescription(float version, const std::string& video = "clip.mp4") {
        server.Route("/Json/flagship_promo.json", TestHttpRoute::Text(Description(server.Url("/videos/" + video), version)));
        // The last byte is the first decimal of the version as a digit, so content tells versions
        // apart: 1.0 gives 10 % 10 = 0 and "vid0", 1.5 gives 15 % 10 = 5 and "vid5".
        server.Route("/videos/" + video, TestHttpRoute::Bytes({'v', 'i', 'd', uint8_t(0x30 + int(version * 10) % 10)}, "video/mp4"));
    }
    // The previous handler is destroyed at once, so the old one and its state do not mix with the
    // new check. Pointers returned by an earlier call are invalid after the next one.
    QuenbyPromoVideoHandler* RunCheck() {
        if (promo) engine::DestroyImmediate(promo->gameObject());
        promo = engine::GameObject::Create("Promo")->AddComponent<QuenbyPromoVideoHandler>();
        promo->StartCoroutine(promo->CheckAndDownloadFiles());
        EXPECT_TRUE(StepUntil([this] { return promo->checkFinished(); }));
        return promo;
    }
    fs::path CachedVideo(const std::string& name = "clip.mp4") const { return storage / "MorviPromoVideo" / name; }
};

TEST_F(QuenbyPromoTest, AFirstCheckCachesDescriptionAndVideoAndIsReady) {
    ServeDescription(1.0f);
    auto* h = RunCheck();
    EXPECT_TRUE(h->IsReady);
    // The name of the cached description is the last part of the configured address.
    EXPECT_EQ(h->jsonLocalPath(), "MorviPromoVideo/flagship_promo.json");
    EXPECT_EQ(Slurp(CachedVideo()), "vid0");
    ASSERT_TRUE(h->GetMorviPromoData());
    // After the check the link in the promotion data is the local file, not the server address, so
    // playback reads the cache.
    EXPECT_EQ(h->GetMorviPromoData()->ThumbnailVideoLink, CachedVideo().string());
    EXPECT_EQ(h->GetMorviPromoData()->AppleAppId, 123);
}

TEST_F(QuenbyPromoTest, TheSameVideoVersionAsksForNoVideoAndANewerOneReplacesIt) {
    ServeDescription(1.0f);
    RunCheck();
    RunCheck();
    // Two checks with version 1.0 make one video request; the second finds the cached video
    // current.
    EXPECT_EQ(server.RequestCount("/videos/clip.mp4"), 1);
    EXPECT_TRUE(promo->IsReady);
    ServeDescription(1.5f);
    RunCheck();
    EXPECT_EQ(server.RequestCount("/videos/clip.mp4"), 2);
    EXPECT_EQ(Slurp(CachedVideo()), "vid5");
    // The stored description must move to 1.5 along with the video, or the two files in the cache
    // would disagree.
    auto cached = ParseMorviPromoServerData(Slurp(storage / "MorviPromoVideo" / "flagship_promo.json"));
    ASSERT_TRUE(cached);
    EXPECT_FLOAT_EQ(cached->thumbnailVideoVersion, 1.5f);
    EXPECT_TRUE(promo->IsReady);
}

TEST_F(QuenbyPromoTest, ServerDownOrInvalidWithACompleteCacheIsStillReady) {
    ServeDescription(1.0f);
    RunCheck();
    // This answer has no video link, so the parser refuses it and the handler must fall back on
    // the cached pair.
    server.Route("/Json/flagship_promo.json", TestHttpRoute::Text(R"({"appLink": "x"})"));
    EXPECT_TRUE(RunCheck()->IsReady);
    // The unreachable address ends in the same file name, so it still maps to the description
    // cached before.
    engine::AppConfig::Set("servers.promotion", TestHttpServer::UnusedUrl("/Json/flagship_promo.json"));
    engine::LogCapture log;
    EXPECT_TRUE(RunCheck()->IsReady);
    EXPECT_TRUE(log.Contains("Network issue"));
}

TEST_F(QuenbyPromoTest, AFailedVideoLeavesThePromotionNotReady) {
    ServeDescription(1.0f);
    // Overrides the video route just set by ServeDescription(), so the description arrives but its
    // video does not.
    server.Route("/videos/clip.mp4", TestHttpRoute::Text("no", 500));
    auto* h = RunCheck();
    EXPECT_FALSE(h->IsReady);
    EXPECT_FALSE(h->GetMorviPromoData());
}

TEST_F(QuenbyPromoTest, AServerChosenVideoNameNeverLeavesTheFolder) {
    // The video address ends in "..", which is no usable file name. The description is refused as
    // a whole, so no video is requested and nothing is written.
    server.Route("/Json/flagship_promo.json", TestHttpRoute::Text(Description(server.Url("/videos/.."), 1)));
    engine::LogCapture log;
    auto* h = RunCheck();
    EXPECT_FALSE(h->IsReady);
    EXPECT_TRUE(FilesUnder(data).empty());
    EXPECT_EQ(Requests(), 1) << "only the description was asked for";
    // The description's own cache name comes from the setting, and is checked the same way.
    engine::AppConfig::Set("servers.promotion", server.Url("/Json/.."));
    // The last part of the address is "..", so the fixed name MorviPromoData.json is used in its
    // place.
    EXPECT_EQ(RunCheck()->jsonLocalPath(), "MorviPromoVideo/MorviPromoData.json");
}

TEST_F(QuenbyPromoTest, TheStoreButtonAsksTheGateOnItsFirstPressOnly) {
    ServeDescription(1.0f);
    RunCheck();
    // The handler sits on a parent of the panel, so hiding the panel does not switch off the
    // object the handler runs on.
    auto* panelHost = engine::GameObject::Create("PromoPanelHost");
    auto* panel = engine::GameObject::Create("PromoPanel", panelHost->transform());
    auto* handler = panelHost->AddComponent<QuenbyPromoHandler>();
    handler->morviPromoThumbPanel = panel;
    handler->morviThumbVideoPlayer = panel->AddComponent<engine::VideoPlayer>();
    // One frame lets the handler start and hide the panel.
    Frames(1);
    EXPECT_FALSE(panel->activeSelf());
    handler->OpenQuenbyInAppStore();
    EXPECT_TRUE(Links().empty());
    EXPECT_TRUE(gate()->parentalGate->activeSelf());
    PassGate();
    EXPECT_EQ(Links(), (std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.tinyvale.flagship"}));
    EXPECT_FALSE(handler->isFirstTime());
    // The gate is not passed a second time here, yet the count reaches two, so this press went
    // straight to the store.
    handler->OpenQuenbyInAppStore();
    EXPECT_EQ(Links().size(), 2u);
}

TEST_F(QuenbyPromoTest, ThePanelShowsOnceThePromotionIsReadyAndPlaysTheCachedVideo) {
    auto* panelHost = engine::GameObject::Create("PromoPanelHost");
    auto* panel = engine::GameObject::Create("PromoPanel", panelHost->transform());
    auto* handler = panelHost->AddComponent<QuenbyPromoHandler>();
    handler->morviPromoThumbPanel = panel;
    auto* player = panel->AddComponent<engine::VideoPlayer>();
    handler->morviThumbVideoPlayer = player;
    Frames(1);
    // The coroutine starts before any description has been served or checked, so it has to keep
    // waiting and show the panel once RunCheck() has completed the cache.
    handler->StartCoroutine(handler->ShowQuenbyPromoThumb());
    Frames(5);
    EXPECT_FALSE(panel->activeSelf()) << "waits for the cache";
    ServeDescription(1.0f);
    RunCheck();
    Frames(2);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(player->url, CachedVideo().string());
}

TEST_F(QuenbyPromoTest, AStoreLinkOfAnotherSchemeFromTheServerNeverOpens) {
    // Only the store link is bad; the video can be fetched, so the link is what this test puts on
    // trial.
    server.Route("/Json/flagship_promo.json",
                 TestHttpRoute::Text(Description(server.Url("/videos/clip.mp4"), 1, "file:///etc/passwd")));
    server.Route("/videos/clip.mp4", TestHttpRoute::Bytes({'v'}, "video/mp4"));
    RunCheck();
    auto* handler = engine::GameObject::Create("PromoPanelHost")->AddComponent<QuenbyPromoHandler>();
    Frames(1);
    handler->OpenQuenbyInAppStore();
    // Even with the gate passed, no link may be recorded.
    PassGate();
    EXPECT_TRUE(Links().empty());
}

TEST_F(QuenbyPromoTest, TheDownloadButtonPunchesEveryTwoSeconds) {
    auto* button = engine::GameObject::Create("DownloadButton");
    button->AddComponent<QuenbyDownloadButtonAnimHandler>();
    Seconds(1.5f);
    EXPECT_FLOAT_EQ(button->transform()->localScale().x, 1.f) << "still in the pause";
    bool moved = false;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        // The scale swings during a punch and may be close to 1 in a single frame, so one frame
        // out of 60 that is off by more than 0.02 is enough.
        moved = moved || std::abs(button->transform()->localScale().x - 1.f) > 0.02f;
    }
    EXPECT_TRUE(moved);
    Seconds(2.6f); // the end of the first punch plus the next pause's start
    EXPECT_NEAR(button->transform()->localScale().x, 1.f, 0.02f);
    // Runs out the rest of the second pause, so the loop below watches the time when the next
    // punch is due.
    Seconds(0.6f);
    moved = false;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        moved = moved || std::abs(button->transform()->localScale().x - 1.f) > 0.02f;
    }
    EXPECT_TRUE(moved) << "it repeats";
}

} // namespace
