#pragma once
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/paint/PaintBrush.h"

namespace engine {

class PaintManager;

// Painting state shared by every paint manager of the running engine: a shared brush that managers use
// instead of their own while `useSharedSettings` is on, and the list of live managers.
class PaintController : public EngineSystem {
public:
    static constexpr int kOrder = 60;
    // The running engine's controller, made on first use.
    static PaintController& Get();
    // The controller when one exists (no engine, or none made yet: null).
    static PaintController* Find();

    bool useSharedSettings = false;
    // Off: pointer-input controllers stop painting from the pointers (code can still stamp).
    bool pointerInputEnabled = true;
    PaintBrush brush;

    void Register(PaintManager* manager);
    void Unregister(PaintManager* manager);
    // Live managers in registration order.
    std::vector<PaintManager*> managers() const;
    void managers(std::vector<PaintManager*>& out) const; // into `out` (cleared first)

private:
    std::vector<Ref<PaintManager>> managers_;
};

} // namespace engine
