#pragma once
#include <memory>
#include <string>

#include "Tinyvale/Games/Pop_Learn/Common/ScriptableObjects/PopSpriteData.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/routine/Routine.h"

namespace engine { class Transform; }

namespace ShapePuzzle {

enum class ShelfObjectType { Pop = 0, Outline = 1 };

// One shape of a puzzle: its pop-it looks, tint and dark outline; shape and outline meet through
// "Object_" + tag.
struct ShelfObjectData {
    Tinyvale::Games::Pop_Learn::Common::ScriptableObjects::PopSpriteData popSpriteData;
    engine::Color color{1, 1, 1, 1};
    std::shared_ptr<engine::Sprite> shadowSprite;
    std::string tag;
};

class IInteractable {
public:
    virtual ~IInteractable() = default;
    virtual std::string GetItemTypeName() const = 0;
    virtual void SwapSprite(std::shared_ptr<engine::Sprite> sprite) = 0;
    virtual engine::Transform* GetTransform() = 0;
    virtual engine::Routine Drop(engine::Transform* target) = 0;
};

} // namespace ShapePuzzle
