#include "engine/render/ShaderWarmUp.h"

#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/render/ShaderProgram.h"

using namespace engine;

// The warm-up draws each state in the frames it is let, builds the shader programs they need there,
// and leaves every pixel of the screen as the frame alone draws it.
TEST_F(RenderFixture, TheWarmUpDrawsEachStateOnlyWhenLetAndChangesNoPixel) {
    AddSprite(Solid(0x3366CCFF, 50), {0, 0, 0});
    const Image plain = Frame();
    bool allowed = false;
    std::vector<WarmDrawState> states = {
        WarmDrawState{},
        WarmDrawState{.opaque = true, .powerOfTwoWidth = true, .powerOfTwoHeight = true},
        WarmDrawState{.blend = BlendMode::Additive, .intoTexture = true},
        WarmDrawState{.cutoff = true, .stencil = StencilMode::WriteMask},
        WarmDrawState{.mask = true, .shine = true, .tiled = true, .fill = true, .waterLine = true, .wrap = TextureWrapMode::Repeat},
    };
    ShaderWarmUp::Install(engine, states, [&allowed] { return allowed; }, 0.0);
    EXPECT_EQ(ShaderWarmUp::Pending(), 5);
    Frame();
    EXPECT_EQ(ShaderWarmUp::Warmed(), 0);

    allowed = true;
    const int built = ShaderProgramsBuilt();
    Image f = Frame();
    // A budget of nothing still draws one state a frame.
    EXPECT_EQ(ShaderWarmUp::Warmed(), 1);
    EXPECT_EQ(f.pixels, plain.pixels);
    for (int i = 0; i < 6; ++i) f = Frame();
    EXPECT_EQ(ShaderWarmUp::Warmed(), 5);
    EXPECT_EQ(ShaderWarmUp::Pending(), 0);
    EXPECT_GT(ShaderProgramsBuilt(), built); // the cutoff and the material's features are programs of their own
    EXPECT_EQ(f.pixels, plain.pixels);
}
