/*
 * Checks how AssetCatalogHelper resolves labels, finds assets by name, calls back and releases its
 * handles. The fixture fills the catalogue with a small manifest, templates that build nothing and
 * two empty scenes. Resolving and loading advance as the engine is stepped, so tests run frames
 * until a wait ends or a frame limit is reached. Tests that load first call InitAndWait, or call
 * Init themselves when the resolving phase is what they examine. The helper and the catalogue are
 * reached through static calls, so TearDown has to clear them for the next test.
 */
#include "utils/AssetCatalogHelper/AssetCatalogHelper.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/platform/SourceDir.h"

using engine::AssetType;
using NUX::AssetCatalogHelper::AssetCatalogHelper;
using NUX::AssetCatalogHelper::WaitForAssetCatalogHelper;

namespace {

constexpr float kFrame = 1.f / 60.f;

struct AssetHelperTest : ::testing::Test {
    engine::Engine engine;
    void SetUp() override {
        engine::AssetCatalog::Clear();
        engine::AssetCatalog::LoadManifestText(R"({"entries": [
            {"key": "Categories.json", "labels": ["Json"], "type": "TextAsset", "path": "Json/Categories.json"},
            {"key": "FarmCategories.json", "labels": ["Json"], "type": "TextAsset", "path": "Json/FarmCategories.json"},
            {"key": "Missing.json", "labels": ["Json"], "type": "TextAsset", "path": "Json/NotThere.json"}
        ]})", dir());
        // BeeHive contains Bee and is registered before it, so a lookup that took the first
        // partial match could pick the wrong one.
        for (const char* name : {"BeeHive", "Bee", "HayBlocks"})
            engine::AssetCatalog::RegisterTemplate(name, {"GamePrefabs"}, [](engine::GameObject&) {});
        engine::SceneManager::Register(0, "A", [] {});
        engine::SceneManager::Register(1, "B", [] {});
        engine::SceneManager::LoadSceneNow(0);
    }
    void TearDown() override {
        AssetCatalogHelper::Shutdown();
        // Undoes the resolver that one test installs, which would otherwise stay in place for
        // later tests.
        AssetCatalogHelper::SetResolver(nullptr);
        engine::AssetCatalog::Reset();
    }
    static std::string dir() { return std::string(TINYVALE_SOURCE_DIR) + "/tests/utils/AssetCatalogHelper/data"; }
    void InitAndWait() {
        AssetCatalogHelper::Init({{"GamePrefabs", AssetType::GameObject}, {"Json", AssetType::TextAsset}});
        // Bounded, so a helper that never becomes ready fails the assertion below instead of
        // hanging the run.
        for (int i = 0; i < 10 && !AssetCatalogHelper::IsReady(); ++i) engine.Step(kFrame);
        ASSERT_TRUE(AssetCatalogHelper::IsReady());
    }
    AssetCatalogHelper& helper() { return *AssetCatalogHelper::Instance(); }
    // Loads a template by name and answers the name of the template it got ("" for none).
    std::string LoadTemplate(const std::string& name) {
        // Kept apart from the empty answer, so a callback that never ran is distinguishable from
        // one that was given null.
        std::string got = "<no callback>";
        auto wait = helper().LoadAsset<engine::GameObjectAsset>(name, [&](const engine::GameObjectAsset* a) {
            got = a ? a->templateName : "";
        });
        for (int i = 0; i < 5 && wait.keepWaiting(); ++i) engine.Step(kFrame);
        return got;
    }
};

} // namespace

TEST_F(AssetHelperTest, ALoadAskedWhileResolvingStartsNothingAndNeverCallsBack) {
    AssetCatalogHelper::Init({{"GamePrefabs", AssetType::GameObject}});
    EXPECT_TRUE(AssetCatalogHelper::WaitForInit().keepWaiting());
    bool called = false;
    auto wait = AssetCatalogHelper::Instance()->LoadAsset<engine::GameObjectAsset>("Bee", [&](auto*) { called = true; });
    // An empty wait tells the caller that no load was started, unlike a failed load, whose wait is
    // not empty.
    EXPECT_TRUE(wait.IsEmpty());
    // Runs well past the end of resolving, so a load that had merely been queued would have time
    // to call back and fail the test.
    engine.RunFrames(10, kFrame);
    EXPECT_TRUE(AssetCatalogHelper::IsReady());
    EXPECT_FALSE(called);
}

