#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Material;
}

namespace engine::ui {

class Canvas;
class RectTransform;
struct UiDrawArgs;

// Base of everything the UI draws: a colour, whether it catches pointer raycasts, and its rect.
class Graphic : public Component {
public:
    Color color = Color::White();
    // Multiplied on top of `color` by selectable transitions (press and disabled tints).
    Color tint = Color::White();
    bool raycastTarget = true;
    // Shared with every graphic given the same pointer (e.g. a shine band); null draws plain.
    std::shared_ptr<Material> material;

    Color GetColor() const { return color; }
    void SetColor(Color c) { color = c; }
    float GetAlpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }

    RectTransform* rectTransform() const;
    Canvas* canvas() const;
    // Screen point (pixels, origin bottom-left) inside this graphic's rect and not clipped away.
    virtual bool Raycast(Vec2 screenPoint) const;
    // Colour times tint, with the alpha of the canvas groups above.
    Color EffectiveColor() const;
    // Adds this graphic's geometry in its local units (the plain graphic draws nothing).
    virtual void Populate(const UiDrawArgs& args) { (void)args; }
    // The size the content would like (text and sprites); layouts and fitters read it.
    virtual Vec2 PreferredSize() const { return {-1, -1}; }
};

// Converts between a UI object's world space and screen pixels through its canvas.
Vec2 UiWorldToScreen(const Canvas* canvas, Vec3 world);
Vec3 UiScreenToWorld(const Canvas* canvas, Vec2 screen);

} // namespace engine::ui
