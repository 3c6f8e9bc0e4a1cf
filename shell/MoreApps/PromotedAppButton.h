#pragma once
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "shell/MoreApps/PromotedApp.h"

namespace engine::ui {
class Button;
}

namespace KidsAppPlugin::Modules::MoreApps {

// Gives a promoted-app button its icon (on the button's own image, else the first image below it)
// and a click that opens the store link behind the parental gate.
void BindPromotedAppButton(engine::ui::Button* button, const std::string& iconSprite, const std::string& storeLink);

// Button i gets app i; `where` names the buttons in the log line for buttons without an app.
void BindPromotedAppButtons(const std::vector<engine::Ref<engine::ui::Button>>& buttons, const std::vector<const PromotedApp*>& apps,
                            const std::string& where);

template <class App>
void BindPromotedAppButtons(const std::vector<engine::Ref<engine::ui::Button>>& buttons, const std::vector<App>& apps,
                            const std::string& where) {
    std::vector<const PromotedApp*> plain;
    for (const auto& a : apps) plain.push_back(&a);
    BindPromotedAppButtons(buttons, plain, where);
}

} // namespace KidsAppPlugin::Modules::MoreApps
