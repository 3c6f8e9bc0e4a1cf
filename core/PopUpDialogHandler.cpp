/*
 * Fills and shows one reusable dialog panel, slides it in and out through the overlay canvas and
 * ties its buttons and the back key to actions given by the caller. A show call first resets what
 * the previous one left and sets the texts. With buttons, it then stores a chain of actions per
 * button and registers a back action that runs one of those chains. A tap or the back key runs the
 * chain, which also removes the back action, and then hides the panel. Start must run before a
 * show, since it looks up the button labels that the shows write to.
 */
#include "core/PopUpDialogHandler.h"

#include "core/BackButtonHandler.h"
#include "core/CommonCanvasHandler.h"
#include "core/PluginManager.h"
#include "core/UiText.h"
#include "engine/ui/Selectable.h"

namespace KidsAppPlugin {

namespace {
// The label is the button's child that carries a text (the first child when none does yet).
engine::GameObject* LabelOf(engine::ui::Button* button) {
    if (!button || button->transform()->childCount() == 0) return nullptr;
    for (engine::Transform* child : button->transform()->Children())
        if (HasUiText(child->gameObject())) return child->gameObject();
    return button->transform()->GetChild(0)->gameObject();
}
} // namespace

void PopUpDialogHandler::Start() {
    // The labels are looked up before the reset, which already writes to them.
    _positiveBtnLabel = LabelOf(positiveBtn.get());
    _negativeBtnLabel = LabelOf(negativeBtn.get());
    ResetPopUpDialog();
    if (auto* canvas = CommonCanvasHandler::Instance()) canvas->InitPanel(popUpDailog.get());
}

void PopUpDialogHandler::Run(const std::vector<Action>& chain) {
    auto copy = chain; // an action may show the dialog again, which resets the chains
    // Empty actions are skipped, since calling an empty std::function throws; a caller may
    // therefore pass nothing for a button's action.
    for (auto& a : copy)
        if (a) a();
}

void PopUpDialogHandler::RestoreBackAction() {
    auto* app = PluginManager::Instance();
    if (auto* back = app ? app->backButtonHandler() : nullptr) back->RemovePopupBackAction(backActionId_);
    // Zero stands for no entry, so the next reset does not remove the same one twice.
    backActionId_ = 0;
}

void PopUpDialogHandler::ResetPopUpDialog() {
    // A dialog shown over its own earlier show replaces it, back action included.
    if (backActionId_) RestoreBackAction();
    title_.clear();
    message_.clear();
    positiveLabel_.clear();
    negativeLabel_.clear();
    SetUiText(titleField.get(), "");
    SetUiText(messageField.get(), "");
    SetUiText(_positiveBtnLabel.get(), "");
    SetUiText(_negativeBtnLabel.get(), "");
    for (auto* b : {positiveBtn.get(), negativeBtn.get()})
        if (b) {
            // Each show adds its listeners anew; those of earlier shows must go, or one tap could
            // run the chain several times.
            b->onClick.RemoveAllListeners();
            b->gameObject()->SetActive(false);
        }
    _onPositiveBtnClicked.clear();
    _onNegativeBtnClicked.clear();
}

void PopUpDialogHandler::Prepare(const std::string& title, const std::string& message) {
    ResetPopUpDialog();
    title_ = title;
    message_ = message;
    SetUiText(titleField.get(), title);
    SetUiText(messageField.get(), message);
}

void PopUpDialogHandler::ShowButton(engine::ui::Button* button, engine::Ref<engine::GameObject>& labelField, std::string& label,
                                    const std::string& text, void (PopUpDialogHandler::*onClick)()) {
    label = text;
    SetUiText(labelField.get(), text);
    if (!button) return;
    button->gameObject()->SetActive(true);
    button->onClick.AddListener(this, [this, onClick] { (this->*onClick)(); });
}

// The chain is passed by address and read when the back key is pressed. This holds because both
// chains are members of this component: assigning new actions changes their contents, not their
// address.
void PopUpDialogHandler::InstallBackActionAndSlideIn(const std::vector<Action>* chain) {
    if (auto* app = PluginManager::Instance())
        backActionId_ = app->SetPopupBackAction([this, chain] {
            if (auto* a = PluginManager::Instance()) a->PlayButtonClickSound();
            Run(*chain);
            HidePopUpDialog();
        });
    if (auto* canvas = CommonCanvasHandler::Instance()) canvas->SetVisibility(PanelVisibility::Show, popUpDailog.get());
}

void PopUpDialogHandler::ShowPopUpWithNoButton(const std::string& title, const std::string& message) {
    Prepare(title, message);
    auto* canvas = CommonCanvasHandler::Instance();
    if (!canvas) return;
    // Touch stays held by the dialog from the end of its slide until it has slid out again.
    engine::Ref<PopUpDialogHandler> self(this);
    canvas->SetVisibility(PanelVisibility::Show, popUpDailog.get(), [self] {
        // Both may be gone when the slide ends, so the manager is looked up again and the Ref is
        // tested.
        if (auto* app = PluginManager::Instance(); app && self) app->BlockTouch(self.get(), true);
    });
}

void PopUpDialogHandler::ShowPopUpWithSingleButton(const std::string& title, const std::string& message,
                                                   const std::string& btnLabel, Action onBtnClick) {
    Prepare(title, message);
    ShowButton(positiveBtn.get(), _positiveBtnLabel, positiveLabel_, btnLabel, &PopUpDialogHandler::OnPositiveButtonClick);
    // The back entry goes first, so the caller's action runs with the back key already free of
    // this dialog.
    _onPositiveBtnClicked = {[this] { RestoreBackAction(); }, std::move(onBtnClick)};
    InstallBackActionAndSlideIn(&_onPositiveBtnClicked);
}

void PopUpDialogHandler::ShowPopUpWithDoubleButton(const std::string& title, const std::string& message,
                                                   const std::string& positivebtnLabel, Action onPositiveBtnClick,
                                                   const std::string& negativebtnLabel, Action onNegativeBtnClick) {
    Prepare(title, message);
    ShowButton(positiveBtn.get(), _positiveBtnLabel, positiveLabel_, positivebtnLabel, &PopUpDialogHandler::OnPositiveButtonClick);
    ShowButton(negativeBtn.get(), _negativeBtnLabel, negativeLabel_, negativebtnLabel, &PopUpDialogHandler::OnNegativeBtnClick);
    _onPositiveBtnClicked = {[this] { RestoreBackAction(); }, std::move(onPositiveBtnClick)};
    _onNegativeBtnClicked = {std::move(onNegativeBtnClick), [this] { RestoreBackAction(); }};
    // With two buttons the back key counts as the negative answer; with one it runs the positive
    // chain.
    InstallBackActionAndSlideIn(&_onNegativeBtnClicked);
}

void PopUpDialogHandler::OnPositiveButtonClick() {
    Run(_onPositiveBtnClicked);
    HidePopUpDialog();
}

void PopUpDialogHandler::OnNegativeBtnClick() {
    Run(_onNegativeBtnClicked);
    HidePopUpDialog();
}

void PopUpDialogHandler::HidePopUpDialog() {
    engine::Ref<PopUpDialogHandler> self(this);
    auto release = [self] {
        if (auto* app = PluginManager::Instance(); app && self) app->BlockTouch(self.get(), false);
    };
    // The touch hold is released by the callback of the slide; without a canvas there is no slide,
    // so it is released at once and touch is not left held.
    if (auto* canvas = CommonCanvasHandler::Instance()) canvas->SetVisibility(PanelVisibility::Hide, popUpDailog.get(), release);
    else release();
}

} // namespace KidsAppPlugin
