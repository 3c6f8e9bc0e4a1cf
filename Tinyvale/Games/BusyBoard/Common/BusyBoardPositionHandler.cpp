/*
 * Moves the camera over the board: it shows the whole board, glides in to the top-left corner,
 * then lets the player pan by dragging the bare board. Drag events only compute a clamped target
 * and raise a flag; Update does the moving, easing towards that target frame by frame. Dragging is
 * ignored until the opening sequence sets isReady.
 */
#include "Tinyvale/Games/BusyBoard/Common/BusyBoardPositionHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

engine::Camera* BusyBoardPositionHandler::TheCamera() const { return engine::Camera::main(); }

void BusyBoardPositionHandler::Start() {
    // The order matters: the bounds are worked out from this size, and ZoomSequence later
    // overwrites the camera's own size with the overview's.
    CalculateStartOrthographicSize();
    CalculateBounds();
    engine::Camera* cam = TheCamera();
    // The leftmost and highest position the camera may take, so the view opens on the top-left
    // corner of the board.
    startPoint = {bottomLeftBound.x, topRightBound.y, cam ? cam->transform()->position().z : kOverviewPosition.z};
    StartCoroutine(ZoomSequence());
}

void BusyBoardPositionHandler::CalculateStartOrthographicSize() {
    if (engine::Camera* cam = TheCamera()) startOrthographicSize = cam->orthographicSize;
}

void BusyBoardPositionHandler::CalculateBounds() {
    float h = startOrthographicSize;
    float sw = static_cast<float>(engine::Screen::width()), sh = static_cast<float>(engine::Screen::height());
    // The orthographic size is half the view's height, and the aspect ratio turns it into half the
    // width: a size of 5.4 at 1280 x 720 gives 9.6.
    float w = sh > 0 ? h * sw / sh : h;
    if (!boundsTransform) {
        // With nothing to measure, both corners coincide and panning is pinned to the overview's
        // centre.
        bottomLeftBound = topRightBound = {kOverviewPosition.x, kOverviewPosition.y, 0};
        return;
    }
    engine::Bounds b = boundsTransform->bounds();
    // The bounds limit the camera's centre, so they are the board's edges moved in by half a view.
    // A 41.6 wide board centred on x 0 with w = 9.6 allows x from -11.2 to 11.2.
    bottomLeftBound = {b.min().x + w, b.min().y + h, 0};
    topRightBound = {b.max().x - w, b.max().y - h, 0};
}

engine::Routine BusyBoardPositionHandler::ZoomSequence() {
    engine::Camera* cam = TheCamera();
    if (cam) {
        cam->transform()->SetPosition(kOverviewPosition);
        cam->orthographicSize = kOverviewSize;
        cam->backgroundColor = startColor;
    }
    co_await engine::WaitForSeconds(kOverviewSeconds);
    // Looked up again after each wait, since the main camera may have changed or gone in the
    // meantime.
    cam = TheCamera();
    if (cam) {
        // The tween outlives this block, so it holds a Ref and checks it on each call instead of
        // keeping a bare pointer.
        engine::Ref<engine::Camera> camRef(cam);
        float to = startOrthographicSize;
        engine::Tweens::To([camRef] { return camRef ? camRef->orthographicSize : 0.f; },
                           [camRef](float v) {
                               if (camRef) camRef->orthographicSize = v;
                           },
                           to, kGlideSeconds)
            .SetTarget(cam);
        engine::DoMove(cam->transform(), startPoint, kGlideSeconds);
    }
    co_await engine::WaitForSeconds(kGlideSeconds);
    // Set only after the glide, so that a drag cannot pull against the tween.
    isReady = true;
    cam = TheCamera();
    if (!cam) co_return;
    cam->transform()->SetPosition(startPoint);
    // A board without a banner template simply has none.
    if (bannerobject.empty() || !engine::Templates::Has(bannerobject)) co_return;
    // Parented to the camera, so the banner stays in place on screen while the board is panned.
    engine::GameObject* banner = engine::Instantiate(bannerobject, cam->transform());
    if (!banner) co_return;
    banner->transform()->SetPosition(cam->ViewportToWorldPoint({0, 5.5f, 10}));
    banner->transform()->SetRotation(cam->transform()->rotation());
    _banner = engine::Ref<engine::GameObject>(banner);
}

void BusyBoardPositionHandler::OnBeginDrag(engine::ui::PointerEventData&) {
    if (!isReady) return;
    engine::Camera* cam = TheCamera();
    if (!cam) return;
    hit_position = engine::Input::mousePosition();
    camera_position = cam->transform()->position();
    engine::Vec3 world = cam->ScreenToWorldPoint(hit_position);
    // A drag pans only if every collider under its starting point has the board's name; one toy
    // there keeps the view still for the whole drag.
    hitOnlyBoard = true;
    for (engine::Collider2D* c : engine::Physics2D::OverlapPointAll({world.x, world.y}))
        if (c->gameObject()->name != gameObject()->name) {
            hitOnlyBoard = false;
            break;
        }
}

void BusyBoardPositionHandler::OnDrag(engine::ui::PointerEventData&) {
    if (!isReady || !hitOnlyBoard) return;
    LeftMouseDrag();
}

void BusyBoardPositionHandler::LeftMouseDrag() {
    engine::Camera* cam = TheCamera();
    if (!cam) return;
    current_position = engine::Input::mousePosition();
    // Both points are converted with the camera where it is now, so its own movement since the
    // drag began cancels out and only the finger's travel counts.
    engine::Vec3 d = cam->ScreenToWorldPoint(current_position) - cam->ScreenToWorldPoint(hit_position);
    // Subtracting makes the board follow the finger: at dragSpeed 1, a drag of 2 units to the
    // right aims the camera 2 units left of where it was when the drag began.
    engine::Vec3 target = camera_position - d * dragSpeed;
    target.x = ClampAxis(target.x, bottomLeftBound.x, topRightBound.x);
    target.y = ClampAxis(target.y, bottomLeftBound.y, topRightBound.y);
    target.z = camera_position.z;
    target_position = target;
    flag = true;
}

// Leaves flag alone, so the view still eases to its last target after the finger lifts.
void BusyBoardPositionHandler::OnEndDrag(engine::ui::PointerEventData&) { hitOnlyBoard = false; }

float BusyBoardPositionHandler::ClampAxis(float value, float min, float max) {
    // A board narrower than the view has its minimum above its maximum: the view then stays at the
    // minimum rather than jumping between the two as the finger crosses it.
    if (value < min || min > max) return min;
    if (value > max) return max;
    return value;
}

void BusyBoardPositionHandler::Update() {
    if (!flag) return;
    engine::Camera* cam = TheCamera();
    if (!cam) return;
    engine::Vec3 pos = cam->transform()->position();
    // The share of the remaining distance covered this frame. Clamping stops a long frame from
    // overshooting: a product of 1.5 becomes 1 and lands on the target.
    float t = engine::mathf::Clamp01(engine::Time::deltaTime() * easingSpeed);
    pos = pos + (target_position - pos) * t;
    cam->transform()->SetPosition(pos);
    // The length is squared, so easing ends within 0.00001 units of the target.
    if ((target_position - pos).SqrLength() < 1e-10f) flag = false;
}
