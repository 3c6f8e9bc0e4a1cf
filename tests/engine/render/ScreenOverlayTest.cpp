/*
 * The tests put renderers in the scene, call Frame() and compare single pixels, so a drawing rule
 * shows up as a colour at a known place. Sample points count from the bottom-left of a 200 by 200
 * frame in which one world unit covers 100 pixels. Renderers that report themselves as screen
 * overlays emit rectangles directly in those pixels, while the others go through the camera in
 * world units. The later tests use the same capture to check resizing, texture updates and the
 * choice of camera.
 */
#include "RenderFixture.h"

#include "engine/render/SpriteGeometry.h"


using namespace engine;

namespace {
// A pixel-space renderer like a screen overlay canvas: one quad at a fixed pixel rect.
struct PixelQuad : Renderer {
    // In screen pixels while overlay is true and in world units once it is false, since Emit
    // passes it on unchanged under an identity matrix.
    Rect rect;
    Color color = Color::White();
    bool overlay = true;
    bool screenSpaceOverlay() const override { return overlay; }
    void Emit(DrawContext& ctx) override { ctx.AddRect(Mat4::Identity(), rect, {0, 0, 1, 1}, color, BaseState(nullptr)); }
};

// A UI-style image: a sliced sprite stretched into a pixel rect, borders counted in screen pixels.
struct PixelImage : Renderer {
    std::shared_ptr<Sprite> sprite;
    Rect rect;
    bool screenSpaceOverlay() const override { return true; }
    void Emit(DrawContext& ctx) override {
        AppendSpriteInRect(ctx, *sprite, Mat4::Identity(), rect, SpriteDrawMode::Sliced, Color::White(),
                           BaseState(sprite->texture().get()), 1.f);
    }
};
} // namespace

TEST_F(RenderFixture, OverlaysDrawInPixelsAfterEveryCameraSortedAmongThemselves) {
    // Order 1000 is far above the quads' 2 and 1, yet both must cover the sprite: sorting orders
    // are not compared between overlays and what a camera draws.
    AddSprite(Solid(0xFF0000FF, 200), {0, 0, 0}, "Overlay", 1000);
    auto* a = GameObject::Create("a")->AddComponent<PixelQuad>();
    a->rect = {10, 10, 50, 50};
    a->color = Color(0, 1, 0);
    a->sortingOrder = 2;
    auto* b = GameObject::Create("b")->AddComponent<PixelQuad>();
    b->rect = {30, 30, 50, 50};
    b->color = Color(0, 0, 1);
    b->sortingOrder = 1;
    Image f = Frame();
    EXPECT_TRUE(Near(At(f, 20, 20), 0x00FF00FF));
    // a spans 10 to 60 and b spans 30 to 80, so 40 lies in both and 70 only in b.
    EXPECT_TRUE(Near(At(f, 40, 40), 0x00FF00FF)); // higher order on top
    EXPECT_TRUE(Near(At(f, 70, 70), 0x0000FFFF));
    EXPECT_TRUE(Near(At(f, 150, 150), 0xFF0000FF));

    // Not an overlay: the same quad is drawn by the camera in world units, sorted with sprites.
    b->overlay = false;
    // Half a world unit each way from the centre is pixels 50 to 150, which leaves 170 showing the
    // sprite.
    b->rect = {-0.5f, -0.5f, 1, 1};
    b->SetSortingLayerName("Overlay");
    // One above the sprite's 1000 in the same layer, as the order now decides between them.
    b->sortingOrder = 1001;
    f = Frame();
    EXPECT_TRUE(Near(At(f, 100, 100), 0x0000FFFF));
    EXPECT_TRUE(Near(At(f, 170, 170), 0xFF0000FF));
}

