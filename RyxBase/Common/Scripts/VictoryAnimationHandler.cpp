/*
 * Scatters star copies at random points inside a rectangle taken from the main camera. Start
 * measures that rectangle once, so it must run before VictoryAnim, and later camera movement or
 * zoom is not followed.
 */
#include "RyxBase/Common/Scripts/VictoryAnimationHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/render/Camera.h"

namespace Tinyvale::Games::Common::Scripts {

void VictoryAnimationHandler::Start() {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return; // stars then all appear at the origin
    engine::Vec3 c = cam->transform()->position();
    // The orthographic size is half the view's height. A size of 5 with an aspect of 1.5 gives a
    // half width of 7.5, so a camera at x = 0 spans -7.5 to 7.5.
    const float h = cam->orthographicSize, w = h * cam->aspect();
    _xMin = c.x - w;
    _xMax = c.x + w;
    _yMin = c.y - h;
    _yMax = c.y + h;
}

void VictoryAnimationHandler::VictoryAnim() {
    for (int i = 0; i < kStarCount; ++i)
        SpawnStar({engine::Random::Range(_xMin, _xMax), engine::Random::Range(_yMin, _yMax), 0});
}

void VictoryAnimationHandler::SpawnStar(engine::Vec3 starPos) {
    engine::GameObject* star = engine::Instantiate(starTemplate);
    if (!star) return; // Instantiate has said which template is missing
    star->transform()->SetPosition({starPos.x, starPos.y, kStarZ});
    star->transform()->SetRotation(engine::Quat::Identity());
}

} // namespace Tinyvale::Games::Common::Scripts
