/*
 * Swaps instruments as a chain of delayed steps: a tap grows the circle, the end of that tween
 * starts a routine, the routine waits on a flag for the load, and the reveal shrinks the circle
 * again. Show does the actual exchange from the load's callback, so the routines only deal with
 * timing. The _changing flag and the touch block are set by the tap and released at the end of the
 * reveal, whether or not the load succeeded. Panel colours and circle position both follow
 * _currentSelectedBtnRect, which therefore has to be set before either is updated.
 */
#include "Tinyvale/Games/MusicalInstruments/MusicalInstrumentsSelectionHandler.h"

#include <algorithm>
#include <memory>

#include "Tinyvale/Games/Common/AppTouch.h"
#include "core/PluginManager.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/AssetTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Shapes.h"
#include "engine/ui/UiTweens.h"
#include "shell/GameScreen/GameLoader.h"
#include "utils/AssetCatalogHelper/AssetCatalogHelper.h"

using Tinyvale::Games::BlockAppTouch;

// An image that is already assigned wins; otherwise it is looked up on the panel's own object.
// This happens in Awake so that InitPanel, called from Start, can already colour it.
void MusicalInstrumentsSelectionHandler::Awake() {
    if (!_transitionPanelImg && _transitionPanel)
        _transitionPanelImg = engine::Ref<engine::ui::FilledCircle>(_transitionPanel->gameObject()->GetComponent<engine::ui::FilledCircle>());
}

void MusicalInstrumentsSelectionHandler::Start() {
    // Clear of the banner when the game screen shows one.
    bool banner = GameLoader::Instance() && GameLoader::Instance()->showad;
    if (scrollViewPort) {
        engine::Vec2 max = scrollViewPort->offsetMax();
        // A negative upper offset brings the top edge down, here by 160 units with a banner and by
        // none without; x keeps its value.
        scrollViewPort->SetOffsetMax({max.x, banner ? -kBannerTopOffset : 0.f});
    }
    // The circle starts at zero size, so it stays unseen until the first RevealInstrument scales
    // it to 1.
    if (_transitionPanel) _transitionPanel->SetLocalScale({0, 0, 0});
    if (_canvas) _canvas->worldCamera = engine::Ref<engine::Component>(engine::Camera::main());
    if (_contentRect) {
        for (int i = 0; i < _contentRect->childCount(); ++i) {
            auto* child = dynamic_cast<engine::ui::RectTransform*>(_contentRect->GetChild(i));
            if (!child) continue;
            // The first button counts as selected, but what is loaded is the fixed
            // kFirstInstrument and not the button's name. A later tap on this button skips the
            // load only if its object bears that same name. The selection is set before the
            // routine starts because Show picks its colours from it.
            if (i == 0) {
                _currentSelectedBtnRect = engine::Ref<engine::ui::RectTransform>(child);
                StartCoroutine(FirstLoadInstrumentTemplate(kFirstInstrument));
            }
            if (auto* button = child->gameObject()->GetComponent<engine::ui::Button>()) {
                engine::Ref<MusicalInstrumentsSelectionHandler> self(this);
                engine::Ref<engine::ui::RectTransform> ref(child);
                // Clearing first leaves ChangeInstrument as the button's one click action. Both
                // references are checked at the click, since either object may be gone by then.
                button->onClick.RemoveAllListeners();
                button->onClick.AddListener(this, [self, ref] {
                    if (self && ref) self->ChangeInstrument(ref.get());
                });
            }
        }
    }
    // Comes after the loop because the colour and the circle's position are read from the button
    // selected there.
    InitPanel();
}

// Relies on the instrument on show being child 0 of the parent, which Show ensures with
// SetSiblingIndex; null when there is no parent or no child.
engine::GameObject* MusicalInstrumentsSelectionHandler::currentInstrument() const {
    if (!_musicInstrumentParent || _musicInstrumentParent->childCount() == 0) return nullptr;
    return _musicInstrumentParent->GetChild(0)->gameObject();
}

