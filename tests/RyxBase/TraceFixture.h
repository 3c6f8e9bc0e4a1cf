/*
 * Builds a small tracing scene and drives it with injected pointers. SetUp makes the camera,
 * picture and brush; a test then calls Build with a callback that adds shapes, which creates the
 * painter, container and input around them. The pointer helpers take world positions, turn them
 * into pixels and step the engine, so a test reads like a finger moving. A separate recorder can
 * be attached to the input after Build to log its events.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "RyxBase/TraceCurve/GeometryContainer.h"
#include "TestScreen.h"
#include "RyxBase/TraceCurve/TraceBrushMover.h"
#include "RyxBase/TraceCurve/TraceInput.h"
#include "RyxBase/TraceCurve/TracePainter.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

// On the test screen (TestScreen.h) the traced picture is 200 x 200 pixels over the 20 visible units; the
// brush is 1 unit square.
struct TraceFixture : ::testing::Test {
    // A fresh engine for each test, constructed before any object is made. The pointers below
    // refer to objects in its scene and are never deleted here.
    engine::Engine engine;
    engine::Camera* camera = nullptr;
    engine::GameObject* picture = nullptr;
    engine::GameObject* brush = nullptr;
    TraceCurve::TracePainter* painter = nullptr;
    TraceCurve::GeometryContainer* container = nullptr;
    TraceCurve::TraceInput* input = nullptr;
    static constexpr float kDt = 1.f / 60.f;

    void SetUp() override {
        camera = MakeTestScreen();
        // Without a graphics device there is no camera. The fatal failure ends SetUp here and the
        // test body doesn't run.
        ASSERT_NE(camera, nullptr);

        picture = engine::GameObject::Create("Picture");
        auto* sr = picture->AddComponent<engine::SpriteRenderer>();
        // 200 pixels at 10 pixels per unit make 20 units, so the picture exactly fills the view.
        // The brush below works out at 10 / 10 = 1 unit.
        sr->sprite = engine::Sprite::FromTexture(engine::Texture2D::FromImage(engine::Image(200, 200, 0xFF0000FF)), 10.f);

        brush = engine::GameObject::Create("Brush");
        brush->AddComponent<engine::SpriteRenderer>()->sprite =
            engine::Sprite::FromTexture(engine::Texture2D::FromImage(engine::Image(10, 10, 0xFFFFFFFF)), 10.f);
    }

    // Builds the painter, container and input with the shapes made by `shapes`.
    template <class F> void Build(F&& shapes, TraceCurve::TracePainter::Quality q = TraceCurve::TracePainter::Quality::High) {
        auto* root = engine::GameObject::Create("Tracing");
        painter = root->AddComponent<TraceCurve::TracePainter>();
        painter->TraceObject = picture->transform();
        painter->BrushObject = brush->transform();
        painter->BrushTexture = engine::Texture2D::FromImage(engine::Image(4, 4, 0xFFFFFFFF));
        painter->RenderTextureQuality = q;
        auto* fig = engine::GameObject::Create("Figure", root->transform());
        container = fig->AddComponent<TraceCurve::GeometryContainer>();
        // The container exists by now but the input doesn't, so the callback may add shapes but
        // must not touch the input.
        shapes();
        input = root->AddComponent<TraceCurve::TraceInput>();
        input->TracePainter = painter;
        input->GeometryContainer = container;
        // Works out the points at once, so a test can start tracing without stepping a frame
        // first.
        container->UpdateSegments();
    }

    // Needs the container, so it can only be called from the Build callback or later. It sets just
    // the two ends; the tangents of a curve are left to the caller.
    template <class T> T* Shape(engine::Vec3 a, engine::Vec3 b, bool cont = false) {
        auto* go = engine::GameObject::Create("shape", container->transform());
        T* g = go->AddComponent<T>();
        g->Start = a;
        g->End = b;
        g->ShouldContinue = cont;
        container->Objects.emplace_back(g);
        return g;
    }

    static engine::Vec2 Px(engine::Vec2 world) { return ScreenOf(world); }
    // Each helper injects one event and steps one frame, so the event has been handled on return.
    // For example, Down({2, 1}) presses at pixel (120, 110).
    void Down(engine::Vec2 world, int finger = 0) { engine::Input::InjectPointer(finger, engine::TouchPhase::Began, Px(world)); Step(); }
    void MoveTo(engine::Vec2 world, int finger = 0) { engine::Input::InjectPointer(finger, engine::TouchPhase::Moved, Px(world)); Step(); }
    // The end event is given pixel (0, 0), not the last place touched, so a lift says nothing
    // about where the finger was.
    void Up(int finger = 0) { engine::Input::InjectPointer(finger, engine::TouchPhase::Ended, {}); Step(); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Step(kDt);
    }
    engine::Vec3 BrushAt() const { return brush->transform()->position(); }
};

// Counts events by kind for one input.
struct TraceEvents {
    int start = 0, finish = 0, cancel = 0, all = 0, brake = 0;
    std::vector<float> progress;
    std::vector<std::string> order;

    // The listeners keep a pointer to this recorder, so it has to stay in place and alive for as
    // long as the input can raise events.
    void Watch(TraceCurve::TraceInput& in) {
        in.OnGeometryStart.Add([this](TraceCurve::Geometry*) { ++start, order.push_back("start"); });
        in.OnGeometryFinish.Add([this](TraceCurve::Geometry*) { ++finish, order.push_back("finish"); });
        in.OnGeometryCancel.Add([this](TraceCurve::Geometry*) { ++cancel, order.push_back("cancel"); });
        in.OnAllGeometryFinish.Add([this](TraceCurve::Geometry*) { ++all, order.push_back("all"); });
        in.OnBrake.Add([this] { ++brake, order.push_back("brake"); });
        // Progress is kept out of the order list, which then holds only the discrete events and
        // can be compared as a whole.
        in.OnProgress.Add([this](float p) { progress.push_back(p); });
    }
};
