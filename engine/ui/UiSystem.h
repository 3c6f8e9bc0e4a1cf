#pragma once
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/ScratchList.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerInput.h"

namespace engine::ui {

class Canvas;

// Per-engine UI state: the canvases, the event system, and the frame hooks that keep canvases
// matched to the screen and feed the pointers.
class UiSystem : public EngineSystem {
public:
    static constexpr int kOrder = 50; // after input, before the renderer
    static UiSystem& Get();
    // Wires the UI host to the screen, cameras and input, and adds the world (2D physics) raycaster.
    UiSystem();
    ~UiSystem() override;

    EventSystem& eventSystem() { return events_; }
    void AddCanvas(Canvas* c);
    void RemoveCanvas(Canvas* c);
    const std::vector<Canvas*>& canvases() const { return canvases_; }
    // Re-fits every root canvas to the screen now (the frame hook does it too).
    void RefreshCanvases();

    void EarlyUpdate() override;
    // Fits canvases, runs layouts and hands the canvases' sorting to their drawers before the renderer.
    void Render() override;
    Physics2DRaycaster& physicsRaycaster() { return physics_; }

private:
    EventSystem events_;
    Physics2DRaycaster physics_;
    std::vector<Canvas*> canvases_;
    // The canvases as they were before the walk (what it calls may add or remove canvases).
    template <class F> void EachCanvas(F&& visit);
    ScratchList<Canvas*> walk_;
};

} // namespace engine::ui
