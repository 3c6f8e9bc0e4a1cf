/*
 * Keeps the list of paint managers in an engine system that Get creates on demand and Find only
 * looks up. Managers add and remove themselves, and references that have gone empty are pruned on
 * those calls and skipped when the list is read.
 */
#include "engine/paint/PaintController.h"

#include <algorithm>

#include "engine/paint/PaintManager.h"

namespace engine {

PaintController* PaintController::Find() {
    Engine* e = Engine::Instance();
    return e ? e->GetSystem<PaintController>().get() : nullptr;
}

PaintController& PaintController::Get() {
    if (PaintController* c = Find()) return *c;
    Engine* e = Engine::Instance();
    if (!e) {
        // Nothing paints without an engine; callers still get a harmless controller.
        static PaintController detached;
        return detached;
    }
    auto c = std::make_shared<PaintController>();
    e->AddSystem(c, kOrder);
    return *c;
}

void PaintController::Register(PaintManager* m) {
    std::erase_if(managers_, [](const Ref<PaintManager>& r) { return !r; });
    // Registering twice keeps the first place in the order and adds no second entry.
    for (auto& r : managers_)
        if (r.get() == m) return;
    managers_.emplace_back(m);
}

void PaintController::Unregister(PaintManager* m) {
    std::erase_if(managers_, [m](const Ref<PaintManager>& r) { return !r || r.get() == m; });
}

std::vector<PaintManager*> PaintController::managers() const {
    std::vector<PaintManager*> out;
    managers(out);
    return out;
}

// Filling the caller's vector lets it reuse the storage from call to call.
void PaintController::managers(std::vector<PaintManager*>& out) const {
    out.clear();
    for (auto& r : managers_)
        if (r) out.push_back(r.get());
}

} // namespace engine
