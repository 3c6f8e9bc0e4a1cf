/*
 * Builds the canvas, panels, labels, buttons and camera that the shell's screens are put together
 * from. Each function creates a game object under the given parent, adds its components and
 * returns the object or its main component for further set-up. MakeButton is built on MakePanel
 * and MakeLabel, so a change to either also shows in the buttons.
 */
#include "shell/ShellUi.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Shapes.h"
#include "engine/ui/Text.h"

namespace ShellUi {
namespace ui = engine::ui;
using engine::GameObject;

namespace {
// Adds the rect transform itself, so call it once on a new object that has none yet.
ui::RectTransform* Rect(GameObject* go, engine::Vec2 pos, engine::Vec2 size) {
    auto* rt = go->AddComponent<ui::RectTransform>();
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
}
} // namespace

GameObject* MakeCanvas(const char* name, int sortingOrder, engine::Transform* parent) {
    auto* go = GameObject::Create(name, parent);
    go->AddComponent<ui::RectTransform>();
    auto* canvas = go->AddComponent<ui::Canvas>();
    canvas->renderMode = ui::RenderMode::ScreenSpaceOverlay;
    canvas->sortingLayerName = "UI";
    canvas->sortingOrder = sortingOrder;
    auto* scaler = go->AddComponent<ui::CanvasScaler>();
    scaler->referenceResolution = {1920, 1080};
    // A match of 1 scales by screen height alone: 1080 units always fit vertically, while the
    // visible width varies with the aspect ratio and can be less than 1920.
    scaler->matchWidthOrHeight = 1;
    go->AddComponent<ui::GraphicRaycaster>();
    return go;
}

GameObject* MakeFullScreen(const char* name, engine::Transform* parent, engine::Color color, bool catchesTouches) {
    auto* go = GameObject::Create(name, parent);
    auto* rt = go->AddComponent<ui::RectTransform>();
    // Anchors on opposite corners with a zero size delta make the rectangle follow its parent's
    // size.
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({0, 0});
    rt->SetAnchoredPosition({0, 0});
    auto* g = go->AddComponent<ui::RoundedRect>();
    g->cornerRadius = 0;
    g->color = color;
    // When true, the shape takes touches that would otherwise reach what lies behind it.
    g->raycastTarget = catchesTouches;
    return go;
}

GameObject* MakePanel(const char* name, engine::Transform* parent, engine::Vec2 pos, engine::Vec2 size, engine::Color color,
                      float cornerRadius) {
    auto* go = GameObject::Create(name, parent);
    Rect(go, pos, size);
    auto* shape = go->AddComponent<ui::RoundedRect>();
    shape->color = color;
    shape->cornerRadius = cornerRadius;
    return go;
}

ui::Text* MakeLabel(const char* name, engine::Transform* parent, engine::Vec2 pos, engine::Vec2 size, const std::string& text,
                    int fontSize, engine::Color color) {
    auto* go = GameObject::Create(name, parent);
    Rect(go, pos, size);
    auto* label = go->AddComponent<ui::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->color = color;
    label->alignment = ui::TextAnchor::MiddleCenter;
    // Text must not take the touch, or a press on a button's label would miss the button beneath
    // it.
    label->raycastTarget = false;
    return label;
}

ui::Button* MakeButton(const char* name, engine::Transform* parent, engine::Vec2 pos, engine::Vec2 size, engine::Color color,
                       const std::string& label, int fontSize) {
    // The corner radius follows the height: a button 110 units high gets 38.5.
    auto* go = MakePanel(name, parent, pos, size, color, size.y * 0.35f);
    auto* button = go->AddComponent<ui::Button>();
    // The graphic found here is the rounded rectangle MakePanel has just added, so that step has
    // to come first.
    button->targetGraphic = go->GetComponent<ui::Graphic>();
    // An empty label adds no child, which leaves room for a caller's own icon.
    if (!label.empty()) MakeLabel("Label", go->transform(), {0, 0}, size, label, fontSize, engine::Color(1, 1, 1, 1));
    return button;
}

GameObject* MakeMainCamera(engine::Color background) {
    auto* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->SetPosition({0, 0, -10});
    auto* camera = cam->AddComponent<engine::Camera>();
    // Half the visible height, so the camera shows 11.52 world units from top to bottom.
    camera->orthographicSize = 5.76f;
    camera->backgroundColor = background;
    return cam;
}

} // namespace ShellUi
