#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/DamageBoxes.h"
#include "engine/render/GraphicsDevice.h"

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
// and remade when the target's size changes. The stack draws into Source(); the glow is worked out from a
// quarter of its size and written with it into the target in one pass, so its cost stays a small part of
// the frame.
class BloomPass {
public:
    BloomPass();
    ~BloomPass();
    BloomPass(const BloomPass&) = delete;
    BloomPass& operator=(const BloomPass&) = delete;

    // The texture a camera stack draws into before the glow, as large as the final target.
    RenderTexture* Source(int width, int height);
    // Builds the glow's shader programs a piece per call, so that no single frame stalls on them all;
    // true once they are ready. Until then a camera with a glow draws straight to its target.
    bool Prepare(int width, int height, const BloomSettings& settings);
    bool ready() const { return built_ == 4 && !chain_.empty() && warmed_ >= PassCount(); }
    // Writes Source() with its glow into `framebuffer` (width x height, the size Source was asked for).
    // The glow fades in over its first kFadeInSeconds, so it does not switch on with a jump.
    // With `changed` (possibly empty), Source() differs from what the last Apply read only inside those
    // rectangles: the halvings are worked out again only where they reach, the rest is kept.
    // With `drawn`, `framebuffer` keeps what the last Apply wrote into it unless the caller says
    // otherwise by leaving `changed` out: the picture is then written only where it or its light
    // changed, and `drawn` gets those rectangles (the whole target when it was written whole).
    void Apply(uint32_t framebuffer, int width, int height, const BloomSettings& settings, float deltaTime,
               const std::vector<ScreenRect>* changed = nullptr, std::vector<ScreenRect>* drawn = nullptr);
    float fade() const { return fade_; }
    bool failed() const { return failed_; }
    // Lets the GPU storage of the glow's textures go (a screen change: the next screen may not glow);
    // it is made again, empty, on the next glowing frame. The programs and their warming stay.
    void ReleaseTargets();

    static constexpr float kFadeInSeconds = 0.3f;

private:
    struct Program {
        uint32_t id = 0;
        int texel = -1, threshold = -1, intensity = -1;
    };
    static Program Build(const char* body);
    static int Levels(const BloomSettings& s) { return s.iterations < 1 ? 1 : s.iterations > 8 ? 8 : s.iterations; }
    void EnsureChain(int width, int height, int levels);
    int PassCount() const { return 2 * static_cast<int>(chain_.size()); }
    // Runs passes [first, first + count) of the chain, the last one writing into `framebuffer`; the
    // bright pass and halvings only inside `regions` when given (per level, that level's texels), the
    // sum into the largest level and the composite only inside `within` when given.
    void RunPasses(uint32_t framebuffer, int width, int height, const BloomSettings& s, int first, int count,
                   const std::vector<std::vector<ScreenRect>>* regions = nullptr,
                   const std::vector<ScreenRect>* within = nullptr);
    // The level a sum is made from: the smallest level itself, then each with those below it added.
    RenderTexture& summed(int i) const;
    // Where each level's halving can differ from the last frame's when Source() changed in `changed`.
    void LevelRegions(const std::vector<ScreenRect>& changed);
    void Release();
    void Pass(const Program& p, RenderTexture& from, uint32_t framebuffer, int width, int height);

    std::shared_ptr<RenderTexture> source_;
    // Each level as halved from the one above (chain_), and with the wider blur of those below added
    // (sums_, one fewer: the smallest level has nothing below it). Kept apart so that a halving worked
    // out again in part reads the level above as halved, not with its sum.
    std::vector<std::shared_ptr<RenderTexture>> chain_, sums_;
    // Whether chain_ holds what the last Apply worked out from Source(), with these settings.
    bool chainValid_ = false;
    float chainThreshold_ = 0, chainKnee_ = 0;
    std::vector<std::vector<ScreenRect>> regions_; // per level, scratch of LevelRegions
    // The light as the last composite added it and the sum below the largest level, read back; that
    // composite's target and strength. A frame where they differ only in places adds the sum and
    // writes its target only there.
    std::vector<uint8_t> light_, below_, scratch_;
    bool keptValid_ = false;
    uint32_t lightTarget_ = 0;
    int lightWidth_ = 0, lightHeight_ = 0;
    float lightStrength_ = -1;
    DamageBoxes lightBoxes_{0, 0}, sumBoxes_{0, 0};
    std::vector<ScreenRect> rects_;
    Program prefilter_, down_, up_, composite_;
    std::shared_ptr<RenderTexture> warm_; // the one-texel target of the programs' first draws
    uint32_t vao_ = 0, generation_ = 0;
    int built_ = 0, warmed_ = 0; // programs compiled; passes run once since the textures were made
    bool failed_ = false, blankDrawn_ = false;
    float fade_ = 0;
};

} // namespace engine
