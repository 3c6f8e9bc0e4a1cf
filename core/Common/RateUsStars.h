#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"

namespace engine::ui {
class Image;
}

namespace Tinyvale::MainApp::Scripts::Common {

// The row of stars in the rating popup: lights up to the star under the finger; the first star
// lifted on decides, and the row stays as it is until the popup opens again.
class RateUsStarsManager : public engine::Component {
public:
    std::vector<engine::Ref<engine::ui::Image>> _stars;
    std::string activeStar = "Star_Active";
    std::string inActiveStar = "Star_Inactive";
    bool isStarsSet = false;
    engine::Ref<engine::GameObject> feedbackPanel;

    void OnEnable() override;
    void SetStarsActive(int starNumber);
    void SetAllStarsInactive();
    void ToggleFeedbackPanel();
    // Four or five stars: the rating's success action, behind the parental gate.
    void OnHighRating();
    void OnSupportClicked();
    // Which stars show the active sprite now.
    std::vector<bool> LitStars() const;
};

class RateUsStarHandler : public engine::Component,
                          public engine::ui::IPointerEnterHandler,
                          public engine::ui::IPointerDownHandler,
                          public engine::ui::IPointerUpHandler,
                          public engine::ui::IPointerExitHandler,
                          public engine::ui::IPointerClickHandler {
public:
    int starNumber = 0;

    void Start() override;
    void OnPointerEnter(engine::ui::PointerEventData& e) override;
    void OnPointerDown(engine::ui::PointerEventData&) override {}
    void OnPointerUp(engine::ui::PointerEventData&) override {}
    void OnPointerExit(engine::ui::PointerEventData& e) override;
    void OnPointerClick(engine::ui::PointerEventData& e) override;

private:
    RateUsStarsManager* manager();
    engine::Ref<RateUsStarsManager> _rateUsStarsManager;
};

} // namespace Tinyvale::MainApp::Scripts::Common
