#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/PopupBackAction.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"

namespace engine::ui {
class Button;
class Text;
} // namespace engine::ui

namespace KidsAppPlugin {

// The typed year of birth, if the whole text is a number.
std::optional<int> ParseDob(const std::string& dobString);
// An adult: 18 to 100 years old, both included, by the calendar year alone.
bool GateAgeAccepted(int yearOfBirth, int currentYear);

// The gate in front of everything meant for adults: a year of birth typed on a digit pad.
class ParentalGateHandler : public engine::Component {
public:
    static constexpr const char* INPUT_TEXTS_PANEL_LABEL = "[InputTextsPanel]";
    static constexpr const char* INPUT_BUTTONS_PANEL_LABEL = "[InputNumbersPanel]";
    static constexpr int MIN_AGE = 18;
    static constexpr int MAX_AGE = 100;
    static constexpr const char* EMPTY_CHAR = "_";
    static constexpr float kWait = 0.5f;

    engine::Ref<engine::GameObject> parentalGate;
    // The current year of the device's local clock (replaceable for tests).
    std::function<int()> currentYear = LocalYear;

    void Start() override;

    // `onAccessGranted` (may be empty) runs after a right answer; it replaces any earlier one.
    void ShowParentalGate(std::function<void()> onAccessGranted);
    void HideParentalGate();
    void OnButtonClicked(int number);

    // What the slots show now, in order.
    std::vector<std::string> SlotTexts() const;
    const std::vector<engine::Ref<engine::ui::Button>>& inputButtons() const { return _inputButtons; }
    bool IsShowing() const { return showing_; }
    static int LocalYear();
    // How many times a gate has let a grown-up through in this run (checks of headless runs).
    static int GrantedCount() { return grantedCount_; }

private:
    void ResetUserInput();
    void ResetParentalGate();
    engine::Routine ValidateDob(std::string dobString);
    void ChangeTextColor(engine::Color color);

    std::vector<engine::Ref<engine::ui::Text>> _inputTexts;
    std::vector<engine::Ref<engine::ui::Button>> _inputButtons;
    std::function<void()> _onAccessGranted;
    PopupBackAction back_;
    bool showing_ = false;
    bool validating_ = false;
    static inline int grantedCount_ = 0;
};

} // namespace KidsAppPlugin