namespace {
// Built outside the routines: an awaiter made in a co_await expression from temporaries that need
// destroying is destroyed twice by this compiler.
engine::WaitUntil Until(const std::shared_ptr<bool>& done) {
    // The flag is captured as a shared pointer, so it outlives the caller's copy for as long as
    // the wait or the load still needs it.
    return engine::WaitUntil([done] { return *done; });
}
} // namespace

// The key is taken by value because the routine goes on after its caller has returned, when a
// reference could dangle. The placeholder is removed up front, so the load is asked not to replace
// anything.
engine::Routine MusicalInstrumentsSelectionHandler::FirstLoadInstrumentTemplate(std::string key) {
    if (engine::GameObject* placeholder = currentInstrument()) engine::Destroy(placeholder);
    std::shared_ptr<bool> done = StartLoad(key, false);
    co_await Until(done);
    co_await engine::NextFrame{};
    RevealInstrument();
}

// Ignores a tap while a change is still running, so two loads cannot be started by quick taps.
// Every path from here on has to end in RevealInstrument, or _changing and the touch block would
// stay on.
void MusicalInstrumentsSelectionHandler::ChangeInstrument(engine::ui::RectTransform* button) {
    if (!button || _changing) return;
    _changing = true;
    BlockAppTouch(this, true);
    if (auto* app = PluginManager::Instance()) app->PlayButtonClickSound();
    _currentSelectedBtnRect = engine::Ref<engine::ui::RectTransform>(button);
    UpdatePanelPos();
    // The name of the button's object doubles as the catalogue key, so renaming a button changes
    // what it loads.
    std::string key = button->gameObject()->name;
    engine::Ref<MusicalInstrumentsSelectionHandler> self(this);
    if (!_transitionPanel) {
        StartCoroutine(LoadInstrumentTemplate(key));
        return;
    }
    // The load starts only when the circle has reached its full scale of 30, which keeps the
    // exchange out of sight.
    engine::DoScale(_transitionPanel.get(), _transitionScale, TRANSITION_NORMAL_DURATION)
        .SetEase(engine::Ease::InQuad)
        .OnComplete([self, key] {
            if (self) self->StartCoroutine(self->LoadInstrumentTemplate(key));
        });
}

engine::Routine MusicalInstrumentsSelectionHandler::LoadInstrumentTemplate(std::string key) {
    // The flag starts out true so that picking the instrument already on show passes the wait at
    // once: nothing is loaded and the music is left alone, yet the circle still shrinks and touch
    // comes back.
    std::shared_ptr<bool> done = std::make_shared<bool>(true);
    if (key != _currentKey) {
        if (auto* app = PluginManager::Instance()) app->PauseBgMusic();
        done = StartLoad(key, true);
    }
    co_await Until(done);
    co_await engine::NextFrame{};
    RevealInstrument();
}

std::shared_ptr<bool> MusicalInstrumentsSelectionHandler::StartLoad(const std::string& key, bool replace) {
    // The instruments are templates of their own in the catalogue (under "Instruments", not among the
    // games), asked for by their exact keys.
    auto done = std::make_shared<bool>(false);
    engine::Ref<MusicalInstrumentsSelectionHandler> self(this);
    engine::AssetCatalog::LoadAsset<engine::GameObjectAsset>(key, [self, key, replace, done](engine::AssetHandle<engine::GameObjectAsset> h) {
        // The template name is copied out before the handle is released, as the asset may not be
        // used after that. A failed load gives an empty name, which Show turns into a warning. The
        // flag is set even if this component has gone, so a waiting routine cannot hang on it.
        std::string name = h.Result() ? h.Result()->templateName : std::string();
        h.Release();
        *done = true;
        if (self) self->Show(key, name, replace);
    });
    return done;
}

