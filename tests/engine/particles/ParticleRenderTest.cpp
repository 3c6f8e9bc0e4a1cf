#include "../render/RenderFixture.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"

using namespace engine;

namespace {
struct ParticleRenderTest : RenderFixture {
    // A still, one-colour burst of plain squares at `pos`.
    ParticleSystem* Burst(Vec3 pos, Color color, int count, float size) {
        auto* go = GameObject::Create("burst");
        go->transform()->SetPosition(pos);
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->main.playOnAwake = false;
        ps->main.startSpeed = 0.f;
        ps->main.startSize = size;
        ps->main.startColor = color;
        ps->shape.enabled = false;
        ps->emission.rateOverTime = 0.f;
        ps->emission.SetBursts({ParticleBurst(0.f, static_cast<float>(count))});
        ps->Play();
        return ps;
    }
};
} // namespace

TEST_F(ParticleRenderTest, ParticlesShowTheirColourWhereTheyAreInOneDrawCall) {
    Burst({-0.5f, 0.5f, 0}, Color(1, 0, 0, 1), 50, 0.3f);
    Image img = Frame();
    EXPECT_TRUE(Near(At(img, 50, 150), 0xFF0000FF, 4));
    EXPECT_TRUE(Near(At(img, 150, 50), 0x000000FF, 4));
    EXPECT_TRUE(Near(At(img, 50, 100), 0x000000FF, 4)); // 0.3 units wide: nothing half a unit below
    EXPECT_EQ(RenderSystem::Current()->frameStats().drawCalls, 1);
    EXPECT_EQ(RenderSystem::Current()->frameStats().triangles, 100);
}

TEST_F(ParticleRenderTest, SortingLayerAndOrderDecideWhichBurstIsOnTop) {
    auto* green = Burst({0, 0, 0}, Color(0, 1, 0, 1), 1, 0.5f);
    auto* blue = Burst({0, 0, 0}, Color(0, 0, 1, 1), 1, 0.5f);
    green->GetComponent<ParticleSystemRenderer>()->sortingOrder = 2;
    Image img = Frame();
    EXPECT_TRUE(Near(At(img, 100, 100), 0x00FF00FF, 4));
    blue->GetComponent<ParticleSystemRenderer>()->SetSortingLayerName("Foreground");
    img = Frame();
    EXPECT_TRUE(Near(At(img, 100, 100), 0x0000FFFF, 4));
}

TEST_F(ParticleRenderTest, ColourOverLifetimeFadesTheDrawnParticles) {
    auto* ps = Burst({0, 0, 0}, Color(1, 1, 1, 1), 1, 0.5f);
    ps->main.startLifetime = 1.f;
    ps->colorOverLifetime.enabled = true;
    ps->colorOverLifetime.color = Gradient::TwoColors(Color(1, 1, 1, 1), Color(1, 1, 1, 0));
    Image img = Frame();
    EXPECT_GT(At(img, 100, 100) >> 24, 0xF0u);
    engine.RunFrames(28, 1.f / 60.f);
    img = Frame(); // half its life: half faded over black
    uint32_t red = At(img, 100, 100) >> 24;
    EXPECT_GT(red, 0x60u);
    EXPECT_LT(red, 0xA0u);
}

TEST_F(ParticleRenderTest, SpritesFromTheCacheAndAdditiveBlend) {
    auto* a = Burst({0, 0, 0}, Color(0.5f, 0, 0, 1), 1, 1.f);
    auto* b = Burst({0, 0, 0}, Color(0.4f, 0, 0, 1), 1, 1.f);
    a->GetComponent<ParticleSystemRenderer>()->SetSprite("Circle");
    auto* rb = b->GetComponent<ParticleSystemRenderer>();
    rb->SetSprite("Circle");
    rb->blendMode = BlendMode::Additive;
    rb->sortingOrder = 1;
    Image img = Frame();
    uint32_t centre = At(img, 100, 100);
    EXPECT_NEAR(static_cast<int>(centre >> 24), 230, 6);
    EXPECT_TRUE(Near(At(img, 101, 199), 0x000000FF, 4)); // the circle leaves the square's corners empty... near the edge
    EXPECT_TRUE(Near(At(img, 57, 57), 0x000000FF, 4));   // outside the circle, inside its square
}
