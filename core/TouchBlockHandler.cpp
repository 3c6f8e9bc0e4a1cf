/*
 * Keeps a list of touch holds and turns it into one blocked state for the panel and the back
 * button. Hold and DropGoneOwners edit the list and then call Apply, the one place where a change
 * of holds reaches the outside. Liveness is asked of the shared object state, so a destroyed owner
 * stops counting even before its entry is erased.
 */
#include "core/TouchBlockHandler.h"

#include <algorithm>

#include "core/BackButtonHandler.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace KidsAppPlugin {

namespace {
// Right after the frame's deferred destroys, so the next frame's input already meets a panel
// without the holds of owners that are gone.
class TouchHoldPruner : public engine::EngineSystem {
public:
    // The system is held by the engine, not by the handler, so the link is a Ref checked on each
    // use.
    engine::Ref<TouchBlockHandler> handler;
    void PostFrame() override {
        if (auto* h = handler.get()) h->DropGoneOwners();
    }
};
} // namespace

void TouchBlockHandler::Awake() {
    // The shared hold belongs to the screen that took it: a game that blocked touch and was left
    // must not leave the next screen deaf.
    unloadListener_ = engine::SceneManager::sceneUnloaded().Add(this, [this](const engine::Scene&) { Hold(nullptr, false); });
    if (auto* e = engine::Engine::Instance()) {
        // One pruner is shared: a handler that wakes later takes it over instead of adding
        // another.
        auto pruner = e->GetSystem<TouchHoldPruner>();
        if (!pruner) {
            pruner = std::make_shared<TouchHoldPruner>();
            e->AddSystem(pruner, 0);
        }
        pruner->handler = this;
    }
}

void TouchBlockHandler::Start() {
    if (auto* panel = touchBlockPanel.get()) panel->SetActive(IsTouchEnabled());
}

void TouchBlockHandler::Update() { DropGoneOwners(); }

void TouchBlockHandler::DropGoneOwners() {
    if (std::erase_if(holds_, [](const HoldEntry& h) { return !h.Live(); }) > 0) Apply();
}

void TouchBlockHandler::OnDestroy() { engine::SceneManager::sceneUnloaded().Remove(unloadListener_); }

void TouchBlockHandler::BlockTouch(bool value) { Hold(nullptr, value); }

void TouchBlockHandler::Hold(const engine::Object* owner, bool value) {
    // Erasing first keeps one entry per owner, and clears a dead entry whose address a new object
    // may have been given.
    std::erase_if(holds_, [owner](const HoldEntry& h) { return !h.Live() || h.owner == owner; });
    if (value) holds_.push_back({owner, owner ? owner->State() : nullptr});
    Apply();
}

bool TouchBlockHandler::IsHeldBy(const engine::Object* owner) const {
    return std::any_of(holds_.begin(), holds_.end(), [owner](const HoldEntry& h) { return h.owner == owner && h.Live(); });
}

bool TouchBlockHandler::IsTouchEnabled() const { return HoldCount() > 0; }

int TouchBlockHandler::HoldCount() const {
    return static_cast<int>(std::count_if(holds_.begin(), holds_.end(), [](const HoldEntry& h) { return h.Live(); }));
}

std::string TouchBlockHandler::HolderNames() const {
    std::string out;
    for (const auto& h : holds_) {
        if (!h.Live()) continue;
        std::string name = "the screen's shared hold";
        // The pointer may be read here only because Live has passed; a dead owner's must not be.
        if (auto* go = dynamic_cast<const engine::GameObject*>(h.owner)) name = go->name;
        else if (auto* c = dynamic_cast<const engine::Component*>(h.owner))
            name = c->gameObject() ? c->gameObject()->name : std::string("a component");
        else if (h.owner) name = "an object";
        out += (out.empty() ? "" : ", ") + name;
    }
    return out;
}

void TouchBlockHandler::Apply() {
    const bool held = IsTouchEnabled();
    if (auto* panel = touchBlockPanel.get()) panel->SetActive(held);
    // The panel is set on each call, the back button only when the state flips, so a second hold
    // does not block it twice.
    if (held == applied_) return;
    applied_ = held;
    if (auto* back = GetComponent<Tinyvale::MainApp::Scripts::Common::BackButtonHandler>()) back->BlockPhysicalBackButton(held);
}

} // namespace KidsAppPlugin
