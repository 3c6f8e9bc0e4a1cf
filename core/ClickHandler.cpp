/*
 * Forwards pointer clicks to OnClick with the clicked object, and turns clicking on or off through
 * the collider that Awake looks up.
 */
#include "core/ClickHandler.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"

void ClickHandler::Awake() { _collider2D = GetComponent<engine::Collider2D>(); }

void ClickHandler::OnPointerClick(engine::ui::PointerEventData&) {
    if (OnClick) OnClick(gameObject());
}

void ClickHandler::EnableClick() {
    if (_collider2D) _collider2D->SetEnabled(true);
}

void ClickHandler::DisableClick() {
    if (_collider2D) _collider2D->SetEnabled(false);
}
