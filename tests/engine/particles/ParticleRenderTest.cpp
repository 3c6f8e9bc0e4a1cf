/*
 * Renders particle systems into an image and checks pixels, draw calls and triangle counts. Burst
 * makes motionless squares whose place and colour are known, so single pixels can be compared. The
 * last test builds a whole celebration instead and judges it by colour statistics, since its
 * particles are random. Pixels are packed as red, green, blue and alpha from the highest byte
 * down, so shifting right by 24 gives red.
 */
#include "../render/RenderFixture.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"

#include <algorithm>
#include <cmath>
#include <string>

using namespace engine;

namespace {
// The single-pixel checks use 100 pixels per unit with the world origin at (100, 100) and y
// pointing up, so (-0.5, 0.5) is read at (50, 150).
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
    // Each particle is a square of two triangles: 50 * 2 = 100.
    EXPECT_EQ(RenderSystem::Current()->frameStats().triangles, 100);
}

TEST_F(ParticleRenderTest, SortingLayerAndOrderDecideWhichBurstIsOnTop) {
    auto* green = Burst({0, 0, 0}, Color(0, 1, 0, 1), 1, 0.5f);
    auto* blue = Burst({0, 0, 0}, Color(0, 0, 1, 1), 1, 0.5f);
    green->GetComponent<ParticleSystemRenderer>()->sortingOrder = 2;
    Image img = Frame();
    EXPECT_TRUE(Near(At(img, 100, 100), 0x00FF00FF, 4));
    // The layer counts before the order: blue now covers green although green has the higher
    // sortingOrder.
    blue->GetComponent<ParticleSystemRenderer>()->SetSortingLayerName("Foreground");
    img = Frame();
    EXPECT_TRUE(Near(At(img, 100, 100), 0x0000FFFF, 4));
}

TEST_F(ParticleRenderTest, ColourOverLifetimeFadesTheDrawnParticles) {
    auto* ps = Burst({0, 0, 0}, Color(1, 1, 1, 1), 1, 0.5f);
    // Burst has already called Play, so this relies on particles taking their lifetime only when a
    // later frame emits them.
    ps->main.startLifetime = 1.f;
    ps->colorOverLifetime.enabled = true;
    ps->colorOverLifetime.color = Gradient::TwoColors(Color(1, 1, 1, 1), Color(1, 1, 1, 0));
    Image img = Frame();
    EXPECT_GT(At(img, 100, 100) >> 24, 0xF0u);
    engine.RunFrames(28, 1.f / 60.f);
    img = Frame(); // half its life: half faded over black
    // White at about half alpha over black gives red near 0x80; the bounds leave room for a few
    // frames either way.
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
    // The additive square must be drawn last. It adds 0.4 to the 0.5 below, and 0.9 * 255 is about
    // 230; drawn first, it would be covered by the opaque one.
    rb->sortingOrder = 1;
    Image img = Frame();
    uint32_t centre = At(img, 100, 100);
    EXPECT_NEAR(static_cast<int>(centre >> 24), 230, 6);
    EXPECT_TRUE(Near(At(img, 101, 199), 0x000000FF, 4)); // the circle leaves the square's corners empty... near the edge
    // The point is 43 pixels from the centre on both axes, so about 61 away: beyond the circle's
    // radius of 50 but within the square's half width.
    EXPECT_TRUE(Near(At(img, 57, 57), 0x000000FF, 4));   // outside the circle, inside its square
}

