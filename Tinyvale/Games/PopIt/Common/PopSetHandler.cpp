#include "Tinyvale/Games/PopIt/Common/PopSetHandler.h"

#include "Tinyvale/Games/PopIt/Common/PopHandler.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace PopItGames::Common::Scripts {

int PopSetHandler::InitPops() {
    int n = transform()->childCount();
    _popHandlers.assign(n, {});
    for (int i = 0; i < n; ++i)
        _popHandlers[i] = engine::Ref<PopHandler>(transform()->GetChild(i)->gameObject()->GetComponent<PopHandler>());
    initialised_ = true;
    return n;
}

void PopSetHandler::SetUpPop(const PopSprite& sprite, const std::function<void()>& onPop) {
    for (auto& p : _popHandlers)
        if (p) p->SetUpPop(sprite, onPop);
}

void PopSetHandler::ResetAllPops() {
    for (auto& p : _popHandlers)
        if (p) p->ResetPop();
}

void PopSetHandler::TogglePoppedState(bool toggle) {
    if (!initialised_) return;
    for (auto& p : _popHandlers)
        if (p) p->_isPopped = toggle;
}

} // namespace PopItGames::Common::Scripts
