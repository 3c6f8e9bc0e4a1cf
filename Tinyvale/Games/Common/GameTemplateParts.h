#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class BackdropCopy;
class GameObject;
class Sprite;
class SpriteRenderer;
class Transform;
} // namespace engine
namespace engine::ui {
class Button;
class Canvas;
class RectTransform;
} // namespace engine::ui

// Pieces the game templates share when they build themselves.
namespace Tinyvale::Games::Common {

// A game opened on its own (outside the game screen) brings its own main camera.
void EnsureGameCamera(engine::GameObject& root, engine::Color background);
// A full-screen backdrop picture (20.48 x 11.52 units at 50 pixels a unit) behind everything, widened
// with the screen when it is wider than 16:9.
void ScreenBackdrop(engine::GameObject& root, const std::string& art);
// Pixel rows a picture needs that is `worldHeight` units tall as drawn (scale included): the screen's rows
// it covers, at most `most` (what it would be drawn at otherwise). A backdrop scaled down to the screen
// painted at more rows than it shows only costs memory and upload time.
int ScreenPixelsFor(float worldHeight, int most);
// A backdrop of the named art, `worldHeight` units tall and shown at `shownScale` of that (at the
// parent's origin, on the default layer at `order`), painted at the screen rows it covers rather than at
// 100 pixels a unit.
engine::SpriteRenderer* AddScreenArt(engine::Transform* parent, const std::string& objectName, const std::string& art,
                                     float worldHeight, int order, float shownScale = 1);
// One layer of a sliding strip's picture: a renderer, drawn there with `sprite` in place of its own when
// given (it shows only part of itself on screen).
struct StripLayer {
    engine::SpriteRenderer* renderer = nullptr;
    std::shared_ptr<engine::Sprite> sprite;
};
// A strip of tiles side by side that only slides along x, with what is drawn under and over them that
// looks the same wherever they are (a sky banded only up and down, another row of tiles as wide moving
// with them): `layers`, in draw order, drawn as copies of one picture of them snapped to whole pixels
// (engine::BackdropCopy) inside `window` (world units) at `order`, instead of shading them every frame.
// `tiles` (among the layers) give its place and period (their width). The caller stops the layers
// drawing themselves there.
engine::BackdropCopy* CopyStrip(engine::Transform* parent, const std::vector<StripLayer>& layers,
                                const std::vector<engine::SpriteRenderer*>& tiles, int order,
                                engine::Rect window = {-1e4f, -1e4f, 2e4f, 2e4f});
// The game's own UI canvas over the world, scaled from 1280 x 720, with a raycaster for its buttons.
engine::ui::Canvas* MakeGameCanvas(engine::GameObject& root, const std::string& name);
// A UI node anchored at one point of its parent.
engine::ui::RectTransform* UiNode(const std::string& name, engine::Transform* parent, engine::Vec2 anchor, engine::Vec2 pos,
                                  engine::Vec2 size);
// A square button drawn with `sprite` (a round button picture) and a white label (text or emoji) on it.
engine::ui::Button* LabelledButton(engine::Transform* parent, const std::string& name, engine::Vec2 anchor, engine::Vec2 pos, float size,
                                   const std::string& sprite, const std::string& label);

} // namespace Tinyvale::Games::Common
