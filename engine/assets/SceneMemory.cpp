#include "engine/assets/SceneMemory.h"

#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "engine/anim/CharacterKit.h"
#include "engine/audio/SoundSynth.h"
#include "engine/audio/VoiceOvers.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/GL.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/Texture.h"
#include "engine/ui/Text.h"
#include "engine/assets/EmojiRenderer.h"
#include "engine/assets/GlyphAtlas.h"

namespace engine {
namespace {

bool Reporting() {
    static const bool on = [] {
        const char* v = std::getenv("TINYVALE_MEMORY_REPORT");
        return v && *v && *v != '0';
    }();
    return on;
}

// Two releases a scene change: the moment the old screen is gone, before the new one is built (so the
// new screen's art never sits beside the old one's, which is what a hand-over would peak at), then a
// couple of drawn frames later, once everything the new screen draws is held again.
class SceneMemorySystem : public EngineSystem {
public:
    SceneMemorySystem() {
        unloaded_ = SceneManager::sceneUnloaded().Add([this](const Scene&) { OnUnloaded(); });
    }
    void OnShutdown() override { SceneManager::sceneUnloaded().Remove(unloaded_); }

    void PostFrame() override {
        int handle = SceneManager::GetActiveScene().handle;
        if (handle != seen_) {
            seen_ = handle;
            framesSinceChange_ = 0;
            // Glyphs the new screen draws in its first frames are the ones the atlas keeps.
            ui::Text::Atlas().NewUseWindow();
            if (Reporting()) {
                double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - unloadedAt_).count();
                SceneMemory::Report("scene " + std::to_string(SceneManager::GetActiveScene().buildIndex) + " built, " +
                                    std::to_string(static_cast<int>(ms)) + " ms after the last one went");
            }
            return;
        }
        if (framesSinceChange_ < 0) return;
        if (++framesSinceChange_ >= kSettleFrames) {
            framesSinceChange_ = -1;
            SceneMemory::ReleaseUnused();
        }
    }

private:
    void OnUnloaded() {
        unloadedAt_ = std::chrono::steady_clock::now();
        SceneMemory::ReleaseLeftBehind();
    }

    static constexpr int kSettleFrames = 2;
    int seen_ = 0;
    int framesSinceChange_ = -1;
    int unloaded_ = 0;
    std::chrono::steady_clock::time_point unloadedAt_ = std::chrono::steady_clock::now();
};

struct Caches {
    std::mutex mutex;
    std::map<int, std::function<size_t()>> release;
    int next = 1;
};
// Never destroyed: caches made static before it was first asked for unregister as the program ends.
Caches& OwnCaches() {
    static Caches* caches = new Caches;
    return *caches;
}

// What the caches of their own freed.
size_t ReleaseOwnCaches() {
    std::map<int, std::function<size_t()>> release;
    {
        std::lock_guard<std::mutex> lock(OwnCaches().mutex);
        release = OwnCaches().release;
    }
    size_t bytes = 0;
    for (auto& [id, fn] : release) bytes += fn();
    return bytes;
}

// Names the driver hands out come from the lowest free ones up, so the live ones of a kind are found by
// asking about each name until a long run of free ones.
template <class IsName>
int CountNames(IsName isName) {
    constexpr unsigned kFreeRun = 8192, kMost = 1u << 20;
    int live = 0;
    for (unsigned id = 1, free = 0; free < kFreeRun && id < kMost; ++id) {
        if (isName(id)) ++live, free = 0;
        else ++free;
    }
    return live;
}
} // namespace

void SceneMemory::Install(Engine& engine) {
    if (engine.GetSystem<SceneMemorySystem>()) return;
    engine.AddSystem(std::make_shared<SceneMemorySystem>(), 2000);
}

int SceneMemory::AddCache(std::function<size_t()> release) {
    std::lock_guard<std::mutex> lock(OwnCaches().mutex);
    int id = OwnCaches().next++;
    OwnCaches().release[id] = std::move(release);
    return id;
}

void SceneMemory::RemoveCache(int id) {
    std::lock_guard<std::mutex> lock(OwnCaches().mutex);
    OwnCaches().release.erase(id);
}

