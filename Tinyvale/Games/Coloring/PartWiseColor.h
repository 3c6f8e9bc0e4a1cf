#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class PaintManager;
class SpriteRenderer;
} // namespace engine

namespace Tinyvale::Games::Coloring {

// One paintable part of a character; its sprite's sorting order decides which part a stroke takes.
class PartWiseColor : public engine::Component, public engine::ui::IPointerDownHandler {
public:
    bool isDown = false;
    int partIndex = 0;

    // Marks the part pressed when the point lies on its own shape (not just its collider's box).
    void OnPointerDown(engine::ui::PointerEventData& e) override;
    void EnableColoring();
    void DisableColoring();
    engine::PaintManager* GetPaintManager() const { return _paintManager.get(); }
    // Whether the screen point lies on the part's painted shape.
    bool Contains(engine::Vec2 screen) const;

    void Awake() override;

private:
    engine::Ref<engine::SpriteRenderer> _spriteRenderer;
    engine::Ref<engine::PaintManager> _paintManager;
};

} // namespace Tinyvale::Games::Coloring
