#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "RyxBase/Common/Scripts/TrueRandomGenerator.h"
#include "RyxBase/Core/Scripts/IGameHandler.h"
#include "Tinyvale/Games/PopColoring/Scripts/Main/SlideDirection.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "utils/GameUtils/SingletonBehaviour.h"

namespace engine {
class AudioClip;
class Camera;
class GameObject;
class Transform;
namespace ui {
class Button;
class Canvas;
} // namespace ui
} // namespace engine

namespace Tinyvale::Games::PopColoring::Scripts::PaintObject {
class PaintObjectHandler;
}

namespace Tinyvale::Games::PopColoring::Scripts::Main {

// Pop colouring: a line picture slides in, balloons drift down over it, and each pop throws a splash
// of the balloon's colour that paints the picture where it landed. Done celebrates and brings a new
// random picture; next and previous page through the pictures in order.
class PopColoringManager : public NUX::GameUtils::SingletonBehaviour<PopColoringManager>, public IGameHandler {
public:
    engine::Ref<engine::Transform> _effectsParent;
    engine::Ref<engine::ui::Button> _doneButton, _previousButton, _nextButton;
    std::vector<std::string> _paintObjectTemplates;
    engine::Ref<PaintObject::PaintObjectHandler> _currentPaintObject;
    std::shared_ptr<engine::AudioClip> _victorySound;
    std::shared_ptr<engine::AudioClip> _buttonTap;
    float slideStartOffset = 15;
    engine::Ref<engine::ui::Canvas> canvas;

    void Start() override;
    void StartGame() override;
    void StopGame() override {}

    void OnClick_Done();
    void OnNextClick();
    void OnPreviousClick();
    void SetButtonsInteractive(bool toggle);
    void SlideIn(SlideDirection slideDirection, engine::GameObject* obj);
    void SlideOut(SlideDirection slideDirection, engine::GameObject* obj);

    int currentIndex() const { return _currentIndex; }
    int totalObjects() const { return _totalObjects; }
    float width() const { return _width; }

private:
    engine::Routine ObjectSpawnRoutine(std::function<void()> OnComplete);
    engine::Routine SequentialObjectSpawnRoutine(std::function<void()> OnComplete, SlideDirection slideInDir);
    engine::Routine RemoveAllObjects(std::function<void()> OnComplete);
    engine::Routine NextRoutine(std::function<void()> OnComplete, SlideDirection slideOutDir);
    // Makes picture `index` at x and waits for its lane; null when it could not be made.
    engine::GameObject* MakePicture(int index, float x);
    void Page(int step, SlideDirection direction);

    std::unique_ptr<Common::Scripts::TrueRandomGenerator> _randomPaintObjectGenerator;
    int _totalObjects = 0;
    int _currentIndex = 0;
    float _width = 0;
    engine::Ref<engine::Camera> _camera;
};

} // namespace Tinyvale::Games::PopColoring::Scripts::Main
