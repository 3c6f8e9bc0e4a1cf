/*
 * Exercises the asset catalog against a small manifest and a few files written to a temporary
 * folder. Entries are looked up by label and type or by key, and loads hand back a handle whose
 * callback runs only once the engine has stepped a frame. So the tests start a request, check that
 * nothing has happened yet, step, then check the result. Catalog and templates are reached through
 * static calls and shared by all tests, so the fixture clears them before and after each one.
 */
#include "engine/assets/AssetCatalog.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/render/SpriteCache.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class AssetCatalogTest : public ::testing::Test {
protected:
    // Files are written before the manifest that names them. Two gaps are deliberate:
    // Audio/lost.ogg is never written and BalloonTemplate is never registered, which gives the
    // failure test its cases. Loading the manifest still succeeds, since neither gap matters until
    // the asset is loaded.
    void SetUp() override {
        AssetCatalog::Clear();
        Templates::Clear();
        // Starts with the three bytes of a UTF-8 byte-order mark. The hex escape ends at the brace
        // because a brace is not a hex digit; a letter from a to f there would be swallowed into
        // it.
        ASSERT_TRUE(Files::WriteTextAtomic(dir / "Json/Categories.json", "\xEF\xBB\xBF{\"categories\": []}"));
        ASSERT_TRUE(Files::WriteTextAtomic(dir / "Json/Farm.json", "{}"));
        ASSERT_TRUE(Files::WriteTextAtomic(dir / "Audio/pop.ogg", "OggS"));
        ASSERT_TRUE(AssetCatalog::LoadManifestText(R"({"entries": [
            {"key": "Categories.json", "labels": ["Json"], "type": "TextAsset", "path": "Json/Categories.json"},
            {"labels": ["Json", "Farm"], "type": "TextAsset", "path": "Json/Farm.json"},
            {"key": "Balloon", "labels": ["GamePrefabs"], "type": "GameObject", "template": "BalloonTemplate"},
            {"key": "Star", "labels": ["Sprites"], "type": "Sprite", "recipe": "star:gold"},
            {"key": "NewGames", "labels": ["SpriteAtlas"], "type": "SpriteAtlas", "sprites": ["Farm", "Space"]},
            {"key": "Pop", "labels": ["Audios"], "type": "AudioClip", "path": "Audio/pop.ogg"},
            {"key": "Boing", "labels": ["Audios"], "type": "AudioClip", "synth": "boing"},
            {"key": "Lost", "labels": ["Audios"], "type": "AudioClip", "path": "Audio/lost.ogg"}
        ]})", dir.path()));
    }
    // Runs while the engine and the folder still exist, as members are destroyed only after
    // TearDown.
    void TearDown() override {
        AssetCatalog::Reset();
        Templates::Clear();
    }
    // Declared before the engine, so it is destroyed after it and the files outlast anything the
    // engine still holds.
    testing_support::TempDir dir;
    Engine engine;
};

// Turns locations into their text form so that a mismatch prints readable lists.
std::vector<std::string> Ids(const std::vector<ResourceLocation>& locations) {
    std::vector<std::string> ids;
    for (auto& l : locations) ids.push_back(l.ToString());
    return ids;
}

TEST_F(AssetCatalogTest, LocationsFollowEntryOrderPerLabelAndType) {
    AssetCatalog::RegisterTemplate("BeeHive", {"GamePrefabs"}, [](GameObject&) {});
    AssetCatalog::AddTemplate("Bee", {"GamePrefabs", "Extra"});

    EXPECT_EQ(Ids(AssetCatalog::Locations("Json", AssetType::TextAsset)),
              (std::vector<std::string>{"Json/Categories.json", "Json/Farm.json"}));
    // The manifest's Balloon comes first, then the two added here in call order. AddTemplate gets
    // no builder function, yet its entry is listed like the others.
    EXPECT_EQ(Ids(AssetCatalog::Locations("GamePrefabs", AssetType::GameObject)),
              (std::vector<std::string>{"Templates/BalloonTemplate", "Templates/BeeHive", "Templates/Bee"}));
    // A label holds only the asked type; a key from the file name when none is given.
    EXPECT_TRUE(AssetCatalog::Locations("Json", AssetType::AudioClip).empty());
    auto farm = AssetCatalog::Locations("Farm", AssetType::TextAsset);
    ASSERT_EQ(farm.size(), 1u);
    EXPECT_EQ(farm[0].primaryKey, "Farm.json");

    // Re-adding a key of the same type replaces it in place.
    AssetCatalog::Add({"Categories.json", {"Json"}, AssetType::TextAsset, "Json/Farm.json", "", {}, dir.path()});
    // Two equal ids are expected: the first belongs to the replaced Categories.json entry, the
    // second to Farm.json. An appended entry would have made three.
    EXPECT_EQ(Ids(AssetCatalog::Locations("Json", AssetType::TextAsset)),
              (std::vector<std::string>{"Json/Farm.json", "Json/Farm.json"}));
}

