#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Screen.h"

// A 200 x 200 screen showing world -10..10 on both axes: one world unit is 10 pixels and world (0, 0) is
// pixel (100, 100). Null when no graphics device can be made.
inline engine::Camera* MakeTestScreen() {
    if (!engine::GraphicsDevice::Ensure()) return nullptr;
    engine::Screen::SetResolution(200, 200);
    auto* go = engine::GameObject::Create("Main Camera");
    go->tag = "MainCamera";
    go->transform()->SetPosition({0, 0, -10});
    auto* camera = go->AddComponent<engine::Camera>();
    camera->orthographicSize = 10;
    camera->backgroundColor = engine::Color::Black();
    return camera;
}

inline engine::Vec2 ScreenOf(engine::Vec2 world) { return {100 + world.x * 10, 100 + world.y * 10}; }
