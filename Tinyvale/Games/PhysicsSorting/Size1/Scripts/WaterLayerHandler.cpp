/*
 * Keeps the water in a hanging glass level and decides when it shows. Start tilts the glass and
 * wraps the ObjectHandler's pick and right-answer callbacks, so picking hides the water and a
 * right answer moves the glass to the Default layer. Update then turns the pivot against the
 * glass, and touching a wall shows the water again.
 */
#include "Tinyvale/Games/PhysicsSorting/Size1/Scripts/WaterLayerHandler.h"

#include <cmath>

#include "Tinyvale/Games/PhysicsSorting/Common/Scripts/ObjectHandler.h"
#include "Tinyvale/Games/PhysicsSorting/Common/Scripts/SortingParts.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"

namespace PhysicsSorting::Size1::Scripts {

using Common::Scripts::ObjectHandler;

namespace {
// Brings an angle into 0 up to 360; the second fmod is needed because the first keeps the sign:
// -10 gives -10, then 350.
float Wrap360(float a) { return std::fmod(std::fmod(a, 360.f) + 360.f, 360.f); }
} // namespace

void WaterLayerHandler::Start() {
    rb = GetComponent<engine::Rigidbody2D>();
    transform()->SetRotation(engine::Quat::Euler(0, 0, kHangAngle));
    if (rb) rb->SetRotation(kHangAngle);
    for (auto* r : GetComponentsInChildren<engine::SpriteRenderer>())
        if (r != waterLayerSprite.get()) {
            glass_ = r;
            break;
        }
    auto* handler = GetComponent<ObjectHandler>();
    if (!handler) {
        engine::Log::Warning("WaterLayerHandler: " + gameObject()->name + " has no ObjectHandler");
        return;
    }
    // The callback already there is moved into the new one and run first, so replacing the slot
    // does not lose it.
    auto pick = std::move(handler->OnPickAction);
    handler->OnPickAction = [this, pick] {
        if (pick) pick();
        if (waterLayerSprite) waterLayerSprite->SetEnabled(false);
    };
    auto right = std::move(handler->OnRightAnsAction);
    handler->OnRightAnsAction = [this, right] {
        if (right) right();
        gameObject()->layer = engine::LayerMask::NameToLayer("Default");
    };
}

void WaterLayerHandler::Update() {
    if (glass_ && waterLayerSprite) waterLayerSprite->sortingOrder = glass_->sortingOrder + 1;
    if (!pivot) return;
    engine::Vec3 e = transform()->eulerAngles();
    // Cancels the parent's tilt: at a hang angle of 10 the pivot gets -10.
    pivot->SetLocalEulerAngles({-Wrap360(e.x), -Wrap360(e.y), -Wrap360(e.z)});
}

void WaterLayerHandler::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (collision.gameObject && collision.gameObject->CompareTag("Wall") && waterLayerSprite) waterLayerSprite->SetEnabled(true);
}

} // namespace PhysicsSorting::Size1::Scripts
