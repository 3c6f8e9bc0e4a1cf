/*
 * Ties component and property names to small functions that write the live object's field and, for
 * all but the sprite, read it back. Values pass straight into public fields, so the next frame
 * drawn picks them up.
 */
#include "engine/render/RenderBindings.h"

#include "engine/anim/AnimationBindings.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

void RegisterRenderAnimationBindings() {
    using B = AnimationBindings;
    B::RegisterColor<SpriteRenderer>(
        "SpriteRenderer", "color", [](SpriteRenderer& r, Color c) { r.color = c; },
        [](const SpriteRenderer& r) { return r.color; });
    // Bound as text, with a setter only: the sprite is looked up by name and its current name
    // cannot be read back here.
    B::RegisterText<SpriteRenderer>("SpriteRenderer", "sprite", [](SpriteRenderer& r, const std::string& name) {
        // A swapped-in frame is drawn at the resolution of the one it replaces.
        int height = r.sprite ? static_cast<int>(r.sprite->rect().height) : 128;
        // A 64-high sprite asks for the new one at 64; with no sprite yet, 128 is used.
        r.sprite = SpriteCache::Get(name, height);
    });
    // The cast drops the fraction, so a curve from 1 to 2 stays at order 1 until it reaches 2.
    B::RegisterFloat<SpriteRenderer>(
        "SpriteRenderer", "sortingOrder", [](SpriteRenderer& r, float v) { r.sortingOrder = static_cast<int>(v); },
        [](const SpriteRenderer& r) { return static_cast<float>(r.sortingOrder); });
    B::RegisterColor<LineRenderer>(
        "LineRenderer", "startColor", [](LineRenderer& r, Color c) { r.startColor = c; },
        [](const LineRenderer& r) { return r.startColor; });
    B::RegisterColor<LineRenderer>(
        "LineRenderer", "endColor", [](LineRenderer& r, Color c) { r.endColor = c; },
        [](const LineRenderer& r) { return r.endColor; });
    B::RegisterFloat<LineRenderer>(
        "LineRenderer", "widthMultiplier", [](LineRenderer& r, float v) { r.widthMultiplier = v; },
        [](const LineRenderer& r) { return r.widthMultiplier; });
    B::RegisterFloat<Camera>(
        "Camera", "orthographicSize", [](Camera& c, float v) { c.orthographicSize = v; },
        [](const Camera& c) { return c.orthographicSize; });
    // Seen only when the camera clears to a solid colour; one drawn in another's stack never does.
    B::RegisterColor<Camera>(
        "Camera", "backgroundColor", [](Camera& c, Color v) { c.backgroundColor = v; },
        [](const Camera& c) { return c.backgroundColor; });
}

} // namespace engine
