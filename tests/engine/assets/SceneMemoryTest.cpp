#include "engine/assets/SceneMemory.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {
// Square pictures a little over the unused budget each.
constexpr int side = 2100;
} // namespace

// A screen's sprite, larger than what is kept unused, goes once the next screen has drawn two frames;
// a sprite the next screen holds stays.
TEST(SceneMemory, DropsWhatTheScreenLeftBehindOnlyAfterTheNextScreenHasSettled) {
    Engine engine;
    SceneMemory::Install(engine);
    SpriteCache::Clear();
    static_assert(static_cast<size_t>(side) * side * 4 > SceneMemory::kKeepSpriteBytes);
    SpriteCache::SetSource([](const std::string&, int, SpriteArtwork& out) {
        out.image = std::make_shared<Image>(side, side, 0xFFFFFFFF);
        return true;
    });
    auto show = [](const char* sprite) {
        return [sprite] { GameObject::Create(sprite)->AddComponent<SpriteRenderer>()->sprite = SpriteCache::Get(sprite, 8); };
    };
    SceneManager::Register(1, "First", show("first"));
    SceneManager::Register(2, "Second", show("second"));
    SceneManager::LoadSceneNow(1);
    engine.RunFrames(3);
    const size_t one = static_cast<size_t>(side) * side * 4;
    EXPECT_EQ(SpriteCache::Bytes(), one);

    SceneManager::LoadScene(2);
    engine.RunFrames(2); // the load, then the new screen's first frame
    EXPECT_EQ(SpriteCache::Bytes(), 2 * one);
    engine.RunFrames(1);
    EXPECT_EQ(SpriteCache::Bytes(), one); // only the second screen's sprite, still drawn
    engine.RunFrames(5);
    EXPECT_EQ(SpriteCache::Bytes(), one);

    SpriteCache::SetSource(nullptr);
    SpriteCache::Clear();
}
