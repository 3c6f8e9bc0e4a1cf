/*
 * Runs the colouring screen, one character at a time, and hands the chosen colour or pattern to
 * the paint managers of its parts. Start builds the first character and Init collects its
 * managers; later ones come through DropCharacter and SpawnNewTemplate, which waits for Init
 * before it applies the brush and enters edit mode. Playing starts AutoNext, a timed wait that
 * leads to the next character. Undo and redo keep an ordered list of managers here, while each
 * manager does the actual undoing of its own picture. Both lists belong to the current character
 * and are emptied with it.
 */
#include "Tinyvale/Games/Coloring/AnimatedColoring.h"

#include "Tinyvale/Games/Coloring/PaintManagerHandler.h"
#include "Tinyvale/Games/Coloring/PartWiseColor.h"
#include "Tinyvale/Games/MainColoring/Common/AnimatedColorButton.h"
#include "core/PluginManager.h"
#include "core/PrefsHandler.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/paint/PaintController.h"
#include "engine/paint/PaintManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiTweens.h"

namespace Tinyvale::Games::Coloring {

using MainColoring::Common::Scripts::AnimatedColorButton;

namespace {
// Left of and below the centre. MakeCharacter spawns here and EditMode returns here, so a fresh
// character doesn't slide when editing begins.
const engine::Vec3 kEditPlace{-1.92f, -1.3f, 0};
}

void AnimatedColoring::Start() {
    if (auto* v = scrollViewPort.get()) v->SetOffsetMax({v->offsetMax().x, 0});
    if (auto* r = image.get()) r->SetAnchoredPosition({0, 250});
    if (auto* r = eraser.get()) r->SetAnchoredPosition({55, -50});
    if (auto* r = deleteRect.get()) r->SetAnchoredPosition({110, -88});
    tapVoice_ = gameObject()->AddComponent<engine::AudioSource>();
    // Has to come before Init starts, since Init gathers the paint managers from the handler that
    // is set here.
    MakeCharacter();
    _animatedColorButton.clear();
    // The order in which the buttons are found matters: Init opens with the one at index 1.
    for (auto* b : GetComponentsInChildren<AnimatedColorButton>(true)) {
        b->ToggleButton(false);
        _animatedColorButton.emplace_back(b);
    }
    if (auto* c = canvas.get()) {
        c->renderMode = engine::ui::RenderMode::ScreenSpaceCamera;
        c->worldCamera = engine::Camera::main();
        c->sortingOrder = 300;
    }
    StartCoroutine(Init());
    auto bind = [this](engine::ui::Button* b, void (AnimatedColoring::*fn)()) {
        if (b) b->onClick.AddListener(this, [this, fn] { (this->*fn)(); });
    };
    bind(undoButton.get(), &AnimatedColoring::OnUndoButtonClick);
    bind(redoButton.get(), &AnimatedColoring::OnRedoButtonClick);
    bind(nextButton.get(), &AnimatedColoring::NextPaintHandler);
    bind(previousButton.get(), &AnimatedColoring::PrevPaintHandler);
    bind(editModeButton.get(), &AnimatedColoring::EditMode);
    bind(animModeButton.get(), &AnimatedColoring::AnimMode);
    bind(deleteButton.get(), &AnimatedColoring::ResetAll);
    if (auto* p = palette.get()) {
        engine::Ref<engine::ui::RectTransform> rt = p;
        float x = p->anchoredPosition().x;
        // The palette slides up out of the way and back to y 0, ending 2.75 s after the start
        // (0.75 wait, 0.75 move, 0.5 wait, 0.75 move). The second move goes through a Ref because
        // the palette may be gone by then.
        engine::ui::DoAnchorPos(p, {x, 1235}, 0.75f).SetDelay(0.75f).SetEase(engine::Ease::InSine).OnComplete([rt, x] {
            if (rt) engine::ui::DoAnchorPos(rt.get(), {x, 0}, 0.75f).SetDelay(0.5f).SetEase(engine::Ease::OutSine);
        });
    }
}

// Needs _index to be inside the list, which the wrapping in the next and previous handlers
// ensures. The manager list is left empty here and filled by Init. If the template can't be made,
// the handler keeps its earlier value, which is null after DropCharacter.
void AnimatedColoring::MakeCharacter() {
    _paintManagers.clear();
    if (animatedColoringData.empty()) {
        engine::Log::Warning("AnimatedColoring: no characters to colour");
        return;
    }
    const AnimatedColoringData& data = animatedColoringData[static_cast<size_t>(_index)];
    engine::GameObject* go = engine::Instantiate(data.paintManagerHandler, transform());
    if (!go) return;
    go->transform()->SetPosition(kEditPlace);
    go->transform()->SetRotation(engine::Quat::Identity());
    _paintManagerHandler = go->GetComponent<PaintManagerHandler>();
}

engine::Routine AnimatedColoring::Init() {
    // Must be cleared before SpawnNewTemplate first tests it, or the value left by the previous
    // character would end that wait at once.
    initDone_ = false;
    engine::PaintController& controller = engine::PaintController::Get();
    controller.useSharedSettings = false;
    if (auto* h = _paintManagerHandler.get())
        for (auto& p : h->partWiseColors)
            if (auto* part = p.get())
                if (auto* m = part->GetPaintManager()) {
                    _paintManagers.emplace_back(m);
                    if (!m->initialized()) m->Init();
                }
    co_await engine::WaitForEndOfFrame{};
    // Parts start with input off, so the palette and character can settle before a stroke lands.
    for (auto& m : _paintManagers)
        if (m && m->paintObject()) m->paintObject()->inputEnabled = false;
    co_await engine::WaitForEndOfFrame{};
    // Index 1 is the opening swatch, hence the check for at least two. With fewer, the flag below
    // is still set, so a waiting SpawnNewTemplate goes on.
    if (_animatedColorButton.size() > 1 && _animatedColorButton[1]) _animatedColorButton[1]->ChangeColor();
    else engine::Log::Warning("AnimatedColoring: the palette needs at least two buttons");
    initDone_ = true;
}

void AnimatedColoring::SetStyle(engine::ui::Image* img, bool isPattern, bool isPaletteButtonPressed) {
    _activeImage = img;
    _isUsePattern = isPattern;
    if (isPattern) ChangePattern(img);
    else ChangeColor(img);
    // Switches off every swatch, the pressed one included, so a button that is to stay marked must
    // mark itself after this call. A respawn passes false and leaves the marks alone.
    if (isPaletteButtonPressed)
        for (auto& b : _animatedColorButton)
            if (b) b->ToggleButton(false);
}

// Writes the same brush to each live manager, because the settings are per manager and a new
// character brings new ones. A pattern whose image has no sprite or texture falls back to plain
// white: usePattern becomes false and _isUsePattern follows it. With no managers, _isUsePattern
// keeps what SetStyle gave it.
void AnimatedColoring::ApplyBrush(engine::ui::Image* img, bool pattern) {
    engine::PaintController::Get().useSharedSettings = false;
    std::shared_ptr<engine::Texture> texture = img && img->sprite() ? img->sprite()->texture() : nullptr;
    engine::Color colour = pattern ? engine::Color::White() : (img ? img->color : engine::Color::White());
    for (auto& m : _paintManagers) {
        engine::PaintManager* p = m.get();
        if (!p) continue;
        p->paintMode = engine::PaintMode::Additive;
        p->brush.color = colour;
        p->brush.size = kBrushSize;
        p->brush.usePattern = pattern && texture;
        p->brush.patternTexture = pattern ? texture : nullptr;
        _isUsePattern = p->brush.usePattern;
    }
    _activeImage = img;
}

void AnimatedColoring::ChangeColor(engine::ui::Image* img) { ApplyBrush(img, false); }

void AnimatedColoring::ChangePattern(engine::ui::Image* img) { ApplyBrush(img, true); }

// One entry per stroke, naming the part it was made on. Strokes on body, tail, body are therefore
// undone as body, tail, body, each by its own manager.
void AnimatedColoring::StrokeFinished(engine::PaintManager* manager) {
    if (!manager) return;
    _undoStack.emplace_back(manager);
    // A new stroke makes what was undone unreachable, as in any painting program.
    _redoStack.clear();
}

void AnimatedColoring::OnUndoButtonClick() {
    // Managers that have been destroyed leave null refs, which would otherwise use up a press.
    std::erase_if(_undoStack, [](const auto& m) { return !m; });
    if (_undoStack.empty()) return;
    engine::Ref<engine::PaintManager> m = _undoStack.back();
    _undoStack.pop_back();
    if (!m->stateController().CanUndo()) return;
    m->Undo();
    if (m->stateController().CanRedo()) _redoStack.push_back(m);
    engine::Log::Info("AnimatedColoring: a stroke undone, " + std::to_string(_undoStack.size()) + " left");
}

void AnimatedColoring::OnRedoButtonClick() {
    std::erase_if(_redoStack, [](const auto& m) { return !m; });
    if (_redoStack.empty()) return;
    engine::Ref<engine::PaintManager> m = _redoStack.back();
    _redoStack.pop_back();
    if (!m->stateController().CanRedo()) return;
    m->Redo();
    // Pushed directly, not through StrokeFinished, which would clear the strokes still waiting to
    // be redone.
    if (m->stateController().CanUndo()) _undoStack.push_back(m);
    engine::Log::Info("AnimatedColoring: a stroke redone, " + std::to_string(_undoStack.size()) + " on screen");
}

void AnimatedColoring::Click() {
    if (auto* app = PluginManager::Instance()) app->PlayButtonClickSound();
}

// Managers are unregistered while the handler can still list them, before its object is destroyed.
// Clearing the handler lets EditMode and AnimMode skip the character until the next one exists.
void AnimatedColoring::DropCharacter() {
    engine::PaintController& controller = engine::PaintController::Get();
    if (auto* h = _paintManagerHandler.get()) {
        for (auto& p : h->partWiseColors)
            if (auto* part = p.get())
                if (auto* m = part->GetPaintManager()) controller.Unregister(m);
        engine::Destroy(h->gameObject());
    }
    _paintManagerHandler = nullptr;
    _undoStack.clear();
    _redoStack.clear();
}

void AnimatedColoring::NextPaintHandler() {
    Click();
    NextPaintHandlerWithoutSound();
}

void AnimatedColoring::NextPaintHandlerWithoutSound() {
    DropCharacter();
    int n = static_cast<int>(animatedColoringData.size());
    // Wraps at the end: with four characters, 3 goes to 0. An empty list gives 0 and avoids a
    // modulo by zero.
    _index = n > 0 ? (_index + 1) % n : 0;
    StartCoroutine(SpawnNewTemplate());
}

void AnimatedColoring::PrevPaintHandler() {
    Click();
    DropCharacter();
    int n = static_cast<int>(animatedColoringData.size());
    // Adding n keeps the result from going negative: with four characters, 0 gives (0 - 1 + 4) % 4
    // = 3.
    _index = n > 0 ? (_index - 1 + n) % n : 0;
    StartCoroutine(SpawnNewTemplate());
}

engine::Routine AnimatedColoring::SpawnNewTemplate() {
    // A change made by hand during a dance also cancels the pending turn, or a second change would
    // follow when the old wait ran out.
    StopAutoNext();
    if (_index < static_cast<int>(animatedColoringData.size()))
        if (auto* bg = currentBg.get()) bg->sprite = animatedColoringData[static_cast<size_t>(_index)].bg;
    MakeCharacter();
    StartCoroutine(Init());
    while (!initDone_) co_await engine::NextFrame{};
    engine::PaintController& controller = engine::PaintController::Get();
    for (auto& m : _paintManagers)
        if (m) controller.Register(m.get());
    // The new managers know nothing of the brush in use, so the last image and kind are applied to
    // them again.
    SetStyle(_activeImage.get(), _isUsePattern, false);
    EditMode();
    engine::Log::Info("AnimatedColoring: character " + std::to_string(_index) + " is here to colour");
}

void AnimatedColoring::StopAutoNext() {
    if (_autoNextRoutine.IsRunning()) StopCoroutine(_autoNextRoutine);
    _autoNextRoutine = {};
}

void AnimatedColoring::EditMode() {
    Click();
    if (auto* p = editPanel.get()) p->SetActive(true);
    for (auto* b : {editModeButton.get(), nextButton.get(), previousButton.get()})
        if (b) b->gameObject()->SetActive(false);
    if (auto* h = _paintManagerHandler.get()) {
        h->EditMode();
        engine::DoMove(h->transform(), kEditPlace, 0.1f);
    }
    StopAutoNext();
}

void AnimatedColoring::AnimMode() {
    Click();
    if (auto* p = editPanel.get()) p->SetActive(false);
    for (auto* b : {editModeButton.get(), nextButton.get(), previousButton.get()})
        if (b) b->gameObject()->SetActive(true);
    if (auto* h = _paintManagerHandler.get()) h->AnimMode();
    // Pressing play again during a dance restarts the wait instead of leaving two turns pending.
    StopAutoNext();
    _autoNextRoutine = StartCoroutine(AutoNext());
    if (auto* h = _paintManagerHandler.get()) engine::DoMove(h->transform(), {0, 0, 0}, 0.1f);
    engine::Log::Info("AnimatedColoring: the character dances");
}

engine::Routine AnimatedColoring::AutoNext() {
    // Each character sets its own dance length; 2 seconds stand in when the list is empty.
    float wait = _index < static_cast<int>(animatedColoringData.size()) ? animatedColoringData[static_cast<size_t>(_index)].time : 2.f;
    co_await engine::WaitForSeconds(wait);
    NextPaintHandlerWithoutSound();
}

void AnimatedColoring::ResetAll() {
    Click();
    // Covers all parts of the character, not just the one being painted. White is the colour their
    // sprites are drawn in.
    for (auto& m : _paintManagers)
        if (m) m->FillAll(engine::Color::White());
}

void AnimatedColoring::PlayTapSound(const std::shared_ptr<engine::AudioClip>& clip) {
    engine::AudioSource* voice = tapVoice_.get();
    if (!voice || !clip || !KidsAppPlugin::PrefsHandler::GetStatus(KidsAppPlugin::PrefsAttribute::SoundsStatus)) return;
    voice->SetClip(clip);
    voice->Play();
}

// A null clip stops whatever is playing. A given clip stops the voice only if it is still the one
// loaded, so a late call can't cut off a newer sound.
void AnimatedColoring::StopTapSound(const std::shared_ptr<engine::AudioClip>& clip) {
    if (engine::AudioSource* voice = tapVoice_.get(); voice && (!clip || voice->clip() == clip)) voice->Stop();
}

} // namespace Tinyvale::Games::Coloring
