/*
 * Draws one name at random from the list and shows it on the sprite renderer or the UI image, as
 * isSpriteRenderer says.
 */
#include "core/ChangableBG.h"

#include "engine/core/Random.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"

void ChangableBG::ChangeBGMethod() {
    // With no names to pick from, the current background stays.
    if (allSpritesArray.empty()) return;
    const std::string& pick = allSpritesArray[engine::Random::Range(0, static_cast<int>(allSpritesArray.size()))];
    if (isSpriteRenderer) {
        if (targetSpriteRenderer) targetSpriteRenderer->sprite = engine::SpriteCache::Get(pick);
    } else if (targetImage) {
        targetImage->SetSprite(pick);
    }
}

bool ChangableBG::CopyFieldsFrom(const engine::Component& other) {
    auto* o = dynamic_cast<const ChangableBG*>(&other);
    if (!o) return false;
    allSpritesArray = o->allSpritesArray, isSpriteRenderer = o->isSpriteRenderer;
    // The copy points at the same targets as its source until someone reassigns them.
    targetSpriteRenderer = o->targetSpriteRenderer, targetImage = o->targetImage;
    return true;
}