TEST_F(AssetHelperTest, AnExactNameWinsOverALongerNameThatContainsIt) {
    InitAndWait();
    struct Case {
        const char* asked;
        const char* loaded;
    };
    // "Hive" equals no name and falls back to the one containing it, while "bee" finds nothing
    // because matching respects case.
    for (const Case& c : {Case{"Bee", "Bee"}, Case{"BeeHive", "BeeHive"}, Case{"Hive", "BeeHive"}, Case{"Blocks", "HayBlocks"},
                          Case{"", ""}, Case{"bee", ""}, Case{"Dino", ""}}) {
        SCOPED_TRACE(c.asked);
        EXPECT_EQ(LoadTemplate(c.asked), c.loaded);
    }
}

TEST_F(AssetHelperTest, TextAssetsByFileNameAndAFailedLoadStillAnswers) {
    InitAndWait();
    // FarmCategories.json contains this name too, so the exact match has to win here as well.
    const auto* loc = helper().FindLocation(AssetType::TextAsset, "Categories.json");
    ASSERT_NE(loc, nullptr);
    EXPECT_EQ(loc->primaryKey, "Categories.json");
    // Without its extension the name equals no key, so it is found as part of one.
    EXPECT_EQ(helper().FindLocation(AssetType::TextAsset, "FarmCategories")->primaryKey, "FarmCategories.json");

    std::string text = "<none>";
    auto wait = helper().LoadAsset<engine::TextAsset>("Categories.json", [&](const engine::TextAsset* t) { text = t ? t->text : ""; });
    while (wait.keepWaiting()) engine.Step(kFrame);
    EXPECT_NE(text.find("categoryDataArray"), std::string::npos);

    bool called = false, gotNothing = false;
    // This entry has a location, so a load does start; it then fails and calls back with null.
    auto failed = helper().LoadAsset<engine::TextAsset>("Missing.json", [&](const engine::TextAsset* t) {
        called = true;
        gotNothing = t == nullptr;
    });
    ASSERT_FALSE(failed.IsEmpty());
    for (int i = 0; i < 5 && failed.keepWaiting(); ++i) engine.Step(kFrame);
    EXPECT_TRUE(called);
    EXPECT_TRUE(gotNothing);
    // One handle for Categories.json and one for the failed load.
    EXPECT_EQ(AssetCatalogHelper::HeldHandleCount(), 2); // the failed one is released with the rest

    // A type no label resolved answers nothing, too.
    bool atlasCalled = false;
    // Init was given no label of this type, so there is nothing to search, yet the callback still
    // runs with null.
    auto none = helper().LoadAsset<engine::SpriteAtlasAsset>("NewGames", [&](auto* a) { atlasCalled = a == nullptr; });
    for (int i = 0; i < 5 && none.keepWaiting(); ++i) engine.Step(kFrame);
    EXPECT_TRUE(atlasCalled);
}

namespace {
engine::Routine LoadAndNote(std::vector<std::string>* log) {
    co_await AssetCatalogHelper::WaitForInit().Wait();
    log->push_back("ready");
    auto wait = AssetCatalogHelper::Instance()->LoadAsset<engine::GameObjectAsset>("HayBlocks", [log](auto*) { log->push_back("callback"); });
    co_await wait.Wait();
    log->push_back("resumed");
    // Matches no template and passes no callback; awaiting it must still finish, or "went on"
    // would never be logged.
    auto nothing = AssetCatalogHelper::Instance()->LoadAsset<engine::GameObjectAsset>("Nope", {});
    co_await nothing.Wait();
    log->push_back("went on");
}
} // namespace

