/*
 * Links the children of a rope object, in order, into one hinged chain when it wakes.
 */
#include "Tinyvale/Games/PinataGame/Common/Scripts/PinataParts.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Joints2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace PinataGame::Common::Scripts {

void RopeHelper::Awake() {
    engine::Transform* t = transform();
    // The first child has no sibling before it, so its hinge keeps the body set by the scene.
    for (int i = 1; i < t->childCount(); ++i) {
        auto* hinge = t->GetChild(i)->gameObject()->GetComponent<engine::HingeJoint2D>();
        auto* before = t->GetChild(i - 1)->gameObject()->GetComponent<engine::Rigidbody2D>();
        if (hinge && before) hinge->SetConnectedBody(before);
    }
}

} // namespace PinataGame::Common::Scripts