void SceneMemory::ReleaseLeftBehind() {
    auto start = std::chrono::steady_clock::now();
    // The games' own caches first: what they let go of may be the last hold on a cached sprite or sound.
    size_t own = ReleaseOwnCaches() + VoiceOvers::ReleaseUnused();
    CharacterKit::ReleaseUnusedClips();
    size_t emoji = EmojiRenderer::Shared().ReleasePictures();
    if (auto* render = RenderSystem::Current()) render->ReleaseGlowTargets();
    // Depth-stencil buffers the old screen's masks made; the next screen's masks make theirs again.
    const size_t stencils = GraphicsDevice::ReleaseStencilTwins();
    size_t sprites = SpriteCache::ReleaseUnused(kKeepSpriteBytes);
    size_t sounds = SoundSynth::ReleaseUnused(kKeepSoundBytes);
    // The old screen's freed pages go back now, not after the new screen is built: what the new one
    // makes lands on pages it touches afresh, so the hand-over never holds both screens' pages.
    malloc_trim(0);
    if (Reporting()) {
        double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        Report("old screen gone, " + std::to_string(sprites >> 10) + " KB of sprites, " + std::to_string(sounds >> 10) +
               " KB of sounds, " + std::to_string(own >> 10) + " KB of games' own art, " + std::to_string(emoji >> 10) +
               " KB of emoji pictures and " + std::to_string(stencils >> 10) + " KB of depth-stencil buffers released in " + std::to_string(ms) + " ms");
    }
}

void SceneMemory::ReleaseUnused() {
    auto start = std::chrono::steady_clock::now();
    VoiceOvers::ReleaseUnused();
    CharacterKit::ReleaseUnusedClips();
    size_t sprites = SpriteCache::ReleaseUnused(kKeepSpriteBytes);
    size_t sounds = SoundSynth::ReleaseUnused(kKeepSoundBytes);
    size_t glyphs = ui::Text::Atlas().KeepRecent();
    // The allocator keeps freed blocks for the drawing's per-frame buffers; what a screen change freed
    // goes back to the system here, once.
    malloc_trim(0);
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    Log::Debug("memory: released " + std::to_string(sprites >> 10) + " KB of sprites and " +
               std::to_string(sounds >> 10) + " KB of sounds and " + std::to_string(glyphs >> 10) + " KB of glyph atlas in " + std::to_string(ms) + " ms");
    if (Reporting()) Report("released");
}

SceneMemory::Usage SceneMemory::Measure() {
    Usage u;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        unsigned long size = 0, resident = 0;
        if (std::fscanf(f, "%lu %lu", &size, &resident) == 2) u.residentBytes = resident * static_cast<size_t>(sysconf(_SC_PAGESIZE));
        std::fclose(f);
    }
    struct mallinfo2 mi = mallinfo2();
    u.heapInUse = mi.uordblks + mi.hblkhd;
    u.heapFree = mi.fordblks;
    u.mapped = mi.hblkhd;
    u.sprites = SpriteCache::Bytes();
    u.sounds = SoundSynth::Bytes();
    u.textures = Texture::LiveBytes();
    const Image& atlas = ui::Text::Atlas().Pixels();
    u.glyphAtlas = static_cast<size_t>(atlas.width) * static_cast<size_t>(atlas.height) * 4;
    if (GraphicsDevice::Instance()) {
        u.glTextures = CountNames([](GLuint id) { return glIsTexture(id) == GL_TRUE; });
        u.glBuffers = CountNames([](GLuint id) { return glIsBuffer(id) == GL_TRUE; });
        u.glPrograms = CountNames([](GLuint id) { return glIsProgram(id) == GL_TRUE || glIsShader(id) == GL_TRUE; });
        u.glFramebuffers = CountNames([](GLuint id) { return glIsFramebuffer(id) == GL_TRUE; });
        u.glRenderbuffers = CountNames([](GLuint id) { return glIsRenderbuffer(id) == GL_TRUE; });
        u.glVertexArrays = CountNames([](GLuint id) { return glIsVertexArray(id) == GL_TRUE; });
    }
    return u;
}

void SceneMemory::Report(const std::string& when) {
    Usage u = Measure();
    auto mb = [](size_t bytes) {
        char text[32];
        std::snprintf(text, sizeof text, "%.1f", static_cast<double>(bytes) / (1024.0 * 1024.0));
        return std::string(text);
    };
    Log::Info("memory (" + when + "): resident " + mb(u.residentBytes) + " MB, heap in use " + mb(u.heapInUse) +
              " MB (mapped " + mb(u.mapped) + ") and free " + mb(u.heapFree) + " MB; sprites " + mb(u.sprites) +
              ", sounds " + mb(u.sounds) + ", textures " + mb(u.textures) + ", glyph atlas " + mb(u.glyphAtlas) + " MB; GL " + std::to_string(u.glTextures) + " textures, " +
              std::to_string(u.glBuffers) + " buffers, " + std::to_string(u.glPrograms) + " programs and shaders, " +
              std::to_string(u.glFramebuffers) + " framebuffers, " + std::to_string(u.glRenderbuffers) + " renderbuffers, " +
              std::to_string(u.glVertexArrays) + " vertex arrays");
    std::string largest;
    for (const Texture::Live& t : Texture::Largest(12))
        largest += (largest.empty() ? "" : ", ") + (t.name.empty() ? std::string("(unnamed)") : t.name) + " " +
                   std::to_string(t.width) + "x" + std::to_string(t.height);
    if (!largest.empty()) Log::Info("memory (" + when + "): largest textures " + largest);
}

} // namespace engine
