/*
 * Moves the panel root between two x positions and raises the exit and opened events around the
 * move. On load, StartPanel waits for ScreenPanelPlacer and then jumps to the remembered panel
 * without a slide. A play press runs PopPlayBtn, PlayThenSlide and GoToSelectionScreen in turn,
 * while GoToHomeScreen slides back at once; both directions share Slide. The static _panelType
 * changes when a slide completes, and the banner is shown for the selection panel only.
 */
#include "shell/MainScreen/PanelTransitionHandler.h"

#include "core/AdsHandler.h"
#include "core/AnalyticsHandler.h"
#include "core/CommonSound.h"
#include "core/PluginManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/platform/Settings.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "shell/MainScreen/ScreenPanelPlacer.h"

namespace {
void ShowBanner(bool show) {
    auto* ads = KidsAppPlugin::Scripts::AdsHandler::Instance();
    if (!ads) return;
    if (show) ads->ShowBannerAd();
    else ads->HideBannerAd();
}
// The panel root holds touch from the play button's press to the end of the slide.
void Block(const engine::Object* owner, bool value) {
    if (!owner) return;
    if (auto* app = PluginManager::Instance()) app->BlockTouch(owner, value);
}
} // namespace

void PanelTransitionHandler::Start() { StartCoroutine(StartPanel(_panelType)); }

engine::Routine PanelTransitionHandler::StartPanel(PanelType panel) {
    // The selection position is a static that the placer fills in. Read too early, it would still
    // be zero or hold the value of an earlier load of the scene.
    co_await engine::WaitUntil([] {
        auto* placer = ScreenPanelPlacer::Instance();
        return placer && placer->IsPlacementComplete();
    });
    if (auto* root = _parentPanel.get()) {
        // The root moves left by as much as the selection panel sits to the right. With a panel
        // width of 1920 the panel is at 1920 * 1.25 = 2400, so the root goes to -2400.
        const float x = panel == PanelType::SelectionScreenPanel ? -ScreenPanelPlacer::GetSelectionScreenPos().x : 0.f;
        root->SetAnchoredPosition({x, root->anchoredPosition().y});
        OnPanelUpdate.Invoke(); // the background layers follow the jump as they follow a slide
    }
    if (panel == PanelType::SelectionScreenPanel) onSelectionScreenOpened_.Invoke();
    else onHomeScreenOpened_.Invoke();
    StartCoroutine(UpdateBannerNextFrame());
}

engine::Routine PanelTransitionHandler::UpdateBannerNextFrame() {
    co_await engine::NextFrame{};
    ShowBanner(_panelType == PanelType::SelectionScreenPanel);
}

// Tweens the root's x to targetX. exitEvent must be a member of this handler: the start callback
// keeps a reference to it, and only the check on self guards its lifetime.
void PanelTransitionHandler::Slide(float targetX, engine::Event<>& exitEvent, PanelType reached) {
    auto* root = _parentPanel.get();
    if (!root) {
        engine::Log::Error("Main screen: the panel root is missing; no slide");
        // PopPlayBtn may already have blocked touch, and with no tween there is no completion
        // callback to release it.
        Block(this, false);
        return;
    }
    // The callbacks run over later frames, when the root or this handler may have been destroyed,
    // so they hold Refs and test them instead of using raw pointers.
    engine::Ref<engine::ui::RectTransform> rootRef(root);
    engine::Ref<PanelTransitionHandler> self(this);
    Block(this, true);
    engine::Tweens::To([rootRef] { return rootRef ? rootRef->anchoredPosition().x : 0.f; },
                       [rootRef](float x) {
                           if (rootRef) rootRef->SetAnchoredPosition({x, rootRef->anchoredPosition().y});
                       },
                       targetX, TRANSITION_DURATION)
        .SetEase(engine::Ease::InSine)
        .SetTarget(root)
        .OnStart([self, &exitEvent] {
            if (self) exitEvent.Invoke();
        })
        .OnUpdate([self] {
            if (self) self->OnPanelUpdate.Invoke();
        })
        .OnComplete([self, reached] {
            // Set before the opened event, so a listener that asks GetPanelType gets the new
            // panel. It is static, so it needs no living handler.
            _panelType = reached;
            if (self) {
                if (reached == PanelType::SelectionScreenPanel) self->onSelectionScreenOpened_.Invoke();
                else self->onHomeScreenOpened_.Invoke();
            }
            Block(self.get(), false);
            ShowBanner(reached == PanelType::SelectionScreenPanel);
        });
}

void PanelTransitionHandler::GoToSelectionScreen() {
    Slide(-ScreenPanelPlacer::GetSelectionScreenPos().x, onHomeScreenExit_, PanelType::SelectionScreenPanel);
}

void PanelTransitionHandler::GoToHomeScreen() {
    ReportFirstReturn();
    // Undoes the click state that PopPlayBtn left on the button.
    if (auto* anim = playBtnAnim.get()) anim->Play(kIdleState);
    Slide(0.f, onSelectionScreenExit_, PanelType::HomeScreenPanel);
}

void PanelTransitionHandler::ReportFirstReturn() {
    // The stored flag limits the report to one return; it is written before the app lookup.
    if (engine::Settings::GetInt(kFirstPlayKey, 0) != 0) return;
    engine::Settings::SetInt(kFirstPlayKey, 1);
    auto* app = PluginManager::Instance();
    if (!app) return;
    AnalyticsHandler::FireDevice(app->device_info, app->device_type);
    if (app->device_type == "Tablet") AnalyticsHandler::FireCustomEvent("Tablet", {});
}

void PanelTransitionHandler::PopPlayBtn() {
    // A second press while the first one's wait runs would start a second slide.
    if (playPending_) return;
    playPending_ = true;
    // Touch is blocked here already, because Slide only blocks it after the delay of
    // kPlayButtonDelay.
    Block(this, true);
    if (auto* anim = playBtnAnim.get()) anim->Play(kClickState);
    if (auto* app = PluginManager::Instance()) app->PlaySound(CommonSound::ButtonClick);
    StartCoroutine(PlayThenSlide());
}

engine::Routine PanelTransitionHandler::PlayThenSlide() {
    co_await engine::WaitForSeconds(kPlayButtonDelay);
    // Cleared before the slide so that the button works again on the next visit; during the slide
    // itself the touch block takes over.
    playPending_ = false;
    GoToSelectionScreen();
}
