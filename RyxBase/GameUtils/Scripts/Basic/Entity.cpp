/*
 * Gives an entity its collider pair at creation and finds the interaction collider by name
 * afterwards. Awake caches the touch collider and builds the contact filter, then
 * AddInteractionCollider adopts an existing interaction child or builds one shaped like the touch
 * collider. Enabling and disabling go through the cached pair, whereas GetInteractionCollider
 * searches the hierarchy.
 */
#include "RyxBase/GameUtils/Scripts/Basic/Entity.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PolygonCollider2D.h"
#include "utils/GameUtils/Collider2DExtension.h"

namespace RyxBase::GameUtils::Scripts {

void Entity::Awake() {
    _touchCollider2D = GetComponent<engine::Collider2D>();
    thisTransform = transform();
    // This is a bit mask, not a layer index: layer 8 would give 256. The child's own layer below
    // needs the index, hence NameToLayer there.
    _interactionLayer = engine::LayerMask::GetMask(InteractionLayerName);
    engine::ContactFilter2D filter;
    filter.useTriggers = false;
    filter.SetLayerMask(_interactionLayer);
    contactFilter_ = filter;
    // Must follow the caching of the touch collider, whose kind and shape the new child copies.
    AddInteractionCollider();
}

void Entity::SetColliderActive(bool value) {
    if (_touchCollider2D) _touchCollider2D->SetEnabled(value);
    if (_interactionCollider2D) _interactionCollider2D->SetEnabled(value);
}

// The hook runs after the new tag is stored, so overrides can read it. Writing tagToCompare
// directly skips the hook.
void Entity::SetTagToCompare(const std::string& tagName) {
    tagToCompare = tagName;
    OnTagChanged();
}

void Entity::SelfDestroy() { engine::Destroy(gameObject()); }

engine::Collider2D* Entity::GetInteractionCollider() const {
    for (auto* c : GetComponentsInChildren<engine::Collider2D>(false))
        if (c->gameObject()->name == InteractionColliderName) return c;
    return nullptr;
}

void Entity::AddInteractionCollider() {
    _interactionCollider2D = GetInteractionCollider();
    // An interaction child already present is kept with its own shape, so a repeated call adds no
    // second one.
    if (_interactionCollider2D) return;

    engine::GameObject* child = engine::GameObject::Create(InteractionColliderName, transform());
    engine::Transform* ct = child->transform();
    ct->SetLocalPosition({0, 0, 0});
    ct->SetRotation(engine::Quat::Identity());
    ct->SetLocalScale({1, 1, 1});

    engine::Collider2D* touch = _touchCollider2D.get();
    engine::Collider2D* made = nullptr;
    if (dynamic_cast<engine::BoxCollider2D*>(touch)) made = child->AddComponent<engine::BoxCollider2D>();
    else if (dynamic_cast<engine::CircleCollider2D*>(touch)) made = child->AddComponent<engine::CircleCollider2D>();
    else made = child->AddComponent<engine::PolygonCollider2D>();
    // Other kinds (a capsule, an edge) pass on only their offset; no collider of its own, nothing.
    if (touch) NUX::GameUtils::Collider2DExtension::CopyFrom(made, touch);
    _interactionCollider2D = made;
    child->layer = engine::LayerMask::NameToLayer(InteractionLayerName);
}

} // namespace RyxBase::GameUtils::Scripts
