#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "Tinyvale/Games/PopToFill/WaterSegmentRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderFixture.h"

using namespace engine;
using PopToFill::Scripts::WaterSegmentRenderer;

namespace {

// Two segments of a translucent sea over a striped picture, their bottom below the screen, drawn by
// the renderer under test; the tops are set per test.
struct WaterSegmentTest : RenderFixture {
    std::shared_ptr<Mesh> left = std::make_shared<Mesh>(), right = std::make_shared<Mesh>();
    std::shared_ptr<Material> sea = Material::Create("sea");
    std::vector<MeshRenderer*> renderers;

    void SetUp() override {
        RenderFixture::SetUp();
        Image stripes(200, 200, 0xFFD080FF);
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; x += 7) stripes.SetPixel(x, y, 0x3050C0FF);
        AddSprite(Sprite::FromTexture(Texture2D::FromImage(stripes), 100.f), {0, 0, 0}, "Default", -10);
        sea->color = Color(0.25f, 0.62f, 0.95f, 0.55f);
    }
    static void SetQuad(Mesh& m, float x0, float x1, float top0, float top1) {
        m.vertices = {{x0, top0, 2}, {x1, top1, 2}, {x0, -1.4f, 2}, {x1, -1.4f, 2}};
        m.uv = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
        m.triangles = {0, 1, 3, 3, 2, 0};
    }
    void SetSurface(float a, float b, float c) {
        SetQuad(*left, -0.83f, 0.07f, a, b);
        SetQuad(*right, 0.07f, 0.91f, b, c);
    }
    template <class R> void Build() {
        for (auto* r : renderers) r->gameObject()->SetActive(false);
        renderers.clear();
        for (auto& m : {left, right}) {
            auto* go = GameObject::Create("segment");
            go->AddComponent<MeshFilter>()->mesh = m;
            auto* r = go->AddComponent<R>();
            r->material = sea;
            renderers.push_back(r);
        }
    }
};

TEST_F(WaterSegmentTest, DrawsTheSamePixelsAsTheWholeQuadAsTheSurfaceMovesAndDips) {
    // Still, waving within the band, and dipped far below where the band was.
    const float surfaces[][3] = {{0.3f, 0.3f, 0.3f}, {0.42f, 0.13f, 0.27f}, {0.31f, -0.55f, 0.05f}, {0.2f, 0.37f, -0.9f}};
    for (const auto& s : surfaces) {
        SCOPED_TRACE(s[1]);
        SetSurface(s[0], s[1], s[2]);
        Build<MeshRenderer>();
        Image whole = Frame();
        Build<WaterSegmentRenderer>();
        // The band starts at the first surface drawn; lower it first where this case dips.
        SetSurface(0.3f, 0.3f, 0.3f);
        Frame();
        SetSurface(s[0], s[1], s[2]);
        Image banded = Frame();
        ASSERT_EQ(whole.pixels.size(), banded.pixels.size());
        int differ = 0;
        for (size_t i = 0; i < whole.pixels.size(); i += 4) differ += std::memcmp(&whole.pixels[i], &banded.pixels[i], 4) != 0;
        EXPECT_EQ(differ, 0);
    }
}

TEST_F(WaterSegmentTest, AWaveRepaintsOnlyTheBandAndADeeperOneLowersIt) {
    SetSurface(0.3f, 0.3f, 0.3f);
    Build<WaterSegmentRenderer>();
    RenderSystem::Current()->SetSkipUnchangedFrames(true);
    Frame();
    auto* band = static_cast<WaterSegmentRenderer*>(renderers[0]);
    EXPECT_FLOAT_EQ(band->bandBottom(), 0.3f - band->bandRoom);

    // Within the band: repainted from a little over the highest top down to the step under the lowest
    // (0.2), not to the band's bottom.
    SetSurface(0.36f, 0.2f, 0.33f);
    Image waved = Frame();
    ScreenRect r = RenderSystem::Current()->redrawnRect();
    ASSERT_GT(r.height, 0);
    EXPECT_GE(r.y, static_cast<int>((0.2f - band->stepHeight + 1) * 100) - 2);
    EXPECT_LE(r.y + r.height, 140);
    RenderSystem::Current()->SetSkipUnchangedFrames(false);
    EXPECT_EQ(waved.pixels, Frame().pixels);
    RenderSystem::Current()->SetSkipUnchangedFrames(true);
    Frame();

    // Under it: the band reaches under the new low, and that frame repaints the segment's depth.
    SetSurface(0.3f, -0.4f, 0.3f);
    Frame();
    EXPECT_FLOAT_EQ(band->bandBottom(), -0.4f - band->bandRoom);
    EXPECT_EQ(RenderSystem::Current()->redrawnRect().y, 0);
    RenderSystem::Current()->SetSkipUnchangedFrames(false);
}

TEST_F(WaterSegmentTest, ATexturedQuadIsDrawnWhole) {
    SetSurface(0.3f, 0.1f, 0.3f);
    Build<WaterSegmentRenderer>();
    Frame();
    EXPECT_GT(RenderSystem::Current()->frameStats().triangles, 2 + 8);
    sea->mainTexture = Texture2D::FromImage(Image(4, 4, 0xFFFFFFFF));
    Frame();
    // The picture's two and two a segment, not the band's; the filter's own quad is what is drawn.
    EXPECT_EQ(RenderSystem::Current()->frameStats().triangles, 2 + 4);
    EXPECT_EQ(renderers[0]->mesh, nullptr);
}

} // namespace
