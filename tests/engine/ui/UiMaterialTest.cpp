#include <gtest/gtest.h>

#include "UiRenderFixture.h"
#include "engine/render/Material.h"

using engine::Color;

namespace {
int Red(uint32_t rgba) { return static_cast<int>((rgba >> 24) & 0xFF); }
} // namespace

TEST_F(UiRenderFixture, AnImageDrawsThroughItsMaterialsShineBand) {
    camera->backgroundColor = Color(0, 0, 0);
    ImageAt({0, 50}, {100, 40}, Color(0.4f, 0.4f, 0.4f));
    auto* shiny = ImageAt({0, -50}, {100, 40}, Color(0.4f, 0.4f, 0.4f));
    auto material = engine::Material::Create("Shine");
    material->shineEnabled = true;
    material->SetFloat("_ShineLocation", 0.5f);
    shiny->material = material;
    engine::Image f = Frame();
    // The band crosses the middle of the shiny image only; its ends and the plain image keep their colour.
    EXPECT_GT(Red(At(f, 100, 50)), Red(At(f, 55, 50)) + 20);
    EXPECT_NEAR(Red(At(f, 55, 50)), Red(At(f, 100, 150)), 4);
    EXPECT_NEAR(Red(At(f, 100, 150)), Red(At(f, 55, 150)), 4);
}
