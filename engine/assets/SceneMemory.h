#pragma once
#include <cstddef>

namespace engine {

class Engine;

// What a screen alone used goes when the next screen has drawn its first frames: sprites,
// synthesised sounds nobody holds any more (beyond a small budget of the most recent, which screens
// shown one after another share), glyphs the new screen has not drawn, then the allocator's free pages
// back to the system.
class SceneMemory {
public:
    // Pixels of sprites kept unused after a screen change, and samples of sounds.
    static constexpr size_t kKeepSpriteBytes = 16u << 20;
    static constexpr size_t kKeepSoundBytes = 8u << 20;

    static void Install(Engine& engine);
    // Releases at once (tests, and the frames after a scene change).
    static void ReleaseUnused();
};

} // namespace engine
