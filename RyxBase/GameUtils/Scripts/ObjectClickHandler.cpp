#include "RyxBase/GameUtils/Scripts/ObjectClickHandler.h"

#include "core/PluginManager.h"
#include "engine/core/GameObject.h"

void ObjectClickHandler::OnPointerDown(engine::ui::PointerEventData&) {
    if (OnTap) OnTap(gameObject());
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
