/*
 * Connects existing buttons to promoted apps, setting the icon and replacing the click action; the
 * list version pairs buttons and apps by index.
 */
#include "shell/MoreApps/PromotedAppButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "shell/MoreApps/MoreAppsScrollHandler.h"

namespace KidsAppPlugin::Modules::MoreApps {

void BindPromotedAppButton(engine::ui::Button* button, const std::string& iconSprite, const std::string& storeLink) {
    if (!button) return;
    auto* image = button->GetComponent<engine::ui::Image>();
    if (!image) image = button->GetComponentInChildren<engine::ui::Image>(true);
    if (image) image->SetSprite(iconSprite);
    // Clearing first means that binding a button again replaces its link, so one tap doesn't open
    // two.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(button, [storeLink] { OpenStoreLinkForGrownUps(storeLink); });
}

void BindPromotedAppButtons(const std::vector<engine::Ref<engine::ui::Button>>& buttons, const std::vector<const PromotedApp*>& apps,
                            const std::string& where) {
    if (buttons.size() > apps.size()) engine::Log::Warning(where + ": more promoted-app buttons than apps; the rest stay empty");
    // Stops at the shorter list: 4 buttons and 3 apps bind 0 to 2 and leave button 3 as it was.
    for (size_t i = 0; i < buttons.size() && i < apps.size(); ++i)
        BindPromotedAppButton(buttons[i].get(), apps[i]->appIcon, apps[i]->gpLink);
}

} // namespace KidsAppPlugin::Modules::MoreApps
