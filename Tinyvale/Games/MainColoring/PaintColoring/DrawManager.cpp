/*
 * Grows a paint stroke point by point while the finger is down. A press off the UI instantiates
 * the stroke template, sets its colour and width and pushes it on the stroke stack; the frames
 * that follow add world points to it until the release. _interactable carries the result of the
 * press test through the whole drag, and setup runs as a coroutine because the colour buttons are
 * ready only after their first frame.
 */
#include "Tinyvale/Games/MainColoring/PaintColoring/DrawManager.h"

#include "Tinyvale/Games/MainColoring/Common/DripColorButton.h"
#include "Tinyvale/Games/MainColoring/PaintColoring/Line.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "shell/GameScreen/GameLoader.h"

namespace Tinyvale::Games::MainColoring::PaintColoring::Scripts {

void DrawManager::Awake() { SingletonBehaviour::Awake(); }

void DrawManager::Start() { StartCoroutine(SetUp()); }

engine::Routine DrawManager::SetUp() {
    if (auto* c = canvas.get()) {
        c->worldCamera = engine::Ref<engine::Component>(engine::Camera::main());
        c->sortingLayerName = "Foreground";
        _raycaster = c->GetComponent<engine::ui::GraphicRaycaster>();
    }
    _strokes.Bind(_undoBtn, _redoBtn, _deleteBtn, _tapClip, _deleteClip);
    // Every colour button reads its colour on its first frame, which is this one.
    co_await engine::WaitForEndOfFrame();
    // Picked any earlier, the button could pass on a colour it has not read yet.
    if (auto* parent = _colorsParent.get(); parent && parent->childCount() > 0)
        if (auto* first = parent->GetChild(0)->GetComponent<Common::Scripts::DripColorButton>()) first->ChangeColor();
    _strokes.UpdateButtons();
    if (auto* view = scrollViewPort.get()) {
        auto* loader = GameLoader::Instance();
        view->SetOffsetMax({view->offsetMax().x, loader && loader->showad ? kBannerViewportTop : 0.f});
    }
}

engine::Vec3 DrawManager::WorldPoint(engine::Vec3 screen) const {
    auto* camera = engine::Camera::main();
    engine::Vec3 w = camera ? camera->ScreenToWorldPoint(screen) : screen;
    return {w.x, w.y, 0};
}

void DrawManager::Update() {
    engine::Vec3 screen = engine::Input::mousePosition();
    if (engine::Input::GetMouseButtonDown(0)) {
        // A press on a colour, a button or the list works that control and paints nothing.
        _interactable = !Games::Common::IsOverUi(_raycaster.get(), {screen.x, screen.y});
        if (_interactable) BeginStroke();
    } else if (engine::Input::GetMouseButtonUp(0)) {
        // _currentLine still points at the finished stroke, so this flag is what stops later
        // frames adding to it; the release frame itself adds no point.
        _interactable = false;
        return;
    }
    if (!_interactable) return;
    // Reached on the press frame as well, so the first point lies where the finger came down.
    if (auto* line = _currentLine.get()) line->AddPoint(WorldPoint(screen));
}

void DrawManager::BeginStroke() {
    auto* go = engine::Instantiate(lineTemplate, transform());
    auto* line = go ? go->GetComponent<Line>() : nullptr;
    if (!line) {
        engine::Log::Warning("DrawManager: no stroke template '" + lineTemplate + "'");
        if (go) engine::Destroy(go);
        // Without this the drag would add points to the previous stroke, which _currentLine may
        // still hold.
        _interactable = false;
        return;
    }
    go->name = "Line";
    go->transform()->SetPosition({});
    _currentLine = line;
    line->SetColor(lineColor);
    line->SetWidth(LineWidth, LineWidth);
    _strokes.Push(go);
}

} // namespace Tinyvale::Games::MainColoring::PaintColoring::Scripts
