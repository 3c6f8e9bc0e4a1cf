#pragma once
#include <memory>
#include <string>
#include <vector>

#include "Tinyvale/Games/Common/StrokeStack.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "utils/GameUtils/SingletonBehaviour.h"

class MainUIPanelVisibilityHandler;
namespace engine {
class AudioClip;
class Camera;
} // namespace engine
namespace engine::ui {
class Button;
class Canvas;
class GraphicRaycaster;
class RectTransform;
} // namespace engine::ui

namespace Tinyvale::MainColoring {

// Trail colouring with one finger: every press off the controls draws a bright trail with sparkles and a
// soft hum in the colour tapped last on the scrolling list; undo, redo and delete-all edit the strokes,
// and the panels slide away while the finger is down.
class MainColoringHandler : public NUX::GameUtils::SingletonBehaviour<MainColoringHandler> {
public:
    static constexpr float kBannerViewportTop = -150.f;

    // Template data.
    engine::Ref<engine::ui::Canvas> _canvas;
    engine::Ref<engine::ui::RectTransform> scrollViewPort;
    std::string _trailTemplate;
    engine::Ref<engine::ui::Button> _undoBtn, _redoBtn, _deleteBtn;
    std::shared_ptr<engine::AudioClip> _tapClip, _deleteClip;
    engine::Ref<engine::Transform> _colorsParent;
    engine::Ref<MainUIPanelVisibilityHandler> _uiPanelVisibilityHandler;

    // The next stroke's colour, written by the colour buttons.
    engine::Color _activeColor{0, 0, 0, 0};
    // True from a press off the UI until the release; the trails wait for it before cleaning up.
    bool mouseButtonDown = false;

    void PlayTapSound() { _strokes.PlayTap(); }
    void Undo() { _strokes.Undo(); }
    void Redo() { _strokes.Redo(); }
    void DeleteAll() { _strokes.DeleteAll(); }

    const std::vector<engine::Ref<engine::GameObject>>& drawingStack() const { return _strokes.drawn(); }
    const std::vector<engine::Ref<engine::GameObject>>& redoStack() const { return _strokes.undone(); }
    engine::Transform* trailParent() const { return _trailParentTransform.get(); }

    void Awake() override;
    void Start() override;
    void Update() override;

protected:
    virtual void CreateTrailObj(engine::Vec2 targetPos);
    virtual void UpdatePosition(engine::Vec3 pos);

private:
    engine::Vec2 WorldOf(engine::Vec3 screen) const;
    void ShowPanels(bool shown);

    engine::Ref<engine::Camera> _camera;
    engine::Ref<engine::ui::GraphicRaycaster> _graphicRaycaster;
    engine::Ref<engine::GameObject> _currentTrailObj;
    engine::Ref<engine::Transform> _trailParentTransform;
    Games::Common::StrokeStack _strokes;
};

} // namespace Tinyvale::MainColoring
