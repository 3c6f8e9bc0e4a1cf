#pragma once
#include <cstddef>
#include <functional>
#include <string>

namespace engine {

class Engine;

// What a screen alone used goes as it unloads, before the next screen is built: sprites and
// synthesised sounds nobody holds any more (beyond a small budget of the most recent, which screens
// shown one after another share). When the next screen has drawn its first frames, what it did not take
// up again goes too, with glyphs it has not drawn, then the allocator's free pages go back to the system.
class SceneMemory {
public:
    // Pixels of sprites kept unused after a screen change, and samples of sounds.
    static constexpr size_t kKeepSpriteBytes = 16u << 20;
    static constexpr size_t kKeepSoundBytes = 8u << 20;

    static void Install(Engine& engine);
    // Releases at once (tests, and the frames after a scene change).
    static void ReleaseUnused();
    // What the screen just unloaded alone held (sprites and sounds nobody holds now, beyond the budgets),
    // dropped before the next screen is built, and the heap's free pages with it.
    static void ReleaseLeftBehind();
    // A cache of its own (pictures or sounds a game makes once and hands out again) lets go of what
    // nobody else holds as each screen unloads (only then: what it hands out by reference is used by
    // the screen alone), before the engine's caches; `release` answers the bytes it freed. Answers an
    // id for RemoveCache.
    static int AddCache(std::function<size_t()> release);
    static void RemoveCache(int id);

    // Where the memory is, in bytes: the allocator's blocks in use and free in its heap, what our caches
    // hold and the GPU's copy of our live textures.
    struct Usage {
        size_t residentBytes = 0, heapInUse = 0, heapFree = 0, mapped = 0;
        size_t sprites = 0, sounds = 0, textures = 0, glyphAtlas = 0;
        // Live GL objects of the current context (what the driver keeps for each: shader variants,
        // buffers, targets), counted only where a context is current.
        int glTextures = 0, glBuffers = 0, glPrograms = 0, glFramebuffers = 0, glRenderbuffers = 0, glVertexArrays = 0;
    };
    static Usage Measure();
    // One log line of Measure(), with what it follows ("scene 3 built"). TINYVALE_MEMORY_REPORT=1 in
    // the environment logs one at each scene change and after each release.
    static void Report(const std::string& when);
};

} // namespace engine
