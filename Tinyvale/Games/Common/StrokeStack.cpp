/*
 * Keeps a drawing's strokes on two stacks and passes them from one to the other for undo and redo,
 * switching the stroke's object off or on with each move. Every operation that changes the stacks
 * ends in UpdateButtons, so the buttons follow what can be done.
 */
#include "Tinyvale/Games/Common/StrokeStack.h"

#include "core/PluginManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Selectable.h"

namespace Tinyvale::Games::Common {

void StrokeStack::Bind(engine::Ref<engine::ui::Button> undo, engine::Ref<engine::ui::Button> redo,
                       engine::Ref<engine::ui::Button> deleteAll, std::shared_ptr<engine::AudioClip> tapClip,
                       std::shared_ptr<engine::AudioClip> deleteClip) {
    undo_ = undo, redo_ = redo, delete_ = deleteAll;
    tapClip_ = std::move(tapClip), deleteClip_ = std::move(deleteClip);
    // The listeners hold a bare `this`, so the stack must outlive the buttons' clicks. Bind is
    // meant for one call: bound twice to the same button, one tap would undo two strokes.
    if (auto* b = undo_.get()) b->onClick.AddListener([this] { Undo(); });
    if (auto* b = redo_.get()) b->onClick.AddListener([this] { Redo(); });
    if (auto* b = delete_.get()) b->onClick.AddListener([this] { DeleteAll(); });
    UpdateButtons();
}

void StrokeStack::Push(engine::GameObject* stroke) {
    drawn_.emplace_back(stroke);
    // With nothing undone, a new stroke makes no sound.
    if (!undone_.empty()) {
        DestroyAll(undone_);
        PlayDelete();
    }
    UpdateButtons();
}

void StrokeStack::Undo() {
    if (drawn_.empty()) return;
    auto top = drawn_.back();
    drawn_.pop_back();
    if (auto* go = top.get()) go->SetActive(false);
    // With A, B and C drawn, two undos leave A and stack C, then B, so a redo brings back B first.
    undone_.push_back(top);
    engine::Log::Info("Strokes: a stroke undone, " + std::to_string(drawn_.size()) + " left");
    PlayTap();
    UpdateButtons();
}

void StrokeStack::Redo() {
    if (undone_.empty()) return;
    auto top = undone_.back();
    undone_.pop_back();
    if (auto* go = top.get()) go->SetActive(true);
    drawn_.push_back(top);
    engine::Log::Info("Strokes: a stroke redone, " + std::to_string(drawn_.size()) + " on screen");
    PlayTap();
    UpdateButtons();
}

void StrokeStack::DeleteAll() {
    // One delete sound for the whole clear-out, not one per stack on top of each other.
    DestroyAll(drawn_);
    DestroyAll(undone_);
    PlayDelete();
    UpdateButtons();
}

void StrokeStack::DestroyAll(std::vector<engine::Ref<engine::GameObject>>& stack) {
    // A stroke may already have been destroyed elsewhere; its reference then tests false and is
    // just dropped.
    for (auto& go : stack)
        if (go) engine::Destroy(go.get());
    stack.clear();
}

void StrokeStack::UpdateButtons() {
    bool drawn = !drawn_.empty();
    if (auto* b = undo_.get()) b->interactable = drawn;
    // Delete looks at the drawn strokes alone: with everything undone it is off while redo stays
    // on.
    if (auto* b = delete_.get()) b->interactable = drawn;
    if (auto* b = redo_.get()) b->interactable = !undone_.empty();
}

void StrokeStack::PlayTap() const {
    if (auto* pm = PluginManager::Instance()) pm->PlaySound(tapClip_);
}

void StrokeStack::PlayDelete() const {
    if (auto* pm = PluginManager::Instance()) pm->PlaySound(deleteClip_);
}

bool IsOverUi(engine::ui::GraphicRaycaster* raycaster, engine::Vec2 screenPoint) {
    if (!raycaster) return false;
    std::vector<engine::ui::RaycastResult> hits;
    raycaster->Raycast(screenPoint, hits);
    return !hits.empty();
}

} // namespace Tinyvale::Games::Common