namespace {
// A celebration: yellow stars and six kinds of confetti thrown up from one point, falling and spinning.
GameObject* MakeConfettiBurst(Vec3 at) {
    auto* root = GameObject::Create("Confetti Burst");
    root->transform()->SetPosition(at);
    auto setup = [](ParticleSystem* ps, int count, float minSize, float maxSize) {
        ps->main.playOnAwake = false;
        ps->main.loop = false;
        ps->main.duration = 1.f;
        ps->main.startLifetime = MinMaxCurve(1.6f, 2.4f);
        ps->main.startSpeed = MinMaxCurve(4.f, 8.f);
        ps->main.startSize = MinMaxCurve(minSize, maxSize);
        ps->main.startRotation = MinMaxCurve(0.f, 360.f);
        ps->main.gravityModifier = 0.9f;
        ps->main.simulationSpace = ParticleSystemSimulationSpace::World;
        ps->emission.rateOverTime = 0.f;
        ps->emission.SetBursts({ParticleBurst(0.f, static_cast<float>(count))});
        ps->shape.shapeType = ParticleSystemShapeType::Cone;
        ps->shape.angle = 40;
        ps->shape.radius = 0.2f;
        ps->limitVelocityOverLifetime.enabled = true;
        ps->limitVelocityOverLifetime.drag = 0.6f;
        // Speeds stay far below 100, so the limit itself has no effect and drag alone slows the
        // particles.
        ps->limitVelocityOverLifetime.limit = 100.f;
        ps->rotationOverLifetime.enabled = true;
        ps->rotationOverLifetime.z = MinMaxCurve(-360.f, 360.f);
        ps->colorOverLifetime.enabled = true;
        // Alpha holds at 1 until 80% of life, then fades to 0. The shortest life is 1.6 s, so no
        // fading starts before 1.28 s.
        ps->colorOverLifetime.color = Gradient({{Color::White(), 0.f}}, {{1.f, 0.f}, {1.f, 0.8f}, {0.f, 1.f}});
    };
    auto* stars = root->AddComponent<ParticleSystem>();
    setup(stars, 24, 0.3f, 0.55f);
    stars->main.startColor = MinMaxGradient(Color(1, 1, 1, 1), Color(1, 0.8f, 0.6f, 1));
    stars->GetComponent<ParticleSystemRenderer>()->SetSprite("Star");
    stars->GetComponent<ParticleSystemRenderer>()->sortingOrder = 1;
    // Each child has its own sprite, which gives seven systems with the stars and 24 + 6 * 18 =
    // 132 particles.
    for (int i = 1; i <= 6; ++i) {
        auto* go = GameObject::Create("Confetti", root->transform());
        auto* ps = go->AddComponent<ParticleSystem>();
        setup(ps, 18, 0.2f, 0.35f);
        ps->noise.enabled = true;
        ps->noise.strength = 1.5f;
        ps->GetComponent<ParticleSystemRenderer>()->SetSprite("Confetti_" + std::to_string(i));
    }
    return root;
}
} // namespace

TEST_F(ParticleRenderTest, AConfettiBurstIsColourfulAndSpreadOut) {
    Screen::SetResolution(640, 480);
    camera->orthographicSize = 3.f;
    camera->backgroundColor = Color(0.93f, 0.96f, 1.f, 1.f);
    GameObject* burst = MakeConfettiBurst({0, -1.5f, 0});
    auto* ps = burst->GetComponent<ParticleSystem>();
    // Called on the root, this also advances the children, which the hue and draw call checks
    // depend on. It leaves the systems paused at 0.75 s, before any particle fades.
    ps->Simulate(0.75f);
    Image img = Frame();
    ASSERT_EQ(img.width, 640);
    SavePngFile(::testing::TempDir() + "particle_confetti.png", img); // kept to look at
    // Count pixels by hue in 12 bins, away from the pale background.
    int bins[12] = {};
    int coloured = 0;
    int left = 0, right = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            uint32_t p = img.Pixel(x, y);
            float r = (p >> 24) / 255.f, g = ((p >> 16) & 255) / 255.f, b = ((p >> 8) & 255) / 255.f;
            float mx = std::max({r, g, b}), mn = std::min({r, g, b});
            // Skips greyish pixels. The background differs by only 0.07 between its channels, so
            // it drops out here, and the hue formula below never divides by zero.
            if (mx - mn < 0.3f) continue;
            ++coloured;
            (x < img.width / 2 ? left : right)++;
            // Hue runs from 0 to 6 with red at 0, green at 2 and blue at 4. Adding 6 before fmod
            // keeps reds that lean to blue positive: -0.5 becomes 5.5.
            float h = mx == r ? std::fmod((g - b) / (mx - mn) + 6.f, 6.f) : mx == g ? (b - r) / (mx - mn) + 2.f : (r - g) / (mx - mn) + 4.f;
            // Two bins per unit of hue make 12, so pure blue falls into bin 8. The cap keeps the
            // index inside the array.
            ++bins[std::min(11, static_cast<int>(h * 2.f))];
        }
    int hues = 0;
    for (int n : bins)
        if (n > 150) ++hues;
    // A hue counts only above 150 pixels, so blended edges do not pass for a colour of their own.
    EXPECT_GE(hues, 5);
    // At 640 x 480 the coloured area must lie between 6144 and 153600 pixels: clearly visible, yet
    // not filling the screen.
    EXPECT_GT(coloured, img.width * img.height / 50);
    EXPECT_LT(coloured, img.width * img.height / 2);
    EXPECT_GT(left, coloured / 5); // thrown to both sides
    EXPECT_GT(right, coloured / 5);
    // Seven systems, seven textures: one draw call each.
    EXPECT_EQ(RenderSystem::Current()->frameStats().drawCalls, 7);
}
