#pragma once
#include <functional>

#include "RyxBase/Core/GameTemplates/Coloring/ColoringSprite.h"
#include "Tinyvale/Games/PopIt/Common/PopItObjectHandler.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace engine {
class Camera;
class Collider2D;
} // namespace engine

namespace _QZ::Games::ColoringPopIt::Scripts {

// One picture of the colouring pop-it: a drawing coloured part by part, with a pop-it laid over it
// whose bubbles take the colour of the press that lands on them; after the tick it pops and flips.
class ColoringPopItObject : public engine::Component {
public:
    engine::Ref<RyxBase::Core::GameTemplates::Coloring::ColoringSprite> coloringManager;
    engine::Ref<PopItGames::Common::Scripts::PopItObjectHandler> popItObject;
    engine::Color _currentColor{1, 1, 1, 1};
    bool IsInColoringState = false;
    std::function<void(engine::Color)> UpdateCurrentColor;
    std::function<void()> OnColorAction;

    void InitializeTheObject(std::function<void()> onPop, engine::Color startingColor, std::function<void()> onPopColor);
    void SetColoringState(engine::Color startingColor, std::function<void()> onPopColor);
    void SetReadyToPopState();
    void SetCurrentColor(engine::Color color);
    // One new press: the first bubble under it takes the colour; true when one did.
    bool CheckAndChangeColor(const std::function<void()>& onPopColor);
    void FlipTheObject();
    void OnColoringAction();
    // A random part of the drawing (where the hint taps); null without one.
    engine::Transform* GetFirstPart() const;
    engine::Vec3 initialScale() const { return _initialScale; }
    bool flipping() const { return flipping_; }

private:
    engine::Routine ColoringRoutine(std::function<void()> onPopColor);
    void SetPartsTakePresses(bool take);
    engine::Ref<engine::Camera> _camera;
    engine::Vec3 _initialScale{1, 1, 1};
    bool flipping_ = false;
};

} // namespace _QZ::Games::ColoringPopIt::Scripts