// Rectangles with their own draw states, in order: enough to build nested masks like a UI does.
struct PixelLayers : Renderer {
    struct Layer {
        Rect rect;
        StencilMode stencil;
        // The stencil value a pixel must already hold for the layer to act there; a mask that
        // matches raises it by one for the layers nested inside.
        uint8_t ref;
        Color color;
    };
    std::vector<Layer> layers;
    bool screenSpaceOverlay() const override { return true; }
    void Emit(DrawContext& ctx) override {
        for (auto& l : layers) {
            DrawState s = BaseState(nullptr);
            s.stencil = l.stencil;
            s.stencilRef = l.ref;
            ctx.AddRect(Mat4::Identity(), l.rect, {0, 0, 1, 1}, l.color, s);
        }
    }
};

TEST_F(RenderFixture, NestedMasksShowOnlyWhereAllOverlap) {
    auto* ui = GameObject::Create("ui")->AddComponent<PixelLayers>();
    // The first mask raises x 0 to 120 from 0 to 1, and the second raises only pixels already at
    // 1, so just x 80 to 120 reaches 2, where the yellow layer shows. The order matters: with the
    // masks swapped, the one testing for 1 would find only zeros. The white of the masks must not
    // appear on screen.
    ui->layers = {
        {{0, 0, 120, 200}, StencilMode::IncrementWhereEqual, 0, Color::White()},
        {{80, 0, 120, 200}, StencilMode::IncrementWhereEqual, 1, Color::White()},
        {{0, 0, 200, 200}, StencilMode::VisibleWhereEqual, 2, Color(1, 1, 0)},
        {{0, 150, 200, 50}, StencilMode::None, 0, Color(0, 0, 1)},
    };
    Image f = Frame();
    EXPECT_TRUE(Near(At(f, 100, 100), 0xFFFF00FF)); // inside both masks
    EXPECT_TRUE(Near(At(f, 50, 100), 0x000000FF));  // only the outer one
    EXPECT_TRUE(Near(At(f, 150, 100), 0x000000FF)); // only the inner one
    EXPECT_TRUE(Near(At(f, 50, 170), 0x0000FFFF));  // unmasked drawing is unaffected
    // Neighbouring layers differ in stencil mode or reference, so no two can share a draw call.
    EXPECT_EQ(RenderSystem::Current()->frameStats().drawCalls, 4);
}

TEST_F(RenderFixture, ScissorClipsToItsPixelRect) {
    struct Clipped : Renderer {
        bool screenSpaceOverlay() const override { return true; }
        void Emit(DrawContext& ctx) override {
            DrawState s = BaseState(nullptr);
            s.scissor = true;
            // Left, bottom, width and height: the open area is x 50 to 70 and y 60 to 90, so 95
            // falls just above it.
            s.scissorRect[0] = 50, s.scissorRect[1] = 60, s.scissorRect[2] = 20, s.scissorRect[3] = 30;
            ctx.AddRect(Mat4::Identity(), {0, 0, 200, 200}, {0, 0, 1, 1}, Color(1, 1, 1), s);
        }
    };
    GameObject::Create("clip")->AddComponent<Clipped>();
    Image f = Frame();
    EXPECT_TRUE(Near(At(f, 55, 65), 0xFFFFFFFF));
    EXPECT_TRUE(Near(At(f, 45, 65), 0x000000FF));
    EXPECT_TRUE(Near(At(f, 55, 95), 0x000000FF));
}

TEST_F(RenderFixture, SlicedImageInAPixelRectKeepsPixelBorders) {
    Image img(9, 9, 0xFFFFFFFF);
    for (int y = 3; y < 6; ++y)
        for (int x = 3; x < 6; ++x) img.SetPixel(x, y, 0x0000FFFF);
    auto tex = Texture2D::FromImage(img);
    // The three middle texels stretch over 154 pixels, so linear filtering would bleed white about
    // 25 pixels into the blue and spoil the sample at x 24.
    tex->SetFilterMode(FilterMode::Point);
    auto* ui = GameObject::Create("image")->AddComponent<PixelImage>();
    ui->sprite = Sprite::Create(tex, {0, 0, 9, 9}, {0.5f, 0.5f}, 100.f, {3, 3, 3, 3});
    ui->rect = {20, 20, 160, 60};
    Image f = Frame();
    EXPECT_TRUE(Near(At(f, 21, 50), 0xFFFFFFFF)); // 3 px border, whatever the sprite's own ppu
    EXPECT_TRUE(Near(At(f, 24, 50), 0x0000FFFF));
    // Inside the top-right corner, which covers x 177 to 180 and y 77 to 80.
    EXPECT_TRUE(Near(At(f, 178, 78), 0xFFFFFFFF));
    EXPECT_TRUE(Near(At(f, 100, 50), 0x0000FFFF));
    EXPECT_TRUE(Near(At(f, 100, 85), 0x000000FF));
}