void MusicalInstrumentsSelectionHandler::Show(const std::string& key, const std::string& templateName, bool replace) {
    // The instrument on show goes only once its successor has come: a failed load keeps it.
    engine::GameObject* made = templateName.empty() || !_musicInstrumentParent ? nullptr : engine::Instantiate(templateName, _musicInstrumentParent.get());
    if (!made) {
        engine::Log::Warning("Instruments: the instrument \"" + key + "\" cannot be loaded; keeping the one on show");
        return;
    }
    // Runs backwards so that a child leaving the list does not shift those still to visit. The new
    // instrument is already under the same parent and has to be passed over. Hiding the old one
    // takes it off the screen without depending on when Destroy takes effect.
    if (replace)
        for (int i = _musicInstrumentParent->childCount() - 1; i >= 0; --i)
            if (engine::GameObject* old = _musicInstrumentParent->GetChild(i)->gameObject(); old != made) {
                old->SetActive(false);
                engine::Destroy(old);
            }
    made->transform()->SetLocalPosition({0, 0, 0});
    made->transform()->SetSiblingIndex(0);
    // Set only on success, so a key that failed to load still differs from _currentKey and another
    // tap tries it again.
    _currentKey = key;
    engine::Log::Info("Instruments: " + key + " on show");
    ChangePanelColors();
}

// Ends a change, with or without a panel to animate. The lock and the touch block go only when the
// shrink is complete, so a new tap cannot start a second tween on the circle midway.
void MusicalInstrumentsSelectionHandler::RevealInstrument() {
    engine::Ref<MusicalInstrumentsSelectionHandler> self(this);
    auto done = [self] {
        if (!self) return;
        self->_changing = false;
        BlockAppTouch(self.get(), false);
    };
    if (!_transitionPanel) {
        done();
        return;
    }
    engine::DoScale(_transitionPanel.get(), 1.f, TRANSITION_NORMAL_DURATION).SetEase(engine::Ease::OutQuad).OnComplete(done);
}

void MusicalInstrumentsSelectionHandler::ChangePanelColors() {
    engine::Color panel = GetCurrentPanelColor();
    if (_selectionPanelImg) engine::ui::DoColor(_selectionPanelImg.get(), panel, TRANSITION_NORMAL_DURATION);
    if (_transitionPanelImg) engine::ui::DoColor(_transitionPanelImg.get(), GetDarkerShade(panel), TRANSITION_NORMAL_DURATION);
}

// Takes the colour at the selected button's place among its siblings, and white if there are none.
// The index is clamped: with 5 colours, the button at index 6 gets the colour at index 4.
engine::Color MusicalInstrumentsSelectionHandler::GetCurrentPanelColor() const {
    if (_panelColors.empty()) return {1, 1, 1, 1};
    int i = _currentSelectedBtnRect ? _currentSelectedBtnRect->GetSiblingIndex() : 0;
    return _panelColors[static_cast<size_t>(std::clamp(i, 0, static_cast<int>(_panelColors.size()) - 1))];
}

void MusicalInstrumentsSelectionHandler::UpdatePanelColor() {
    if (_transitionPanelImg) _transitionPanelImg->color = GetDarkerShade(GetCurrentPanelColor());
}

// Uses position() and not the local position, since the circle and the button need not share a
// parent.
void MusicalInstrumentsSelectionHandler::UpdatePanelPos() {
    if (_transitionPanel && _currentSelectedBtnRect) _transitionPanel->SetPosition(_currentSelectedBtnRect->position());
}

// Sets the colours directly, where ChangePanelColors fades them over half a second, so the panel
// opens in its right colour.
void MusicalInstrumentsSelectionHandler::InitPanel() {
    if (_selectionPanelImg) _selectionPanelImg->color = GetCurrentPanelColor();
    UpdatePanelColor();
    UpdatePanelPos();
}

// For example {0.95, 0.5, 0.2} becomes {1, 0.6, 0.3}; the alpha passed in is dropped and the
// result is opaque.
engine::Color MusicalInstrumentsSelectionHandler::GetDarkerShade(engine::Color c) {
    // Named as the panel calls it; it lightens each channel by a tenth.
    return {std::min(1.f, c.r + 0.1f), std::min(1.f, c.g + 0.1f), std::min(1.f, c.b + 0.1f), 1};
}
