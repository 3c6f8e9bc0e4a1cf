#pragma once
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine::ui {

class CanvasGroup;
class Graphic;
class RectTransform;

// Tween shortcuts on UI objects, which are their targets (they die with them). Null gives an empty handle.
Tween DoColor(Graphic* g, Color to, float duration);
Tween DoFade(Graphic* g, float toAlpha, float duration);
Tween DoFade(CanvasGroup* group, float toAlpha, float duration);
Tween DoAnchorPos(RectTransform* rt, Vec2 to, float duration);
Tween DoSizeDelta(RectTransform* rt, Vec2 to, float duration);

// "Image", "Text", "RawImage", "Graphic" colour, "CanvasGroup" alpha and RectTransform anchoredPosition
// and sizeDelta for animation clips. Runs once per engine from the UI system.
void RegisterUiAnimationBindings();

} // namespace engine::ui
