/*
 * Builds the onboarding's object tree in code and returns its hidden root. Four pages lie in the
 * same place: two questions, a processing page and a closing page. Small helpers make the page
 * frames, titles, buttons and answer cards, and QuestionRow ties a page's toggles to both its data
 * handler and its continue button. Control moves along the nextScreen links set at the end:
 * buttons advance the question pages, the processing page advances by itself, and the last button
 * closes the onboarding.
 */
#include "shell/Onboarding/OnboardingScreen.h"

#include <string>
#include <tuple>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Shapes.h"
#include "engine/ui/Text.h"
#include "shell/Onboarding/OnboardingAnalyticsHandler.h"
#include "shell/Onboarding/OnboardingContinueButtonHandler.h"
#include "shell/Onboarding/OnboardingDataHandler.h"
#include "shell/Onboarding/OnboardingHandler.h"
#include "shell/Onboarding/OnboardingScreenHandler.h"
#include "shell/ShellUi.h"

namespace {
namespace ui = engine::ui;
using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vec2;

const Color kInk = Color::FromRGBA8(0x4A2F8FFF);
const Color kSoftInk = Color::FromRGBA8(0x6E5AAFFF);
const Color kGo = Color::FromRGBA8(0x3CC46BFF);

// One answer as shown and as reported: emoji and caption are for the eye, value goes to analytics
// and into the card's object name, and color is packed as RGBA.
struct Answer {
    const char* emoji;
    const char* caption;
    const char* value;
    uint32_t color;
};

void SoftShadow(GameObject* go) {
    auto* shadow = go->AddComponent<ui::Shadow>();
    shadow->effectColor = Color(0.25f, 0.15f, 0.45f, 0.22f);
    shadow->effectDistance = {0, -10};
}

// The label's box is 1.6 times the font size high, so size 92 gets a box about 147 high.
ui::Text* Title(Transform* page, float y, const std::string& text, int size, Color color) {
    auto* label = ShellUi::MakeLabel("Title", page, {0, y}, {1700, size * 1.6f}, text, size, color);
    return label;
}

// A page filling the onboarding, faded through its own canvas group. Pages after the first start
// inactive, so their routines wait until they are shown.
GameObject* Page(const char* name, Transform* parent, bool first) {
    auto* page = GameObject::Create(name, parent);
    // Deactivated before any component is added, so nothing on a later page is enabled while it is
    // being built. This matters most for the processing page, whose OnEnable starts the reporting.
    if (!first) page->SetActive(false);
    auto* rt = page->AddComponent<ui::RectTransform>();
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({0, 0});
    auto* group = page->AddComponent<ui::CanvasGroup>();
    auto* screen = page->AddComponent<OnboardingScreenHandler>();
    screen->_canvasGroup = group;
    return page;
}

ui::Button* BigButton(Transform* page, const char* name, const std::string& label, Color color) {
    auto* button = ShellUi::MakeButton(name, page, {0, -410}, {520, 150}, color, label, 64);
    SoftShadow(button->gameObject());
    return button;
}

// A round answer card: a yellow halo behind it while chosen, a tick badge, an emoji and a caption.
ui::Toggle* AnswerCard(Transform* parent, Vec2 pos, const Answer& a) {
    auto* card = GameObject::Create(std::string("Answer_") + a.value, parent);
    auto* rt = card->AddComponent<ui::RectTransform>();
    rt->SetSizeDelta({300, 300});
    rt->SetAnchoredPosition(pos);
    // The halo is 24 larger than the face, so a rim of 12 shows on every side.
    auto* halo = ShellUi::MakePanel("Chosen", card->transform(), {0, 0}, {324, 324}, Color::FromRGBA8(0xFFD23FFF), 86);
    halo->GetComponent<ui::Graphic>()->raycastTarget = false;
    auto* face = ShellUi::MakePanel("Face", card->transform(), {0, 0}, {300, 300}, Color::FromRGBA8(a.color), 76);
    SoftShadow(face);
    ShellUi::MakeLabel("Emoji", face->transform(), {0, 40}, {260, 160}, a.emoji, 120, Color::White());
    auto* caption = ShellUi::MakeLabel("Caption", face->transform(), {0, -95}, {290, 80}, a.caption, 50, Color::White());
    auto* outline = caption->gameObject()->AddComponent<ui::Outline>();
    outline->effectColor = Color(0.2f, 0.1f, 0.35f, 0.35f);
    outline->effectDistance = {2, -2};
    // Centred at 125 on both axes with a half size of 45, the badge reaches 170 and so sticks out
    // 20 past the card's 150 edge.
    auto* badge = ShellUi::MakePanel("Tick", card->transform(), {125, 125}, {90, 90}, kGo, 45);
    badge->GetComponent<ui::Graphic>()->raycastTarget = false;
    SoftShadow(badge);
    // A tick of two round strokes.
    for (auto [pos, length, angle] : {std::tuple{Vec2{-14, -4}, 30.f, -45.f}, std::tuple{Vec2{7, 2}, 50.f, 45.f}}) {
        // The short stroke slopes down to the right and the long one slopes up, and their lower
        // ends meet near the bottom of the badge.
        auto* stroke = ShellUi::MakePanel("Stroke", badge->transform(), pos, {length, 14}, Color::White(), 7);
        stroke->GetComponent<ui::Graphic>()->raycastTarget = false;
        stroke->transform()->SetLocalEulerAngles({0, 0, angle});
    }
    // The badge is hidden by hand because its listener below reacts to changes, and the toggle
    // starts off without one.
    badge->SetActive(false);

    auto* toggle = card->AddComponent<ui::Toggle>();
    // The face is the toggle's target graphic; the halo and badge ignore taps so that they don't
    // get in its way.
    toggle->targetGraphic = face->GetComponent<ui::Graphic>();
    // The toggle shows and hides one graphic itself, the halo. The badge is a whole object with
    // strokes inside, so a listener switches it instead.
    toggle->graphic = halo->GetComponent<ui::Graphic>();
    toggle->SetIsOnWithoutNotify(false);
    toggle->onValueChanged.AddListener(badge, [badge](bool on) { badge->SetActive(on); });
    return toggle;
}

// A question page's answers in one row, handed to its data handler and gating its continue button.
void QuestionRow(GameObject* page, float y, const std::string& question, const std::vector<Answer>& answers,
                 OnboardingContinueButtonHandler* gate, ui::ToggleGroup* group) {
    auto* data = page->AddComponent<OnboardingDataHandler>();
    // Centres the row on the page: four answers start at -360 * 3 / 2 = -540 and end at 540, five
    // run from -720 to 720.
    float step = 360, x = -step * (answers.size() - 1) / 2.f;
    for (const auto& a : answers) {
        auto* toggle = AnswerCard(page->transform(), {x, y}, a);
        if (group) toggle->SetGroup(group);
        // The data handler keeps a reference to the toggle, not its state, so whether an answer is
        // chosen is read at the moment someone asks.
        data->_onboardingPageDataList.push_back({question, a.value, toggle});
        // The gate needs both steps: the list tells it which toggles to check, and the listener
        // tells it when to check them.
        gate->_toggles.emplace_back(toggle);
        toggle->onValueChanged.AddListener(gate, [gate](bool) { gate->VisibilityHandler(); });
        x += step;
    }
}

// Must be called before QuestionRow, which needs the returned gate. The gate sits on the button's
// own object, since it looks for the Button there.
OnboardingContinueButtonHandler* ContinueButton(GameObject* page, OnboardingScreenHandler* screen) {
    auto* button = BigButton(page->transform(), "ContinueButton", "Next \u2192", kGo);
    button->onClick.AddListener(screen, [screen] { screen->LoadNextScreen(); });
    return button->gameObject()->AddComponent<OnboardingContinueButtonHandler>();
}

} // namespace

