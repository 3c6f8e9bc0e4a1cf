/*
 * Ties a toy's object tree to its pop handlers. SetUpRows walks the toy's children, has each row
 * collect its bubbles with InitPops, then passes them the sprites and the pop callback. InitPops
 * must come first, because the other methods work on the list it fills.
 */
#include "Tinyvale/Games/PopIt/Common/PopSetHandler.h"

#include "Tinyvale/Games/PopIt/Common/PopHandler.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace PopItGames::Common::Scripts {

int PopSetHandler::InitPops() {
    int n = transform()->childCount();
    // Slots match child order, and a child without a PopHandler leaves an empty one that later
    // loops skip. The returned count still includes it, so a row's children should all be bubbles.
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
    // Sets the flag alone, without going through ResetPop or the pop callback.
    for (auto& p : _popHandlers)
        if (p) p->_isPopped = toggle;
}

int SetUpRows(engine::Transform* toy, const std::vector<PopSprite>& sprites, const std::function<void()>& onPop,
              std::vector<engine::Ref<PopSetHandler>>& rows) {
    int total = 0;
    for (int i = 0; i < toy->childCount(); ++i) {
        engine::GameObject* row = toy->GetChild(i)->gameObject();
        auto* set = row->GetComponent<PopSetHandler>();
        if (!set) set = row->AddComponent<PopSetHandler>();
        total += set->InitPops();
        if (i >= static_cast<int>(sprites.size()))
            engine::Log::Warning("pop-it " + toy->gameObject()->name + ": no bubble sprites for row " + std::to_string(i));
        // A row beyond the sprite list gets an empty pair but is still given onPop, so its pops
        // count.
        set->SetUpPop(i < static_cast<int>(sprites.size()) ? sprites[i] : PopSprite{}, onPop);
        rows.emplace_back(set);
    }
    return total;
}

} // namespace PopItGames::Common::Scripts
