/*
 * Times whole engine steps over a grid of UI tiles, with the number of tiles as the benchmark's
 * argument. The scene is built once: a camera, a canvas, a stretched grid under it, and tiles
 * parented to the grid, which its layout group arranges. After one untimed step the loop only
 * steps the engine and alters nothing itself, so the figure is that of a menu at rest.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shapes.h"
#include "engine/ui/Text.h"

using namespace engine;

// A menu screen: a grid of N rounded tiles, each with a sprite icon and a label, laid out and drawn
// every frame through the overlay canvas.
static void BM_UiCanvasFrame(benchmark::State& state) {
    Engine engine;
    // Without a device the row is reported as an error, and the return comes before any object is
    // created.
    if (!GraphicsDevice::Ensure()) {
        state.SkipWithError("no graphics device");
        return;
    }
    Screen::SetResolution(1280, 720);
    auto* cam = GameObject::Create("Camera");
    cam->transform()->SetPosition({0, 0, -10});
    cam->AddComponent<Camera>();
    auto* canvasGo = GameObject::Create("Canvas");
    canvasGo->AddComponent<ui::Canvas>();
    auto* grid = GameObject::Create("Grid", canvasGo->transform())->AddComponent<ui::RectTransform>();
    grid->StretchToParent();
    auto* layout = grid->gameObject()->AddComponent<ui::GridLayoutGroup>();
    layout->cellSize = {90, 110};
    layout->spacing = {8, 8};
    for (int i = 0; i < state.range(0); ++i) {
        // The tile gets no size or position here; both are left to the grid's layout group. The
        // icon and label inside it are sized by hand.
        auto* tile = GameObject::Create("Tile", grid)->AddComponent<ui::RectTransform>();
        tile->gameObject()->AddComponent<ui::RoundedRect>()->cornerRadius = 20;
        auto* icon = GameObject::Create("Icon", tile)->AddComponent<ui::RectTransform>();
        icon->SetSizeDelta({60, 60});
        icon->gameObject()->AddComponent<ui::Image>()->SetSprite("Star");
        auto* label = GameObject::Create("Label", tile)->AddComponent<ui::RectTransform>();
        label->SetSizeDelta({90, 30});
        label->SetAnchoredPosition({0, -40});
        auto* text = label->gameObject()->AddComponent<ui::Text>();
        text->text = "Tile " + std::to_string(i);
        text->fontSize = 20;
        text->alignment = ui::TextAnchor::MiddleCenter;
    }
    // The first step takes on the one-off work of a new scene, so it is kept out of the timing.
    engine.Step(1.f / 60);
    for (auto _ : state) engine.Step(1.f / 60);
    // An item is one tile in one frame, which lets the rows of 24 and 96 tiles be compared per
    // tile.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_UiCanvasFrame)->Arg(24)->Arg(96)->Unit(benchmark::kMillisecond);
