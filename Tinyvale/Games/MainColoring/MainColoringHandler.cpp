/*
 * Turns one press, drag and release into a trail. A press off the UI hides the panels and
 * instantiates the trail template, holding the button moves that object, and the release lets go
 * of it and brings the panels back. The line itself comes from the moving trail object, not from
 * points stored here, and each trail goes on the stroke stack as soon as it is created.
 */
#include "Tinyvale/Games/MainColoring/MainColoringHandler.h"

#include "Tinyvale/Games/MainColoring/Common/MainColorButton.h"
#include "Tinyvale/Games/MainColoring/MainTrailHandler.h"
#include "Tinyvale/Games/MainColoring/MainUIPanelVisibilityHandler.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "shell/GameScreen/GameLoader.h"

namespace Tinyvale::MainColoring {

void MainColoringHandler::Awake() {
    SingletonBehaviour::Awake();
    _camera = engine::Camera::main();
    if (auto* canvas = _canvas.get()) _graphicRaycaster = canvas->GetComponent<engine::ui::GraphicRaycaster>();
}

void MainColoringHandler::Start() {
    if (auto* view = scrollViewPort.get()) {
        auto* loader = GameLoader::Instance();
        // A shown ad pulls the viewport's top edge down to -150 so the banner does not cover the
        // colours; with no loader or no ad it is set to 0.
        view->SetOffsetMax({view->offsetMax().x, loader && loader->showad ? kBannerViewportTop : 0.f});
    }
    _trailParentTransform = engine::GameObject::Create("Trail Parent", transform())->transform();
    _strokes.Bind(_undoBtn, _redoBtn, _deleteBtn, _tapClip, _deleteClip);
    // Awake may have found no main camera, so it is looked up once more before the canvas takes
    // it.
    if (!_camera) _camera = engine::Camera::main();
    if (auto* canvas = _canvas.get()) canvas->worldCamera = engine::Ref<engine::Component>(_camera.get());
    // The first colour is chosen without a sound.
    if (auto* parent = _colorsParent.get(); parent && parent->childCount() > 0)
        if (auto* first = parent->GetChild(0)->GetComponent<Games::MainColoring::Common::Scripts::MainColorButton>()) first->ChangeColor();
    _strokes.UpdateButtons();
}

engine::Vec2 MainColoringHandler::WorldOf(engine::Vec3 screen) const {
    auto* camera = _camera.get() ? _camera.get() : engine::Camera::main();
    engine::Vec3 w = camera ? camera->ScreenToWorldPoint(screen) : screen;
    return {w.x, w.y};
}

void MainColoringHandler::ShowPanels(bool shown) {
    if (auto* panels = _uiPanelVisibilityHandler.get()) panels->SetVisibility(shown);
}

void MainColoringHandler::Update() {
    const engine::Vec3 screen = engine::Input::mousePosition();
    const bool pressed = engine::Input::GetMouseButtonDown(0);
    // No trail is made here, so dragging on from a control draws nothing; the release in a later
    // frame still shows the panels again.
    if (pressed && Games::Common::IsOverUi(_graphicRaycaster.get(), {screen.x, screen.y})) return;
    if (pressed) {
        ShowPanels(false);
        CreateTrailObj(WorldOf(screen));
        mouseButtonDown = true;
    }
    // Runs on the press frame too; if the template was missing the reference is empty and nothing
    // moves.
    if (_currentTrailObj && engine::Input::GetMouseButton(0)) {
        engine::Vec2 at = WorldOf(screen);
        UpdatePosition({at.x, at.y, 0});
    }
    if (!engine::Input::GetMouseButtonUp(0)) return;
    mouseButtonDown = false;
    // Only the reference is dropped; the trail stays in the scene and on the stroke stack.
    _currentTrailObj.Reset();
    ShowPanels(true);
}

void MainColoringHandler::CreateTrailObj(engine::Vec2 targetPos) {
    auto* trail = engine::Instantiate(_trailTemplate, _trailParentTransform.get());
    if (!trail) {
        engine::Log::Warning("MainColoringHandler: no trail template '" + _trailTemplate + "'");
        return;
    }
    trail->transform()->SetPosition({targetPos.x, targetPos.y, 0});
    _currentTrailObj = trail;
    if (auto* handler = trail->GetComponent<MainTrailHandler>()) handler->SetColor(_activeColor);
    _strokes.Push(trail);
}

void MainColoringHandler::UpdatePosition(engine::Vec3 pos) {
    if (auto* trail = _currentTrailObj.get()) trail->transform()->SetPosition(pos);
}

} // namespace Tinyvale::MainColoring
