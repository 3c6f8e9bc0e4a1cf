/*
 * Runs the rounds of the colouring pop-it: a picture slides in, is painted from the palette, is
 * popped after the first tick, and is celebrated and replaced after the second. Start finds the
 * camera and audio and calls InitializeGame, which wires the buttons and starts the first picture.
 * Later ones go through Carousel, which sends the old picture out, waits a second and starts
 * GenerateNewObject. _changing is set for that stretch and keeps a second change from starting.
 * Delayed calls and picture callbacks hold a Ref to the handler and check it before use.
 */
#include "Tinyvale/Games/_QZ/ColoringPopIt/ColoringPopItGameHandler.h"

#include "RyxBase/Common/Scripts/VictoryAnimationHandler.h"
#include "Tinyvale/Games/_QZ/ColoringPopIt/ColoringPopItObject.h"
#include "core/Common/GallerySaveHandler.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiTweens.h"

namespace _QZ::Games::ColoringPopIt::Scripts {

using Tinyvale::Games::Common::Scripts::VictoryAnimationHandler;

void ColorHolder::SetButtonImageColor(engine::Color color) {
    if (auto* img = buttonImage.get()) img->color = color;
}

void ColoringPopItGameHandler::Start() {
    if (auto* b = ssButton.get()) b->SetAnchoredPosition({-215, topButtonsY});
    if (auto* b = doneButton.get()) b->SetAnchoredPosition({-95, topButtonsY});
    _camera = engine::Ref<engine::Camera>(engine::Camera::main());
    _miniGameAudio = engine::Ref<RyxBase::Core::Scripts::MiniGameAudioHandler>(
        GetComponent<RyxBase::Core::Scripts::MiniGameAudioHandler>());
    // World x of the screen's right edge, which SlideOut needs; without a camera the default of 10
    // stays.
    if (auto* cam = _camera.get())
        _width = cam->ScreenToWorldPoint({static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height()),
                                          0})
                     .x;
    InitializeGame();
}

void ColoringPopItGameHandler::InitializeGame() {
    // Taken before anything moves the parent, because both of its moves are worked out from this
    // height.
    if (auto* parent = coloringTemplateParent.get()) _initialParentPosition = parent->localPosition();
    _toPlayTutorial = true;
    for (size_t i = 0; i < colorHolders.size(); ++i) {
        ColorHolder& h = colorHolders[i];
        h.buttonID = static_cast<int>(i);
        auto* button = h.colorButton.get();
        if (!button) continue;
        // Clearing first keeps a repeated InitializeGame from doubling the action of a click.
        button->onClick.RemoveAllListeners();
        int id = static_cast<int>(i);
        button->onClick.AddListener(this, [this, id] {
            OnColorButtonClick(id);
            SetButtonSelectedState(id);
            PlaySound(buttonSound);
        });
    }
    // The first dot's colour must be in _currentColor before the first picture is made, because
    // GenerateNewObject passes it on. The loop above has set the ids that the outline is matched
    // by.
    if (!colorHolders.empty()) {
        if (auto* img = colorHolders[0].buttonImage.get()) _currentColor = img->color;
        SetButtonSelectedState(0);
    }
    if (auto* hand = handTutorial.get()) hand->PlayNextTutorial();
    StartCoroutine(GenerateNewObject(_currentIndex, [this] { SetButtonsInteractable(true); }, SlideDirection::Right));
    auto wire = [this](const engine::Ref<engine::ui::Button>& b, std::function<void()> action) {
        if (auto* button = b.get()) {
            button->onClick.RemoveAllListeners();
            button->onClick.AddListener(this, std::move(action));
        }
    };
    wire(tickButton, [this] {
        OnTickClick();
        PlaySound(buttonSound);
    });
    wire(nextButton, [this] {
        OnNextClick();
        PlaySound(buttonSound);
        // The picture may be leaving from its lowered popping position; this brings the parent
        // back up for the one that follows.
        MoveTemplateParentUp();
    });
    wire(previousButton, [this] {
        OnPreviousClick();
        PlaySound(buttonSound);
        MoveTemplateParentUp();
    });
    SetButtonsInteractable(true);
}

ColoringPopItObject* ColoringPopItGameHandler::currentObject() const { return _currentObject.get(); }

// _currentIndex is not wrapped and can go negative, so it is mapped into the list here. The + n is
// needed because % keeps the sign: with 5 pictures, -1 gives (-1 + 5) % 5 = 4, and 7 gives 2.
int ColoringPopItGameHandler::PictureIndex(int step) const {
    int n = static_cast<int>(coloringTemplates.size());
    if (n == 0) return 0;
    return ((step % n) + n) % n;
}

