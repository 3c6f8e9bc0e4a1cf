#pragma once
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/EventSystem.h"

namespace engine::ui {

class Canvas;

// Per-engine UI state: the canvases, the event system, and the frame hooks that keep canvases
// matched to the screen and feed the pointers.
class UiSystem : public EngineSystem {
public:
    static constexpr int kOrder = 50; // after input, before the renderer
    static UiSystem& Get();

    EventSystem& eventSystem() { return events_; }
    void AddCanvas(Canvas* c);
    void RemoveCanvas(Canvas* c);
    const std::vector<Canvas*>& canvases() const { return canvases_; }
    // Re-fits every root canvas to the screen now (the frame hook does it too).
    void RefreshCanvases();

    void EarlyUpdate() override;
    void Render() override { RefreshCanvases(); }

private:
    EventSystem events_;
    std::vector<Canvas*> canvases_;
};

} // namespace engine::ui
