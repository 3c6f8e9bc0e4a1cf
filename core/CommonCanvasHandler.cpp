#include "core/CommonCanvasHandler.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/PluginManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace KidsAppPlugin {

namespace {

engine::Ref<CommonCanvasHandler> s_instance;

const VisibilityState kStates[] = {
    {engine::Color(0, 0, 0, 0.75f), {0, 1500, 0}, {0, 0, 0}},
    {engine::Color(0, 0, 0, 0), {0, 0, 0}, {0, -1500, 0}},
};

engine::ui::RectTransform* RectOf(engine::GameObject* go) {
    return go ? dynamic_cast<engine::ui::RectTransform*>(go->transform()) : nullptr;
}

// Each slide holds touch as its panel: a panel destroyed mid-slide lets go of it.
void HoldTouch(const engine::GameObject* panel, bool value) {
    // A gone owner has let go already; null would name the screen's shared hold.
    if (!panel) return;
    if (auto* app = PluginManager::Instance()) app->BlockTouch(panel, value);
}

} // namespace

CommonCanvasHandler* CommonCanvasHandler::Instance() { return s_instance.get(); }

const VisibilityState& CommonCanvasHandler::StateOf(PanelVisibility v) { return kStates[v == PanelVisibility::Hide ? 1 : 0]; }

void CommonCanvasHandler::Awake() { s_instance = this; }

void CommonCanvasHandler::Start() {
    if (auto* bg = backgroundPanel.get()) bg->gameObject()->SetActive(false);
}

void CommonCanvasHandler::InitPanel(engine::GameObject* targetPanel) {
    if (!targetPanel) return;
    if (auto* g = targetPanel->GetComponent<engine::ui::Graphic>()) g->color = kStates[1].PanelColor;
    if (auto* rt = RectOf(targetPanel)) rt->SetAnchoredPosition3D(kStates[1].EndPos);
}

int CommonCanvasHandler::ShownPanelCount() const {
    return static_cast<int>(std::count_if(shown_.begin(), shown_.end(), [](const auto& p) { return static_cast<bool>(p); }));
}

void CommonCanvasHandler::MarkShown(engine::GameObject* panel, bool shown) {
    std::erase_if(shown_, [panel](const auto& p) { return !p || p.get() == panel; });
    if (shown) shown_.emplace_back(panel);
}

void CommonCanvasHandler::SetVisibility(PanelVisibility v, engine::GameObject* targetPanel, std::function<void()> onComplete) {
    if (!targetPanel) return;
    StartCoroutine(Transition(v, targetPanel, std::move(onComplete)));
}

engine::Routine CommonCanvasHandler::Transition(PanelVisibility v, engine::Ref<engine::GameObject> panelRef,
                                                std::function<void()> onComplete) {
    const VisibilityState& to = kStates[v == PanelVisibility::Hide ? 1 : 0];
    const VisibilityState& other = kStates[v == PanelVisibility::Hide ? 0 : 1];
    if (auto* rt = RectOf(panelRef.get()); rt && std::fabs(rt->anchoredPosition().y - to.EndPos.y) < 0.1f)
        co_await engine::NextFrame{};
    if (_transitionInProgress) {
        // Waits are named: GCC 12 destroys lambda temporaries of a co_await twice.
        engine::WaitWhile otherSlide([this] { return _transitionInProgress; });
        co_await otherSlide;
    }
    // Taken here, not when the slide's first step runs, so a second request of the same frame waits.
    _transitionInProgress = true;
    auto* panel = panelRef.get();
    auto* rt = RectOf(panel);
    auto* bg = backgroundPanel.get();
    if (!panel || !rt) {
        _transitionInProgress = false;
        co_return;
    }
    HoldTouch(panel, true);
    MarkShown(panel, v == PanelVisibility::Show);
    // Another popup still open keeps the screen dimmed under it.
    const bool keepDim = v == PanelVisibility::Hide && ShownPanelCount() > 0;
    panel->SetActive(true);
    // The popup opened last is drawn over the ones already open.
    if (v == PanelVisibility::Show) panel->transform()->SetAsLastSibling();
    if (bg) {
        bg->gameObject()->SetActive(true);
        bg->color = keepDim ? kStates[0].PanelColor : other.PanelColor;
    }
    rt->SetAnchoredPosition3D(to.StartPos);

    engine::Ref<engine::ui::RectTransform> rtRef(rt);
    engine::Ref<engine::ui::Graphic> bgRef(bg);
    auto move = engine::Tweens::To([rtRef] { return rtRef ? rtRef->anchoredPosition() : engine::Vec2{}; },
                                   [rtRef](engine::Vec2 p) { if (rtRef) rtRef->SetAnchoredPosition(p); },
                                   engine::Vec2{to.EndPos.x, to.EndPos.y}, ANIM_DURATION)
                    .SetEase(v == PanelVisibility::Show ? engine::Ease::OutBack : engine::Ease::InBack);
    // The members check their objects themselves: the sequence must only die with this canvas, or
    // a panel destroyed mid-slide would leave touch blocked.
    auto seq = engine::Sequence::Create().Append(move);
    if (bg) {
        engine::Color dim = keepDim ? kStates[0].PanelColor : to.PanelColor;
        seq.Join(engine::DoColor([bgRef] { return bgRef ? bgRef->color : engine::Color{}; },
                                 [bgRef](engine::Color c) { if (bgRef) bgRef->color = c; }, dim, ANIM_DURATION));
    }
    if (v == PanelVisibility::Hide) {
        seq.AppendCallback([this, panelRef, keepDim] {
            if (!keepDim)
                if (auto* b = backgroundPanel.get()) b->gameObject()->SetActive(false);
            if (auto* p = panelRef.get()) p->SetActive(false);
        });
    }
    auto done = std::make_shared<bool>(false);
    seq.SetTarget(this)
        // Also called after a completion, when the completion may have started the next slide.
        .OnKill([this, panelRef, done] {
            if (*done) return;
            _transitionInProgress = false;
            HoldTouch(panelRef.get(), false);
        })
        .OnComplete([this, panelRef, onComplete, done] {
            *done = true;
            _transitionInProgress = false;
            HoldTouch(panelRef.get(), false);
            if (onComplete) onComplete();
        });
    seq.Play();
}

} // namespace KidsAppPlugin
