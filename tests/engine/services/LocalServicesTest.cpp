// Services core, in-app review, gallery saver and localisation tables.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/AppConfig.h"
#include "engine/platform/Files.h"
#include "engine/services/GallerySaver.h"
#include "engine/services/Localization.h"
#include "engine/services/Review.h"
#include "engine/services/ServicesCore.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace engine;

namespace {

constexpr float kFrame = 1.f / 60;
// The first eight bytes are the PNG signature and the last three are filler. That is enough for
// the saver, which turns away bytes without the signature but does not need a decodable picture.
const std::vector<uint8_t> kPng = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 1, 2, 3};

// Settings, the scripted status and the localisation state are process-wide, so TearDown puts them
// back and no test inherits another's values. Callback answers in these tests arrive when the
// engine member is stepped, so a test must step it before it reads them.
class LocalServicesTest : public ::testing::Test {
protected:
    void SetUp() override { AppConfig::LoadFromText("{}"); }
    void TearDown() override {
        AppConfig::Clear();
        ServicesCore::SetScriptedStatus(std::nullopt);
        Localization::Reset();
    }
    Engine engine;
    testing_support::TempDir dir;
};

TEST_F(LocalServicesTest, DependencyCheckAnswersOnAWorkerWithTheScriptedStatus) {
    auto mainId = std::this_thread::get_id();
    // A scripted status wins over the setting, and a setting that names no known status reads as
    // Available.
    struct Case {
        std::optional<DependencyStatus> scripted;
        const char* setting;
        DependencyStatus expected;
    };
    const Case cases[] = {
        {std::nullopt, "", DependencyStatus::Available},
        {std::nullopt, "UnavailableUpdating", DependencyStatus::UnavailableUpdating},
        {std::nullopt, "Nonsense", DependencyStatus::Available},
        {DependencyStatus::UnavailableMissing, "Available", DependencyStatus::UnavailableMissing},
    };
    for (auto& c : cases) {
        // An empty setting leaves the key untouched, and settings are not cleared between rows.
        // The row with neither source must therefore stay first: after any later row the key would
        // still hold that row's text.
        if (*c.setting) AppConfig::Set("services.dependencyStatus", c.setting);
        ServicesCore::SetScriptedStatus(c.scripted);
        // Starts as true, so the check below passes only if the continuation really ran and did so
        // on another thread.
        std::atomic<bool> onMain{true};
        auto seen = ServicesCore::CheckAndFixDependenciesAsync().ContinueWith([&](Task<DependencyStatus> t) {
            onMain = std::this_thread::get_id() == mainId;
            return t.Result();
        });
        ASSERT_TRUE(seen.Wait(5));
        EXPECT_EQ(seen.Result(), c.expected) << c.setting;
        EXPECT_FALSE(onMain.load());
    }
}

TEST_F(LocalServicesTest, ReviewFlowRequestLaunchAndErrors) {
    LocalReview review;
    // With 0 the card does not time out in this test: it stays up through the next steps until
    // CloseCard ends it.
    review.SetAutoCloseSeconds(0);
    std::optional<ReviewInfo> info;
    // Starts as an error so that NoError below can only have come from the callback.
    ReviewErrorCode requestCode = ReviewErrorCode::InvalidRequest;
    review.RequestReviewFlow([&](std::optional<ReviewInfo> i, ReviewErrorCode c) {
        info = i;
        requestCode = c;
    });
    EXPECT_FALSE(info.has_value());
    engine.Step(kFrame);
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(requestCode, ReviewErrorCode::NoError);

    std::vector<ReviewErrorCode> launches;
    review.LaunchReviewFlow(*info, [&](ReviewErrorCode c) { launches.push_back(c); });
    EXPECT_TRUE(review.CardShowing());
    // A ReviewInfo is good for one launch. This refusal is delivered by the next step, while the
    // first launch answers only when its card closes, so InvalidRequest comes before NoError in
    // the list although it was asked for second.
    review.LaunchReviewFlow(*info, [&](ReviewErrorCode c) { launches.push_back(c); }); // used already
    engine.Step(kFrame);
    review.CloseCard(5);
    EXPECT_EQ(launches, (std::vector<ReviewErrorCode>{ReviewErrorCode::InvalidRequest, ReviewErrorCode::NoError}));
    EXPECT_EQ(review.Stars(), 5);
    EXPECT_FALSE(review.CardShowing());

    // info still holds the first request's value here, so finding it empty after the step proves
    // that the callback ran and passed nothing.
    AppConfig::Set("review.available", false);
    review.RequestReviewFlow([&](std::optional<ReviewInfo> i, ReviewErrorCode c) {
        info = i;
        requestCode = c;
    });
    engine.Step(kFrame);
    EXPECT_FALSE(info.has_value());
    EXPECT_EQ(requestCode, ReviewErrorCode::StoreNotFound);
}

