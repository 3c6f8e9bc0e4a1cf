#pragma once
#include <string>

#include "engine/core/Math.h"

namespace engine {

class SpriteRenderer;
class Transform;

// A child object under `parent` showing the named art, drawn `worldHeight` * 100 pixels tall, on `layer`
// at `order`. The art keeps its own world size (a recipe's natural height; an emoji is one unit tall):
// `worldHeight` chooses how sharp it is drawn, and `scale` or ScaleToHeight sets how big it shows. An
// empty art name leaves the renderer without a sprite, for one that is filled in later.
SpriteRenderer* AddArtSprite(Transform* parent, const std::string& objectName, const std::string& art, float worldHeight,
                             Vec3 localPosition, float scale, const std::string& layer, int order);

// Scales the renderer's object so its sprite shows `worldHeight` units tall, keeping the signs of its
// scale (a mirrored picture stays mirrored). Nothing happens without a sprite.
void ScaleToHeight(SpriteRenderer* renderer, float worldHeight);

} // namespace engine