TEST_F(AssetCatalogTest, ResolutionAnswersOnALaterFrame) {
    std::optional<std::vector<ResourceLocation>> audios, none;
    // Counts callbacks, because an empty answer leaves its optional unset, just as if the callback
    // had never run.
    int calls = 0;
    AssetCatalog::LoadResourceLocations("Audios", AssetType::AudioClip, [&](auto list) {
        audios = std::move(list);
        ++calls;
    });
    AssetCatalog::LoadResourceLocations("Nothing", AssetType::Sprite, [&](auto list) {
        none = std::move(list);
        ++calls;
    });
    EXPECT_EQ(calls, 0);
    engine.Step(1.f / 60);
    EXPECT_EQ(calls, 2);
    ASSERT_TRUE(audios.has_value());
    // A missing file is still listed, since resolving locations does not check the disk. The
    // synthesised clip has no path and shows up under its key.
    EXPECT_EQ(Ids(*audios), (std::vector<std::string>{"Audio/pop.ogg", "Audio/Boing", "Audio/lost.ogg"}));
    EXPECT_FALSE(none.has_value());
}

TEST_F(AssetCatalogTest, LoadsCompleteOnALaterFrameWithTheirResult) {
    // Must be registered before the load, as loading a template nobody registered fails.
    AssetCatalog::RegisterTemplate("BalloonTemplate", {}, [](GameObject&) {});
    std::vector<std::string> order;
    const TextAsset* text = nullptr;
    auto h = AssetCatalog::LoadAsset<TextAsset>("Categories.json", [&](AssetHandle<TextAsset> done) {
        order.push_back("text");
        text = done.Result();
    });
    std::string templateName;
    AssetCatalog::LoadAsset<GameObjectAsset>("Balloon", [&](AssetHandle<GameObjectAsset> done) {
        templateName = done.Result()->templateName;
        order.push_back("template:" + templateName);
    });
    // Holds a copy of the asset rather than a pointer into the handle's result, so it can be
    // queried after the callback returns.
    std::optional<SpriteAtlasAsset> atlas;
    AssetCatalog::LoadAsset<SpriteAtlasAsset>("NewGames", [&](AssetHandle<SpriteAtlasAsset> done) {
        order.push_back("atlas:" + std::to_string(done.Result()->Has("Space")));
        atlas = *done.Result();
    });
    AssetCatalog::LoadAsset<AudioClipAsset>("Boing", [&](AssetHandle<AudioClipAsset> done) {
        order.push_back("synth:" + done.Result()->synth);
    });
    // Loads through a location instead of a key, the other way into LoadAsset.
    auto star = AssetCatalog::Locate("Star", AssetType::Sprite);
    ASSERT_TRUE(star.has_value());
    AssetCatalog::LoadAsset<SpriteAsset>(*star, [&](AssetHandle<SpriteAsset> done) {
        order.push_back("sprite:" + done.Result()->recipe);
    });

    EXPECT_FALSE(h.IsDone());
    EXPECT_TRUE(order.empty());
    engine.Step(1.f / 60);
    // All five finish within the one step, in the order they were requested.
    EXPECT_EQ(order, (std::vector<std::string>{"text", "template:BalloonTemplate", "atlas:1", "synth:boing", "sprite:star:gold"}));
    // Sprites come out of an atlas by their exact names only.
    ASSERT_TRUE(atlas);
    {
        LogCapture log;
        EXPECT_EQ(atlas->GetSprite("Space", 64), SpriteCache::Get("Space", 64));
        EXPECT_EQ(atlas->GetSprite("Spac", 64), nullptr);
        EXPECT_EQ(atlas->GetSprite("Space2", 64), nullptr);
        // Exactly two, one for each miss, so the successful lookup logged no such complaint.
        EXPECT_EQ(log.Count("has no sprite"), 2);
    }
    ASSERT_TRUE(h.Succeeded());
    EXPECT_EQ(text->text, "{\"categories\": []}"); // byte-order mark dropped
    // The raw bytes keep the mark: 3 bytes of it plus 18 characters of JSON.
    EXPECT_EQ(text->bytes.size(), 21u);

    EXPECT_NE(Instantiate(templateName), nullptr);
}

