/*
 * Puts a main camera on the stack of a camera with bloom and takes it off again. The component
 * finds the main camera in Awake(), or in Start() if there was none yet, stacks it in Start() and
 * unstacks the same one in OnDestroy(). The work itself sits in free functions, and
 * GlowBloomSettings() feeds both the camera made here and the prewarming, so the two use the same
 * values.
 */
#include "Tinyvale/Games/GlowGames/Common/GlowGamesCameraHandler.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"

namespace Tinyvale::Games::GlowGames::Common {

void StackOnPostProcessingCamera(engine::Camera* mainCamera, engine::Camera* post, engine::ui::Canvas* canvas) {
    if (mainCamera && post && mainCamera != post) {
        mainCamera->renderType = engine::CameraRenderType::Overlay;
        auto& stack = post->cameraStack;
        // Entries whose camera is gone are dropped before the search, so they do not pile up.
        std::erase_if(stack, [](const engine::Ref<engine::Camera>& c) { return !c; });
        // Stacking the same pair again must not add a second entry for the main camera.
        if (std::none_of(stack.begin(), stack.end(), [&](const engine::Ref<engine::Camera>& c) { return c.get() == mainCamera; }))
            stack.emplace_back(mainCamera);
        // It sees what the main camera sees, so the glow lines up with the trails.
        post->transform()->SetPosition(mainCamera->transform()->position());
        post->orthographicSize = mainCamera->orthographicSize;
    }
    // Outside the block above, so the canvas gets its camera even when there is no separate
    // post-processing camera.
    if (canvas && mainCamera) canvas->worldCamera = engine::Ref<engine::Component>(mainCamera);
}

void UnstackFromPostProcessingCamera(engine::Camera* mainCamera, engine::Camera* post) {
    if (!mainCamera) return;
    // Comes before the check of `post`, so the main camera is restored even if the other one is
    // already gone.
    mainCamera->renderType = engine::CameraRenderType::Base;
    if (post) std::erase_if(post->cameraStack, [&](const engine::Ref<engine::Camera>& c) { return !c || c.get() == mainCamera; });
}

engine::Camera* MakePostProcessingCamera(engine::GameObject& root) {
    auto* go = engine::GameObject::Create("Post Processing Camera", root.transform());
    go->transform()->SetPosition({0, 0, -10});
    auto* camera = go->AddComponent<engine::Camera>();
    camera->backgroundColor = {0, 0, 0, 1};
    camera->cullingMask = 0;
    camera->depth = -10;
    // The glow's programs are built ahead at start (PrewarmGlow); else over its first frames, then it fades in.
    camera->bloom = GlowBloomSettings();
    return camera;
}

engine::BloomSettings GlowBloomSettings() {
    engine::BloomSettings s;
    s.enabled = true;
    s.threshold = 0.35f;
    s.intensity = 1.1f;
    s.iterations = 6;
    return s;
}

void PrewarmGlow() {
    if (auto* render = engine::RenderSystem::Get()) render->PrewarmBloom(GlowBloomSettings());
}

void GlowGamesCameraHandler::Awake() { _camera = engine::Camera::main(); }

void GlowGamesCameraHandler::Start() {
    if (!_camera) _camera = engine::Camera::main();
    StackOnPostProcessingCamera(_camera.get(), _postProcessingCamera.get(), _canvas.get());
}

void GlowGamesCameraHandler::OnDestroy() { UnstackFromPostProcessingCamera(_camera.get(), _postProcessingCamera.get()); }

} // namespace Tinyvale::Games::GlowGames::Common
