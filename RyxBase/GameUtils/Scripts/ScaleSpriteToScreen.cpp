/*
 * Works out the main camera's visible world size once at start, divides it by the sprite's
 * unscaled size and writes the result as the local scale. A missing renderer or a sprite without
 * size is logged and leaves the scale as it was.
 */
#include "RyxBase/GameUtils/Scripts/ScaleSpriteToScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"

namespace RyxBase::GameUtils::Scripts {

void ScaleSpriteToScreen::Start() {
    if (!spriteRenderer) {
        engine::Log::Error("ScaleSpriteToScreen: the sprite renderer is not assigned on " + gameObject()->name);
        return;
    }
    engine::Camera* cam = engine::Camera::main();
    // orthographicSize is half the visible height, so 5.76 gives 11.52 units; on a 1080 by 1920
    // screen the width is then 6.48.
    const float height = 2.f * (cam ? cam->orthographicSize : 5.76f);
    const float width = engine::Screen::height() > 0
                            ? height * static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height())
                            : height;
    // The sprite's own size at scale 1, whatever scale the object has now.
    engine::Vec3 scale = transform()->lossyScale();
    engine::Vec3 size = spriteRenderer->bounds().size();
    // Bounds include the current scale: 4 units wide at scale 2 means 2 at scale 1. A zero scale
    // yields size 0, which the next check stops before it becomes a divisor.
    float sw = scale.x != 0 ? size.x / scale.x : 0, sh = scale.y != 0 ? size.y / scale.y : 0;
    if (sw <= 0 || sh <= 0) {
        engine::Log::Warning("ScaleSpriteToScreen: " + gameObject()->name + " has no sprite size to fit");
        return;
    }
    transform()->SetLocalScale({width / sw, height / sh, 1});
}

} // namespace RyxBase::GameUtils::Scripts
