#pragma once
#include <memory>
#include <string>
#include <vector>

#include "Tinyvale/Games/Common/StrokeStack.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "utils/GameUtils/SingletonBehaviour.h"

class Line;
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

namespace Tinyvale::Games::MainColoring::PaintColoring::Scripts {

// Wet-paint finger painting: every press off the controls begins a stroke of width 0.4 in the chosen
// drop colour, which grows while the finger moves and may shed drips; undo, redo and the bin act on
// whole strokes.
class DrawManager : public NUX::GameUtils::SingletonBehaviour<DrawManager> {
public:
    static constexpr float LineWidth = 0.4f;
    static constexpr float kBannerViewportTop = -150.f;

    // Template data.
    std::string lineTemplate;
    engine::Ref<engine::ui::RectTransform> scrollViewPort;
    engine::Ref<engine::ui::Button> _undoBtn, _redoBtn, _deleteBtn;
    std::shared_ptr<engine::AudioClip> _tapClip, _deleteClip;
    engine::Ref<engine::Transform> _colorsParent;
    engine::Ref<engine::ui::Canvas> canvas;

    // The next stroke's colour, written by the colour buttons.
    engine::Color lineColor = engine::Color::White();

    void PlayTapSound() { _strokes.PlayTap(); }
    void Undo() { _strokes.Undo(); }
    void Redo() { _strokes.Redo(); }
    void DeleteAll() { _strokes.DeleteAll(); }

    const std::vector<engine::Ref<engine::GameObject>>& drawingStack() const { return _strokes.drawn(); }
    const std::vector<engine::Ref<engine::GameObject>>& redoStack() const { return _strokes.undone(); }
    Line* currentLine() const { return _currentLine.get(); }
    bool interactable() const { return _interactable; }

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    engine::Routine SetUp();
    void BeginStroke();
    engine::Vec3 WorldPoint(engine::Vec3 screen) const;

    bool _interactable = false;
    engine::Ref<Line> _currentLine;
    engine::Ref<engine::ui::GraphicRaycaster> _raycaster;
    Games::Common::StrokeStack _strokes;
};

} // namespace Tinyvale::Games::MainColoring::PaintColoring::Scripts
