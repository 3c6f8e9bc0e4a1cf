#include "RenderFixture.h"

#include "engine/render/LineRenderer.h"
#include "engine/render/RenderTexture.h"

using namespace engine;

namespace {
// Four pixels across: red, red, blue, blue (left to right), set to repeat.
std::shared_ptr<Texture2D> HalfAndHalf() {
    Image img(4, 1);
    for (int x = 0; x < 4; ++x) img.SetPixel(x, 0, x < 2 ? 0xFF0000FFu : 0x0000FFFFu);
    auto t = Texture2D::FromImage(std::move(img));
    t->SetFilterMode(FilterMode::Point);
    t->SetWrapMode(TextureWrapMode::Repeat);
    return t;
}

LineRenderer* Line(std::shared_ptr<Texture2D> texture) {
    auto* line = GameObject::Create("line")->AddComponent<LineRenderer>();
    line->SetPositions({{-0.8f, 0, 0}, {0.8f, 0, 0}});
    line->startWidth = line->endWidth = 0.4f;
    line->material = Material::Create("line");
    line->material->mainTexture = std::move(texture);
    return line;
}
} // namespace

TEST_F(RenderFixture, FillingValueFillsALineFromItsStartInTheTintAndLeavesTheRestPlain) {
    // Drawn into a render texture: 1.6 units of line over pixels 20..180 of a 200 x 200 target.
    auto rt = RenderTexture::Create(200, 200);
    camera->targetTexture = rt;
    auto* line = Line(Texture2D::FromImage(Image(4, 4, 0xFFFFFFFFu)));
    line->material->color = Color(0, 1, 0, 1);
    line->material->SetFloat("_FillingValue", -0.5f);
    EXPECT_FLOAT_EQ(line->material->GetFloat("_FillingValue"), -0.5f);
    Frame();
    Image img;
    ASSERT_TRUE(rt->ReadPixels(img));
    auto at = [&](int x) { return img.Pixel(x, 100); };
    // Filled (green) over the first half of its length, plain (the untinted white texture) over the rest.
    for (int x : {25, 60, 95}) EXPECT_TRUE(Near(at(x), 0x00FF00FF)) << x;
    for (int x : {105, 140, 175}) EXPECT_TRUE(Near(at(x), 0xFFFFFFFF)) << x;
    line->material->SetFloat("_FillingValue", -1.f);
    Frame();
    ASSERT_TRUE(rt->ReadPixels(img));
    EXPECT_TRUE(Near(at(175), 0x00FF00FF));
    line->material->SetFloat("_FillingValue", 0.f);
    Frame();
    ASSERT_TRUE(rt->ReadPixels(img));
    EXPECT_TRUE(Near(at(25), 0xFFFFFFFF));
}

TEST_F(RenderFixture, TilingRepeatsTheTextureAlongALineAndTheOffsetShiftsIt) {
    auto* line = Line(HalfAndHalf());
    // Once along the line: red on the first half, blue on the second.
    Image f = Frame();
    EXPECT_TRUE(Near(At(f, 40, 100), 0xFF0000FF));
    EXPECT_TRUE(Near(At(f, 160, 100), 0x0000FFFF));
    // Twice: red, blue, red, blue over quarters of 40 px.
    line->material->SetFloat("_Tiling", 2.f);
    EXPECT_EQ(line->material->GetTextureScale("_MainTex"), (Vec2{2, 1}));
    f = Frame();
    for (int q = 0; q < 4; ++q) EXPECT_TRUE(Near(At(f, 30 + 40 * q, 100), q % 2 == 0 ? 0xFF0000FF : 0x0000FFFF)) << q;
    // Half a texture's offset swaps the colours: the belt has moved by half a tile.
    line->material->SetTextureOffset("_MainTex", {0.5f, 0});
    f = Frame();
    for (int q = 0; q < 4; ++q) EXPECT_TRUE(Near(At(f, 30 + 40 * q, 100), q % 2 == 0 ? 0x0000FFFF : 0xFF0000FF)) << q;
}

TEST(MaterialTest, OnlyTheMainTextureHasAScaleAndOffset) {
    Material m("m");
    EXPECT_FALSE(m.textureTransformed());
    EXPECT_FALSE(m.fillEnabled);
    m.SetTextureScale("_MaskTex", {3, 3});
    m.SetTextureOffset("_Nope", {1, 1});
    EXPECT_FALSE(m.textureTransformed());
    m.SetTextureOffset("_MainTex", {0.25f, 0});
    EXPECT_TRUE(m.textureTransformed());
    EXPECT_TRUE(m.HasProperty("_Tiling"));
    EXPECT_TRUE(m.HasProperty("_FillingValue"));
    // A copy (one per line) carries the values and then goes its own way.
    m.SetFloat("_FillingValue", -0.25f);
    Material copy = m;
    copy.SetFloat("_FillingValue", -0.75f);
    EXPECT_FLOAT_EQ(m.fillAmount, 0.25f);
    EXPECT_FLOAT_EQ(copy.fillAmount, 0.75f);
}

TEST_F(RenderFixture, WaterLineTintsOnlyWhatIsBelowItsWorldHeightAndEachRendererKeepsItsOwnLine) {
    // Two white squares side by side; each has its own copy of the material and so its own water line.
    auto* left = AddSprite(Solid(0xFFFFFFFF, 80), {-0.5f, 0, 0});
    auto* right = AddSprite(Solid(0xFFFFFFFF, 80), {0.5f, 0, 0});
    left->materialInstance().SetFloat("_FloatPoint", 0.f);
    left->materialInstance().SetColor("_Tint", Color(0, 0, 1, 1));
    right->materialInstance().SetFloat("_FloatPoint", 0.3f);
    right->materialInstance().SetColor("_Tint", Color(0, 0, 1, 0.5f));
    EXPECT_FLOAT_EQ(left->materialInstance().GetFloat("_FloatPoint"), 0.f);
    EXPECT_TRUE(left->materialInstance().HasProperty("_Tint"));
    Image f = Frame();
    // Left: white above world y 0 (pixel row 100), fully blue below.
    EXPECT_TRUE(Near(At(f, 50, 120), 0xFFFFFFFF));
    EXPECT_TRUE(Near(At(f, 50, 80), 0x0000FFFF));
    // Right: its line is at y 0.3 (row 130), half-way to blue below it.
    EXPECT_TRUE(Near(At(f, 150, 135), 0xFFFFFFFF));
    EXPECT_TRUE(Near(At(f, 150, 110), 0x8080FFFF, 4));
    // Moving the line moves the tint with it.
    left->materialInstance().SetFloat("_FloatPoint", -0.3f);
    f = Frame();
    EXPECT_TRUE(Near(At(f, 50, 80), 0xFFFFFFFF));
    EXPECT_TRUE(Near(At(f, 50, 65), 0x0000FFFF));
    // A plain material is untouched.
    Material plain;
    EXPECT_FALSE(plain.waterLineEnabled);
}
