/*
 * Holds one bubble's pressed state. The pointer events lead to TryPop, which sets the flag, swaps
 * the sprite and then tells the listeners; ResetPop undoes the press without telling them.
 */
#include "Tinyvale/Games/PopIt/Common/PopHandler.h"

#include "engine/core/GameObject.h"
#include "engine/physics/CircleCollider2D.h"

namespace PopItGames::Common::Scripts {

void PopHandler::Awake() {
    _spriteRenderer = engine::Ref<engine::SpriteRenderer>(GetComponent<engine::SpriteRenderer>());
    auto* collider = gameObject()->AddComponent<engine::CircleCollider2D>();
    if (_setCustomColliderSize) collider->SetRadius(_customColliderSize);
}

void PopHandler::SetUpPop(PopSprite popSprite, std::function<void()> onPop) {
    _popSprite = std::move(popSprite);
    if (onPop) _onPop.Add(std::move(onPop));
    ShowSprite();
}

void PopHandler::TryPop() {
    // A single tap can arrive as enter, down and click; this lets just the first one through, so
    // listeners count one pop.
    if (_isPopped) return;
    _isPopped = true;
    ShowSprite();
    if (!_onPop.Empty()) _onPop.Invoke();
}

void PopHandler::ResetPop() {
    if (!_isPopped) return;
    _isPopped = false;
    ShowSprite();
}

void PopHandler::ShowSprite() {
    if (!_spriteRenderer) return;
    auto& s = _isPopped ? _popSprite.popped : _popSprite.normal;
    // A missing sprite leaves the current one showing.
    if (s) _spriteRenderer->sprite = s;
}

void PopHandler::SetSpriteColor(engine::Color color) {
    if (_spriteRenderer) _spriteRenderer->color = color;
}

} // namespace PopItGames::Common::Scripts