// Creates the picture off to one side, connects it to the handler and slides it in. OnComplete
// runs on the next frame, not at the end of the one-second slide.
engine::Routine ColoringPopItGameHandler::GenerateNewObject(int index, std::function<void()> OnComplete,
                                                            SlideDirection direction) {
    auto* parent = coloringTemplateParent.get();
    if (!parent || coloringTemplates.empty()) {
        engine::Log::Warning("colouring pop-it: no pictures to show");
        co_return;
    }
    engine::GameObject* go = engine::Instantiate(coloringTemplates[static_cast<size_t>(PictureIndex(index))], parent);
    if (!go) co_return;
    engine::Vec3 start = parent->position();
    // Right is the direction of travel, so that picture starts to the left of the parent, by 15
    // unless slideStartOffset is changed; Left is the reverse.
    start.x += direction == SlideDirection::Right ? -slideStartOffset : slideStartOffset;
    go->transform()->SetPosition(start);
    if (auto* picture = go->GetComponent<ColoringPopItObject>()) {
        _currentObject = engine::Ref<ColoringPopItObject>(picture);
        auto pop = popSound;
        engine::Ref<ColoringPopItGameHandler> self(this);
        picture->InitializeTheObject(
            [self, pop] {
                if (self && self->_miniGameAudio) self->_miniGameAudio->PlaySoundWithVariation(pop);
            },
            _currentColor,
            [self] {
                if (self) self->OnPopColorAction();
            });
        // OnColorButtonClick does not write _currentColor itself. This hook does, and the next
        // picture starts with that colour.
        picture->UpdateCurrentColor = [self](engine::Color c) {
            if (self) self->UpdateCurrentColor(c);
        };
        picture->OnColorAction = [self] {
            if (self) self->UpdateTutorialState();
        };
    }
    SlideIn(direction, go);
    PlayParticleEffect(starParticle.get(), go->transform());
    co_await engine::NextFrame{};
    if (OnComplete) OnComplete();
}

// The direction is not needed: the start position has already set the side, and both slides end at
// world x 0.
void ColoringPopItGameHandler::SlideIn(SlideDirection, engine::GameObject* go) {
    if (go) engine::DoMoveX(go->transform(), 0, 1.f);
}

void ColoringPopItGameHandler::SlideOut(SlideDirection direction, engine::GameObject* go) {
    if (!go) return;
    // Goes past the screen's edge by slideStartOffset: with the default values the target is 25 or
    // -25.
    float x = direction == SlideDirection::Right ? _width + slideStartOffset : -_width - slideStartOffset;
    engine::DoMoveX(go->transform(), x, 1.f);
}

void ColoringPopItGameHandler::OnColorButtonClick(int id) {
    auto* picture = _currentObject.get();
    if (id < 0 || id >= static_cast<int>(colorHolders.size()) || !picture) return;
    if (auto* img = colorHolders[static_cast<size_t>(id)].buttonImage.get()) picture->SetCurrentColor(img->color);
    // While the hints are still on, picking a colour moves the hand to its next step.
    if (_toPlayTutorial)
        if (auto* hand = handTutorial.get()) hand->PlayNextTutorial();
}

void ColoringPopItGameHandler::SetButtonSelectedState(int id) {
    for (auto& h : colorHolders)
        if (auto* o = h.outline.get()) o->SetActive(h.buttonID == id);
}

// The picture's own state decides which tick this is: the first ends the painting and makes room
// for popping, the second celebrates and moves on.
void ColoringPopItGameHandler::OnTickClick() {
    auto* picture = _currentObject.get();
    if (!picture) return;
    if (picture->IsInColoringState) {
        picture->SetReadyToPopState();
        ClosePalette();
        PlaySound(correctSound);
        MoveTemplateParentDown();
    } else {
        // One step per picture: a second tick inside the wait must not start another.
        if (_changing) return;
        _changing = true;
        SetButtonsInteractable(false);
        engine::Ref<ColoringPopItGameHandler> self(this);
        // Gives the celebration half a second before the picture leaves. _changing is already
        // true, so OnNextClick would refuse; _pendingTickStep lets this one step through.
        engine::Tweens::DelayedCall(0.5f, [self] {
            if (!self) return;
            self->_pendingTickStep = true;
            self->OnNextClick();
            self->OpenPalette();
        }).SetUpdate(true).SetTarget(this);
        engine::Log::Info("colouring pop-it: picture " + std::to_string(PictureIndex(_currentIndex)) + " celebrated");
        PlayParticleEffect(sparksParticle.get(), picture->transform());
        PlaySound(gameCompletedSound);
        MoveTemplateParentUp();
        if (auto* victory = VictoryAnimationHandler::Instance()) victory->VictoryAnim();
    }
    UpdateTutorialState();
}

