/*
 * Sets up a sprite as a child object, and resizes one through its transform's local scale alone,
 * so the sprite itself stays untouched.
 */
#include "engine/render/ArtSprite.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

SpriteRenderer* AddArtSprite(Transform* parent, const std::string& objectName, const std::string& art, float worldHeight,
                             Vec3 localPosition, float scale, const std::string& layer, int order) {
    constexpr float kPixelsPerUnit = 100.f;
    auto* go = GameObject::Create(objectName, parent);
    go->transform()->SetLocalPosition(localPosition);
    go->transform()->SetLocalScale({scale, scale, 1});
    auto* r = go->AddComponent<SpriteRenderer>();
    // Rounded up to whole pixels: a height of 1.234 asks for 124.
    if (!art.empty())
        r->sprite = SpriteCache::Get(art, static_cast<int>(std::ceil(worldHeight * kPixelsPerUnit)), kPixelsPerUnit);
    r->SetSortingLayerName(layer);
    r->sortingOrder = order;
    return r;
}

void ScaleToHeight(SpriteRenderer* renderer, float worldHeight) {
    if (!renderer || !renderer->sprite || renderer->sprite->size().y <= 0) return;
    // The old magnitudes are replaced, not multiplied: a sprite 2 units tall, asked for 3, turns
    // scale (-0.5, 1) into (-1.5, 1.5). A parent's scale still applies on top.
    const float k = worldHeight / renderer->sprite->size().y;
    Vec3 s = renderer->transform()->localScale();
    auto sign = [](float v) { return v < 0 ? -1.f : 1.f; };
    renderer->transform()->SetLocalScale({sign(s.x) * k, sign(s.y) * k, s.z});
}

} // namespace engine
