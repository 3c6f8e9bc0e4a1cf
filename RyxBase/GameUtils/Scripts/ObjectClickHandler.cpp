#include "RyxBase/GameUtils/Scripts/ObjectClickHandler.h"

#include "core/PluginManager.h"
#include "engine/core/GameObject.h"

void ObjectClickHandler::OnPointerDown(engine::ui::PointerEventData&) {
    // A second finger landing in the frame a tap already removed the object finds nothing left to tap.
    if (gameObject()->IsDestroyPending()) return;
    OnTap.Invoke(gameObject());
    if (!_tapSound) return;
    if (auto* app = PluginManager::Instance()) {
        app->PlaySound(_tapSound);
        app->Padtapped = true;
    }
}

void ObjectClickHandler::LateUpdate() {
    if (!CheckDestroyFunc) return;
    engine::Vec3 p = transform()->position();
    if (CheckDestroyFunc({p.x, p.y})) engine::Destroy(gameObject());
}
