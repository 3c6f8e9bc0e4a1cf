/*
 * Builds objects, keeps their component lists and spreads activation changes down the hierarchy,
 * leaving component activation and destruction to the current World. The Transform sits in slot 0
 * of the component list from Create onward, and each component caches a pointer to it, so
 * replacing the Transform means patching both.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

GameObject::GameObject() = default;
GameObject::~GameObject() = default;

GameObject* GameObject::Create(const std::string& name, Transform* parent) {
    World& w = World::Current();
    GameObject* go = w.CreateObject(name);
    auto t = std::make_unique<Transform>();
    t->gameObject_ = go;
    t->transform_ = t.get();
    // The Transform does not go through Attach, so its lifecycle flags are set by hand.
    t->awoken_ = t->started_ = true;
    go->transform_ = t.get();
    go->components_.push_back(std::move(t));
    if (parent) go->transform_->SetParent(parent, false);
    return go;
}

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = transform_; t; t = t->parent())
        if (!t->gameObject()->activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value || !IsAlive()) return;
    // The effective state is compared before and after. Switching an object under an inactive
    // parent changes its own flag but runs no hooks.
    bool was = activeInHierarchy();
    activeSelf_ = value;
    bool now = activeInHierarchy();
    if (was != now) PropagateActive(now);
}

void GameObject::PropagateActive(bool becameActive) {
    Ref<GameObject> self(this);
    World& w = World::Current();
    // Components may deactivate or destroy things while their hooks run; work from refs.
    std::vector<Ref<Component>> comps;
    for (auto& c : components_) comps.emplace_back(c.get());
    for (auto& c : comps) {
        if (!c) continue;
        if (becameActive) {
            // A hook may have switched this object off again, and then the remaining components
            // must not be activated.
            if (!activeInHierarchy()) return;
            w.Activate(c.get());
        } else {
            w.Deactivate(c.get());
        }
    }
    // A hook may also have destroyed this object, so check before reading its transform.
    if (!self) return;
    std::vector<Ref<GameObject>> kids;
    for (Transform* t : transform_->Children()) kids.emplace_back(t->gameObject());
    // A child that is itself switched off stays inactive whatever its parent does, so its subtree
    // is skipped.
    for (auto& k : kids)
        if (k && k->activeSelf_) k->PropagateActive(becameActive);
}

Component* GameObject::Attach(std::unique_ptr<Component> c) {
    if (!c) return nullptr;
    Component* raw = c.get();
    // The back-pointers and the list entry are in place before the World is told, so whatever it
    // runs on the component can already reach the object.
    raw->gameObject_ = this;
    raw->transform_ = transform_;
    components_.push_back(std::move(c));
    ComponentsChanged();
    World::Current().OnComponentAttached(raw);
    return raw;
}

void GameObject::ReplaceTransform(std::unique_ptr<Transform> t) {
    Transform* old = transform_;
    t->gameObject_ = this;
    t->awoken_ = t->started_ = true;
    t->CopyFrom(*old);
    t->parent_ = old->parent_;
    // The new transform takes over the old one's slot in the parent, which preserves sibling
    // order.
    if (t->parent_)
        for (auto& c : t->parent_->children_)
            if (c == old) c = t.get();
    t->children_ = old->children_;
    for (Transform* c : t->children_) c->parent_ = t.get();
    // Detach the old transform before the assignment to slot 0 frees it.
    old->children_.clear();
    old->parent_ = nullptr;
    old->MarkDead();
    transform_ = t.get();
    components_[0] = std::move(t);
    // Without this the other components would keep a dangling pointer to the freed transform.
    for (auto& c : components_) c->transform_ = transform_;
    transform_->MarkDirty();
}

GameObject* GameObject::Find(const std::string& name) {
    for (auto& go : World::Current().Objects())
        if (go->IsAlive() && go->name == name && go->activeInHierarchy()) return go.get();
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
    std::vector<GameObject*> out;
    for (auto& go : World::Current().Objects())
        if (go->IsAlive() && go->tag == tag && go->activeInHierarchy()) out.push_back(go.get());
    return out;
}

void Destroy(GameObject* go, float delay) { World::Current().Destroy(go, delay); }
void Destroy(Component* c, float delay) { World::Current().Destroy(c, delay); }
void DestroyImmediate(GameObject* go) { World::Current().DestroyNow(go); }
void DestroyImmediate(Component* c) { World::Current().DestroyNow(c); }

void DontDestroyOnLoad(GameObject* go) {
    if (!IsAlive(go)) return;
    // The whole hierarchy moves, even when the call names a child.
    Transform* root = go->transform()->root();
    World::Current().MoveToScene(root->gameObject(), World::kPersistentScene);
}

} // namespace engine