TEST_F(AssetCatalogTest, EveryKindOfBadLoadReportsFailedOnce) {
    struct Case {
        const char* name;
        std::function<void(std::function<void(AsyncOperationStatus, bool)>)> start;
    };
    // Each case loads a different asset type and so gets a different handle type. This generic
    // wrapper boils any of them down to a status and whether a result exists, which lets one table
    // hold them all.
    auto report = [](auto cb) { return [cb](auto h) { cb(h.Status(), h.Result() != nullptr); }; };
    std::vector<Case> cases = {
        {"unknown key", [&](auto cb) { AssetCatalog::LoadAsset<TextAsset>("Nope.json", report(cb)); }},
        {"wrong type", [&](auto cb) { AssetCatalog::LoadAsset<SpriteAsset>("Categories.json", report(cb)); }},
        {"unregistered template", [&](auto cb) { AssetCatalog::LoadAsset<GameObjectAsset>("Balloon", report(cb)); }},
        {"missing sound file", [&](auto cb) { AssetCatalog::LoadAsset<AudioClipAsset>("Lost", report(cb)); }},
        {"location of another type",
         [&](auto cb) { AssetCatalog::LoadAsset<TextAsset>(*AssetCatalog::Locate("Star", AssetType::Sprite), report(cb)); }},
    };
    for (auto& c : cases) {
        LogCapture log;
        int calls = 0;
        AsyncOperationStatus status = AsyncOperationStatus::None;
        // Starts out as the wrong answer, like the status above, so a callback that never runs
        // cannot pass.
        bool hasResult = true;
        std::function<void(AsyncOperationStatus, bool)> cb = [&](AsyncOperationStatus s, bool r) {
            ++calls;
            status = s;
            hasResult = r;
        };
        c.start(cb);
        // More frames than a load needs, so that a second callback would be counted too.
        engine.RunFrames(3);
        EXPECT_EQ(calls, 1) << c.name;
        EXPECT_EQ(status, AsyncOperationStatus::Failed) << c.name;
        EXPECT_FALSE(hasResult) << c.name;
        EXPECT_TRUE(log.Contains("failed to load")) << c.name;
    }
}

TEST_F(AssetCatalogTest, ReleaseDropsTheResultAndSilencesAPendingLoad) {
    // The count covers the whole process, so the test compares against where it started.
    int before = AssetCatalog::LiveHandles();
    auto a = AssetCatalog::LoadAsset<TextAsset>("Categories.json");
    auto b = AssetCatalog::LoadAsset<TextAsset>("Categories.json");
    bool called = false;
    auto c = AssetCatalog::LoadAsset<TextAsset>("Categories.json", [&](auto) { called = true; });
    // Released before any frame has run, so its callback must never be called and only two handles
    // remain.
    c.Release();
    EXPECT_EQ(AssetCatalog::LiveHandles(), before + 2);
    engine.Step(1.f / 60);
    EXPECT_FALSE(called);
    ASSERT_TRUE(a.Succeeded() && b.Succeeded());
    EXPECT_NE(a.Result(), b.Result()); // two loads, two handles
    // A copy refers to the same load, so releasing either one invalidates both.
    auto copy = a;
    a.Release();
    EXPECT_FALSE(copy.IsValid());
    EXPECT_EQ(copy.Result(), nullptr);
    a.Release(); // twice is harmless
    b.Release();
    EXPECT_EQ(AssetCatalog::LiveHandles(), before);
}

TEST_F(AssetCatalogTest, BadManifestsAndEntriesAreLoggedAndSkipped) {
    LogCapture log;
    // Unparsable text and valid JSON whose root is not an object both reject the whole manifest.
    // Bad single entries, below, cost only themselves.
    EXPECT_FALSE(AssetCatalog::LoadManifestText("{\"entries\": [", dir.path()));
    EXPECT_FALSE(AssetCatalog::LoadManifestText("[]", dir.path()));
    EXPECT_TRUE(AssetCatalog::LoadManifestText(R"({"entries": [
        {"key": "Escape", "labels": ["Json"], "type": "TextAsset", "path": "../../etc/passwd"},
        {"key": "Odd", "labels": ["Json"], "type": "Movie", "path": "a.mp4"},
        {"key": "NoPath", "labels": ["Json"], "type": "TextAsset"},
        {"labels": ["Json"], "type": "TextAsset", "path": "Json/Late.json"}
    ]})", dir.path()));
    // The escaping path, the unknown type and the missing path are skipped. The fourth entry stays
    // and takes its key from the file name, although Json/Late.json was never written.
    EXPECT_EQ(log.Count("skipped"), 3);
    EXPECT_TRUE(log.Contains("leaves the assets folder"));
    EXPECT_FALSE(AssetCatalog::Locate("Escape", AssetType::TextAsset).has_value());
    EXPECT_TRUE(AssetCatalog::Locate("Late.json", AssetType::TextAsset).has_value());
    EXPECT_FALSE(AssetCatalog::LoadManifest(dir / "missing.json"));
}

// Reads the manifest the project ships, so an entry there that the parser would skip fails this
// test.
TEST_F(AssetCatalogTest, ShippedManifestReads) {
    AssetCatalog::Clear();
    LogCapture log;
    EXPECT_TRUE(AssetCatalog::LoadManifest());
    EXPECT_FALSE(log.Contains("skipped"));
}

} // namespace