GameObject* BuildOnboarding(Transform* canvas) {
    auto* root = ShellUi::MakeFullScreen("Onboarding", canvas, Color::FromRGBA8(0xE9F6FFFF), true);
    // Kept inactive while the pages are built, so OnboardingHandler's check of the done flag waits
    // until the caller activates the finished root.
    root->SetActive(false);
    // Soft round shapes in the corners, so the pages feel like a playroom rather than a form.
    ShellUi::MakePanel("BubbleA", root->transform(), {-860, 420}, {420, 420}, Color::FromRGBA8(0xFFE3F1FF), 210);
    // A corner radius of half the side turns the square panel into a circle.
    ShellUi::MakePanel("BubbleB", root->transform(), {900, -430}, {520, 520}, Color::FromRGBA8(0xDFF7D8FF), 260);
    ShellUi::MakePanel("BubbleC", root->transform(), {880, 440}, {220, 220}, Color::FromRGBA8(0xFFF1C2FF), 110);
    auto* onboarding = root->AddComponent<OnboardingHandler>();

    auto* welcome = Page("WelcomePage", root->transform(), true);
    Title(welcome->transform(), 340, "Welcome to Tinyvale! \U0001F44B", 92, kInk);
    Title(welcome->transform(), 230, "How old is your little one?", 60, kSoftInk);
    auto* welcomeNext = ContinueButton(welcome, welcome->GetComponent<OnboardingScreenHandler>());
    // The group allows one age at a time. With allowSwitchOff, tapping the chosen age clears it,
    // which leaves no answer and disables the continue button again.
    auto* ageGroup = welcome->AddComponent<ui::ToggleGroup>();
    ageGroup->allowSwitchOff = true;
    QuestionRow(welcome, -40, "child_age",
                {{"\U0001F423", "1\u20132", "1-2", 0xFF8FB8FF},
                 {"\U0001F425", "2\u20133", "2-3", 0xFFA94DFF},
                 {"\U0001F98A", "3\u20134", "3-4", 0x4DB8FFFF},
                 {"\U0001F981", "5+", "5+", 0x9B7BFFFF}},
                welcomeNext, ageGroup);

    auto* interests = Page("InterestsPage", root->transform(), false);
    Title(interests->transform(), 340, "What does your child love?", 84, kInk);
    Title(interests->transform(), 230, "Pick as many as you like", 56, kSoftInk);
    auto* interestsNext = ContinueButton(interests, interests->GetComponent<OnboardingScreenHandler>());
    // No group is passed, so several interests can be on together, and each chosen one is reported
    // under the same question.
    QuestionRow(interests, -40, "child_interests",
                {{"\U0001F436", "Animals", "animals", 0xFFA94DFF},
                 {"\U0001F3B5", "Music", "music", 0xFF6FA8FF},
                 {"\U0001F3A8", "Colours", "colours", 0x45C7B0FF},
                 {"\U0001F388", "Balloons", "balloons", 0x4DB8FFFF},
                 {"\U0001F680", "Space", "space", 0x9B7BFFFF}},
                interestsNext, nullptr);

    auto* processing = Page("ProcessingPage", root->transform(), false);
    Title(processing->transform(), 260, "Getting your games ready\u2026", 84, kInk);
    auto* spinner = GameObject::Create("ProcessingImage", processing->transform());
    auto* spinnerRect = spinner->AddComponent<ui::RectTransform>();
    spinnerRect->SetSizeDelta({300, 300});
    spinnerRect->SetAnchoredPosition({0, -80});
    auto* spinnerImage = spinner->AddComponent<ui::Image>();
    spinnerImage->SetSprite("emoji:\U0001F33C");
    spinnerImage->preserveAspect = true;
    spinnerImage->raycastTarget = false;
    // The analytics handler shares the page's object with its OnboardingScreenHandler, which it
    // looks up there to move on.
    processing->AddComponent<OnboardingAnalyticsHandler>()->_processingImage = spinner->transform();

    auto* done = Page("DonePage", root->transform(), false);
    ShellUi::MakeLabel("Party", done->transform(), {0, 100}, {400, 300}, "\U0001F389", 220, Color::White());
    Title(done->transform(), 330, "All set!", 110, kInk);
    Title(done->transform(), -130, "Hand the fun to your little one", 60, kSoftInk);
    auto* play = BigButton(done->transform(), "PlayButton", "Let's play! \U0001F388", Color::FromRGBA8(0xFF8A3DFF));
    // The closing page doesn't go through LoadNextScreen: its button closes the whole onboarding,
    // which raises OnScreenClosed.
    play->onClick.AddListener(onboarding, [onboarding] { onboarding->CloseScreen(); });

    // Linked last, because every page must exist before another can point to it. The closing page
    // gets no next screen.
    welcome->GetComponent<OnboardingScreenHandler>()->nextScreen = interests;
    interests->GetComponent<OnboardingScreenHandler>()->nextScreen = processing;
    processing->GetComponent<OnboardingScreenHandler>()->nextScreen = done;
    return root;
}
