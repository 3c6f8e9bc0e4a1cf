#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "Tinyvale/Games/Common/StrokeStack.h"
#include "utils/GameUtils/SingletonBehaviour.h"

class UIPanelVisibilityHandler;
namespace engine {
class AudioClip;
class Camera;
} // namespace engine
namespace engine::ui {
class Button;
class Canvas;
class GraphicRaycaster;
} // namespace engine::ui

namespace Tinyvale::GlowColoring {

// Glowing finger drawing on a black screen: every stroke is one trail object in the picked colour or a
// rainbow; undo, redo and delete-all edit the strokes, and the panels slide away while the finger is down.
class GlowColoringHandler : public NUX::GameUtils::SingletonBehaviour<GlowColoringHandler> {
public:
    // Template data.
    engine::Ref<engine::ui::Canvas> _canvas;
    std::string _trailTemplate;
    // The base camera that draws first and glows; the main camera joins its stack.
    engine::Ref<engine::Camera> _postProcessingCamera;
    engine::Ref<engine::ui::Button> _undoBtn, _redoBtn, _deleteBtn;
    std::shared_ptr<engine::AudioClip> _tapClip, _deleteClip;
    engine::Ref<engine::Transform> _togglesParent;
    engine::Ref<UIPanelVisibilityHandler> _uiPanelVisibilityHandler;

    // True from a press off the UI until the release; the trails wait for it before cleaning up.
    bool mouseButtonDown = false;

    void Undo();
    void Redo();
    void DeleteAll();

    // Strokes on screen (oldest first) and undone ones (first undone first).
    const std::vector<engine::Ref<engine::GameObject>>& drawingStack() const { return _strokes.drawn(); }
    const std::vector<engine::Ref<engine::GameObject>>& redoStack() const { return _strokes.undone(); }
    engine::Color activeColor() const { return _activeColor; }
    engine::Transform* trailParent() const { return _trailParentTransform.get(); }

    void Awake() override;
    void Start() override;
    void Update() override;

protected:
    virtual void SetUp();
    virtual void CreateTrailObj(engine::Vec2 targetPos);
    virtual void UpdatePosition(engine::Vec3 pos);
    // Gives a copy or mirrored trail the stroke's colour and forgets where it was made.
    static void MatchStroke(engine::GameObject* copy, engine::Color strokeColor);

    engine::Ref<engine::GameObject> CurrentTrailObj;

private:
    engine::Vec2 ScreenToWorld(engine::Vec3 screen) const;
    void BuildColorToggles();

    engine::Ref<engine::Camera> _camera;
    engine::Color _activeColor;
    engine::Ref<engine::Transform> _trailParentTransform;
    engine::Ref<engine::ui::GraphicRaycaster> _graphicRaycaster;
    Games::Common::StrokeStack _strokes;
};

} // namespace Tinyvale::GlowColoring
