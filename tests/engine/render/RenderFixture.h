#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "engine/assets/Image.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

// A headless engine with a 200x200 screen and a camera showing world -1..1 on both axes, so one world
// unit is 100 pixels and world (0, 0) is pixel (100, 100).
struct RenderFixture : ::testing::Test {
    engine::Engine engine;
    engine::Camera* camera = nullptr;

    void SetUp() override {
        ASSERT_NE(engine::GraphicsDevice::Ensure(), nullptr);
        engine::Screen::SetResolution(200, 200);
        auto* go = engine::GameObject::Create("Main Camera");
        go->tag = "MainCamera";
        go->transform()->SetPosition({0, 0, -10});
        camera = go->AddComponent<engine::Camera>();
        camera->orthographicSize = 1.f;
        camera->backgroundColor = engine::Color::Black();
    }

    // A sprite of one colour, `px` pixels square at 100 pixels per unit.
    static std::shared_ptr<engine::Sprite> Solid(uint32_t rgba, int px = 100) {
        return engine::Sprite::FromTexture(engine::Texture2D::FromImage(engine::Image(px, px, rgba)), 100.f);
    }

    engine::SpriteRenderer* AddSprite(std::shared_ptr<engine::Sprite> s, engine::Vec3 pos, const char* layer = "Default",
                                      int order = 0) {
        auto* go = engine::GameObject::Create("sprite");
        go->transform()->SetPosition(pos);
        auto* r = go->AddComponent<engine::SpriteRenderer>();
        r->sprite = std::move(s);
        r->SetSortingLayerName(layer);
        r->sortingOrder = order;
        return r;
    }

    engine::Image Frame() {
        engine.Step(1.f / 60.f);
        engine::Image img;
        EXPECT_TRUE(engine::Renderer::CaptureScreen(img));
        return img;
    }

    // Pixel at screen coordinates with origin bottom-left, as 0xRRGGBBAA.
    static uint32_t At(const engine::Image& img, int x, int yFromBottom) {
        return img.Pixel(x, img.height - 1 - yFromBottom);
    }
};

// Channels of 0xRRGGBBAA within `tol` of each other.
inline ::testing::AssertionResult Near(uint32_t actual, uint32_t expected, int tol = 3) {
    for (int shift = 0; shift < 32; shift += 8) {
        int a = static_cast<int>((actual >> shift) & 255), e = static_cast<int>((expected >> shift) & 255);
        if (std::abs(a - e) > tol) {
            char buf[64];
            std::snprintf(buf, sizeof buf, "%08x vs expected %08x", actual, expected);
            return ::testing::AssertionFailure() << buf;
        }
    }
    return ::testing::AssertionSuccess();
}