TEST_F(LocalServicesTest, ReviewCardClosesByItselfAfterItsTime) {
    LocalReview review;
    review.SetAutoCloseSeconds(2);
    std::optional<ReviewInfo> info;
    review.RequestReviewFlow([&](auto i, auto) { info = i; });
    engine.Step(kFrame);
    bool done = false;
    review.LaunchReviewFlow(*info, [&](ReviewErrorCode) { done = true; });
    // 1.9 s is just short of the 2 s limit and the further 0.2 s makes 2.1 s, so both checks keep
    // about 0.1 s, or six frames, of margin against rounding in the frame sums.
    engine.RunFor(1.9f, kFrame);
    EXPECT_FALSE(done);
    engine.RunFor(0.2f, kFrame);
    EXPECT_TRUE(done);
}

TEST_F(LocalServicesTest, GalleryNeverOverwritesAndKeepsNamesInsideTheAlbum) {
    LocalGallerySaver gallery(dir.path());
    gallery.SetPermission(GalleryPermission::Granted);
    std::vector<std::string> paths;
    // Paths are collected in the order the answers arrive, which the comparison below expects to
    // be the order of the calls.
    auto save = [&](const std::string& album, const std::string& name) {
        gallery.SaveImage(kPng, album, name, [&](bool ok, const std::string& path) {
            EXPECT_TRUE(ok) << name;
            paths.push_back(path);
        });
    };
    save("Tinyvale_Pictures", "Picture_2024_3_7_9_5_41.png");
    save("Tinyvale_Pictures", "Picture_2024_3_7_9_5_41.png");
    save("Tinyvale_Pictures", "Picture_2024_3_7_9_5_41.png");
    // Separators turn into underscores and leading dots are dropped: "../escape.png" becomes
    // ".._escape.png" and then "_escape.png". The dots left inside "_.._outside" are harmless,
    // since without a separator they are just part of a name.
    save("../../outside", "../escape.png");
    EXPECT_TRUE(paths.empty()); // answers come on a later frame
    engine.Step(kFrame);
    std::string album = dir / "Tinyvale_Pictures";
    EXPECT_EQ(paths, (std::vector<std::string>{album + "/Picture_2024_3_7_9_5_41.png",
                                               album + "/Picture_2024_3_7_9_5_41 (1).png",
                                               album + "/Picture_2024_3_7_9_5_41 (2).png",
                                               dir / "_.._outside/_escape.png"}));
    // A file that can't be read compares as an empty vector, so it fails the check with its path
    // instead of throwing.
    for (auto& p : paths) EXPECT_EQ(Files::ReadBytes(p).value_or(std::vector<uint8_t>{}), kPng) << p;
}

