#include "core/ParentalGateHandler.h"

#include <charconv>
#include <ctime>

#include "core/CommonCanvasHandler.h"
#include "core/Log.h"
#include "core/PluginManager.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"

namespace KidsAppPlugin {

using DevLog = Modules::Misc::Log;

std::optional<int> ParseDob(const std::string& s) {
    int value = 0;
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, value);
    if (s.empty() || ec != std::errc{} || p != end) return std::nullopt;
    return value;
}

bool GateAgeAccepted(int yearOfBirth, int currentYear) {
    const int age = currentYear - yearOfBirth;
    return age >= ParentalGateHandler::MIN_AGE && age <= ParentalGateHandler::MAX_AGE;
}

int ParentalGateHandler::LocalYear() {
    const std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    return t.tm_year + 1900;
}

namespace {
engine::GameObject* Child(engine::Transform* t, int index) {
    return (t && index < t->childCount()) ? t->GetChild(index)->gameObject() : nullptr;
}
engine::GameObject* ChildNamed(engine::Transform* t, const char* name) {
    engine::Transform* c = t ? t->Find(name) : nullptr;
    return c ? c->gameObject() : nullptr;
}
} // namespace

void ParentalGateHandler::Start() {
    engine::GameObject* panel = parentalGate.get();
    if (!panel) {
        DevLog::PrintError("The parental gate has no panel");
        return;
    }
    engine::GameObject* inner = Child(Child(panel->transform(), 0) ? Child(panel->transform(), 0)->transform() : nullptr, 0);
    engine::Transform* holder = inner ? inner->transform() : nullptr;
    if (engine::GameObject* texts = ChildNamed(holder, INPUT_TEXTS_PANEL_LABEL))
        for (auto* t : texts->GetComponentsInChildren<engine::ui::Text>(true)) _inputTexts.emplace_back(t);
    if (engine::GameObject* keys = ChildNamed(holder, INPUT_BUTTONS_PANEL_LABEL))
        for (auto* b : keys->GetComponentsInChildren<engine::ui::Button>(true)) _inputButtons.emplace_back(b);
    if (engine::GameObject* close = ChildNamed(panel->transform(), "CloseButton"))
        if (auto* b = close->GetComponent<engine::ui::Button>()) b->onClick.AddListener(this, [this] { HideParentalGate(); });
    if (auto* canvas = CommonCanvasHandler::Instance()) canvas->InitPanel(panel);
    ResetUserInput();

    // Keys read 1..9 then 0, in hierarchy order.
    for (size_t i = 0; i < _inputButtons.size(); ++i) {
        const int number = static_cast<int>((i + 1) % 10);
        engine::ui::Button* key = _inputButtons[i].get();
        if (engine::GameObject* label = Child(key->transform(), 0))
            if (auto* text = label->GetComponent<engine::ui::Text>()) text->SetText(std::to_string(number));
        key->onClick.AddListener(this, [this, number] { OnButtonClicked(number); });
    }
    ResetParentalGate();
}

void ParentalGateHandler::ResetUserInput() {
    for (auto& t : _inputTexts)
        if (t) {
            engine::Tweens::Kill(t.get());
            engine::Tweens::Kill(t->transform());
            t->SetText(EMPTY_CHAR);
            t->color = engine::Color(1, 1, 1, 1);
            t->transform()->SetLocalScale({1, 1, 1});
        }
}

void ParentalGateHandler::ResetParentalGate() {
    ResetUserInput();
    // Only the gate's own hold, taken while an answer is checked: a slide or a switch under way keeps its own.
    if (auto* app = PluginManager::Instance()) app->BlockTouch(this, false);
}

void ParentalGateHandler::ShowParentalGate(std::function<void()> onAccessGranted) {
    back_.Install([this] { HideParentalGate(); });
    _onAccessGranted = std::move(onAccessGranted);
    ResetParentalGate();
    showing_ = true;
    SlidePopup(parentalGate.get(), true);
}

void ParentalGateHandler::HideParentalGate() {
    if (!showing_) return;
    showing_ = false;
    back_.Remove();
    SlidePopup(parentalGate.get(), false);
}

std::vector<std::string> ParentalGateHandler::SlotTexts() const {
    std::vector<std::string> out;
    for (auto& t : _inputTexts) out.push_back(t ? t->GetText() : std::string());
    return out;
}

void ParentalGateHandler::OnButtonClicked(int number) {
    // Presses after the last digit (while the answer is checked) change nothing.
    if (!showing_ || validating_) return;
    for (auto& t : _inputTexts) {
        if (!t || t->GetText() != EMPTY_CHAR) continue;
        t->SetText(std::to_string(number));
        t->transform()->SetLocalScale({0, 0, 0});
        engine::DoScale(t->transform(), 1.f, 0.2f);
        break;
    }
    for (auto& t : _inputTexts)
        if (t && t->GetText() == EMPTY_CHAR) return;
    std::string dob;
    for (auto& t : _inputTexts)
        if (t) dob += t->GetText();
    validating_ = true;
    StartCoroutine(ValidateDob(dob));
    if (auto* app = PluginManager::Instance()) app->BlockTouch(this, true);
}

void ParentalGateHandler::ChangeTextColor(engine::Color color) {
    for (auto& t : _inputTexts)
        if (t) engine::ui::DoColor(t.get(), color, kWait);
}

engine::Routine ParentalGateHandler::ValidateDob(std::string dobString) {
    bool granted = false;
    PluginManager* app = PluginManager::Instance();
    if (const std::optional<int> year = ParseDob(dobString)) {
        if (GateAgeAccepted(*year, currentYear())) {
            DevLog::Print("Access granted!");
            if (app) app->PlaySound(CommonSound::RightFeedback);
            ChangeTextColor(engine::Color(0, 1, 0, 1));
            granted = true;
        } else {
            DevLog::Print("Access denied!");
            ChangeTextColor(engine::Color(1, 0, 0, 1));
            if (app) app->PlaySound(CommonSound::WrongFeedback);
        }
    } else {
        DevLog::PrintError("Unable to parse dob!");
    }
    co_await engine::WaitForSeconds(kWait);
    validating_ = false;
    HideParentalGate();
    // The hide slide holds touch on its own while it runs.
    if (app) app->BlockTouch(this, false);
    co_await engine::WaitForSeconds(kWait);
    if (granted && _onAccessGranted) {
        auto action = std::move(_onAccessGranted);
        _onAccessGranted = nullptr;
        ++grantedCount_;
        action();
    }
}

} // namespace KidsAppPlugin
