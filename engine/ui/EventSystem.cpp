/*
 * Turns pointer samples into hover, press, drag, drop and click events. ProcessPointer finds or
 * creates the record of a pointer, updates its position and topmost hit, and passes it to Press,
 * Move or Release by phase. That record carries the pressed, dragged and hovered objects from one
 * sample to the next. Handlers run in the middle of these steps and may change it or destroy
 * objects, which is why references are tested again between calls.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/ScratchList.h"
#include "engine/core/Time.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

namespace {
// Lists a pointer sample fills and drops: kept, so a finger moving every frame allocates nothing.
ScratchList<Raycaster*> g_raycastersWalked;
ScratchList<RaycastResult> g_sampleHits;
ScratchList<GameObject*> g_hoverNow;
// Two lists, because UpdateHover reads the old set while it fills the next.
ScratchList<Ref<GameObject>> g_hoverOld, g_hoverNext;

void RaycastInto(const std::vector<Raycaster*>& raycasters, Vec2 screen, std::vector<RaycastResult>& out) {
    // Raycasters may come or go while they answer: the list as it was.
    ScratchList<Raycaster*>::Use walked(g_raycastersWalked);
    walked.list().assign(raycasters.begin(), raycasters.end());
    for (Raycaster* r : walked.list()) r->Raycast(screen, out);
    StableSortShort(out.begin(), out.end(), [](const RaycastResult& a, const RaycastResult& b) {
        // UI comes before everything else whatever the depth: a UI hit at depth 1 beats a world
        // hit at depth 50. Within each kind the greater depth comes first.
        if (a.isUI != b.isUI) return a.isUI;
        return a.depth > b.depth;
    });
}
} // namespace

EventSystem* EventSystem::current() { return &UiSystem::Get().eventSystem(); }

void EventSystem::AddRaycaster(Raycaster* r) {
    // A raycaster added twice would report its hits twice.
    if (std::find(raycasters_.begin(), raycasters_.end(), r) == raycasters_.end()) raycasters_.push_back(r);
}

void EventSystem::RemoveRaycaster(Raycaster* r) { std::erase(raycasters_, r); }

std::vector<RaycastResult> EventSystem::RaycastAll(Vec2 screen) {
    std::vector<RaycastResult> out;
    RaycastInto(raycasters_, screen, out);
    return out;
}

PointerEventData* EventSystem::GetPointer(int id) {
    for (auto& p : pointers_)
        if (p->pointerId == id) return p.get();
    return nullptr;
}

// A negative id asks about any pointer. Only UI hits count, and a lifted pointer has its hit
// cleared.
bool EventSystem::IsPointerOverGameObject(int id) const {
    for (auto& p : pointers_)
        if ((id < 0 || p->pointerId == id) && p->pointerCurrentRaycast.isUI && p->pointerCurrentRaycast.gameObject) return true;
    return false;
}

// Sends no exit, up or end-drag events. Pointers obtained from GetPointer are invalid afterwards.
void EventSystem::Reset() {
    pointers_.clear();
    selected_ = nullptr;
}

void EventSystem::UpdateHover(PointerEventData& e, GameObject* target) {
    // Exit what is no longer under the pointer, enter what newly is (the object and its parents).
    ScratchList<GameObject*>::Use nowList(g_hoverNow);
    ScratchList<Ref<GameObject>>::Use oldList(g_hoverOld), nextList(g_hoverNext);
    std::vector<GameObject*>& now = nowList.list();
    for (Transform* t = target ? target->transform() : nullptr; t; t = t->parent()) now.push_back(t->gameObject());
    auto contains = [&](GameObject* g) { return std::find(now.begin(), now.end(), g) != now.end(); };
    std::vector<Ref<GameObject>>& old = oldList.list();
    old.assign(e.hovered.begin(), e.hovered.end());
    // The hovered list runs from the root inwards, so going backwards leaves the innermost object
    // first. Moving from child B to child C of A exits B, enters C and leaves A alone.
    for (auto it = old.rbegin(); it != old.rend(); ++it) {
        GameObject* g = it->get();
        if (g && !contains(g)) events::Execute<IPointerExitHandler>(g, [&](IPointerExitHandler& h) { h.OnPointerExit(e); });
    }
    std::vector<Ref<GameObject>>& next = nextList.list();
    // The other way round from the exits: parents are entered before their children.
    for (auto it = now.rbegin(); it != now.rend(); ++it) {
        GameObject* g = *it;
        bool was = std::any_of(old.begin(), old.end(), [&](const Ref<GameObject>& r) { return r.get() == g; });
        // Set only now, so exit handlers still see the previous target.
        e.pointerEnter = target;
        if (!was) events::Execute<IPointerEnterHandler>(g, [&](IPointerEnterHandler& h) { h.OnPointerEnter(e); });
        next.emplace_back(g);
    }
    e.hovered.assign(next.begin(), next.end());
    // Covers a null target, for which the loop above doesn't run.
    e.pointerEnter = target;
}

void EventSystem::Press(PointerEventData& e) {
    e.eligibleForClick = true;
    e.delta = {};
    e.dragging = false;
    e.useDragThreshold = true;
    e.pressPosition = e.position;
    e.pointerPressRaycast = e.pointerCurrentRaycast;
    GameObject* hit = e.pointerCurrentRaycast.gameObject.get();
    UpdateHover(e, hit);
    GameObject* pressed = events::ExecuteHierarchy<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
    // An object that handles clicks but not presses must still be remembered, or Release would
    // find nothing to click.
    if (!pressed) pressed = events::GetEventHandler<IPointerClickHandler>(hit);
    float now = Time::unscaledTime();
    // Counts quick presses on one object, in unscaled time so that a changed time scale doesn't
    // matter. Taps at 1.0, 1.2 and 1.6 seconds count 1, 2 and 1.
    if (pressed && pressed == e.lastPress.get() && now - e.clickTime < 0.3f) ++e.clickCount;
    else e.clickCount = 1;
    e.clickTime = now;
    e.pointerPress = pressed;
    e.rawPointerPress = hit;
    // Looked up apart from the pressed object, so a press on a button inside a draggable panel can
    // still become a drag of the panel.
    e.pointerDrag = events::GetEventHandler<IDragHandler>(hit);
    if (e.pointerDrag)
        events::Execute<IInitializePotentialDragHandler>(e.pointerDrag.get(),
                                                         [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(e); });
}

void EventSystem::Move(PointerEventData& e) {
    UpdateHover(e, e.pointerCurrentRaycast.gameObject.get());
    if (!e.pointerDrag) return;
    if (!e.dragging) {
        // Measured from the press and not from the last sample, so slow movement adds up: with a
        // threshold of 10, steps of 4 pixels in one direction start the drag on the third. A
        // handler that cleared useDragThreshold at the press starts it on the next Move.
        bool far = (e.position - e.pressPosition).Length() >= pixelDragThreshold;
        if (e.useDragThreshold && !far) return;
        e.dragging = true;
        events::Execute<IBeginDragHandler>(e.pointerDrag.get(), [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
        // A drag that starts on something else than the pressed object cancels the press.
        if (e.pointerPress && e.pointerPress.get() != e.pointerDrag.get()) {
            // The pressed object gets its up event here, because Release skips it once
            // pointerPress is null.
            events::Execute<IPointerUpHandler>(e.pointerPress.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
            e.eligibleForClick = false;
            e.pointerPress = nullptr;
            e.rawPointerPress = nullptr;
        }
    }
    // Tested again since the handlers above may have ended the drag or destroyed its object. The
    // sample that begins a drag also sends the first OnDrag.
    if (e.dragging && e.pointerDrag)
        events::Execute<IDragHandler>(e.pointerDrag.get(), [&](IDragHandler& h) { h.OnDrag(e); });
}

void EventSystem::Release(PointerEventData& e, bool cancelled) {
    GameObject* hit = e.pointerCurrentRaycast.gameObject.get();
    if (e.pointerPress) {
        GameObject* pressed = e.pointerPress.get();
        events::Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
        GameObject* clickTarget = events::GetEventHandler<IPointerClickHandler>(hit);
        // The click handler found under the pointer must be the object that was pressed, so
        // sliding off before lifting gives no click. pointerPress is tested again because
        // OnPointerUp may have destroyed it.
        if (!cancelled && e.eligibleForClick && e.pointerPress && clickTarget == e.pointerPress.get())
            events::Execute<IPointerClickHandler>(clickTarget, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
    }
    // Drop goes out before the end of the drag, while the record still names the dragged object. A
    // cancelled drag gets only the end event.
    if (e.dragging && !cancelled && hit) events::ExecuteHierarchy<IDropHandler>(hit, [&](IDropHandler& h) { h.OnDrop(e); });
    if (e.dragging && e.pointerDrag) events::Execute<IEndDragHandler>(e.pointerDrag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(e); });
    // Saved before it is cleared below; the next Press compares against it to count clicks. A
    // press cancelled by a drag leaves null here, so the count starts over.
    e.lastPress = e.pointerPress;
    e.eligibleForClick = false;
    e.pointerPress = nullptr;
    e.rawPointerPress = nullptr;
    e.pointerDrag = nullptr;
    e.dragging = false;
    // A lifted finger leaves everything it hovered.
    UpdateHover(e, nullptr);
}

void EventSystem::ProcessPointer(int id, PointerPhase phase, Vec2 screen) {
    PointerEventData* e = GetPointer(id);
    if (!e) {
        pointers_.push_back(std::make_unique<PointerEventData>());
        e = pointers_.back().get();
        e->pointerId = id;
        // Starting at the sample makes the first delta zero instead of a jump from the origin.
        e->position = screen;
    }
    // Has to be taken before the position is overwritten.
    e->delta = screen - e->position;
    e->position = screen;
    e->used = false;
    {
        ScratchList<RaycastResult>::Use hits(g_sampleHits);
        RaycastInto(raycasters_, screen, hits.list());
        // The list is sorted, so its first entry is the topmost hit; over nothing, an empty result
        // replaces the old one.
        e->pointerCurrentRaycast = hits.list().empty() ? RaycastResult{} : hits.list().front();
    }
    switch (phase) {
    case PointerPhase::Began: Press(*e); break;
    case PointerPhase::Moved:
    case PointerPhase::Stationary: Move(*e); break;
    case PointerPhase::Ended:
    case PointerPhase::Canceled:
        // A final sample that also moved counts as a move first, so a fast swipe can still begin
        // its drag or get its last OnDrag.
        if (e->delta.SqrLength() > 0) Move(*e);
        Release(*e, phase == PointerPhase::Canceled);
        // The record itself stays, as the next press with this id needs its click time and last
        // pressed object.
        e->pointerCurrentRaycast = {};
        break;
    }
}

} // namespace engine::ui
