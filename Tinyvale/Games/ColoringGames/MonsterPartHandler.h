#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class PaintManager;
class SpriteRenderer;
} // namespace engine

namespace Tinyvale::Games::ColoringGames::Scripts {

// A paintable part of a monster. Its sprite's sorting order decides which part takes a stroke where
// parts overlap.
class MonsterPartHandler : public engine::Component {
public:
    bool isDown = false;
    int partIndex = 0;

    void Awake() override;
    void Start() override;

    void EnableColoring();
    void DisableColoring();
    engine::PaintManager* GetPaintManager() const { return _paintManager.get(); }
    // Whether a screen point lies on the part's painted shape.
    bool Contains(engine::Vec3 screen) const;

private:
    engine::Ref<engine::PaintManager> _paintManager;
    engine::Ref<engine::SpriteRenderer> _spriteRenderer;
};

} // namespace Tinyvale::Games::ColoringGames::Scripts
