#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine::ui {
class Button;
}

namespace KidsAppPlugin {

// The generic dialog on the overlay canvas: a title, a message and none, one or two buttons.
class PopUpDialogHandler : public engine::Component {
public:
    using Action = std::function<void()>;

    engine::Ref<engine::GameObject> popUpDailog;
    engine::Ref<engine::GameObject> titleField;   // objects carrying a UI text
    engine::Ref<engine::GameObject> messageField;
    engine::Ref<engine::ui::Button> positiveBtn;
    engine::Ref<engine::ui::Button> negativeBtn;

    void Start() override;

    // Touch and the back key stay blocked from the slide-in until HidePopUpDialog.
    void ShowPopUpWithNoButton(const std::string& title, const std::string& message);
    void ShowPopUpWithSingleButton(const std::string& title, const std::string& message, const std::string& btnLabel,
                                   Action onBtnClick);
    void ShowPopUpWithDoubleButton(const std::string& title, const std::string& message, const std::string& positivebtnLabel,
                                   Action onPositiveBtnClick, const std::string& negativebtnLabel, Action onNegativeBtnClick);
    void OnPositiveButtonClick();
    void OnNegativeBtnClick();
    void HidePopUpDialog();

    const std::string& title() const { return title_; }
    const std::string& message() const { return message_; }
    const std::string& positiveLabel() const { return positiveLabel_; }
    const std::string& negativeLabel() const { return negativeLabel_; }

private:
    void ResetPopUpDialog();
    void Prepare(const std::string& title, const std::string& message);
    void ShowButton(engine::ui::Button* button, engine::Ref<engine::GameObject>& labelField, std::string& label,
                    const std::string& text, void (PopUpDialogHandler::*onClick)());
    // The back key answers like the given button's chain: click sound, chain, hide.
    void InstallBackActionAndSlideIn(const std::vector<Action>* chain);
    // Takes this dialog's own back action away (the back key goes back to what it did before).
    void RestoreBackAction();
    static void Run(const std::vector<Action>& chain);

    engine::Ref<engine::GameObject> _positiveBtnLabel;
    engine::Ref<engine::GameObject> _negativeBtnLabel;
    std::vector<Action> _onPositiveBtnClicked;
    std::vector<Action> _onNegativeBtnClicked;
    std::string title_, message_, positiveLabel_, negativeLabel_;
    int backActionId_ = 0;
};

} // namespace KidsAppPlugin
