/*
 * Tweens a camera's size through a Ref tested at each access: once it tests false, the getter
 * gives 0 and the setter does nothing.
 */
#include "engine/tween/CameraTweens.h"

#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"

namespace engine {

Tween DoOrthoSize(Camera* camera, float to, float duration) {
    if (!camera) return {};
    Ref<Camera> cam(camera);
    return Tweens::To([cam] { return cam ? cam->orthographicSize : 0.f; },
                      [cam](float v) {
                          if (cam) cam->orthographicSize = v;
                      },
                      to, duration)
        .SetTarget(camera);
}

} // namespace engine
