/*
 * Shifts a layer from its starting position by fractions of the content's and an optional parent's
 * offsets.
 */
#include "shell/MainScreen/TrueParallax.h"

#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "shell/MainScreen/SelectionScreenHandler.h"

void TrueParallax::Start() {
    originalPos = transform()->localPosition();
    screenHandler = farmScreen;
    if (auto* screen = screenHandler.get()) content = engine::Ref<engine::Transform>(screen->_contentRect.get());
    started_ = true;
}

void TrueParallax::Update() {
    if (!started_) return;
    engine::Vec3 p = originalPos;
    // At speed 30, content at x -500 moves the layer by -150. Starting from originalPos each frame
    // keeps shifts from adding up.
    if (auto* c = content.get()) p.x += c->localPosition().x * speed * 0.01f;
    if (auto* parent = parentTransform.get()) {
        const engine::Vec2 a = parent->anchoredPosition();
        p.x += a.x * 0.01f;
        p.y += a.y * 0.01f;
    }
    transform()->SetLocalPosition(p);
}
