#include "core/BackButtonHandler.h"

#include <algorithm>

#include "core/BackKey.h"

namespace Tinyvale::MainApp::Scripts::Common {

void BackButtonHandler::Update() {
    if (KidsAppPlugin::BackKeyWentDown()) OnBackKeyDown();
}

void BackButtonHandler::OnBackKeyDown() {
    if (blockPhysicalBackButton) return;
    if (!popups_.empty()) {
        // Popup actions usually close their popup themselves; the entry goes in any case.
        Entry top = popups_.back();
        if (top.action) top.action();
        RemovePopupBackAction(top.id);
        return;
    }
    if (screenAction_) {
        Action action = screenAction_; // the action may replace itself while it runs
        action();
    }
}

void BackButtonHandler::SetBackAction(Action action) { screenAction_ = std::move(action); }

int BackButtonHandler::SetPopupBackAction(Action action) {
    int id = ++nextId_;
    popups_.push_back({id, std::move(action)});
    return id;
}

void BackButtonHandler::SetToPreviousBackAction() {
    if (!popups_.empty()) popups_.pop_back();
}

bool BackButtonHandler::RemovePopupBackAction(int id) {
    auto it = std::find_if(popups_.begin(), popups_.end(), [id](const Entry& e) { return e.id == id; });
    if (it == popups_.end()) return false;
    popups_.erase(it);
    return true;
}

BackButtonHandler::Action BackButtonHandler::CurrentAction() const {
    return popups_.empty() ? screenAction_ : popups_.back().action;
}

} // namespace Tinyvale::MainApp::Scripts::Common
