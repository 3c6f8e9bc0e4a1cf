#pragma once
#include <string>

#include "Tinyvale/Games/GlowColoring/GlowColoringHandler.h"

namespace Tinyvale::Games::GlowColoring::MirrorDrawing {

// Glow drawing where every stroke has a twin mirrored about the screen's vertical centre line. The twin is
// a child of the stroke, so undo, redo and delete-all take both.
class MirrorColoringHandler : public Tinyvale::GlowColoring::GlowColoringHandler {
public:
    std::string _childTrailTemplate;
    engine::GameObject* mirrorTrail() const { return _mirrorGO.get(); }

protected:
    void CreateTrailObj(engine::Vec2 targetPos) override;
    void UpdatePosition(engine::Vec3 pos) override;

private:
    engine::Ref<engine::GameObject> _mirrorGO;
};

} // namespace Tinyvale::Games::GlowColoring::MirrorDrawing
