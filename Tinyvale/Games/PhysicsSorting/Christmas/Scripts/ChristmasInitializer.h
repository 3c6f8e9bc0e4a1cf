#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"

namespace PhysicsSorting::Common::Scripts {
class PhysicsSortingGameHandler;
}

namespace Tinyvale::Games::PhysicsSorting::Christmas::Scripts {

// The Christmas level draws two different object sets for its two baskets at every start; the first set
// of a start is never one the last start used.
class ChristmasInitializer : public engine::Component {
public:
    struct ChristmasSpriteData {
        std::shared_ptr<engine::Sprite> _backSprite, _frontSprite;
        std::string _objectTemplate;
    };

    std::vector<ChristmasSpriteData> _christmasSpriteDataList;
    std::vector<ChristmasSpriteData> _tempSpriteDataList;
    engine::Ref<::PhysicsSorting::Common::Scripts::PhysicsSortingGameHandler> _physicsSortingGameHandler;

    void Awake() override;
    void OnEnable() override;

    // The templates the last start chose, first basket first.
    const std::vector<std::string>& chosen() const { return chosen_; }

private:
    ChristmasSpriteData Draw(std::vector<ChristmasSpriteData>& from);
    std::vector<std::string> chosen_;
};

} // namespace Tinyvale::Games::PhysicsSorting::Christmas::Scripts
