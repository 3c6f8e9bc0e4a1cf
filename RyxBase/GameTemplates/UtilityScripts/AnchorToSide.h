#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class BoxCollider2D;
}

namespace RyxBase::GameTemplates::UtilityScripts {

// Places its object against a side or corner of the visible screen, optionally so that a box's edge
// (not the pivot) touches that side.
class AnchorToSide : public engine::Component {
public:
    enum class AnchorX { Left = 0, Center = 1, Right = 2 };
    enum class AnchorY { Top = 0, Middle = 1, Bottom = 2 };

    // Template data.
    AnchorX _anchorX = AnchorX::Center;
    AnchorY _anchorY = AnchorY::Middle;
    engine::Vec2 _offset{};
    bool _useBoxColliderForOffset = false;
    engine::Ref<engine::BoxCollider2D> _boxCollider;

    void Awake() override;

    void Anchor();
    void Anchor(AnchorX x, AnchorY y, engine::Vec2 offset);
    void Anchor(AnchorX x, AnchorY y, engine::Vec2 offset, engine::BoxCollider2D* box);
};

} // namespace RyxBase::GameTemplates::UtilityScripts
