#pragma once
#include "Tinyvale/Games/PopColoring/Scripts/Main/BalloonData.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace engine {
class PaintManager;
class Transform;
} // namespace engine

namespace Tinyvale::Games::PopColoring::Scripts::PaintObject {

// The picture the splashes paint. Touches on it never paint: only the splashes do, by scripted stamps.
class PaintObjectHandler : public engine::Component {
public:
    engine::Ref<engine::PaintManager> _paintManager;
    // Set once the picture starts to leave (done, next, previous): splashes still growing then drop their paint.
    bool isLeaving = false;

    void PaintSplash(engine::Vec2 screenPosition, const Main::SplashData& splashData, engine::Color color);
    void DrawPoint(engine::Vec2 screenPosition, float bSize, bool enableStateControllerOnComplete);

    void Start() override;

private:
    engine::Routine StartRoutine();
};

// The balloon lane of a picture, handed to the spawner on its first frame.
class PaintObjectPrefs : public engine::Component {
public:
    engine::Ref<engine::Transform> leftLimit, rightLimit;
    bool isLimitsSet = false;

    void Start() override;
};

} // namespace Tinyvale::Games::PopColoring::Scripts::PaintObject
