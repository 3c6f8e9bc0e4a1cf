/*
 * Adapts the level to its fish: the bottom collider is lowered at start, and ScaleObjects resizes
 * whatever hangs under the level's object parent.
 */
#include "Tinyvale/Games/PhysicsSorting/Size2/Scripts/SizeSortingSharkHelper.h"

#include "RyxBase/GameTemplates/DragAndBounceGame/Scripts/ScreenColliderHandler.h"
#include "Tinyvale/Games/PhysicsSorting/Common/Scripts/PhysicsSortingGameHandler.h"
#include "Tinyvale/Games/PhysicsSorting/Size2/Scripts/WaterObjectHandler.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

using RyxBase::GameTemplates::DragAndBounceGame::Scripts::ScreenColliderHandler;

void SizeSortingSharkHelper::Start() {
    if (auto* walls = GetComponent<ScreenColliderHandler>()) walls->MoveCollider(ScreenColliderHandler::Side::Bottom, kBottomDrop);
}

void SizeSortingSharkHelper::ScaleObjects(PhysicsSorting::Common::Scripts::PhysicsSortingGameHandler& level) {
    engine::Transform* parent = level.GetObjectParent();
    const float f = level.scaleFactor;
    for (int i = 0; i < parent->childCount(); ++i) {
        engine::Transform* child = parent->GetChild(i);
        // Multiplying keeps the sign of a mirrored x scale. The factor applies to the current
        // values, so a second call would compound it.
        child->SetLocalScale(child->localScale() * f);
        if (auto* fish = child->gameObject()->GetComponent<PhysicsSorting::Size2::Scripts::WaterObjectHandler>()) {
            // Bob distances are divided by the factor, which must not be zero: 1.25 takes 0.1 to
            // 0.08.
            fish->bigFishFloatDistance /= f;
            fish->smallFishFloatDistance /= f;
        }
    }
}
