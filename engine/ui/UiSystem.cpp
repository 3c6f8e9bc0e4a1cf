/*
 * Keeps the list of canvases and runs their work for each frame. The early update refreshes them
 * and then feeds pointers to the event system; the render step refreshes again, rebuilds the
 * layout of root canvases and copies their sorting to the drawers.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDraw.h"
#include "engine/ui/UiHost.h"
#include "engine/ui/UiPlatform.h"
#include "engine/ui/UiTweens.h"

namespace engine::ui {

UiSystem& UiSystem::Get() {
    Engine* engine = Engine::Instance();
    if (!engine) {
        static UiSystem detached;
        return detached;
    }
    if (auto s = engine->GetSystem<UiSystem>()) return *s;
    auto s = std::make_shared<UiSystem>();
    engine->AddSystem(s, kOrder);
    return *s;
}

UiSystem::UiSystem() {
    InstallPlatformUiHost();
    RegisterUiAnimationBindings();
    events_.AddRaycaster(&physics_);
}

// The event system was given the address of a member, so it is taken back before the members are
// destroyed.
UiSystem::~UiSystem() { events_.RemoveRaycaster(&physics_); }

template <class F> void UiSystem::EachCanvas(F&& visit) {
    ScratchList<Canvas*>::Use use(walk_);
    std::vector<Canvas*>& list = use.list();
    // Walks a copy, so a visit may add or remove canvases: one destroyed on the way is skipped,
    // one added waits for the next walk.
    list.assign(canvases_.begin(), canvases_.end());
    for (Canvas* c : list)
        if (IsAlive(c)) visit(c);
}

void UiSystem::Render() {
    RefreshCanvases();
    EachCanvas([](Canvas* c) {
        if (!c->isRootCanvas()) return;
        LayoutRebuilder::ForceRebuildLayoutImmediate(c->rectTransform());
        if (auto* d = c->GetComponent<CanvasDrawer>()) d->SyncSorting();
    });
}

void UiSystem::AddCanvas(Canvas* c) {
    if (std::find(canvases_.begin(), canvases_.end(), c) == canvases_.end()) canvases_.push_back(c);
}

void UiSystem::RemoveCanvas(Canvas* c) { std::erase(canvases_, c); }

void UiSystem::RefreshCanvases() {
    EachCanvas([](Canvas* c) {
        // The scaler goes first so that the refresh works with the scale it has just applied.
        if (auto* scaler = c->GetComponent<CanvasScaler>(); scaler && scaler->isActiveAndEnabled()) scaler->Apply();
        c->Refresh();
    });
}

void UiSystem::EarlyUpdate() {
    RefreshCanvases();
    UiHost::FeedPointers(events_);
}

} // namespace engine::ui
