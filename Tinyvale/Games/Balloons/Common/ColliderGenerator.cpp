/*
 * Builds box walls around the visible area in two steps. Awake creates the parent object and
 * records the screen's half sizes and the banner height; Start turns those numbers into walls.
 * Offsets, widths, tags and switches are read in Start, so a value set before then still counts,
 * but bannerOffset is overwritten in Awake when an ads handler exists.
 */
#include "Tinyvale/Games/Balloons/Common/ColliderGenerator.h"

#include "core/AdsHandler.h"
#include "core/ScreenBoundsManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"

// The parent is moved to the world origin whatever this object's own position is.
void ColliderGenerator::Awake() {
    auto* parent = engine::GameObject::Create("Walls Parent", transform());
    parent->transform()->SetPosition({0, 0, 0});
    _edgeParentTransform = engine::Ref<engine::Transform>(parent->transform());
    _screenXDistance = ScreenBoundsManager::GetScreenHalfWidth();
    _screenYDistance = ScreenBoundsManager::GetScreenHalfHeight();
    if (auto* ads = KidsAppPlugin::Scripts::AdsHandler::Instance()) bannerOffset = ads->GetGameBannerAdHeightInWorldUnits() - 0.25f;
}

void ColliderGenerator::Start() {
    float W = _screenXDistance, H = _screenYDistance;
    if (generateHorizontalColliders) {
        // With H 5 and bannerOffset 0 the wall is 5 high, centred on y 6.5, and spans 4 to 9. A
        // taller banner makes it thinner and lifts its lower face by half the change.
        MakeWall("Top Edge", 0, H + COLLIDER_OFFSET_Horizontal_Up - 0.5f, 2 * W, H - bannerOffset, upColliderTag);
        // With H 5 the centre is y -5 and the span -7 to -3, so the top face stands 2 units inside
        // the view.
        MakeWall("Bottom Edge", 0, -(H + COLLIDER_OFFSET_Horizontal_Down - 2), 2 * W, COLLIDER_WIDTH_Horizontal_Down, downColliderTag);
    }
    if (generateVerticalColliders) {
        // The default offset 2 is half the width 4, which puts the inner face exactly on the
        // screen edge at -W; change the two together. The extra height carries the wall 4 units
        // past the top and bottom.
        MakeWall("Left Edge", -(W + COLLIDER_OFFSET_Vertical_Left), 0, COLLIDER_WIDTH_Vertical_Left,
                 2 * H + 2 * COLLIDER_WIDTH_Vertical_Left, leftColliderTag);
        MakeWall("Right Edge", W + COLLIDER_OFFSET_Vertical_Right, 0, COLLIDER_WIDTH_Vertical_Right,
                 2 * H + 2 * COLLIDER_WIDTH_Vertical_Right, rightColliderTag);
    }
}

// Creates one wall centred on (x, y) in world units; without the parent from Awake it does
// nothing.
void ColliderGenerator::MakeWall(const char* name, float x, float y, float w, float h, const std::string& tag) {
    if (!_edgeParentTransform) return;
    auto* wall = engine::GameObject::Create(name, _edgeParentTransform.get());
    wall->transform()->SetPosition({x, y, 0});
    wall->AddComponent<engine::BoxCollider2D>()->SetSize({w, h});
    // An empty tag leaves the new object's own tag in place.
    if (!tag.empty()) wall->tag = tag;
}
