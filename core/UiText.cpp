/*
 * Reads and writes the Text component on the object itself. GetUiText gives an empty string for a
 * missing component too; HasUiText tells the two cases apart.
 */
#include "core/UiText.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace KidsAppPlugin {

void SetUiText(engine::GameObject* go, std::string_view text) {
    if (auto* t = go ? go->GetComponent<engine::ui::Text>() : nullptr) t->SetText(std::string(text));
}

std::string GetUiText(const engine::GameObject* go) {
    auto* t = go ? go->GetComponent<engine::ui::Text>() : nullptr;
    return t ? t->GetText() : std::string();
}

bool HasUiText(const engine::GameObject* go) { return go && go->GetComponent<engine::ui::Text>(); }

} // namespace KidsAppPlugin
