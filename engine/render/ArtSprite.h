#pragma once
#include <string>

#include "engine/core/Math.h"

namespace engine {

class SpriteRenderer;
class Transform;

// A child object under `parent` showing the named art `worldHeight` world units tall (drawn at 100
// pixels per unit, so it stays sharp at any scale the caller sets), on `layer` at `order`. An empty
// art name leaves the renderer without a sprite, for one that is filled in later.
SpriteRenderer* AddArtSprite(Transform* parent, const std::string& objectName, const std::string& art, float worldHeight,
                             Vec3 localPosition, float scale, const std::string& layer, int order);

} // namespace engine
