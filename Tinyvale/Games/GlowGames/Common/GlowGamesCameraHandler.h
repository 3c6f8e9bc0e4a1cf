#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Bloom.h"

namespace engine {
class Camera;
}
namespace engine::ui {
class Canvas;
}

namespace Tinyvale::Games::GlowGames::Common {

// The glow games' camera set-up: the main camera becomes an overlay on the stack of the post-processing
// camera, which draws first and lays the glow over both; a camera canvas renders with the main camera.
void StackOnPostProcessingCamera(engine::Camera* mainCamera, engine::Camera* postProcessingCamera, engine::ui::Canvas* canvas);
// Undoes it: the main camera draws on its own again.
void UnstackFromPostProcessingCamera(engine::Camera* mainCamera, engine::Camera* postProcessingCamera);
// Makes the post-processing camera of a glow game's template: a base camera at the main camera's place that
// clears to black, draws nothing of its own and glows.
engine::Camera* MakePostProcessingCamera(engine::GameObject& root);
// The glow games' bloom.
engine::BloomSettings GlowBloomSettings();
// Has the render system build the glow games' bloom ahead, while the app starts.
void PrewarmGlow();

class GlowGamesCameraHandler : public engine::Component {
public:
    // Template data.
    engine::Ref<engine::Camera> _postProcessingCamera;
    engine::Ref<engine::ui::Canvas> _canvas;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::Camera> _camera;
};

} // namespace Tinyvale::Games::GlowGames::Common
