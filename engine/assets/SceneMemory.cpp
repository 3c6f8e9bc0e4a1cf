#include "engine/assets/SceneMemory.h"

#include <malloc.h>

#include <chrono>
#include <memory>
#include <string>

#include "engine/audio/SoundSynth.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteCache.h"
#include "engine/ui/Text.h"
#include "engine/assets/GlyphAtlas.h"

namespace engine {
namespace {

// Waits for a scene change, then a couple of drawn frames, so everything the new screen draws is held
// again before anything unused is dropped.
class SceneMemorySystem : public EngineSystem {
public:
    void PostFrame() override {
        int handle = SceneManager::GetActiveScene().handle;
        if (handle != seen_) {
            seen_ = handle;
            framesSinceChange_ = 0;
            // Glyphs the new screen draws in its first frames are the ones the atlas keeps.
            ui::Text::Atlas().NewUseWindow();
            return;
        }
        if (framesSinceChange_ < 0) return;
        if (++framesSinceChange_ >= kSettleFrames) {
            framesSinceChange_ = -1;
            SceneMemory::ReleaseUnused();
        }
    }

private:
    static constexpr int kSettleFrames = 2;
    int seen_ = 0;
    int framesSinceChange_ = -1;
};

} // namespace

void SceneMemory::Install(Engine& engine) {
    if (engine.GetSystem<SceneMemorySystem>()) return;
    engine.AddSystem(std::make_shared<SceneMemorySystem>(), 2000);
}

void SceneMemory::ReleaseUnused() {
    auto start = std::chrono::steady_clock::now();
    size_t sprites = SpriteCache::ReleaseUnused(kKeepSpriteBytes);
    size_t sounds = SoundSynth::ReleaseUnused(kKeepSoundBytes);
    size_t glyphs = ui::Text::Atlas().KeepRecent();
    // The allocator keeps freed blocks for the drawing's per-frame buffers; what a screen change freed
    // goes back to the system here, once.
    malloc_trim(0);
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    Log::Debug("memory: released " + std::to_string(sprites >> 10) + " KB of sprites and " +
               std::to_string(sounds >> 10) + " KB of sounds and " + std::to_string(glyphs >> 10) + " KB of glyph atlas in " + std::to_string(ms) + " ms");
}

} // namespace engine
