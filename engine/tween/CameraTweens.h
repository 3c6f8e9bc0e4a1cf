#pragma once
#include "engine/tween/Tween.h"

namespace engine {

class Camera;

// The camera's orthographic size (half the visible height) towards `to`; the camera is the target.
// Its position tweens through its transform (DoMove, DoMoveY, ...). A null camera gives an empty handle.
Tween DoOrthoSize(Camera* camera, float to, float duration);

} // namespace engine
