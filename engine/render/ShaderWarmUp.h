#pragma once
#include <functional>
#include <vector>

#include "engine/render/DrawContext.h"
#include "engine/render/Texture.h"

namespace engine {

class Engine;

// One way of drawing the GL driver compiles its own code for on first use: the shader's features
// (a material's mask texture, shine, tiling, fill and water line, an alpha cutoff), the blend mode,
// whether blending is on at all (an opaque picture drawn opaque), the stencil mode, how the picture is
// sampled (whether its width and height are powers of two counts too), and whether it goes to the
// screen or into a render texture.
struct WarmDrawState {
    bool mask = false, shine = false, tiled = false, fill = false, waterLine = false, cutoff = false;
    BlendMode blend = BlendMode::Alpha;
    bool opaque = false;
    StencilMode stencil = StencilMode::None;
    FilterMode filter = FilterMode::Bilinear;
    TextureWrapMode wrap = TextureWrapMode::Clamp;
    bool powerOfTwoWidth = false, powerOfTwoHeight = false;
    bool intoTexture = false;
};

// Draws each state once, as a triangle that covers no pixel, in the frames `when` allows (the
// splash's), one or more a frame within `msPerFrame`, so the software rasteriser compiles them there
// instead of on the first frame of the screen that needs them. Nothing drawn changes a pixel.
class ShaderWarmUp {
public:
    static void Install(Engine& engine, std::vector<WarmDrawState> states, std::function<bool()> when,
                        double msPerFrame = 12.0);
    // States drawn so far by the installed warm-up (tests and benchmarks).
    static int Warmed();
    static int Pending();
};

} // namespace engine
