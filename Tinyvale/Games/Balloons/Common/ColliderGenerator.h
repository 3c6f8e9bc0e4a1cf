/*
 * Declares the wall builder's settings and the measurements its two start-up steps share.
 */
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine { class Transform; }

// Box walls along the edges of the visible area, built once on the first frame under "Walls Parent".
class ColliderGenerator : public engine::Component {
public:
    // Distances from the screen edge to a wall's centre, not to its face; the top and bottom walls
    // add fixed corrections of their own.
    float COLLIDER_OFFSET_Horizontal_Up = 2, COLLIDER_OFFSET_Horizontal_Down = 2;
    float COLLIDER_OFFSET_Vertical_Left = 2, COLLIDER_OFFSET_Vertical_Right = 2;
    float COLLIDER_WIDTH_Horizontal_Down = 4, COLLIDER_WIDTH_Vertical_Left = 4, COLLIDER_WIDTH_Vertical_Right = 4;
    bool generateHorizontalColliders = true, generateVerticalColliders = true;
    // Collision code can tell the walls apart by these.
    std::string upColliderTag, downColliderTag, leftColliderTag, rightColliderTag;
    // World units taken off the top wall's height.
    float bannerOffset = 0;

    void Awake() override;
    void Start() override;
    // Null until Awake has created the parent.
    engine::Transform* wallsParent() const { return _edgeParentTransform.get(); }

private:
    void MakeWall(const char* name, float x, float y, float w, float h, const std::string& tag);
    engine::Ref<engine::Transform> _edgeParentTransform;
    float _screenXDistance = 0, _screenYDistance = 0;
};
