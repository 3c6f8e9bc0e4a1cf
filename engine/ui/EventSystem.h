#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/ScratchList.h"

namespace engine::ui {

struct RaycastResult {
    Ref<GameObject> gameObject;
    Vec3 worldPosition{};
    // Higher is nearer the viewer; UI hits always beat world hits.
    double depth = 0;
    bool isUI = false;
    bool IsValid() const { return static_cast<bool>(gameObject); }
};

class PointerEventData {
public:
    int pointerId = 0;
    Vec2 position{};
    Vec2 delta{};
    Vec2 pressPosition{};
    float clickTime = 0;
    int clickCount = 0;
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    bool used = false;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    Ref<GameObject> pointerEnter;
    Ref<GameObject> pointerPress;
    Ref<GameObject> rawPointerPress;
    Ref<GameObject> pointerDrag;
    Ref<GameObject> lastPress;
    std::vector<Ref<GameObject>> hovered;

    void Use() { used = true; }
    bool IsPointerMoving() const { return delta.SqrLength() > 0; }
};

// Handlers: components implement the interfaces they care about.
struct IPointerDownHandler { virtual ~IPointerDownHandler() = default; virtual void OnPointerDown(PointerEventData& e) = 0; };
struct IPointerUpHandler { virtual ~IPointerUpHandler() = default; virtual void OnPointerUp(PointerEventData& e) = 0; };
struct IPointerClickHandler { virtual ~IPointerClickHandler() = default; virtual void OnPointerClick(PointerEventData& e) = 0; };
struct IPointerEnterHandler { virtual ~IPointerEnterHandler() = default; virtual void OnPointerEnter(PointerEventData& e) = 0; };
struct IPointerExitHandler { virtual ~IPointerExitHandler() = default; virtual void OnPointerExit(PointerEventData& e) = 0; };
struct IInitializePotentialDragHandler { virtual ~IInitializePotentialDragHandler() = default; virtual void OnInitializePotentialDrag(PointerEventData& e) = 0; };
struct IBeginDragHandler { virtual ~IBeginDragHandler() = default; virtual void OnBeginDrag(PointerEventData& e) = 0; };
struct IDragHandler { virtual ~IDragHandler() = default; virtual void OnDrag(PointerEventData& e) = 0; };
struct IEndDragHandler { virtual ~IEndDragHandler() = default; virtual void OnEndDrag(PointerEventData& e) = 0; };
struct IDropHandler { virtual ~IDropHandler() = default; virtual void OnDrop(PointerEventData& e) = 0; };

// Finds what lies under a screen point; the UI raycaster and the 2D physics raycaster implement it.
class Raycaster {
public:
    virtual ~Raycaster() = default;
    virtual void Raycast(Vec2 screenPoint, std::vector<RaycastResult>& out) = 0;
};

namespace events {
// The nearest object, from `go` up through its parents, that has a component of type T (or null).
template <class T> GameObject* GetEventHandler(GameObject* go) {
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
        GameObject* g = t->gameObject();
        if (!g->activeInHierarchy()) continue;
        static ScratchList<T*> found; // kept between events
        typename ScratchList<T*>::Use handlers(found);
        g->GetComponents(handlers.list());
        for (auto* h : handlers.list())
            if (auto* c = dynamic_cast<Component*>(h); c && c->isActiveAndEnabled()) return g;
    }
    return nullptr;
}
// Calls `fn` on every enabled T of `go`; true if there was one. The handlers are taken before any is
// called, into lists kept between events (one per depth: a handler may send an event of its own).
template <class T, class F> bool Execute(GameObject* go, F&& fn) {
    if (!IsAlive(go)) return false;
    bool any = false;
    static ScratchList<T*> found;
    static ScratchList<Ref<Component>> taken;
    typename ScratchList<T*>::Use handlers(found);
    ScratchList<Ref<Component>>::Use targetList(taken);
    std::vector<Ref<Component>>& targets = targetList.list();
    go->GetComponents(handlers.list());
    for (auto* h : handlers.list())
        if (auto* c = dynamic_cast<Component*>(h); c && c->isActiveAndEnabled()) targets.emplace_back(c);
    for (auto& r : targets) {
        if (!r || !r->isActiveAndEnabled()) continue;
        if (auto* h = dynamic_cast<T*>(r.get())) {
            fn(*h);
            any = true;
        }
    }
    return any;
}
// Executes on the nearest handler up the hierarchy; returns the object that handled it.
template <class T, class F> GameObject* ExecuteHierarchy(GameObject* go, F&& fn) {
    GameObject* target = GetEventHandler<T>(go);
    if (target) Execute<T>(target, fn);
    return target;
}
} // namespace events

enum class PointerPhase { Began, Moved, Stationary, Ended, Canceled };

// Turns pointer samples into pointer events on UI and world objects: a press hits the topmost UI target
// first, then 2D colliders; up, click and drag go to the pressed object even after the finger leaves it.
class EventSystem {
public:
    static EventSystem* current();

    float pixelDragThreshold = 10;

    void AddRaycaster(Raycaster* r);
    void RemoveRaycaster(Raycaster* r);
    // One pointer sample of this frame (screen pixels, origin bottom-left).
    void ProcessPointer(int pointerId, PointerPhase phase, Vec2 screen);
    // Raycast every registered raycaster, nearest first.
    std::vector<RaycastResult> RaycastAll(Vec2 screen);
    // True when the pointer (any pointer for -1) is over a UI object.
    bool IsPointerOverGameObject(int pointerId = -1) const;
    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    void SetSelectedGameObject(GameObject* go) { selected_ = go; }
    PointerEventData* GetPointer(int pointerId);
    void Reset();

private:
    void UpdateHover(PointerEventData& e, GameObject* target);
    void Press(PointerEventData& e);
    void Release(PointerEventData& e, bool cancelled);
    void Move(PointerEventData& e);

    std::vector<Raycaster*> raycasters_;
    std::vector<std::unique_ptr<PointerEventData>> pointers_;
    Ref<GameObject> selected_;
};

} // namespace engine::ui
