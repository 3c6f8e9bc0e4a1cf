/*
 * Builds the objects a game scene is put together from: a camera, pictures sized to the screen, a
 * sliding strip drawn as copies, and a canvas with its buttons. The picture helpers read the
 * screen's size at the moment of the call, and nothing here redoes them when it changes. What is
 * built hangs under the root or parent passed in.
 */
#include "Tinyvale/Games/Common/GameTemplateParts.h"

#include <algorithm>
#include <cmath>

#include "core/ScreenBoundsManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ArtSprite.h"
#include "engine/render/BackdropCopy.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace Tinyvale::Games::Common {

engine::BackdropCopy* CopyStrip(engine::Transform* parent, const std::vector<StripLayer>& layers,
                                const std::vector<engine::SpriteRenderer*>& tiles, int order, engine::Rect window) {
    // Null means that nothing was created, so the caller must leave the layers drawing themselves.
    if (tiles.empty() || !tiles.front()->sprite) return nullptr;
    auto* go = engine::GameObject::Create("Strip Copy", parent);
    auto* copy = go->AddComponent<engine::BackdropCopy>();
    copy->sortingLayerID = tiles.front()->sortingLayerID;
    copy->sortingOrder = order;
    copy->window = window;
    // The first tile's width stands for all, so the tiles need to be equally wide.
    copy->period = {tiles.front()->bounds().size().x, 0};
    struct Layer {
        engine::Ref<engine::SpriteRenderer> renderer;
        std::shared_ptr<engine::Sprite> sprite;
    };
    // The callbacks outlive this call, so they hold copies: references that tell when a renderer
    // is gone, and shared sprites that stay alive.
    std::vector<Layer> kept;
    for (const StripLayer& l : layers) kept.push_back({engine::Ref<engine::SpriteRenderer>(l.renderer), l.sprite});
    copy->drawContent = [kept](engine::DrawContext& ctx) {
        for (const Layer& l : kept) {
            engine::SpriteRenderer* r = l.renderer.get();
            if (!r) continue;
            if (!l.sprite) {
                r->Emit(ctx);
                continue;
            }
            // The renderer borrows the other sprite for this one Emit only; its own is moved out
            // and put back, so it is left as it was found.
            std::shared_ptr<engine::Sprite> own = std::move(r->sprite);
            r->sprite = l.sprite;
            r->Emit(ctx);
            r->sprite = std::move(own);
        }
    };
    std::vector<engine::Ref<engine::SpriteRenderer>> placed(tiles.begin(), tiles.end());
    // The leftmost tile's corner: the tiles to its right hold a period and more of the strip.
    copy->contentPosition = [placed] {
        engine::Vec2 corner{1e30f, 1e30f};
        for (const auto& t : placed)
            if (t) corner = {std::min(corner.x, t->bounds().min().x), std::min(corner.y, t->bounds().min().y)};
        return corner;
    };
    return copy;
}

void ScreenBackdrop(engine::GameObject& root, const std::string& art) {
    auto* bg = engine::GameObject::Create("Backdrop", root.transform());
    auto* r = bg->AddComponent<engine::SpriteRenderer>();
    r->sprite = engine::SpriteCache::Get(art, 576, 50);
    r->sortingOrder = -100;
    // A screen 25.6 units wide gives 1.25. Both axes take it, so the picture keeps its proportions
    // and grows taller as well as wider.
    float sx = std::max(1.f, ScreenBoundsManager::GetScreenWidth() / 20.48f);
    bg->transform()->SetLocalScale({sx, sx, 1});
}

int ScreenPixelsFor(float worldHeight, int most) {
    float screenUnits = ScreenBoundsManager::GetScreenHeight();
    if (screenUnits <= 0 || engine::Screen::height() <= 0) return most;
    float rows = worldHeight * static_cast<float>(engine::Screen::height()) / screenUnits;
    // A height of 5 units on a screen of 10 units and 1080 rows gives 540. The floor of 64 drops
    // to `most` when that is smaller, as std::clamp needs its low bound not above its high one:
    // with `most` at 40 the result is 40.
    return std::clamp(static_cast<int>(std::ceil(rows)), std::min(64, most), most);
}

engine::SpriteRenderer* AddScreenArt(engine::Transform* parent, const std::string& objectName, const std::string& art,
                                     float worldHeight, int order, float shownScale) {
    constexpr float kPixelsPerUnit = 100.f;
    auto* r = engine::AddArtSprite(parent, objectName, "", worldHeight, {0, 0, 0}, 1, "Default", order);
    // `shownScale` only affects the rows asked for; scaling the object is left to the caller. Ten
    // units shown at 0.5 cover 5, so a screen of 10 units and 800 rows asks for 400 instead of
    // 1000.
    int most = static_cast<int>(std::ceil(worldHeight * kPixelsPerUnit));
    r->sprite = engine::SpriteCache::Get(art, ScreenPixelsFor(worldHeight * shownScale, most), kPixelsPerUnit);
    return r;
}

void EnsureGameCamera(engine::GameObject& root, engine::Color background) {
    if (engine::Camera::main()) return;
    auto* cam = engine::GameObject::Create("Main Camera", root.transform());
    cam->tag = "MainCamera";
    cam->transform()->SetPosition({0, 0, -10});
    cam->AddComponent<engine::Camera>()->backgroundColor = background;
}

engine::ui::Canvas* MakeGameCanvas(engine::GameObject& root, const std::string& name) {
    auto* go = engine::GameObject::Create(name, root.transform());
    auto* canvas = go->AddComponent<engine::ui::Canvas>();
    canvas->sortingOrder = 20;
    auto* scaler = go->AddComponent<engine::ui::CanvasScaler>();
    scaler->referenceResolution = {1280, 720};
    scaler->matchWidthOrHeight = 0.5f;
    go->AddComponent<engine::ui::GraphicRaycaster>();
    return canvas;
}

engine::ui::RectTransform* UiNode(const std::string& name, engine::Transform* parent, engine::Vec2 anchor, engine::Vec2 pos,
                                  engine::Vec2 size) {
    auto* rt = engine::GameObject::Create(name, parent)->AddComponent<engine::ui::RectTransform>();
    // Both anchors are the same point, so the size delta is the node's whole size and does not
    // stretch with the parent.
    rt->SetAnchors(anchor, anchor);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
}

engine::ui::Button* LabelledButton(engine::Transform* parent, const std::string& name, engine::Vec2 anchor, engine::Vec2 pos, float size,
                                   const std::string& sprite, const std::string& label) {
    auto* img = UiNode(name, parent, anchor, pos, {size, size})->gameObject()->AddComponent<engine::ui::Image>();
    img->SetSprite(sprite);
    auto* button = img->gameObject()->AddComponent<engine::ui::Button>();
    button->targetGraphic = img;
    auto* text = UiNode("Label", img->transform(), {0.5f, 0.5f}, {0, 0}, {size, size})->gameObject()->AddComponent<engine::ui::Text>();
    text->text = label;
    text->fontSize = static_cast<int>(size * 0.46f);
    text->color = engine::Color::White();
    text->alignment = engine::ui::TextAnchor::MiddleCenter;
    // The label covers the whole button, so it must let presses through to the image beneath.
    text->raycastTarget = false;
    return button;
}

} // namespace Tinyvale::Games::Common
