/*
 * Switches between toys on the pop-it screen while a growing disc hides the change. A strip button
 * or an arrow starts one of the two ChangePopItToy overloads, which block touch and scale the disc
 * up; when it is full size the callback swaps the active toy and starts Reveal, which recolours
 * the panel, shrinks the disc and unblocks touch. Toys, strip buttons and panel colours are
 * matched by position, with _currentActiveIndex naming the toy on show. Start wires the buttons
 * and toy events and brings the screen into a state that agrees with index 0.
 */
#include "Tinyvale/Games/PopIt/PopItToys/PopItGameHandler.h"

#include "Tinyvale/Games/PopIt/Common/PopItToyHandler.h"
#include "Tinyvale/Games/Common/AppTouch.h"
#include "core/PluginManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Shapes.h"
#include "engine/ui/UiTweens.h"

namespace PopItGames::Common::Scripts {

namespace {
using Tinyvale::Games::BlockAppTouch;
void ButtonClickSound() {
    if (auto* app = PluginManager::Instance()) app->PlayButtonClickSound();
}
// An index without a colour of its own gets a pale default, so the colour list may be shorter than
// the strip.
engine::Color PanelColour(const std::vector<engine::Color>& colours, int i) {
    return i >= 0 && i < static_cast<int>(colours.size()) ? colours[i] : engine::Color{0.9f, 0.9f, 0.95f, 1};
}
} // namespace

// The disc is a step lighter than the panel so that it stands out: a channel of 0.5 becomes 0.6.
engine::Color PopItGameHandler::CircleColour(engine::Color panel) {
    return {panel.r + 0.1f, panel.g + 0.1f, panel.b + 0.1f, 1};
}

void PopItGameHandler::Start() {
    if (_transitionPanel) {
        _transitionPanelImg = engine::Ref<engine::ui::FilledCircle>(_transitionPanel->gameObject()->GetComponent<engine::ui::FilledCircle>());
        // The disc starts at nothing; otherwise it would cover the toys before the first change.
        _transitionPanel->SetLocalScale({0, 0, 0});
    }
    if (_canvas) _canvas->worldCamera = engine::Ref<engine::Component>(engine::Camera::main());
    if (_contentRect) {
        for (int i = 0; i < _contentRect->childCount(); ++i) {
            auto* rect = dynamic_cast<engine::ui::RectTransform*>(_contentRect->GetChild(i));
            if (!rect) continue;
            // The first rect in the strip becomes the initial selection, whether or not it carries
            // a Button.
            if (!_currentSelectedBtnRect) _currentSelectedBtnRect = engine::Ref<engine::ui::RectTransform>(rect);
            if (auto* button = rect->gameObject()->GetComponent<engine::ui::Button>()) {
                engine::Ref<engine::ui::RectTransform> r(rect);
                button->onClick.AddListener(this, [this, r] {
                    if (r) ChangePopItToy(r.get());
                });
            }
        }
        ShowOutline(_currentSelectedBtnRect.get());
    }
    if (_previousBtn) _previousBtn->onClick.AddListener(this, [this] { GetPreviousToy(); });
    if (_nextBtn) _nextBtn->onClick.AddListener(this, [this] { GetNextToy(); });

    if (_toysParentTransform)
        for (int i = 0; i < _toysParentTransform->childCount(); ++i) _toysParentTransform->GetChild(i)->gameObject()->SetActive(false);
    // The toys have just been switched off, so the search has to include inactive objects for
    // their sounds to be wired.
    for (auto* toy : gameObject()->GetComponentsInChildren<PopItToyHandler>(true)) {
        toy->OnPopAction.Add(this, [this] { PlayPopSound(); });
        toy->OnFlipAction.Add(this, [this] { PlayFlipSound(); });
    }
    // Matches the initial _currentActiveIndex of 0, which the first change relies on to know which
    // toy to switch off.
    ShowOnly(0);
    int selected = _currentSelectedBtnRect ? _currentSelectedBtnRect->GetSiblingIndex() : 0;
    engine::Color panel = PanelColour(_panelColors, selected);
    if (_selectionPanelImg) _selectionPanelImg->color = panel;
    if (_transitionPanelImg) _transitionPanelImg->color = CircleColour(panel);
    StartCoroutine(PlayMusicWhenFocused());
}

// Holds the music back until the engine exists and has focus; the instance is tested first because
// it may still be null.
engine::Routine PopItGameHandler::PlayMusicWhenFocused() {
    co_await engine::WaitUntil([] { return engine::Engine::Instance() && engine::Engine::Instance()->focused(); });
    if (auto* app = PluginManager::Instance()) app->ChangeBgMusic(_popItBg);
}

void PopItGameHandler::ShowOnly(int index) {
    if (!_toysParentTransform || _toysParentTransform->childCount() == 0) return;
    for (int i = 0; i < _toysParentTransform->childCount(); ++i) _toysParentTransform->GetChild(i)->gameObject()->SetActive(i == index);
}

// A null button matches no child, so it clears the outlines. Strip entries without a child called
// Outline are passed over.
void PopItGameHandler::ShowOutline(engine::ui::RectTransform* button) {
    if (!_contentRect) return;
    for (int i = 0; i < _contentRect->childCount(); ++i)
        if (auto* outline = _contentRect->GetChild(i)->Find("Outline"))
            outline->gameObject()->SetActive(_contentRect->GetChild(i) == button);
}

void PopItGameHandler::ChangePopItToy(engine::ui::RectTransform* button) {
    // Leaves before touch is blocked: without a disc no callback would follow to unblock it.
    if (!button || !_transitionPanel) return;
    BlockAppTouch(true);
    ButtonClickSound();
    _currentSelectedBtnRect = engine::Ref<engine::ui::RectTransform>(button);
    // The disc grows out of the tapped button; the arrow overload leaves it where it last stood.
    _transitionPanel->SetPosition(button->position());
    int k = button->GetSiblingIndex();
    engine::DoScale(_transitionPanel.get(), _transitionScale, TRANSITION_NORMAL_DURATION)
        .SetEase(engine::Ease::InQuad)
        .OnComplete([this, k] {
            // The swap waits for the disc to reach full scale, so the toy changes out of sight.
            if (_toysParentTransform && _toysParentTransform->childCount() > 0) {
                int n = _toysParentTransform->childCount();
                _toysParentTransform->GetChild(_currentActiveIndex)->gameObject()->SetActive(false);
                // Buttons beyond the last toy show the last one: with 5 toys, button 7 gives
                // min(7, 4) = 4.
                _currentActiveIndex = std::min(k, n - 1);
                _toysParentTransform->GetChild(_currentActiveIndex)->gameObject()->SetActive(true);
            }
            StartCoroutine(Reveal());
        });
    ShowOutline(button);
}

// Steps one toy forwards or backwards and wraps at the ends: with 3 toys, Previous from 0 goes to
// 2 and Next from 2 goes to 0.
void PopItGameHandler::ChangePopItToy(NavigateTo navigateTo) {
    if (!_transitionPanel) return;
    BlockAppTouch(true);
    ButtonClickSound();
    engine::DoScale(_transitionPanel.get(), _transitionScale, TRANSITION_NORMAL_DURATION)
        .SetEase(engine::Ease::InQuad)
        .OnComplete([this, navigateTo] {
            // Without toys the swap is skipped, but Reveal still runs, since it is what unblocks
            // touch.
            int n = _toysParentTransform ? _toysParentTransform->childCount() : 0;
            if (n > 0) {
                _toysParentTransform->GetChild(_currentActiveIndex)->gameObject()->SetActive(false);
                if (navigateTo == NavigateTo::Previous) _currentActiveIndex = _currentActiveIndex == 0 ? n - 1 : _currentActiveIndex - 1;
                else _currentActiveIndex = _currentActiveIndex + 1 >= n ? 0 : _currentActiveIndex + 1;
                _toysParentTransform->GetChild(_currentActiveIndex)->gameObject()->SetActive(true);
            }
            // The strip follows the arrows, so it always outlines the toy on show.
            if (_contentRect && _currentActiveIndex < _contentRect->childCount())
                if (auto* rect = dynamic_cast<engine::ui::RectTransform*>(_contentRect->GetChild(_currentActiveIndex))) {
                    _currentSelectedBtnRect = engine::Ref<engine::ui::RectTransform>(rect);
                    ShowOutline(rect);
                }
            StartCoroutine(Reveal());
        });
}

// Second half of a change, started by both overloads once the index is updated. Each way out has
// to unblock touch, or the app would stay deaf to taps. With half a second to grow and half to
// shrink, touch is blocked for about one second per change.
engine::Routine PopItGameHandler::Reveal() {
    engine::Color panel = PanelColour(_panelColors, _currentActiveIndex);
    if (_selectionPanelImg) engine::ui::DoColor(_selectionPanelImg.get(), panel, TRANSITION_NORMAL_DURATION);
    if (_transitionPanelImg) engine::ui::DoColor(_transitionPanelImg.get(), CircleColour(panel), TRANSITION_NORMAL_DURATION);
    co_await engine::NextFrame{};
    // Tested again after the wait, as the disc may have gone during that frame.
    if (!_transitionPanel) {
        BlockAppTouch(false);
        co_return;
    }
    // All the way out: a disc left standing would hide the bubbles under it.
    engine::DoScale(_transitionPanel.get(), engine::Vec3{0, 0, 0}, TRANSITION_NORMAL_DURATION)
        .SetEase(engine::Ease::OutQuad)
        .OnComplete([] { BlockAppTouch(false); });
}

// Pops come in quick succession, so they go through the call that varies the sound; the flip is
// played plainly.
void PopItGameHandler::PlayPopSound() {
    if (auto* app = PluginManager::Instance()) app->PlaySoundWithVariation(_popSound);
}

void PopItGameHandler::PlayFlipSound() {
    if (auto* app = PluginManager::Instance()) app->PlaySound(_flipSound);
}

} // namespace PopItGames::Common::Scripts
