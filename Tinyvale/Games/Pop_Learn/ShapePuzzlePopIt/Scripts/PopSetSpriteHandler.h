#pragma once
#include "Tinyvale/Games/Pop_Learn/Common/ScriptableObjects/PopSpriteData.h"
#include "engine/core/Component.h"

namespace Tinyvale::Games::Pop_Learn::ShapePuzzlePopIt::Scripts {

// On a shape-puzzle pop-it: each bubble's highlight turns to the pressed-in shine when it pops.
class PopSetSpriteHandler : public engine::Component {
public:
    Common::ScriptableObjects::PopSpriteData popSpriteData;

    void Start() override;
};

} // namespace Tinyvale::Games::Pop_Learn::ShapePuzzlePopIt::Scripts
