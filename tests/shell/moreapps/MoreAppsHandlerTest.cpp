/*
 * Tests how the list of other apps is kept up to date: the handler asks for a version, compares it
 * with the stored one, and downloads the list and its icons when the version differs or the cache
 * is incomplete. The version is stored last, so a failure on the way leaves the old one, or none,
 * and the next start tries again. The outcome is read from the handler's app list, the files in
 * the cache, the number of requests per path and the log. The first two tests cover the text rules
 * for lists, names and addresses on their own.
 */
#include "MoreAppsFixture.h"

#include "engine/platform/Settings.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "shell/MoreApps/MoreAppData.h"
#include "support/ImageChecks.h"

using namespace moreappstest;
namespace MA = KidsAppPlugin::Modules::MoreApps;

namespace {

TEST(MoreAppDataFormat, ValidListsParseAndEverythingElseIsRefused) {
    // An image link is enough for an entry. The list itself must be a non-empty array of objects
    // under the key moreApps.
    struct Case {
        const char* text;
        bool valid;
    } cases[] = {
        {R"({"moreApps":[{"imageLink":"https://a/b.png","storeLink":"https://s","campaignParameter":"c","appleAppId":"1"}]})", true},
        {R"({"moreApps":[{"imageLink":"https://a/b.png"}]})", true},
        {R"({"moreApps":[]})", false},
        {R"({"apps":[{"imageLink":"x"}]})", false},
        {R"({"moreApps":{"imageLink":"x"}})", false},
        {R"({"moreApps":[3]})", false},
        {R"([1,2])", false},
        {"not json", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(MA::ParseMoreAppData(c.text).has_value(), c.valid) << c.text;
    auto list = MA::ParseMoreAppData(cases[0].text);
    ASSERT_TRUE(list);
    // Written out and parsed again, because the cached list is read back through the same parser
    // on a later start.
    auto again = MA::ParseMoreAppData(MA::ToJson(*list));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->moreApps[0].imageLink, "https://a/b.png");
    EXPECT_EQ(again->moreApps[0].appleAppId, "1");
}

TEST(MoreAppDataFormat, OnlyPlainBaseNamesAndWebAddressesPass) {
    for (const char* ok : {"icon.png", "pic.jpg", "a b.png", "x"}) EXPECT_TRUE(MA::SafeBaseName(ok)) << ok;
    // A name becomes a file in the cache folder, so path separators, colons, control characters
    // and the two dot names are refused.
    for (const char* bad : {"", ".", "..", "a\\b.png", "..\\x", "c:evil", "a/b", "tab\tname"}) EXPECT_FALSE(MA::SafeBaseName(bad)) << bad;
    EXPECT_EQ(MA::LastLinkPart("https://h/icons/a.png"), "a.png");
    // A link ending in a slash gives an empty name, which SafeBaseName then refuses.
    EXPECT_EQ(MA::LastLinkPart("https://h/icons/"), "");
    EXPECT_EQ(MA::LastLinkPart("noslash"), "noslash");
    for (const char* ok : {"http://h/x", "https://h/x"}) EXPECT_TRUE(MA::IsWebAddress(ok)) << ok;
    for (const char* bad : {"file:///etc/passwd", "/abs/icon.png", "ftp://h/x", "http:///x", "https://", "icon.png"})
        EXPECT_FALSE(MA::IsWebAddress(bad)) << bad;
}

using MoreAppsHandlerTest = MoreAppsFixture;

TEST_F(MoreAppsHandlerTest, FirstRunDownloadsListAndIconsAsPngOfTheIconSizeAndStoresTheVersionLast) {
    Serve("1.0", {"a.png", "b.png"});
    auto* handler = RunHandler();
    EXPECT_EQ(handler->latestVersion(), "1.0");
    ASSERT_EQ(handler->GetMoreApps().size(), 2u);
    EXPECT_EQ(handler->GetMoreApps()[0].spriteName, "a.png");
    EXPECT_EQ(handler->GetMoreApps()[1].storeLink, "https://play.google.com/store/apps/details?id=b.png");
    EXPECT_EQ(MoreAppsHandler::GetCurrentVersion(), "1.0");
    EXPECT_TRUE(MA::ParseMoreAppData(Slurp(Cached("tinyvale_Android.json"))));
    for (const char* name : {"a.png", "b.png"}) {
        engine::Image icon;
        ASSERT_TRUE(engine::LoadPngFile(Cached(name).string(), icon)) << name;
        // The server sends 40 by 30 pictures, so this size shows that icons are scaled before they
        // are stored.
        EXPECT_EQ(icon.width, 256);
        EXPECT_EQ(icon.height, 256);
        // Sampled in the middle, since the corners are rounded off and do not keep the colour.
        EXPECT_EQ(icon.Pixel(128, 128), 0xFF8800FFu);
    }
    EXPECT_EQ(server.RequestCount("/icons/a.png"), 1);
}

TEST_F(MoreAppsHandlerTest, SameVersionWithACompleteCacheAsksForNothingButTheVersion) {
    Serve("1.0", {"a.png", "b.png"});
    RunHandler();
    const int before = Requests();
    auto* again = RunHandler();
    // The first run took four requests: version, list and two icons. The second adds just the
    // version.
    EXPECT_EQ(Requests(), before + 1);
    EXPECT_EQ(server.RequestCount(VersionPath()), 2);
    EXPECT_EQ(server.RequestCount(ListPath()), 1);
    ASSERT_EQ(again->GetMoreApps().size(), 2u);
    EXPECT_EQ(again->GetMoreApps()[1].spriteName, "b.png");
}

TEST_F(MoreAppsHandlerTest, ANewVersionDownloadsTheNewListAndStoresIt) {
    Serve("1.0", {"a.png"});
    RunHandler();
    Serve("2.0", {"c.png", "d.png"}, 0x22AA44FF);
    auto* handler = RunHandler();
    EXPECT_EQ(MoreAppsHandler::GetCurrentVersion(), "2.0");
    ASSERT_EQ(handler->GetMoreApps().size(), 2u);
    EXPECT_EQ(handler->GetMoreApps()[0].spriteName, "c.png");
    // One list request for each of the two versions so far.
    EXPECT_EQ(server.RequestCount(ListPath()), 2);
    EXPECT_TRUE(fs::exists(Cached("d.png")));
    // The version text is taken as it stands: a trailing newline is another version.
    Serve("2.0\n", {"c.png", "d.png"});
    RunHandler();
    EXPECT_EQ(MoreAppsHandler::GetCurrentVersion(), "2.0\n");
}

TEST_F(MoreAppsHandlerTest, WithTheServerDownACompleteCacheStillBuildsTheList) {
    Serve("1.0", {"a.png", "b.png"});
    RunHandler();
    engine::AppConfig::Set("servers.appList", TestHttpServer::UnusedUrl(""));
    // Capturing starts after the first run, so its messages cannot satisfy the check below.
    engine::LogCapture log;
    auto* handler = RunHandler();
    EXPECT_TRUE(log.Contains("version request failed"));
    ASSERT_EQ(handler->GetMoreApps().size(), 2u);
    EXPECT_EQ(MoreAppsHandler::GetCurrentVersion(), "1.0");
}

TEST_F(MoreAppsHandlerTest, ANewVersionWhoseListFailsKeepsTheOldCacheAndShowsIt) {
    Serve("1.0", {"a.png", "b.png"});
    RunHandler();
    const std::string cachedList = Slurp(Cached("tinyvale_Android.json"));
    // Only the version changes, so the handler goes on to ask for the list and meets the broken
    // answer there.
    server.Route(VersionPath(), TestHttpRoute::Text("2.0"));
    // One answer fails by its status, the other arrives well but does not parse. Both must be
    // noticed before the cached list is replaced. The stored version stays at 1.0, so the second
    // pass starts from the same state as the first.
    for (auto broken : {TestHttpRoute::Text("oops", 500), TestHttpRoute::Text("{not json")}) {
        server.Route(ListPath(), broken);
        auto* handler = RunHandler();
        EXPECT_EQ(MoreAppsHandler::GetCurrentVersion(), "1.0");
        EXPECT_EQ(Slurp(Cached("tinyvale_Android.json")), cachedList);
        EXPECT_EQ(handler->GetMoreApps().size(), 2u);
    }
}

TEST_F(MoreAppsHandlerTest, WithTheServerDownAndNoCacheTheListStaysEmptyAndNothingIsWritten) {
    engine::AppConfig::Set("servers.appList", TestHttpServer::UnusedUrl(""));
    auto* handler = RunHandler();
    EXPECT_TRUE(handler->GetMoreApps().empty());
    EXPECT_TRUE(FilesUnder(data / "Storage").empty());
    // With no version stored, the current version reads as an empty string.
    EXPECT_EQ(MoreAppsHandler::GetCurrentVersion(), "");
}

TEST_F(MoreAppsHandlerTest, NoServerSetMeansNoRequestsAndTheCacheServes) {
    Serve("1.0", {"a.png"});
    RunHandler();
    // An empty address turns the check off: not even the version is asked for, unlike a server
    // that is down, where the request is made and fails.
    engine::AppConfig::Set("servers.appList", "");
    const int before = Requests();
    auto* handler = RunHandler();
    EXPECT_EQ(Requests(), before);
    EXPECT_EQ(handler->GetMoreApps().size(), 1u);
}

TEST_F(MoreAppsHandlerTest, SameVersionWithAnIconMissingErasesExactlyTheListCacheAndDownloadsAgain) {
    Serve("1.0", {"a.png", "b.png"});
    RunHandler();
    // The version still matches, so the missing icon alone must make the cache count as
    // incomplete.
    fs::remove(Cached("b.png"));
    Put(Cached("stale-from-an-old-list.png"), "old");
    // These two lie beside the MoreApps folder, not in it, and must survive the erasing.
    Put(storage / "note.txt", "keep me");
    Put(storage / "MorviPromoVideo" / "clip.mp4", "keep me too");
    auto* handler = RunHandler();
    EXPECT_EQ(server.RequestCount(ListPath()), 2);
    // a.png was still there, yet it is fetched a second time: the cache is rebuilt as a whole, not
    // patched.
    EXPECT_EQ(server.RequestCount("/icons/a.png"), 2);
    EXPECT_FALSE(fs::exists(Cached("stale-from-an-old-list.png")));
    EXPECT_EQ(Slurp(storage / "note.txt"), "keep me");
    EXPECT_EQ(Slurp(storage / "MorviPromoVideo" / "clip.mp4"), "keep me too");
    EXPECT_TRUE(fs::exists(Cached("b.png")));
    EXPECT_EQ(handler->GetMoreApps().size(), 2u);
}

TEST_F(MoreAppsHandlerTest, AnEmptyServerListIsInvalidAndNothingIsWritten) {
    server.Route(VersionPath(), TestHttpRoute::Text("1.0"));
    server.Route(ListPath(), TestHttpRoute::Text(R"({"moreApps": []})"));
    engine::LogCapture log;
    auto* handler = RunHandler();
    EXPECT_TRUE(log.Contains("moreApps is empty"));
    EXPECT_TRUE(handler->GetMoreApps().empty());
    // The list is checked before anything is stored, so a refused one leaves no file behind.
    EXPECT_TRUE(FilesUnder(storage).empty());
    EXPECT_EQ(MoreAppsHandler::GetCurrentVersion(), "");
}

TEST_F(MoreAppsHandlerTest, AFailedIconStopsTheDownloadAndTheVersionIsNotStored) {
    Serve("1.0", {"a.png", "b.png", "c.png"});
    // Set after Serve, so it replaces the good answer for the middle icon.
    server.Route("/icons/b.png", TestHttpRoute::Text("gone", 404));
    auto* handler = RunHandler();
    // Icons are fetched in list order and the first failure ends the download. The list file and
    // a.png are stored by then, so one app can be shown.
    EXPECT_EQ(server.RequestCount("/icons/c.png"), 0);
    EXPECT_TRUE(fs::exists(Cached("tinyvale_Android.json")));
    EXPECT_TRUE(fs::exists(Cached("a.png")));
    EXPECT_EQ(handler->GetMoreApps().size(), 1u);
    EXPECT_EQ(MoreAppsHandler::GetCurrentVersion(), "");
    // The next start sees another version and tries again.
    Serve("1.0", {"a.png", "b.png", "c.png"});
    auto* next = RunHandler();
    EXPECT_EQ(next->GetMoreApps().size(), 3u);
    EXPECT_EQ(MoreAppsHandler::GetCurrentVersion(), "1.0");
}

TEST_F(MoreAppsHandlerTest, AJpgIconIsCachedUnderItsNameAsPngAndLoads) {
    Serve("1.0", {"photo.jpg"}, 0x3366FFFF);
    RunHandler();
    const std::string bytes = Slurp(Cached("photo.jpg"));
    ASSERT_GE(bytes.size(), 8u);
    // These eight bytes open a PNG file. The cached name keeps its .jpg ending, so the content
    // cannot be told from the name. The length is given so that exactly eight bytes are compared.
    EXPECT_EQ(bytes.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    auto sprite = MoreAppsHandler::LoadSprite("photo.jpg");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->rect().width, 256);
    EXPECT_EQ(sprite->pivot(), engine::Vec2(0.5f, 0.5f));
    // The sprite hands out a general texture, and the pixels can be read only from the 2D type.
    auto* tex = dynamic_cast<engine::Texture2D*>(sprite->texture().get());
    ASSERT_NE(tex, nullptr);
    EXPECT_EQ(tex->image().Pixel(128, 128), 0x3366FFFFu);
    // Rounded corners: the very corner is see-through.
    EXPECT_EQ(tex->image().Pixel(0, 0) & 0xFF, 0u);
    engine::LogCapture log;
    // A missing file gives no sprite and a log line, not an error to the caller.
    EXPECT_EQ(MoreAppsHandler::LoadSprite("missing.png"), nullptr);
    EXPECT_TRUE(log.Contains("Doesn't exist"));
}

TEST_F(MoreAppsHandlerTest, ServerChosenIconNamesStayInsideTheCacheFolder) {
    nlohmann::json apps = nlohmann::json::array();
    const std::vector<std::string> links = {
        server.Url("/icons/..%2F..%2Fescape.png"), // the name keeps its escapes; a plain file name
        server.Url("/icons/.."),
        server.Url("/icons/a\\..\\..\\evil.png"),
        server.Url("/icons/"),
        "file:///etc/passwd",
        "/etc/hostname",
        server.Url("/icons/good.png"),
    };
    for (const auto& l : links) apps.push_back({{"imageLink", l}, {"storeLink", "https://play.google.com/x"}});
    server.Route(VersionPath(), TestHttpRoute::Text("1.0"));
    server.Route(ListPath(), TestHttpRoute::Text(nlohmann::json{{"moreApps", apps}}.dump()));
    server.Route("/icons/good.png", TestHttpRoute::Bytes(PngBytes(8, 8, 0xFF0000FF), "image/png"));
    server.Route("/icons/..%2F..%2Fescape.png", TestHttpRoute::Bytes(PngBytes(8, 8, 0x00FF00FF), "image/png"));
    engine::LogCapture log;
    auto* handler = RunHandler();
    // The three refused names are "..", the one with backslashes and the empty one after the
    // trailing slash. The file link and the absolute path fall earlier, as they are not web
    // addresses.
    EXPECT_EQ(log.Count("refused the icon name"), 3);
    EXPECT_EQ(log.Count("is not a web address"), 2);
    // rfind with position 0 can match only at the start, so this tests that each path begins with
    // the cache folder.
    for (const auto& f : FilesUnder(data)) EXPECT_EQ(f.rfind("Storage/MoreApps/", 0), 0u) << f;
    EXPECT_EQ(FilesUnder(storage / "MoreApps"),
              (std::vector<std::string>{"..%2F..%2Fescape.png", "good.png", "tinyvale_Android.json"}));
    ASSERT_EQ(handler->GetMoreApps().size(), 2u);
    // An entry refused for its name or link is skipped and does not count as a failure, unlike an
    // icon that fails to download. That is why the version is stored here.
    EXPECT_EQ(MoreAppsHandler::GetCurrentVersion(), "1.0") << "the usable entries make a complete cache";
    EXPECT_EQ(MoreAppsHandler::LoadSprite("../settings.db"), nullptr);
}

// What a hostile server may cost is bounded: a huge declared icon is refused undecoded, a long
// list is cut to what the strip shows, an overlong version is a failed request.
TEST_F(MoreAppsHandlerTest, AnIconDeclaringAHugePictureIsRefusedUndecodedAndStopsTheDownload) {
    Serve("1.0", {"a.png", "b.png"});
    // The size comes from what the file declares, so the picture can be refused before memory for
    // its pixels is needed.
    server.Route("/icons/a.png", TestHttpRoute::Bytes(testing_support::PngDeclaring(16384, 16384), "image/png"));
    engine::LogCapture log;
    auto* handler = RunHandler();
    EXPECT_TRUE(log.Contains("out of range (at most 2048 a side)"));
    // The refusal is handled like any failed icon: the download stops, b.png is never asked for
    // and the version stays unset.
    EXPECT_TRUE(log.Contains("did not arrive (picture decode failed)"));
    EXPECT_EQ(server.RequestCount("/icons/b.png"), 0);
    EXPECT_TRUE(handler->GetMoreApps().empty());
    EXPECT_EQ(MoreAppsHandler::GetCurrentVersion(), "");
    // A cached icon replaced by such a file does not load either.
    Put(Cached("x.png"), [] {
        // Put takes a string, so the bytes are copied into one by a lambda that is called on the
        // spot.
        auto b = testing_support::PngDeclaring(16384, 16384);
        return std::string(b.begin(), b.end());
    }());
    EXPECT_EQ(MoreAppsHandler::LoadSprite("x.png"), nullptr);
}

TEST_F(MoreAppsHandlerTest, ALongListIsCutToWhatTheStripShows) {
    std::vector<std::string> names;
    for (int i = 0; i < 2000; ++i) names.push_back("i" + std::to_string(i) + ".png");
    server.Route(VersionPath(), TestHttpRoute::Text("1.0"));
    server.Route(ListPath(), TestHttpRoute::Text(ListOf(names)));
    // One route more than the limit: the icon just past the cut could be delivered, so the zero
    // requests for it below show that it was left out on purpose.
    for (size_t i = 0; i < MoreAppsHandler::kMaxApps + 1; ++i)
        server.Route("/icons/" + names[i], TestHttpRoute::Bytes(PngBytes(8, 8, 0xFF0000FF), "image/png"));
    engine::LogCapture log;
    // Two dozen downloads: room for a slow (sanitizer) build.
    auto* handler = RunHandler(60);
    EXPECT_EQ(log.Count("the list has 2000 apps; the first 24 are taken"), 1);
    EXPECT_EQ(handler->GetMoreApps().size(), MoreAppsHandler::kMaxApps);
    // The 24 icons and the list file make 25 files.
    EXPECT_EQ(FilesUnder(storage / "MoreApps").size(), MoreAppsHandler::kMaxApps + 1);
    EXPECT_EQ(server.RequestCount("/icons/" + names[MoreAppsHandler::kMaxApps]), 0);
    EXPECT_EQ(MoreAppsHandler::GetCurrentVersion(), "1.0");
    // The cut list is complete in the cache: the next start asks only for the version.
    auto* again = RunHandler();
    // The cached list must hold the cut version. With 2000 entries in it, most icons would be
    // missing and the cache would count as incomplete.
    EXPECT_EQ(again->GetMoreApps().size(), MoreAppsHandler::kMaxApps);
    EXPECT_EQ(server.RequestCount(ListPath()), 1);
}

TEST_F(MoreAppsHandlerTest, AListLargerThanItsBoundIsAFailedRequest) {
    server.Route(VersionPath(), TestHttpRoute::Text("1.0"));
    // Spaces before a JSON value are allowed, so the padded list would parse. Its size is the only
    // reason left for refusing it.
    server.Route(ListPath(), TestHttpRoute::Text(std::string(MoreAppsHandler::kMaxListBytes + 1, ' ') + ListOf({"a.png"})));
    engine::LogCapture log;
    auto* handler = RunHandler();
    EXPECT_TRUE(log.Contains("app list request failed (body larger than"));
    EXPECT_TRUE(handler->GetMoreApps().empty());
    EXPECT_TRUE(FilesUnder(storage).empty());
}

TEST_F(MoreAppsHandlerTest, AnOverlongVersionIsNeverStored) {
    Serve("1.0", {"a.png"});
    RunHandler();
    // 8 << 20 is 8388608 bytes, far beyond the 256 that a version may have.
    server.Route(VersionPath(), TestHttpRoute::Text(std::string(8u << 20, 'v')));
    engine::LogCapture log;
    auto* handler = RunHandler();
    EXPECT_TRUE(log.Contains("version request failed (body larger than 256 bytes)"));
    EXPECT_EQ(MoreAppsHandler::GetCurrentVersion(), "1.0");
    EXPECT_EQ(handler->GetMoreApps().size(), 1u) << "the complete cache still serves";
    // The count is still the one from the first run: a failed version request leads to the cache,
    // not to a new list.
    EXPECT_EQ(server.RequestCount(ListPath()), 1);
}

TEST_F(MoreAppsHandlerTest, IconNamesThatWouldOverwriteTheCachesOwnFilesAreRefused) {
    nlohmann::json apps = nlohmann::json::array();
    // The first name is the cached list itself and the second has the form of a temporary file. A
    // leading dot alone is no reason to refuse, so .hidden.png is kept.
    for (const char* name : {"tinyvale_Android.json", ".a.png.tmp-1-0", ".hidden.png", "good.png"})
        apps.push_back({{"imageLink", server.Url(std::string("/icons/") + name)}, {"storeLink", "https://play.google.com/x"}});
    server.Route(VersionPath(), TestHttpRoute::Text("1.0"));
    server.Route(ListPath(), TestHttpRoute::Text(nlohmann::json{{"moreApps", apps}}.dump()));
    // The refused names get working routes too, so their absence from the cache cannot come from a
    // failed download.
    for (const char* name : {"tinyvale_Android.json", ".a.png.tmp-1-0", ".hidden.png", "good.png"})
        server.Route(std::string("/icons/") + name, TestHttpRoute::Bytes(PngBytes(8, 8, 0xFF0000FF), "image/png"));
    engine::LogCapture log;
    RunHandler();
    EXPECT_EQ(log.Count("refused the icon name"), 2);
    EXPECT_EQ(FilesUnder(storage / "MoreApps"), (std::vector<std::string>{".hidden.png", "good.png", "tinyvale_Android.json"}));
    EXPECT_TRUE(MA::ParseMoreAppData(Slurp(Cached("tinyvale_Android.json"))));
    EXPECT_EQ(MoreAppsHandler::GetCurrentVersion(), "1.0");
    // The cache validates: the next start downloads nothing again.
    auto* again = RunHandler();
    EXPECT_EQ(server.RequestCount(ListPath()), 1);
    // The second start finds both usable icons. Refused entries must not count as missing, or each
    // start would download everything again.
    EXPECT_EQ(again->GetMoreApps().size(), 2u);
}

TEST_F(MoreAppsHandlerTest, AServerThatHoldsTheVersionRequestTimesOutAndNothingElseIsAsked) {
    // The limit is 0.3 seconds, the server waits 3, and the test allows 2.5. Ending within 2.5
    // seconds therefore means that the timeout ended the request and not the late answer.
    engine::AppConfig::Set("moreApps.versionTimeoutSeconds", 0.3);
    TestHttpRoute slow = TestHttpRoute::Text("1.0");
    slow.delayBeforeHeadersSeconds = 3;
    server.Route(VersionPath(), slow);
    server.Route(ListPath(), TestHttpRoute::Text(ListOf({"a.png"})));
    engine::LogCapture log;
    auto start = std::chrono::steady_clock::now();
    auto* handler = MoreAppsHandler::EnsureCreated();
    // Waits directly instead of through RunHandler, so that a check that never ends stops the test
    // here.
    ASSERT_TRUE(StepUntil([handler] { return handler->checkFinished(); }, 2.5));
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 2.5);
    EXPECT_TRUE(log.Contains("version request failed"));
    EXPECT_EQ(server.RequestCount(ListPath()), 0);
}

TEST_F(MoreAppsHandlerTest, AHeldIconTimesOutAndStopsTheDownload) {
    engine::AppConfig::Set("moreApps.downloadTimeoutSeconds", 0.3);
    Serve("1.0", {"a.png"});
    TestHttpRoute slow = TestHttpRoute::Bytes(PngBytes(4, 4, 0xFFFFFFFF), "image/png");
    // Here the headers come at once and only the body is held back, so the time limit must cover
    // the whole transfer and not just the wait for an answer.
    slow.delayBeforeBodySeconds = 3;
    server.Route("/icons/a.png", slow);
    auto* handler = MoreAppsHandler::EnsureCreated();
    ASSERT_TRUE(StepUntil([handler] { return handler->checkFinished(); }, 2.5));
    EXPECT_EQ(MoreAppsHandler::GetCurrentVersion(), "");
    // An icon that was cut off leaves nothing under its final name, so a later start cannot take
    // it for a complete one.
    EXPECT_FALSE(fs::exists(Cached("a.png")));
}

TEST_F(MoreAppsHandlerTest, EnsureCreatedMakesOnePersistentHandler) {
    auto* first = MoreAppsHandler::EnsureCreated();
    // The second call must return the existing handler. A new one would start another check on the
    // same cache folder.
    EXPECT_EQ(MoreAppsHandler::EnsureCreated(), first);
    EXPECT_EQ(MoreAppsHandler::Instance(), first);
}

} // namespace