TEST_F(RenderFixture, ScreenReportsSizeSafeAreaDpiAndResizes) {
    int seenW = 0, seenH = 0;
    int id = Screen::resized().Add([&](int w, int h) { seenW = w, seenH = h; });
    Screen::SetResolution(320, 240);
    EXPECT_EQ(seenW, 320);
    EXPECT_EQ(seenH, 240);
    EXPECT_EQ(Screen::width(), 320);
    EXPECT_EQ(Screen::safeArea(), (Rect{0, 0, 320, 240}));
    Screen::SetSafeArea(Rect{20, 0, 280, 240});
    EXPECT_EQ(Screen::safeArea().x, 20);
    EXPECT_FLOAT_EQ(Screen::dpi(), 160.f);
    Screen::SetDpi(320);
    EXPECT_FLOAT_EQ(Screen::dpi(), 320.f);
    Screen::ResetSettings();
    EXPECT_FLOAT_EQ(Screen::dpi(), 160.f);
    EXPECT_EQ(Screen::safeArea().x, 0);
    // The callback writes to locals of this test by reference, so it has to be removed before they
    // go out of scope.
    Screen::resized().Remove(id);
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeLeft);

    // The frame follows the new size, and the capture has it.
    Image f = Frame();
    // ResetSettings restored the dpi and safe area but left the resolution alone.
    EXPECT_EQ(f.width, 320);
    EXPECT_EQ(f.height, 240);
}

TEST_F(RenderFixture, TextureRegionUpdatesReachTheGpu) {
    auto tex = Texture2D::FromImage(Image(4, 4, 0xFF0000FF));
    tex->SetFilterMode(FilterMode::Point);
    AddSprite(Sprite::FromTexture(tex, 2.f), {0, 0, 0}); // 2 units: the whole screen
    // This frame comes before the update so that the change has to reach a texture that was
    // already drawn. Each texel covers 50 pixels, which puts the top-left one at x 0 to 50, y 150
    // to 200.
    EXPECT_TRUE(Near(At(Frame(), 25, 175), 0xFF0000FF));
    // Top-left texel in image coordinates is the top-left of the screen.
    tex->UpdateRegion(0, 0, Image(1, 1, 0x00FF00FF));
    Image f = Frame();
    EXPECT_TRUE(Near(At(f, 25, 175), 0x00FF00FF));
    EXPECT_TRUE(Near(At(f, 75, 175), 0xFF0000FF));
    EXPECT_EQ(tex->GetPixel(0, 3), 0x00FF00FFu); // texture space: origin bottom-left
    Image back;
    ASSERT_TRUE(tex->ReadPixels(back));
    // ReadPixels returns image order again, so the texel GetPixel finds at (0, 3) is back at (0,
    // 0).
    EXPECT_EQ(back.Pixel(0, 0), 0x00FF00FFu);
    EXPECT_EQ(back.Pixel(1, 0), 0xFF0000FFu);
}

TEST_F(RenderFixture, NoCameraClearsToBlackAndCameraMainPrefersTheTag) {
    auto* other = GameObject::Create("other")->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), camera);
    // Switching off the object and, below, disabling the component both take a camera out of the
    // choice.
    camera->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), other);
    other->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    AddSprite(Solid(0xFF0000FF), {0, 0, 0});
    // The sprite is in the scene, but without a camera nothing draws it.
    EXPECT_TRUE(Near(At(Frame(), 100, 100), 0x000000FF));
}
