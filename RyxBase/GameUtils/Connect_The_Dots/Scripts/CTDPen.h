#pragma once
#include <string>
#include <vector>

#include "RyxBase/GameUtils/Scripts/Basic/Draggable.h"
#include "RyxBase/GameUtils/Scripts/Basic/HoverActions/TimerHoverAction.h"
#include "engine/render/LineRenderer.h"

namespace RyxBase::GameUtils::Connect_The_Dots::Scripts {

// The connect-the-dots pen: a draggable that draws the finished line through the reached dots
// (with shines on it) and a two-point line from the last reached dot to itself.
class CTDPen : public GameUtils::Scripts::Basic::Draggable {
public:
    engine::Ref<engine::LineRenderer> completedLineRenderer;
    engine::Ref<engine::LineRenderer> currentLineRenderer;
    std::vector<engine::Vec3> completedPositions;
    // Names of the shine templates.
    std::vector<std::string> _shineForLinerendererLst;
    engine::Ref<GameUtils::Scripts::Basic::HoverActions::TimerHoverAction> hoverAction;

    void Awake() override;
    void Update() override;

    void RendererInit(float initialDelay);
    void AddCompletedPosition(engine::Vec3 position);
    void AddShineBetweenPositions(engine::Vec3 pos1, engine::Vec3 pos2);

    // Where the shines of a segment go: on the middle 40 % of it (from 30 % to 70 % of the way from
    // pos2 to pos1), none when that stretch is under 0.5 units, one at `randomT` of it up to 4 units,
    // else one every 2.5 units.
    static std::vector<engine::Vec3> ShinePositions(engine::Vec3 pos1, engine::Vec3 pos2, float randomT);

    // Fades a line's start and end colours, from the ones it has at this call, to the given ones.
    static void FadeLine(engine::LineRenderer* line, engine::Color toStart, engine::Color toEnd, float duration, float delay = 0);

private:
    static void DecreaseDistanceBetweenVectorsByPercentage(engine::Vec3& pos1, engine::Vec3& pos2, float percentage);
};

} // namespace RyxBase::GameUtils::Connect_The_Dots::Scripts
