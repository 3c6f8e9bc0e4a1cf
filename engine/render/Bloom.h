#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class RenderTexture;

// A glow over what a camera stack drew: the bright parts are picked out, blurred through a chain of
// smaller copies, and added back on top.
struct BloomSettings {
    bool enabled = false;
    // Brightness (the largest colour channel, 0..1) where the glow starts, and how softly it starts.
    float threshold = 0.5f;
    float softKnee = 0.5f;
    // How strongly the blurred light is added back.
    float intensity = 1.2f;
    // Halvings of the picture the blur goes through: more spreads the glow wider.
    int iterations = 4;
};

// The GPU side of the glow: its shader programs and the textures of the blur chain, kept between frames
// and remade when the target's size changes. The glow is worked out at a quarter of the target's size and
// added onto the target, so its cost stays a small part of the frame.
class BloomPass {
public:
    BloomPass();
    ~BloomPass();
    BloomPass(const BloomPass&) = delete;
    BloomPass& operator=(const BloomPass&) = delete;

    // Adds the glow of what `framebuffer` (width x height) holds onto it.
    void Apply(uint32_t framebuffer, int width, int height, const BloomSettings& settings);

private:
    struct Program {
        uint32_t id = 0;
        int texel = -1, threshold = -1, intensity = -1;
    };
    bool EnsurePrograms();
    void Release();
    void Pass(const Program& p, RenderTexture& from, uint32_t framebuffer, int width, int height);

    std::shared_ptr<RenderTexture> half_; // the target's picture at half size
    std::vector<std::shared_ptr<RenderTexture>> chain_;
    int width_ = 0, height_ = 0;
    Program prefilter_, down_, up_, composite_;
    uint32_t vao_ = 0, generation_ = 0;
};

} // namespace engine
