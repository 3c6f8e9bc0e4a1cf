/*
 * Builds objects either by running a registered builder on a fresh root or by copying an existing
 * hierarchy component by component. Both Instantiate overloads do their work between BeginBatch
 * and EndBatch, then return through a Ref, so the caller gets null if the new object was destroyed
 * on the way. Copying an object prefers its template and falls back to CopyHierarchy when it has
 * none or the template is no longer registered.
 */
#include "engine/core/Templates.h"

#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {
std::map<std::string, Templates::Builder>& Registry() {
    static std::map<std::string, Templates::Builder> r;
    return r;
}

GameObject* CopyHierarchy(const GameObject* src, Transform* parent) {
    GameObject* go = GameObject::Create(src->name, parent);
    go->tag = src->tag;
    go->layer = src->layer;
    go->transform()->SetLocalPosition(src->transform()->localPosition());
    go->transform()->SetLocalRotation(src->transform()->localRotation());
    go->transform()->SetLocalScale(src->transform()->localScale());
    if (!src->activeSelf()) go->SetActive(false);
    for (auto& c : src->Components()) {
        // The new object already has its own transform, filled in above, and dead components are
        // not carried over.
        if (dynamic_cast<const Transform*>(c.get()) || !c->IsAlive()) continue;
        auto copy = c->NewInstance();
        // A component without a new instance is dropped with a warning; the rest of the copy goes
        // on.
        if (!copy) {
            Log::Warning("Copy of '" + src->name + "': a component cannot be copied and was left out");
            continue;
        }
        copy->CopyFieldsFrom(*c);
        go->AddComponentInstance(std::move(copy));
    }
    // Children are copied depth-first under the new object and keep their names; only the top
    // object gets \"(Clone)\".
    for (Transform* child : src->transform()->Children()) CopyHierarchy(child->gameObject(), go->transform());
    return go;
}
} // namespace

// Registering a name again replaces its builder; objects already built are untouched.
void Templates::Register(const std::string& name, Builder builder) { Registry()[name] = std::move(builder); }
bool Templates::Has(const std::string& name) { return Registry().count(name) > 0; }
std::vector<std::string> Templates::Names() {
    std::vector<std::string> out;
    for (auto& [k, v] : Registry()) out.push_back(k);
    return out;
}
void Templates::Clear() { Registry().clear(); }

GameObject* Instantiate(const std::string& templateName, Transform* parent) {
    auto it = Registry().find(templateName);
    if (it == Registry().end()) {
        Log::Error("Unknown object template '" + templateName + "'");
        return nullptr;
    }
    World& w = World::Current();
    w.BeginBatch();
    GameObject* go = GameObject::Create(templateName + "(Clone)", parent);
    go->templateName = templateName;
    // Taken before the builder runs, since the builder or the hooks may destroy the object and
    // leave the raw pointer dangling.
    Ref<GameObject> ref(go);
    it->second(*go);
    w.EndBatch();
    return ref.get();
}

GameObject* Instantiate(const GameObject* original, Transform* parent) {
    if (!IsAlive(original)) {
        Log::Error("Instantiate: the original object is null or destroyed");
        return nullptr;
    }
    World& w = World::Current();
    if (!original->templateName.empty() && Templates::Has(original->templateName)) {
        w.BeginBatch();
        GameObject* go = GameObject::Create(original->name + "(Clone)", parent);
        go->templateName = original->templateName;
        Ref<GameObject> ref(go);
        // The builder starts from scratch, so changes made to the original's components after it
        // was built are not carried over.
        Registry()[original->templateName](*go);
        if (ref) {
            // Applied after the builder, so the original's placement overrides whatever the
            // builder set on the root.
            go->transform()->SetLocalPosition(original->transform()->localPosition());
            go->transform()->SetLocalRotation(original->transform()->localRotation());
            go->transform()->SetLocalScale(original->transform()->localScale());
            if (!original->activeSelf()) go->SetActive(false);
        }
        w.EndBatch();
        return ref.get();
    }
    w.BeginBatch();
    GameObject* go = CopyHierarchy(original, parent);
    go->name = original->name + "(Clone)";
    Ref<GameObject> ref(go);
    w.EndBatch();
    return ref.get();
}

} // namespace engine