TEST_F(AssetHelperTest, ARoutineWaitingOnALoadResumesAfterItsCallback) {
    std::vector<std::string> log;
    AssetCatalogHelper::Init({{"GamePrefabs", AssetType::GameObject}});
    auto* owner = engine::GameObject::Create("screen")->AddComponent<engine::Component>();
    // Started before any frame has run, so the routine's first wait really spans the resolving
    // phase.
    owner->StartCoroutine(LoadAndNote(&log));
    engine.RunFrames(12, kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"ready", "callback", "resumed", "went on"}));
}

TEST_F(AssetHelperTest, LoadsAreReleasedAtTheNextSceneUnloadUnlessKept) {
    InitAndWait();
    // Taken after Init, so the differences below count only this test's loads.
    int before = engine::AssetCatalog::LiveHandles();
    for (int i = 0; i < 2; ++i) LoadTemplate("Bee");
    // The third argument keeps the handle beyond the scene change.
    auto kept = helper().LoadAsset<engine::GameObjectAsset>("HayBlocks", {}, true);
    while (kept.keepWaiting()) engine.Step(kFrame);
    // Two for Bee, since loading the same name again takes another handle, plus the kept one.
    EXPECT_EQ(engine::AssetCatalog::LiveHandles(), before + 3);
    // The kept load is not on the list to be released, so this is 2 where the catalogue counts 3.
    EXPECT_EQ(AssetCatalogHelper::HeldHandleCount(), 2);
    engine::SceneManager::LoadSceneNow(1);
    // The unload drops both Bee handles and leaves the kept one.
    EXPECT_EQ(engine::AssetCatalog::LiveHandles(), before + 1);
    EXPECT_EQ(AssetCatalogHelper::HeldHandleCount(), 0);
    engine::SceneManager::LoadSceneNow(0); // an empty list: nothing happens
    EXPECT_EQ(engine::AssetCatalog::LiveHandles(), before + 1);
}

TEST_F(AssetHelperTest, ALabelWithoutLocationsIsLoggedAndSkipped) {
    engine::LogCapture log;
    // The label without locations comes first, so the later load of Bee shows that resolving went
    // on to the next label.
    AssetCatalogHelper::Init({{"Audios", AssetType::AudioClip}, {"GamePrefabs", AssetType::GameObject}});
    engine.RunFrames(5, kFrame);
    EXPECT_TRUE(log.Contains("No resource locations found for Audios"));
    EXPECT_TRUE(AssetCatalogHelper::IsReady());
    EXPECT_EQ(LoadTemplate("Bee"), "Bee");
}

TEST_F(AssetHelperTest, ACatalogueThatNeverAnswersStillLetsStartUpGoOn) {
    // Passes GamePrefabs on to the real catalogue and drops the callback for Json, leaving that
    // label pending until the time-out.
    AssetCatalogHelper::SetResolver([](const std::string& label, AssetType type, engine::AssetCatalog::LocationsCallback cb) {
        if (label == "GamePrefabs") engine::AssetCatalog::LoadResourceLocations(label, type, std::move(cb));
        // every other label: no answer, ever
    });
    engine::LogCapture log;
    AssetCatalogHelper::Init({{"GamePrefabs", AssetType::GameObject}, {"Json", AssetType::TextAsset}});
    // Stops one second short of the limit; the next run ends one second past it, so readiness has
    // to come from the time-out.
    engine.RunFor(AssetCatalogHelper::kResolveTimeout - 1, kFrame);
    EXPECT_FALSE(AssetCatalogHelper::IsReady());
    engine.RunFor(2, kFrame);
    EXPECT_TRUE(AssetCatalogHelper::IsReady());
    EXPECT_TRUE(log.Contains("did not answer"));
    // The label that did answer stays usable after the other one timed out.
    EXPECT_EQ(LoadTemplate("Bee"), "Bee");
}

// Uses no fixture and never calls Init. When run in one process with the tests above, it relies on
// their TearDown having shut the helper down.
TEST(AssetHelperBeforeInit, InstanceLogsAndAnswersNull) {
    engine::Engine engine;
    engine::LogCapture log;
    EXPECT_EQ(AssetCatalogHelper::Instance(), nullptr);
    EXPECT_TRUE(log.Contains("not initialised"));
    EXPECT_FALSE(AssetCatalogHelper::IsReady());
}
