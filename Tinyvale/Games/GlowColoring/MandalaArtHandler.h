#pragma once
#include <string>
#include <vector>

#include "Tinyvale/Games/GlowColoring/GlowColoringHandler.h"

namespace engine::ui {
class Toggle;
class ToggleGroup;
} // namespace engine::ui

// Glow drawing where every stroke has copies turned evenly about the world origin; the number of points
// (the stroke included) is picked on a row of toggles: 3, 5, 7, ...
class MandalaArtHandler : public Tinyvale::GlowColoring::GlowColoringHandler {
public:
    static constexpr int MIN_POINTS = 3;
    // Kept for the whole app run, so the next visit starts with the last choice.
    static inline int NoOfPoints = 0;

    std::string _childTrailTemplate;
    engine::Ref<engine::ui::ToggleGroup> _pointToggleGroup;
    std::vector<engine::Ref<engine::ui::Toggle>> _pointToggles;

    // The stroke in progress first, then its copies.
    const std::vector<engine::Ref<engine::GameObject>>& allPoints() const { return _allPoints; }

protected:
    void SetUp() override;
    void CreateTrailObj(engine::Vec2 targetPos) override;
    void UpdatePosition(engine::Vec3 pos) override;

private:
    std::vector<engine::Ref<engine::GameObject>> _allPoints;
    std::vector<engine::Vec2> _points; // where they stand, asked again each frame the stroke moves
};
