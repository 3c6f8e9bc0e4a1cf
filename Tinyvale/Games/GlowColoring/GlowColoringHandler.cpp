/*
 * Turns drags of the finger or mouse into glowing trail objects. SetUp prepares the trail parent,
 * the cameras, the stroke stack and the palette; then Update drives the strokes: a press creates a
 * trail, holding moves it and the release lets it go. Palette callbacks write _activeColor, which
 * is read when the next trail is made, so a new choice does not recolour earlier strokes. Derived
 * games extend SetUp, CreateTrailObj and UpdatePosition and call these versions first, because
 * their own steps build on CurrentTrailObj.
 */
#include "Tinyvale/Games/GlowColoring/GlowColoringHandler.h"

#include "Tinyvale/Games/GlowColoring/ColorProvider.h"
#include "Tinyvale/Games/GlowColoring/ColorSelectionToggleHandler.h"
#include "Tinyvale/Games/GlowColoring/TrailHandler.h"
#include "Tinyvale/Games/GlowColoring/UIPanelVisibilityHandler.h"
#include "shell/GameScreen/GameLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/input/Input.h"
#include "Tinyvale/Games/GlowGames/Common/GlowGamesCameraHandler.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Selectable.h"

namespace Tinyvale::GlowColoring {

void GlowColoringHandler::Awake() {
    SingletonBehaviour::Awake();
    _camera = engine::Camera::main();
    if (auto* canvas = _canvas.get()) _graphicRaycaster = canvas->GetComponent<engine::ui::GraphicRaycaster>();
    _activeColor = ColorProvider::GetColor(0);
}

void GlowColoringHandler::Start() { SetUp(); }

void GlowColoringHandler::SetUp() {
    _trailParentTransform = engine::GameObject::Create("Trail Parent", transform())->transform();
    // Second try, for a main camera that was not there yet in Awake.
    if (!_camera) _camera = engine::Camera::main();
    if (auto* loader = GameLoader::Instance()) loader->SetBgColor({0, 0, 0, 1});
    else if (auto* camera = _camera.get()) camera->backgroundColor = {0, 0, 0, 1};
    Tinyvale::Games::GlowGames::Common::StackOnPostProcessingCamera(_camera.get(), _postProcessingCamera.get(), _canvas.get());
    // Must come before the toggles are built: InitToggle can run a palette action at once, and
    // that action plays its tap through _strokes.
    _strokes.Bind(_undoBtn, _redoBtn, _deleteBtn, _tapClip, _deleteClip);
    BuildColorToggles();
}

void GlowColoringHandler::BuildColorToggles() {
    auto* parent = _togglesParent.get();
    if (!parent) return;
    int n = parent->childCount();
    for (int i = 0; i < n; ++i) {
        auto* handler = parent->GetChild(i)->gameObject()->AddComponent<ColorSelectionToggleHandler>();
        // With ten children, indices 0 to 8 take the nine palette colours and index 9 the rainbow.
        // With fewer children the later colours are left out, but the last child is still the
        // rainbow.
        if (i < n - 1) {
            engine::Color c = ColorProvider::GetColor(i);
            handler->InitToggle(c, [this, c] { _strokes.PlayTap(); _activeColor = c; });
        } else {
            // The last swatch is white and draws rainbows.
            handler->InitToggle(engine::Color::White(), [this] { _strokes.PlayTap(); _activeColor = engine::Color(0, 0, 0, 0); });
        }
    }
    if (n > 0)
        if (auto* toggle = parent->GetChild(0)->GetComponent<engine::ui::Toggle>()) toggle->SetIsOn(true);
}

// With no camera at all the screen coordinates pass through unchanged, so (640, 360) stays (640,
// 360).
engine::Vec2 GlowColoringHandler::ScreenToWorld(engine::Vec3 screen) const {
    auto* camera = _camera.get() ? _camera.get() : engine::Camera::main();
    if (!camera) return {screen.x, screen.y};
    engine::Vec3 w = camera->ScreenToWorldPoint(screen);
    return {w.x, w.y};
}

void GlowColoringHandler::Update() {
    // While the game screen's exit popup is open the drawing waits.
    if (auto* loader = GameLoader::Instance())
        if (auto* popup = loader->exitpopup.get(); popup && popup->activeInHierarchy()) return;
    engine::Vec3 screen = engine::Input::mousePosition();
    if (engine::Input::GetMouseButtonDown(0)) {
        // A press that starts on the UI leaves here before a trail is made or the panels are
        // hidden.
        if (Games::Common::IsOverUi(_graphicRaycaster.get(), {screen.x, screen.y})) return;
        if (auto* panels = _uiPanelVisibilityHandler.get()) panels->SetVisibility(false);
        CreateTrailObj(ScreenToWorld(screen));
        mouseButtonDown = true;
    }
    if (engine::Input::GetMouseButton(0) && CurrentTrailObj) {
        engine::Vec2 w = ScreenToWorld(screen);
        UpdatePosition({w.x, w.y, 0});
    }
    if (engine::Input::GetMouseButtonUp(0)) {
        mouseButtonDown = false;
        // Only the reference is dropped; the trail object stays under the trail parent as a
        // finished stroke.
        CurrentTrailObj.Reset();
        if (auto* panels = _uiPanelVisibilityHandler.get()) panels->SetVisibility(true);
    }
}

void GlowColoringHandler::CreateTrailObj(engine::Vec2 targetPos) {
    auto* trail = engine::Instantiate(_trailTemplate, _trailParentTransform.get());
    if (!trail) {
        engine::Log::Warning("GlowColoringHandler: no trail template '" + _trailTemplate + "'");
        return;
    }
    trail->transform()->SetPosition({targetPos.x, targetPos.y, 0});
    trail->transform()->SetLocalRotation(engine::Quat::Identity());
    // Set before control returns to a derived CreateTrailObj, which hangs its copies under this
    // object.
    CurrentTrailObj = trail;
    if (auto* handler = trail->GetComponent<TrailHandler>()) {
        if (IsRainbowMarker(_activeColor)) handler->SetRainbowColor();
        else handler->SetColor(_activeColor);
    }
    // One entry per press: the copies that derived games add are children of this object and are
    // not pushed themselves.
    _strokes.Push(trail);
}

void GlowColoringHandler::UpdatePosition(engine::Vec3 pos) {
    if (auto* trail = CurrentTrailObj.get()) trail->transform()->SetPosition(pos);
}

void GlowColoringHandler::MatchStroke(engine::GameObject* copy, engine::Color strokeColor) {
    auto* handler = copy ? copy->GetComponent<TrailHandler>() : nullptr;
    if (!handler) return;
    if (IsRainbowMarker(strokeColor)) handler->SetRainbowColor();
    else handler->SetColor(strokeColor);
    // Callers put the copy in its place before calling, so the jump from where it was created is
    // cleared along with the rest.
    handler->Clear();
}

void GlowColoringHandler::Undo() { _strokes.Undo(); }

void GlowColoringHandler::Redo() { _strokes.Redo(); }

void GlowColoringHandler::DeleteAll() { _strokes.DeleteAll(); }

} // namespace Tinyvale::GlowColoring
