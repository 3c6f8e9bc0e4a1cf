/*
 * Checks the onboarding pages and the drag and drop of UI items on small object trees built by
 * hand inside a running app. Page tests create a root and its pages, link them through nextScreen,
 * activate the root and then let simulated time pass to watch fades, reports and the stored flag.
 * Answers travel from toggles through each page's data handler to the onboarding handler, and from
 * there to the recorded analytics events. The drag tests build on the same fixture and hand
 * pointer events straight to the item's handlers, so a whole gesture can happen between two
 * frames.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../../core/AppTestFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Settings.h"
#include "engine/services/Analytics.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "shell/Onboarding/OnboardingAnalyticsHandler.h"
#include "shell/Onboarding/OnboardingContinueButtonHandler.h"
#include "shell/Onboarding/OnboardingDataHandler.h"
#include "shell/Onboarding/OnboardingHandler.h"
#include "shell/Onboarding/OnboardingIconHandler.h"
#include "shell/Onboarding/OnboardingScreenHandler.h"
#include "shell/Onboarding/UIDragHandler.h"
#include "shell/Onboarding/UIDropZone.h"
#include "shell/ShellUi.h"

using namespace apptest;
namespace ui = engine::ui;

namespace {

struct OnboardingTest : AppFixture {
    std::shared_ptr<engine::RecordingAnalytics> analytics = std::make_shared<engine::RecordingAnalytics>();
    engine::GameObject* canvas = nullptr;
    int closed = 0;

    // The recorder is set before the app starts, so events sent during start-up go to it as well.
    void BeforeAppStarts() override { engine::AnalyticsService::Set(analytics); }
    void SetUp() override {
        AppFixture::SetUp();
        canvas = ShellUi::MakeCanvas("Canvas", 0);
        // The event is static, so the count covers whichever onboarding handler a test creates.
        // The listener writes to this fixture and must not be called after it is gone.
        OnboardingHandler::OnScreenClosed.Add(canvas, [this] { ++closed; });
    }
    void TearDown() override {
        // The app is shut down while the recorder is still set, and only then is the service
        // cleared.
        AppFixture::TearDown();
        engine::AnalyticsService::Set(nullptr);
    }

    // An inactive onboarding object, shown by the test.
    engine::GameObject* MakeOnboarding() {
        auto* root = engine::GameObject::Create("Onboarding", canvas->transform());
        // Switched off before the handler is added, so that the handler does not start until the
        // test has stored its settings, added the pages and activated the root.
        root->SetActive(false);
        root->AddComponent<ui::RectTransform>();
        root->AddComponent<OnboardingHandler>();
        return root;
    }
    engine::GameObject* MakePage(const char* name, engine::GameObject* parent, bool active) {
        auto* page = engine::GameObject::Create(name, parent->transform());
        // The page stays inactive while it is put together, because the screen handler needs its
        // canvas group by the time it is enabled. Under an inactive root, a page made with active
        // set still waits for the root.
        page->SetActive(false);
        page->AddComponent<ui::RectTransform>();
        auto* screen = page->AddComponent<OnboardingScreenHandler>();
        screen->_canvasGroup = page->AddComponent<ui::CanvasGroup>();
        page->SetActive(active);
        return page;
    }
    ui::Toggle* MakeToggle(engine::GameObject* page, const std::string& name) {
        auto* toggle = ShellUi::MakePanel(name.c_str(), page->transform(), {0, 0}, {100, 100}, engine::Color::White())->AddComponent<ui::Toggle>();
        // Starts off, without telling listeners of a change.
        toggle->SetIsOnWithoutNotify(false);
        return toggle;
    }
    // A question page whose answers are (question, value) pairs.
    std::vector<ui::Toggle*> AddQuestions(engine::GameObject* page, const std::vector<std::pair<std::string, std::string>>& answers) {
        auto* data = page->AddComponent<OnboardingDataHandler>();
        std::vector<ui::Toggle*> toggles;
        for (auto& [q, v] : answers) {
            toggles.push_back(MakeToggle(page, v));
            data->_onboardingPageDataList.push_back({q, v, toggles.back()});
        }
        return toggles;
    }
    // Rebuilds the question and answer pairs from the recorded events, in the order they were
    // sent. Parameters are matched by name, so their order within an event is irrelevant. A value
    // of another type than string makes std::get throw, which fails the test.
    std::vector<std::pair<std::string, std::string>> Reported() const {
        std::vector<std::pair<std::string, std::string>> out;
        for (auto& e : analytics->Events()) {
            if (e.name != "OnBoarding_Questions") continue;
            std::string source, response;
            for (auto& p : e.parameters) {
                if (p.name == "source") source = std::get<std::string>(p.value);
                if (p.name == "user_response") response = std::get<std::string>(p.value);
            }
            out.emplace_back(source, response);
        }
        return out;
    }
};

TEST_F(OnboardingTest, ItClosesAtOnceWhenAlreadyShownAndShowsItsFirstPageOtherwise) {
    struct Case {
        const char* name;
        // Absent and zero are separate cases because both must count as not yet shown.
        int stored; // -1: absent
        bool closes;
    };
    for (Case c : {Case{"absent", -1, false}, Case{"zero", 0, false}, Case{"done", 1, true}}) {
        SCOPED_TRACE(c.name);
        // The listener from SetUp keeps counting through the loop, so each case starts from zero.
        closed = 0;
        engine::Settings::DeleteKey(OnboardingHandler::ONBOARDING_SHOWN);
        if (c.stored >= 0) engine::Settings::SetInt(OnboardingHandler::ONBOARDING_SHOWN, c.stored);
        auto* root = MakeOnboarding();
        auto* first = MakePage("First", root, true);
        // Activation comes last, since the handler reads the stored flag when it starts.
        root->SetActive(true);
        Frames(1);
        EXPECT_EQ(root->activeSelf(), !c.closes);
        EXPECT_EQ(closed, c.closes ? 1 : 0);
        EXPECT_EQ(first->activeInHierarchy(), !c.closes);
        // Removed at once, so that the next case does not share the canvas with this root.
        engine::DestroyImmediate(root);
    }
}

TEST_F(OnboardingTest, TheContinueButtonIsTappableOnlyWhileAToggleIsOn) {
    auto* page = MakePage("Page", canvas, true);
    auto toggles = AddQuestions(page, {{"q", "a"}, {"q", "b"}});
    auto* button = ShellUi::MakeButton("Continue", page->transform(), {0, -300}, {300, 100}, engine::Color::White(), "Next");
    auto* gate = button->gameObject()->AddComponent<OnboardingContinueButtonHandler>();
    for (auto* t : toggles) {
        gate->_toggles.emplace_back(t);
        // The gate works out the button's state from its toggles when VisibilityHandler is called.
        // SetIsOn calls the listeners directly, so the button can be checked without a frame in
        // between.
        t->onValueChanged.AddListener([gate](bool) { gate->VisibilityHandler(); });
    }
    // The gate needs one frame to start, after which the button is locked because no toggle is on.
    Frames(1);
    EXPECT_FALSE(button->IsInteractable());
    toggles[0]->SetIsOn(true);
    EXPECT_TRUE(button->IsInteractable());
    toggles[1]->SetIsOn(true);
    // The second toggle is still on, so switching off the first must not lock the button.
    toggles[0]->SetIsOn(false);
    EXPECT_TRUE(button->IsInteractable());
    toggles[1]->SetIsOn(false);
    EXPECT_FALSE(button->IsInteractable());
}

TEST_F(OnboardingTest, TheSelectedIconIsTheFirstChosenAnswer) {
    auto* page = MakePage("Page", canvas, true);
    auto toggles = AddQuestions(page, {{"icon", "Rocket"}, {"icon", "Dino"}, {"icon", "Star"}});
    auto* data = page->GetComponent<OnboardingDataHandler>();
    EXPECT_EQ(data->GetSelectedIcon(), "");
    toggles[2]->SetIsOn(true);
    EXPECT_EQ(data->GetSelectedIcon(), "Star");
    // Star is still on, but Dino stands before it in the list and wins. First therefore means
    // first in the list, not first tapped.
    toggles[1]->SetIsOn(true);
    EXPECT_EQ(data->GetSelectedIcon(), "Dino");

    auto* icons = page->AddComponent<OnboardingIconHandler>();
    Frames(1);
    // Capturing starts after the component's first frame, so the count of two comes from the two
    // calls below.
    engine::LogCapture log;
    icons->ChangeIcon();
    icons->ChangeIconToDefault();
    EXPECT_TRUE(log.Contains("'Dino'"));
    EXPECT_EQ(log.Count("not available on this platform"), 2);
}

TEST_F(OnboardingTest, ChosenAnswersAreReportedInPageOrderTwoSecondsBeforeTheNextPage) {
    auto* root = MakeOnboarding();
    auto* age = MakePage("Age", root, true);
    auto ageToggles = AddQuestions(age, {{"child_age", "1-2"}, {"child_age", "3-4"}});
    auto* likes = MakePage("Likes", root, false);
    auto likeToggles = AddQuestions(likes, {{"likes", "music"}, {"likes", "animals"}, {"likes", "space"}});
    auto* processing = MakePage("Processing", root, false);
    auto* spinner = engine::GameObject::Create("Spinner", processing->transform());
    spinner->AddComponent<ui::RectTransform>();
    processing->AddComponent<OnboardingAnalyticsHandler>()->_processingImage = spinner->transform();
    auto* done = MakePage("Done", root, false);
    // The pages are linked while the root is inactive, so every nextScreen is known before a page
    // starts.
    age->GetComponent<OnboardingScreenHandler>()->nextScreen = likes;
    likes->GetComponent<OnboardingScreenHandler>()->nextScreen = processing;
    processing->GetComponent<OnboardingScreenHandler>()->nextScreen = done;
    root->SetActive(true);
    Frames(1);

    ageToggles[1]->SetIsOn(true);
    age->GetComponent<OnboardingScreenHandler>()->LoadNextScreen();
    Seconds(1.1f);
    likeToggles[0]->SetIsOn(true);
    likeToggles[2]->SetIsOn(true);
    likes->GetComponent<OnboardingScreenHandler>()->LoadNextScreen();
    // One frame lets the processing page start, which is when the answers are sent.
    Frames(1);
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(Reported(), (Pairs{{"child_age", "3-4"}, {"likes", "music"}, {"likes", "space"}}));
    // The handler keeps unchosen answers as well: two from the age page and three from the likes
    // page. Only the three that were chosen are reported.
    EXPECT_EQ(root->GetComponent<OnboardingHandler>()->pageData().size(), 5u); // every answer is collected
    EXPECT_FALSE(OnboardingHandler::IsOnboardingDone());

    // The spinner turns clockwise at 500 degrees a second.
    Seconds(0.5f);
    float z = spinner->transform()->localEulerAngles().z;
    // The angle may come back negative or wrapped, and both forms give the same distance. After a
    // turn of 250 degrees z is -250 or 110; either becomes 110 after adding 360 and taking the
    // remainder, and 360 - 110 is 250. The outer fmod turns a result of 360 into 0.
    float turned = std::fmod(360 - std::fmod(z + 360, 360), 360); // clockwise distance from 0
    // The spinner has also turned during the single frame run earlier, hence the added kFrame. At
    // 500 degrees a second, the tolerance of 12 degrees equals 0.024 seconds of turning.
    EXPECT_NEAR(turned, std::fmod(500 * (0.5f + kFrame), 360.f), 12);

    // Reaches about 1.8 seconds on the processing page, just short of the wait. The next 0.3
    // seconds carry it past two seconds, when the page changes and the flag is stored together.
    Seconds(1.3f);
    EXPECT_FALSE(done->activeSelf());
    EXPECT_FALSE(OnboardingHandler::IsOnboardingDone());
    Seconds(0.3f);
    EXPECT_TRUE(done->activeSelf());
    EXPECT_TRUE(OnboardingHandler::IsOnboardingDone());
    // Moving on to the last page must not send the answers a second time.
    EXPECT_EQ(Reported().size(), 3u);
    // Both pages are shown during the cross-fade; the old one goes once it has faded.
    EXPECT_TRUE(processing->activeSelf());
    Seconds(1.1f);
    EXPECT_FALSE(processing->activeSelf());
}

TEST_F(OnboardingTest, APageFadesInWhenShownAndOutWhenLeft) {
    auto* first = MakePage("First", canvas, true);
    auto* second = MakePage("Second", canvas, false);
    first->GetComponent<OnboardingScreenHandler>()->nextScreen = second;
    auto* group = first->GetComponent<ui::CanvasGroup>();
    // Read before any frame has run: enabling the page already sets it transparent, so it cannot
    // flash up at full strength.
    EXPECT_FLOAT_EQ(group->alpha, 0);
    Seconds(0.5f);
    // The bounds are wide because only a fade in progress is being checked, not its exact curve.
    EXPECT_GT(group->alpha, 0.2f);
    EXPECT_LT(group->alpha, 0.95f);
    // Leaving while the fade-in still runs: the fade-out wins.
    first->GetComponent<OnboardingScreenHandler>()->LoadNextScreen();
    EXPECT_TRUE(second->activeSelf());
    EXPECT_FLOAT_EQ(second->GetComponent<ui::CanvasGroup>()->alpha, 0);
    Seconds(0.5f);
    // Read halfway through the fade-out. Had the fade-in carried on instead, the later value would
    // be higher, not lower.
    float half = group->alpha;
    Seconds(0.6f);
    EXPECT_LT(group->alpha, half);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_NEAR(second->GetComponent<ui::CanvasGroup>()->alpha, 1, 1e-4);
}

TEST_F(OnboardingTest, AQuestionPageWithoutDataSubmitsNothing) {
    auto* root = MakeOnboarding();
    auto* page = MakePage("Plain", root, true);
    root->SetActive(true);
    Frames(1);
    // The page has no OnboardingDataHandler, so submitting has to cope with its absence and leave
    // the collected list empty.
    page->GetComponent<OnboardingScreenHandler>()->SubmitData();
    EXPECT_TRUE(root->GetComponent<OnboardingHandler>()->pageData().empty());
}

// Drag and drop of UI items. On an overlay canvas, world units are screen pixels.
struct DragDropTest : OnboardingTest {
    engine::GameObject* area = nullptr;
    ui::RectTransform* boundary = nullptr;
    void SetUp() override {
        OnboardingTest::SetUp();
        // One panel plays two parts: it is the parent of the zones and items, and the boundary
        // that limits dragging. Positions given to Zone and Item are therefore relative to its
        // centre.
        auto* go = ShellUi::MakePanel("Area", canvas->transform(), {0, 0}, {1800, 1000}, engine::Color::White());
        area = go;
        boundary = go->GetComponent<ui::RectTransform>();
    }
    UIDropZone* Zone(const std::string& tag, engine::Vec2 pos) {
        auto* go = ShellUi::MakePanel(("Zone_" + tag).c_str(), area->transform(), pos, {600, 600}, engine::Color::White());
        auto* zone = go->AddComponent<UIDropZone>();
        zone->matchTag = tag;
        return zone;
    }
    // The tests run a frame after creating an item and before dragging it, so that its start-up is
    // finished when the gesture begins.
    UIDragHandler* Item(const std::string& tag, engine::Vec2 pos, engine::Vec2 size = {120, 120}) {
        auto* go = ShellUi::MakePanel(("Item_" + tag).c_str(), area->transform(), pos, size, engine::Color::White());
        auto* item = go->AddComponent<UIDragHandler>();
        item->matchTag = tag;
        item->boundaryRect = boundary;
        return item;
    }
    static engine::Vec2 ScreenOf(engine::Component* c) {
        auto p = c->transform()->position();
        return {p.x, p.y};
    }
    // Grabs the item at its centre and lets go at `to` (screen pixels).
    static void DragTo(UIDragHandler* item, engine::Vec2 to) {
        ui::PointerEventData e;
        e.position = ScreenOf(item);
        item->OnBeginDrag(e);
        e.position = to;
        item->OnDrag(e);
        item->OnEndDrag(e);
    }
};

TEST_F(DragDropTest, AnItemIsAcceptedWithin150UnitsOfAZoneOfItsKind) {
    auto* zone = Zone("star", {0, 0});
    int correct = 0;
    zone->onCorrectDrop.AddListener([&](UIDragHandler*) { ++correct; });
    // One distance on each side of the limit. The zone is 600 wide, so 151 from its centre is
    // still well inside its rectangle; it is the distance to the centre that decides, not the
    // overlap.
    for (float distance : {149.f, 151.f}) {
        SCOPED_TRACE(distance);
        auto* item = Item("star", {-600, -300});
        Frames(1);
        engine::LogCapture log;
        engine::Vec2 centre = ScreenOf(zone);
        DragTo(item, {centre.x + distance, centre.y});
        bool accepted = distance < 150;
        EXPECT_EQ(log.Contains("Correct Drop"), accepted);
        // An accepted item becomes a child of the zone, and its handler is disabled so that it
        // cannot be dragged out again.
        EXPECT_EQ(item->transform()->parent() == zone->transform(), accepted);
        EXPECT_EQ(item->enabled(), !accepted);
        Seconds(0.6f);
        // The position is relative to the parent. An accepted item settles at 0 from the zone's
        // centre, while a refused one is back at its starting point in the area.
        if (accepted) EXPECT_NEAR(item->rectTransform()->anchoredPosition().Length(), 0, 1e-3);
        else EXPECT_NEAR((item->rectTransform()->anchoredPosition() - engine::Vec2{-600, -300}).Length(), 0, 1e-3);
    }
    EXPECT_EQ(correct, 1);
}

TEST_F(DragDropTest, AZoneOfAnotherKindSendsTheItemBackAndItCannotBeDraggedOnTheWay) {
    auto* zone = Zone("moon", {0, 0});
    UIDragHandler* wrong = nullptr;
    zone->onIncorrectDrop.AddListener([&](UIDragHandler* d) { wrong = d; });
    auto* item = Item("star", {-600, -300});
    Frames(1);
    engine::LogCapture log;
    DragTo(item, ScreenOf(zone));
    EXPECT_EQ(wrong, item);
    // The message names the zone's tag first and the item's second.
    EXPECT_TRUE(log.Contains("Incorrect Drop : moon!=star"));
    // Stops partway through the way back, which takes more than 0.25 seconds and is over by 0.6.
    Seconds(0.25f);
    EXPECT_FALSE(item->isDraggable);
    engine::Vec2 midway = item->rectTransform()->anchoredPosition();
    ui::PointerEventData e;
    e.position = {10, 10};
    item->OnBeginDrag(e);
    item->OnDrag(e);
    // An exact comparison works here because no frame runs between the two readings, so only the
    // drag calls could have moved the item.
    EXPECT_EQ(item->rectTransform()->anchoredPosition(), midway);
    item->OnEndDrag(e);
    Seconds(0.35f);
    EXPECT_TRUE(item->isDraggable);
    EXPECT_NEAR((item->rectTransform()->anchoredPosition() - engine::Vec2{-600, -300}).Length(), 0, 1e-3);

    // A zone that takes nothing sends back even its own kind.
    auto* closed = Zone("star", {600, 200});
    closed->acceptObjects = false;
    DragTo(item, ScreenOf(closed));
    // Checked right after the drop, before the item has travelled back: keeping its old parent
    // shows that the zone did not take it.
    EXPECT_EQ(item->transform()->parent(), area->transform());
}

TEST_F(DragDropTest, TheBoundaryHoldsTheItemAndTheLowerLimitsWinForALargeItem) {
    auto* item = Item("star", {0, 0});
    Frames(1);
    ui::PointerEventData e;
    e.position = ScreenOf(item);
    item->OnBeginDrag(e);
    // Far beyond the area in both directions, so both upper limits have to act.
    e.position = {e.position.x + 5000, e.position.y + 5000};
    item->OnDrag(e);
    // The area is 1800 x 1000 canvas units around the centre; the item is 120 x 120.
    auto bounds = boundary->rect();
    auto at = item->rectTransform()->anchoredPosition();
    // The item's centre must stay half its size, 60, inside the edge. With the area centred on 0
    // that gives 900 - 60 = 840 across and 500 - 60 = 440 up.
    EXPECT_NEAR(at.x, bounds.x + bounds.width - 60, 0.5f);
    EXPECT_NEAR(at.y, bounds.y + bounds.height - 60, 0.5f);
    item->OnEndDrag(e);

    auto* big = Item("big", {0, 0}, {2400, 1400});
    Frames(1);
    e.position = ScreenOf(big);
    big->OnBeginDrag(e);
    e.position = {e.position.x + 300, e.position.y + 300};
    big->OnDrag(e);
    at = big->rectTransform()->anchoredPosition();
    // An item wider than the area cannot satisfy both limits. The lower one is -900 + 1200 = 300
    // and the upper one 900 - 1200 = -300; the lower one wins, so x is 300. In the same way y is
    // -500 + 700 = 200.
    EXPECT_NEAR(at.x, bounds.x + 1200, 0.5f);
    EXPECT_NEAR(at.y, bounds.y + 700, 0.5f);
}

TEST_F(DragDropTest, HoverEntersStaysAndExitsAsTheItemCrossesAZone) {
    auto* zone = Zone("star", {400, 0});
    auto* item = Item("star", {-600, 0});
    // Switched on by the test, since hover events are what it is about.
    item->isHover = true;
    int enter = 0, stay = 0, exit = 0, zoneEnter = 0;
    item->OnHoverEnterEvent.AddListener([&] { ++enter; });
    item->OnHoverStayEvent.AddListener([&] { ++stay; });
    item->OnHoverExitEvent.AddListener([&] { ++exit; });
    zone->OnHoverEnterEvent.AddListener([&] { ++zoneEnter; });
    Frames(1);
    ui::PointerEventData e;
    e.position = ScreenOf(item);
    item->OnBeginDrag(e);
    engine::Vec2 over = ScreenOf(zone);
    e.position = over;
    // The first drag over the zone counts as entering and the next one, 10 pixels further, as
    // staying. No frame runs in between, so the events come from the OnDrag calls themselves.
    item->OnDrag(e);
    e.position = {over.x + 10, over.y};
    item->OnDrag(e);
    EXPECT_EQ(enter, 1);
    EXPECT_EQ(stay, 1);
    EXPECT_EQ(zoneEnter, 1);
    EXPECT_EQ(zone->hoveringDrag(), item);
    // Takes the item 900 pixels left of the zone's centre, clear of its 600 wide panel.
    e.position = {over.x - 900, over.y};
    item->OnDrag(e);
    EXPECT_EQ(exit, 1);
    item->OnEndDrag(e);
    EXPECT_EQ(exit, 1); // nothing left to leave
}

} // namespace
