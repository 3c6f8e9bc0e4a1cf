#include "engine/assets/SceneMemory.h"
#include "engine/assets/KeptWhileUsed.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace {
// Square pictures a little over the unused budget each, except "small" ones.
constexpr int side = 2100;
constexpr int smallSide = 64;

struct SceneMemoryTest : ::testing::Test {
    Engine engine;
    std::map<std::string, int> drawn; // times the source drew each name

    void SetUp() override {
        SceneMemory::Install(engine);
        SpriteCache::Clear();
        static_assert(static_cast<size_t>(side) * side * 4 > SceneMemory::kKeepSpriteBytes);
        SpriteCache::SetSource([this](const std::string& name, int, SpriteArtwork& out) {
            ++drawn[name];
            int n = name.rfind("small", 0) == 0 ? smallSide : side;
            out.image = std::make_shared<Image>(n, n, 0xFFFFFFFF);
            return true;
        });
    }
    void TearDown() override {
        SpriteCache::SetSource(nullptr);
        SpriteCache::Clear();
    }
    static SceneManager::Builder Show(std::vector<std::string> sprites, std::function<void()> after = {}) {
        return [sprites, after] {
            for (const auto& sprite : sprites)
                GameObject::Create(sprite)->AddComponent<SpriteRenderer>()->sprite = SpriteCache::Get(sprite, 8);
            if (after) after();
        };
    }
};
} // namespace

// The old screen's sprite (over the unused budget) is gone before the next screen is built, so the two
// screens' art never sits side by side; what the next screen holds stays however long it runs.
TEST_F(SceneMemoryTest, ReleasesWhatTheOldScreenAloneHeldBeforeTheNextScreenIsBuilt) {
    const size_t one = static_cast<size_t>(side) * side * 4;
    size_t heldWhileBuilding = 0;
    SceneManager::Register(1, "First", Show({"first"}));
    SceneManager::Register(2, "Second", Show({"second"}, [&] { heldWhileBuilding = SpriteCache::Bytes(); }));
    SceneManager::LoadSceneNow(1);
    engine.RunFrames(3);
    EXPECT_EQ(SpriteCache::Bytes(), one);

    SceneManager::LoadScene(2);
    engine.RunFrames(1);
    EXPECT_EQ(heldWhileBuilding, one); // the new screen's own sprite only
    EXPECT_EQ(SpriteCache::Bytes(), one);
    engine.RunFrames(6);
    EXPECT_EQ(SpriteCache::Bytes(), one);
    EXPECT_EQ(drawn["second"], 1);
}

// Small art both screens draw stays within the budget across the hand-over and is not drawn again;
// a large sprite the next screen asks for again is drawn again, as it would be from a fresh start.
TEST_F(SceneMemoryTest, ArtBothScreensDrawWithinTheBudgetIsNotDrawnAgain) {
    SceneManager::Register(1, "First", Show({"small_button", "first"}));
    SceneManager::Register(2, "Second", Show({"small_button", "first"}));
    SceneManager::LoadSceneNow(1);
    engine.RunFrames(3);
    SceneManager::LoadScene(2);
    engine.RunFrames(4);
    EXPECT_EQ(drawn["small_button"], 1);
    EXPECT_EQ(drawn["first"], 2);
    EXPECT_EQ(SpriteCache::Bytes(), static_cast<size_t>(side) * side * 4 + smallSide * smallSide * 4);
}

// The measure counts what live textures hold on the GPU: an upload adds its pixels, a dropped texture
// takes them away again.
TEST_F(SceneMemoryTest, MeasureCountsLiveTexturesOnTheGpu) {
    ASSERT_NE(GraphicsDevice::Ensure(), nullptr);
    const size_t before = SceneMemory::Measure().textures;
    {
        auto texture = Texture2D::FromImage(Image(16, 8, 0xFF0000FFu));
        EXPECT_EQ(SceneMemory::Measure().textures, before); // not uploaded yet
        ASSERT_NE(texture->NativeHandle(), 0u);
        EXPECT_EQ(SceneMemory::Measure().textures, before + 16 * 8 * 4);
        texture->SetImage(Image(32, 8, 0xFF0000FFu));
        texture->NativeHandle();
        EXPECT_EQ(SceneMemory::Measure().textures, before + 32 * 8 * 4);
    }
    EXPECT_EQ(SceneMemory::Measure().textures, before);
    SceneMemory::Usage u = SceneMemory::Measure();
    EXPECT_GT(u.residentBytes, 0u);
#if !defined(__SANITIZE_ADDRESS__)
    // Under the address sanitizer its own allocator serves the heap, and malloc's counters stay empty.
    EXPECT_GT(u.heapInUse, 0u);
#endif
}

// A game's own cache keeps what it made while its screen shows; as the screen unloads, what nothing
// else holds goes (before the next screen is built), and asked again it is made anew.
TEST_F(SceneMemoryTest, AGamesOwnCacheLetsGoAsItsScreenUnloadsOfWhatNothingHolds) {
    KeptWhileUsed<int> cache([](const int&) { return size_t{100}; });
    int made = 0;
    auto make = [&] { return std::make_shared<int>(++made); };
    std::shared_ptr<int> held;
    size_t keptWhileBuilding = 99;
    SceneManager::Register(1, "First", [&] {
        held = cache.Get("held", make);
        cache.Get("passing", make);
        EXPECT_EQ(cache.Get("held", make), held); // made once while kept
    });
    SceneManager::Register(2, "Second", [&] { keptWhileBuilding = cache.size(); });
    SceneManager::LoadSceneNow(1);
    engine.RunFrames(4);
    EXPECT_EQ(cache.size(), 2u);
    EXPECT_EQ(made, 2);

    SceneManager::LoadScene(2); // something outside the screens still holds "held"
    engine.RunFrames(4);
    EXPECT_EQ(keptWhileBuilding, 1u);
    EXPECT_EQ(*cache.Get("held", make), 1);

    held.reset();
    SceneManager::LoadScene(1);
    engine.RunFrames(2);
    held.reset(); // now the first screen alone held it
    SceneManager::LoadScene(2);
    engine.RunFrames(4);
    EXPECT_EQ(keptWhileBuilding, 0u);
    EXPECT_EQ(*cache.Get("held", make), 5); // first screen made "held" and "passing" (3 and 4) again
}
