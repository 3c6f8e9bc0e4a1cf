/*
 * Checks the height after the frame's updates and destroys the object past the margin: with half
 * height 5 and margin 1, below y -6.
 */
#include "Tinyvale/Games/Balloons/Common/RemoveWhenBelowScreen.h"

#include "core/ScreenBoundsManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"

void RemoveWhenBelowScreen::LateUpdate() {
    if (transform()->position().y < -(ScreenBoundsManager::GetScreenHalfHeight() + margin)) engine::Destroy(gameObject());
}