// A save cut short by a kill mid-write (here the file-size limit's signal, at a known byte) leaves
// no picture under a real name; the next start removes what it did leave.
TEST_F(LocalServicesTest, AKilledGallerySaveLeavesNoTornPictureAndIsSweptAtTheNextStart) {
    std::vector<uint8_t> big = kPng;
    // One MiB is far above the 4096-byte limit set in the child, so the write can't finish. The
    // signature stays at the front, so the saver still accepts the data.
    big.resize(1 << 20, 7);
    std::string album = dir / "Album";
    ASSERT_TRUE(Files::MakeDirs(album));
    // The limits and the kill must hit a separate process, as they would end the test runner too.
    // The saver is created after the fork, so its temporary file carries the child's process id.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The default action of SIGXFSZ also dumps core, which the zero core limit prevents. The
        // second limit raises that signal once a file would grow past 4096 bytes.
        rlimit noCore{0, 0}, small{4096, 4096};
        ::setrlimit(RLIMIT_CORE, &noCore);
        ::setrlimit(RLIMIT_FSIZE, &small);
        LocalGallerySaver gallery(dir.path());
        gallery.SetPermission(GalleryPermission::Granted);
        // No engine step follows, so the write has to happen inside this call. If it survived,
        // _exit would end the child with status 0, without running the test runner's exit
        // handlers, and the signal check in the parent would fail.
        gallery.SaveImage(big, "Album", "Picture.png", nullptr);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;
    std::vector<std::string> left;
    for (auto& e : std::filesystem::directory_iterator(album)) left.push_back(e.path().filename().string());
    ASSERT_EQ(left.size(), 1u);
    // The temporary name starts with a dot and holds the target name and the writer's process id,
    // so a torn file can't be taken for a finished picture.
    EXPECT_TRUE(left[0].starts_with(".Picture.png.tmp-" + std::to_string(child) + "-")) << left[0];

    // The constructor does the sweep: the album is empty before any save or engine step.
    LocalGallerySaver next(dir.path());
    EXPECT_TRUE(std::filesystem::is_empty(album));
    next.SetPermission(GalleryPermission::Granted);
    std::string saved;
    next.SaveImage(big, "Album", "Picture.png", [&](bool ok, const std::string& path) { saved = ok ? path : ""; });
    engine.Step(kFrame);
    // The plain name, without " (1)", shows that the killed save did not use it up.
    EXPECT_EQ(saved, album + "/Picture.png");
    EXPECT_EQ(Files::ReadBytes(saved), big);
}

TEST_F(LocalServicesTest, GalleryPermissionFlowAndRefusals) {
    AppConfig::Set("gallery.permission", "should-ask");
    AppConfig::Set("gallery.permissionAnswer", "denied");
    LocalGallerySaver gallery(dir.path());
    EXPECT_EQ(gallery.CheckPermission(PermissionType::Write, MediaType::Image), GalleryPermission::ShouldAsk);
    std::optional<GalleryPermission> answer;
    // The answer comes from the permissionAnswer setting and replaces the stored state, so the
    // later CheckPermission says Denied although the permission setting still reads should-ask.
    gallery.RequestPermission(PermissionType::Write, MediaType::Image, [&](GalleryPermission p) { answer = p; });
    engine.Step(kFrame);
    EXPECT_EQ(answer, GalleryPermission::Denied);
    EXPECT_EQ(gallery.CheckPermission(PermissionType::Write, MediaType::Image), GalleryPermission::Denied);

    LogCapture log;
    std::vector<bool> results;
    gallery.SaveImage(kPng, "Album", "a.png", [&](bool ok, const std::string& path) {
        results.push_back(ok);
        EXPECT_TRUE(path.empty());
    });
    // Permission is judged when SaveImage is called, not when the answer is delivered: granting it
    // now does not rescue the save above, which is still waiting for its frame.
    gallery.SetPermission(GalleryPermission::Granted);
    gallery.SaveImage({1, 2, 3}, "Album", "b.png", [&](bool ok, const std::string&) { results.push_back(ok); });
    engine.Step(kFrame);
    EXPECT_EQ(results, (std::vector<bool>{false, false}));
    EXPECT_TRUE(log.Contains("no permission"));
    EXPECT_TRUE(log.Contains("not PNG"));
    EXPECT_FALSE(Files::Exists(dir / "Album/a.png"));
}

