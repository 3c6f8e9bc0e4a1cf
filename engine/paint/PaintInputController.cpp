#include "engine/paint/PaintInputController.h"

#include "engine/core/ScratchList.h"
#include "engine/input/Input.h"
#include "engine/paint/PaintController.h"
#include "engine/paint/PaintManager.h"

namespace engine {

void PaintInputController::Update() {
    PaintController* controller = PaintController::Find();
    if (!controller || !controller->pointerInputEnabled) return;
    // The managers as they were (painting may add or remove some), in a list kept between frames.
    static ScratchList<PaintManager*> walked;
    ScratchList<PaintManager*>::Use use(walked);
    controller->managers(use.list());
    for (PaintManager* m : use.list()) {
        PaintObject* po = m->paintObject();
        if (!po || !m->isActiveAndEnabled()) continue;
        for (const Touch& t : Input::touches()) {
            Vec3 p(t.position, 0);
            bool ending = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
            if (ending) {
                if (po->IsPainting(t.fingerId)) po->OnMouseUp(t.fingerId);
                continue;
            }
            if (!po->inputEnabled) continue;
            if (po->IsPainting(t.fingerId)) po->OnMouseButton(p, t.fingerId);
            // A finger already down when input came on (or that slid in) starts where it is now.
            else if (po->IsInPaintObject(p)) po->OnMouseDown(p, t.fingerId);
        }
        po->OnRender();
    }
}

} // namespace engine
