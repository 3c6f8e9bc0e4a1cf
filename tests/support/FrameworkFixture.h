#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/AppTestFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/input/Input.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/ui/PointerInput.h"

namespace frameworktest {

// The app object, a main camera at the origin and pointer input reaching the touch colliders (not
// the interaction colliders). Pointer helpers take world points and inject screen pixels.
struct FrameworkFixture : apptest::AppFixture {
    engine::Camera* camera = nullptr;
    int builds = 0;

    void SetUp() override {
        AppFixture::SetUp();
        auto* cam = engine::GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->transform()->SetPosition({0, 0, -10});
        camera = cam->AddComponent<engine::Camera>();
        engine::ui::PointerInput::Install(~engine::LayerMask::GetMask("Interaction Layer"));
        // Game tests read state, not pixels: drawing every frame in the software rasteriser costs
        // most of their time. A test that looks at what is drawn calls DrawEveryFrame().
        SkipDrawing();
    }
    void DrawEveryFrame() {
        if (auto* render = engine::RenderSystem::Get()) render->SetFrameInterval(1);
    }
    void TearDown() override {
        engine::ui::PointerInput::Uninstall();
        AppFixture::TearDown();
    }

    // Builds an object whose fields are set before its creation hooks run, as a template would.
    engine::GameObject* Build(const std::function<void(engine::GameObject&)>& builder, engine::Transform* parent = nullptr) {
        std::string name = "FrameworkTestObject" + std::to_string(++builds);
        engine::Templates::Register(name, builder);
        return engine::Instantiate(name, parent);
    }

    engine::Vec2 Screen(engine::Vec3 world) const {
        engine::Vec3 s = camera->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    void Pointer(engine::TouchPhase phase, engine::Vec3 world, float dt = apptest::kFrame) {
        engine::Input::InjectPointer(0, phase, Screen(world));
        engine->Step(dt);
    }
    void Press(engine::Vec3 w, float dt = apptest::kFrame) { Pointer(engine::TouchPhase::Began, w, dt); }
    void MoveTo(engine::Vec3 w, float dt = apptest::kFrame) { Pointer(engine::TouchPhase::Moved, w, dt); }
    void Release(engine::Vec3 w, float dt = apptest::kFrame) { Pointer(engine::TouchPhase::Ended, w, dt); }
    // Presses at `from`, moves to `to` in `steps` frames and lets go there.
    void Drag(engine::Vec3 from, engine::Vec3 to, int steps = 10) {
        Press(from);
        for (int i = 1; i <= steps; ++i) MoveTo(from + (to - from) * (static_cast<float>(i) / steps));
        Release(to);
    }
    // The same, holding still at `to` until the shape has caught up with the finger before letting go.
    void DragAndSettle(engine::Vec3 from, engine::Vec3 to, int steps = 20) {
        Press(from);
        for (int i = 1; i <= steps; ++i) MoveTo(from + (to - from) * (static_cast<float>(i) / steps));
        engine->RunFor(0.4f, apptest::kFrame);
        Release(to);
    }
};

} // namespace frameworktest
