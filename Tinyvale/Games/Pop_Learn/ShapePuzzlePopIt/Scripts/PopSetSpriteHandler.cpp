/*
 * Once started, listens for the pop of each bubble beneath it and passes the shared popped
 * highlight to that bubble's own layer.
 */
#include "Tinyvale/Games/Pop_Learn/ShapePuzzlePopIt/Scripts/PopSetSpriteHandler.h"

#include "Tinyvale/Games/PopIt/Common/PopHandler.h"
#include "Tinyvale/Games/Pop_Learn/ShapePuzzlePopIt/Scripts/PopSpriteHandler.h"
#include "engine/core/GameObject.h"

namespace Tinyvale::Games::Pop_Learn::ShapePuzzlePopIt::Scripts {

void PopSetSpriteHandler::Start() {
    for (auto* pop : gameObject()->GetComponentsInChildren<PopItGames::Common::Scripts::PopHandler>(true)) {
        engine::Ref<PopSpriteHandler> layer(pop->GetComponent<PopSpriteHandler>());
        engine::Ref<PopSetSpriteHandler> self(this);
        // Both references are tested at pop time: a bubble may have no PopSpriteHandler, and
        // either component may be gone.
        pop->AddPopListener([layer, self] {
            if (layer && self) layer->SetHighlight(self->popSpriteData.poppedHighlight);
        });
    }
}

} // namespace Tinyvale::Games::Pop_Learn::ShapePuzzlePopIt::Scripts
