/*
 * Holds the press, removal and scrolling behaviour of falling-object scenes. A press is passed to
 * a callback set from outside, so the object does not decide what a pop means. The background
 * keeps its pieces in a queue ordered from left to right, which Start fills and lines up and
 * Update shifts and rotates.
 */
#include "Tinyvale/Games/PoppingGames/Games/PopTheObjects/PopTheObjectsParts.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"

namespace PoppingGames::Games::PopTheObjects::Scripts {

void ObjectLifeCycleHandler::AddCollider() {
    auto* box = gameObject()->AddComponent<engine::BoxCollider2D>();
    if (auto* r = GetComponent<engine::SpriteRenderer>(); r && r->sprite) box->SetSize(r->sprite->size());
}

void ObjectLifeCycleHandler::OnPointerDown(engine::ui::PointerEventData&) {
    // A second press can arrive while destruction is pending; it must not raise ClickAction again.
    if (gameObject()->IsDestroyPending()) return;
    if (ClickAction) ClickAction(gameObject());
}

void ObjectLifeCycleHandler::LateUpdate() {
    if (DestroyYPos != 0 && transform()->position().y < DestroyYPos) engine::Destroy(gameObject());
}

void BgParallaxHandler::Start() {
    for (int i = 0; i < transform()->childCount(); ++i) _bgQueue.emplace_back(transform()->GetChild(i));
    if (_bgQueue.empty()) return;
    if (auto* r = _bgQueue.front()->gameObject()->GetComponent<engine::SpriteRenderer>())
        _offsetDistance = r->bounds().size().x;
    for (size_t i = 0; i < _bgQueue.size(); ++i) _bgQueue[i]->SetPosition({static_cast<float>(i) * _offsetDistance, 0, 0});
}

void BgParallaxHandler::Update() {
    if (_bgQueue.empty() || _offsetDistance <= 0) return;
    const float step = PARALLAX_STEP_DISTANCE * engine::Time::deltaTime();
    for (auto& piece : _bgQueue) {
        if (!piece) continue;
        engine::Vec3 p = piece->position();
        piece->SetPosition({p.x - step, p.y, p.z});
    }
    auto front = _bgQueue.front();
    // With width 10 and pieces at -10.1, -0.1 and 9.9, the first moves to 19.9. Measuring from the
    // last piece keeps the joints closed whatever the frame time.
    if (front && front->position().x < -_offsetDistance) {
        _bgQueue.pop_front();
        engine::Vec3 p = front->position();
        float right = _bgQueue.empty() || !_bgQueue.back() ? p.x : _bgQueue.back()->position().x;
        front->SetPosition({right + _offsetDistance, p.y, p.z});
        _bgQueue.push_back(front);
    }
}

} // namespace PoppingGames::Games::PopTheObjects::Scripts
