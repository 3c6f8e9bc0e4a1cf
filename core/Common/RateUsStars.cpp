/*
 * Runs the star row of the rating popup. Each star passes its number to the manager in its
 * parents: entering lights the row up to it, leaving clears it, and a click decides between the
 * success action and the feedback panel. That click sets isStarsSet, which makes the stars ignore
 * further pointer events until OnEnable clears it.
 */
#include "core/Common/RateUsStars.h"

#include "core/EmailHandler.h"
#include "core/PluginManager.h"
#include "engine/ui/Image.h"

namespace Tinyvale::MainApp::Scripts::Common {

void RateUsStarsManager::OnEnable() {
    SetAllStarsInactive();
    isStarsSet = false;
}

void RateUsStarsManager::SetStarsActive(int starNumber) {
    // Numbers count from 0: starNumber 2 lights the first three stars, and -1 lights none.
    for (size_t i = 0; i < _stars.size(); ++i)
        if (_stars[i]) _stars[i]->SetSprite(static_cast<int>(i) <= starNumber ? activeStar : inActiveStar);
}

void RateUsStarsManager::SetAllStarsInactive() { SetStarsActive(-1); }

void RateUsStarsManager::ToggleFeedbackPanel() {
    if (feedbackPanel) feedbackPanel->SetActive(true);
}

void RateUsStarsManager::OnHighRating() {
    PluginManager* app = PluginManager::Instance();
    if (!app || !app->OnRateUsSuccess) return;
    // Copied before the popup is closed, so the gate gets the action whatever closing does to the
    // member.
    PluginManager::Action success = app->OnRateUsSuccess;
    app->ToggleLocalRateUs(false);
    app->ShowParentalGate(std::move(success));
}

void RateUsStarsManager::OnSupportClicked() {
    if (feedbackPanel) feedbackPanel->SetActive(false);
    if (PluginManager* app = PluginManager::Instance()) {
        app->ToggleLocalRateUs(false);
        app->ShowParentalGate([] { KidsAppPlugin::EmailHandler::SendEmail(""); });
    }
}

std::vector<bool> RateUsStarsManager::LitStars() const {
    std::vector<bool> lit;
    for (auto& s : _stars) lit.push_back(s && s->spriteName() == activeStar);
    return lit;
}

void RateUsStarHandler::Start() { _rateUsStarsManager = GetComponentInParent<RateUsStarsManager>(true); }

RateUsStarsManager* RateUsStarHandler::manager() {
    // Repeats the lookup when a pointer event comes before Start or when Start found no manager.
    if (!_rateUsStarsManager) _rateUsStarsManager = GetComponentInParent<RateUsStarsManager>(true);
    return _rateUsStarsManager.get();
}

void RateUsStarHandler::OnPointerEnter(engine::ui::PointerEventData& e) {
    RateUsStarsManager* m = manager();
    if (!m || m->isStarsSet) return;
    // Lifting the sliding finger here counts as a click on this star.
    e.pointerPress = gameObject();
    e.eligibleForClick = true;
    m->SetStarsActive(starNumber);
}

void RateUsStarHandler::OnPointerExit(engine::ui::PointerEventData&) {
    RateUsStarsManager* m = manager();
    if (m && !m->isStarsSet) m->SetAllStarsInactive();
}

void RateUsStarHandler::OnPointerClick(engine::ui::PointerEventData&) {
    RateUsStarsManager* m = manager();
    if (!m || m->isStarsSet) return;
    // Counting from 0, numbers 3 and 4 are the fourth and fifth stars; 0 to 2 open the feedback
    // panel.
    if (starNumber > 2) m->OnHighRating();
    else m->ToggleFeedbackPanel();
    m->isStarsSet = true;
}

} // namespace Tinyvale::MainApp::Scripts::Common