TEST_F(LocalServicesTest, SafeFileNamesTable) {
    // Leading dots and spaces go, and separators, control characters and signs such as ':' and '*'
    // become underscores. "..." loses all its characters, and an empty result is replaced by
    // "image".
    const std::pair<const char*, const char*> cases[] = {
        {"picture.png", "picture.png"}, {"../x.png", "_x.png"}, {"a/b\\c:d*.png", "a_b_c_d_.png"},
        {"...", "image"},               {"", "image"},          {" .hidden", "hidden"},
        {"tab\tname", "tab_name"},
    };
    for (auto& [in, out] : cases) EXPECT_EQ(SafeFileName(in), out) << in;
}

TEST_F(LocalServicesTest, LocalisedTextFallsBackToBaseThenFallbackThenKey) {
    auto table = Localization::ParseTable("Gallery", R"({"entries": {
        "ok": {"en": "OK", "pt": "Certo", "pt-BR": "Beleza"},
        "Success!": {"en": "Success!", "de": "Geschafft!"}
    }})");
    ASSERT_TRUE(table->loaded());
    struct Case {
        const char* lang;
        const char* key;
        const char* text;
    };
    // Tags match without regard to case, so "pt-br" finds "pt-BR". "pt-PT" has no text of its own
    // and drops to "pt", while "de" has none for "ok" and takes the English fallback.
    const Case cases[] = {
        {"pt-br", "ok", "Beleza"}, {"pt-PT", "ok", "Certo"}, {"de", "ok", "OK"},
        {"de", "Success!", "Geschafft!"}, {"fr", "Success!", "Success!"},
    };
    for (auto& c : cases) EXPECT_EQ(table->GetLocalizedString(c.key, c.lang), c.text) << c.lang << " " << c.key;

    LogCapture log;
    EXPECT_EQ(table->GetLocalizedString("Missing key", "en"), "Missing key");
    EXPECT_EQ(table->GetLocalizedString("Missing key", "de"), "Missing key");
    // A missing key is logged once, not once per lookup or language, so text drawn every frame
    // can't flood the log.
    EXPECT_EQ(log.Count("no text for \"Missing key\""), 1);

    Localization::SetLanguage("DE");
    EXPECT_EQ(table->GetLocalizedString("Success!"), "Geschafft!");
    // The fallback is read at lookup time, so a table parsed earlier follows the change: "fr" gave
    // the English text above and now gives the German one.
    Localization::SetFallbackLanguage("de");
    EXPECT_EQ(table->GetLocalizedString("Success!", "fr"), "Geschafft!");
}

TEST_F(LocalServicesTest, TablesLoadOnALaterFrameAndMissingOnesAnswerKeys) {
    std::shared_ptr<const StringTable> shipped, missing, unsafe;
    Localization::LoadTable("GalleryMessages", [&](auto t) { shipped = t; });
    LogCapture log;
    Localization::LoadTable("NoSuchTable", [&](auto t) { missing = t; });
    // A name with path parts is not followed out of the table folder; it answers like a table that
    // doesn't exist.
    Localization::LoadTable("../config/settings", [&](auto t) { unsafe = t; });
    EXPECT_EQ(shipped, nullptr);
    engine.Step(kFrame);
    // A failed load still hands over a table, never null, so callers can look up keys without a
    // check and get the keys back as text.
    ASSERT_TRUE(shipped && missing && unsafe);
    EXPECT_TRUE(shipped->loaded());
    EXPECT_EQ(shipped->GetLocalizedString("ok", "en"), "ok");
    EXPECT_FALSE(missing->loaded());
    EXPECT_FALSE(unsafe->loaded());
    EXPECT_EQ(missing->GetLocalizedString("ok", "en"), "ok");
    EXPECT_TRUE(log.Contains("\"NoSuchTable\" not found"));

    auto malformed = Localization::ParseTable("Bad", "{\"entries\": ");
    EXPECT_FALSE(malformed->loaded());
}

} // namespace