// The index changes at once, but the new picture is made a second later, which is how long
// SlideOut takes.
void ColoringPopItGameHandler::Carousel(int step, SlideDirection direction) {
    _changing = true;
    SetButtonsInteractable(false);
    _currentIndex += step;
    engine::Ref<engine::GameObject> old;
    if (auto* picture = _currentObject.get()) {
        old = engine::Ref<engine::GameObject>(picture->gameObject());
        SlideOut(direction, picture->gameObject());
    }
    // Left empty during the wait, so a tick or a colour click does not act on the picture that is
    // leaving.
    _currentObject = {};
    engine::Ref<ColoringPopItGameHandler> self(this);
    int index = _currentIndex;
    engine::Tweens::DelayedCall(1.f, [self, old, index, direction] {
        if (!self) return;
        if (old) engine::Destroy(old.get());
        self->StartCoroutine(self->GenerateNewObject(index, [self] {
            if (!self) return;
            // Cleared only in the completion callback, so the next step cannot start before the
            // new picture exists.
            self->_changing = false;
            self->SetButtonsInteractable(true);
        }, direction));
        self->OpenPalette();
    }).SetUpdate(true).SetTarget(this);
}

// A press that reaches a button while a change is still under way (the buttons are off, but a call
// may come another way) starts nothing: a second change would leave two pictures on the screen.
void ColoringPopItGameHandler::OnNextClick() {
    if (!_changing || _pendingTickStep) Carousel(1, SlideDirection::Right);
    // Cleared whether or not a step began, so one tick lets at most one step past the flag.
    _pendingTickStep = false;
}
void ColoringPopItGameHandler::OnPreviousClick() {
    if (!_changing) Carousel(-1, SlideDirection::Left);
}

void ColoringPopItGameHandler::OpenPalette() {
    auto* panel = palettePanel.get();
    if (!panel) return;
    // Stops a closing move that is still running, so two tweens do not pull at the same panel; the
    // new one starts from where the panel is.
    engine::Tweens::Kill(panel);
    engine::ui::DoAnchorPos(panel, {panel->anchoredPosition().x, kPaletteShownY}, 1.f).SetEase(engine::Ease::OutQuad);
}

void ColoringPopItGameHandler::ClosePalette() {
    auto* panel = palettePanel.get();
    if (!panel) return;
    engine::Tweens::Kill(panel);
    engine::ui::DoAnchorPos(panel, {panel->anchoredPosition().x, kPaletteHiddenY}, 1.f).SetEase(engine::Ease::OutQuad);
}

void ColoringPopItGameHandler::MoveTemplateParentUp() {
    auto* parent = coloringTemplateParent.get();
    if (!parent) return;
    engine::Tweens::Kill(parent);
    // Aims at the stored height, not a relative step, so repeated calls do not add up. The parent
    // moves along y while the pictures slide along x.
    engine::DoLocalMoveY(parent, _initialParentPosition.y, 0.5f).SetEase(engine::Ease::OutQuad);
}

void ColoringPopItGameHandler::MoveTemplateParentDown() {
    auto* parent = coloringTemplateParent.get();
    if (!parent) return;
    engine::Tweens::Kill(parent);
    engine::DoLocalMoveY(parent, _initialParentPosition.y - parentDropWhilePopping, 0.5f).SetEase(engine::Ease::OutQuad);
}

// The palette and camera buttons are not in this list and keep working during a change.
void ColoringPopItGameHandler::SetButtonsInteractable(bool toggle) {
    for (auto* b : {tickButton.get(), previousButton.get(), nextButton.get()})
        if (b) b->interactable = toggle;
}

// The first paint, pop or tick ends the hints; after that only InitializeGame turns them on again.
void ColoringPopItGameHandler::UpdateTutorialState() {
    if (_toPlayTutorial)
        if (auto* hand = handTutorial.get()) hand->HideTutorial();
    _toPlayTutorial = false;
}

void ColoringPopItGameHandler::PlaySound(const std::shared_ptr<engine::AudioClip>& clip) {
    if (auto* audio = _miniGameAudio.get()) audio->PlaySound(clip);
}

void ColoringPopItGameHandler::PlayParticleEffect(engine::ParticleSystem* particle, engine::Transform* objectTransform) {
    if (!particle || !objectTransform) return;
    // The same particle system serves picture after picture, so it is moved into place before it
    // plays.
    particle->transform()->SetPosition(objectTransform->position());
    particle->Play();
}

void ColoringPopItGameHandler::TakeScreenShot() {
    if (auto* gallery = Tinyvale::MainApp::Scripts::Common::GallerySaveHandler::Instance()) gallery->SaveToGallery();
}

} // namespace _QZ::Games::ColoringPopIt::Scripts
