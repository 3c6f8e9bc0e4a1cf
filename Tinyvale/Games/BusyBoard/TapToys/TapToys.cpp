/*
 * Turns presses on the toys into animation, sprite changes, sound and a board event. The door,
 * one-animation and sun-and-moon toys lock themselves with isReady, start a clip through PlayClip
 * and hand its length to a Wait routine that unlocks them. The bell, card and animal button run
 * longer routines and hold their locks until these end, while lamps go through a shared controller
 * that sets the whole light. Sounds() is tested for null before use, so a toy still moves and
 * reports its press without sound.
 */
#include "Tinyvale/Games/BusyBoard/TapToys/TapToys.h"

#include "Tinyvale/Games/BusyBoard/Common/BoardAudio.h"
#include "Tinyvale/Games/BusyBoard/Common/BusyBoardGame.h"
#include "core/PluginManager.h"
#include "core/Vibrator.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "utils/CustomExtensions.h"

namespace BusyBoard::Common::Scripts {

namespace {
void PlayOnce(const AudioClipPtr& clip) {
    if (auto* s = Sounds()) s->PlaySound(clip);
}
} // namespace

// The length comes from the clip, not from the animator, so a toy without an animator still stays
// locked for the full clip.
float PlayClip(engine::Animator* animator, const ClipPtr& clip) {
    if (!clip) return 0;
    if (animator) animator->Play(clip->name, -1, 0);
    return clip->length();
}

// Door, lid or box.

void OnClickAnimator::Awake() {
    if (!_animator) _animator = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
}

void OnClickAnimator::OnPointerDown(engine::ui::PointerEventData&) {
    if (!isReady) return;
    isReady = false;
    // Clip and sound are both picked by the state before the press, so _isOpen may flip only after
    // them: a closed door plays openAnim and openAudio, then counts as open.
    float length = _isOpen ? PlayClip(_animator.get(), closeAnim) : PlayClip(_animator.get(), openAnim);
    PlayOnce(_isOpen ? closeAudio : openAudio);
    _isOpen = !_isOpen;
    StartCoroutine(Wait(length));
    FireBoardEvent(transform());
}

engine::Routine OnClickAnimator::Wait(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    isReady = true;
}

// One animation, a round of sounds.

void OnClickOneAnimator::Awake() {
    if (!_animator) _animator = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
}

void OnClickOneAnimator::Start() {
    // The order is fixed from here on: sounds shuffled to B, C, A play as B, C, A, B and so on.
    if (!openAudioList.empty()) CustomExtensions::Shuffle(openAudioList);
}

void OnClickOneAnimator::OnPointerDown(engine::ui::PointerEventData&) {
    if (!isReady) return;
    engine::Log::Debug("Click");
    isReady = false;
    float length = PlayClip(_animator.get(), openAnim);
    if (openAudio) PlayOnce(openAudio);
    if (openAudio2) PlayOnce(openAudio2);
    if (!openAudioList.empty()) {
        // soundCounter is a public field and may be set outside the list; such a value restarts
        // the round instead of indexing past the end.
        if (soundCounter < 0 || soundCounter >= static_cast<int>(openAudioList.size())) soundCounter = 0;
        PlayOnce(openAudioList[static_cast<size_t>(soundCounter)]);
        if (++soundCounter >= static_cast<int>(openAudioList.size())) soundCounter = 0;
    }
    OnBackPressed.Invoke();
    StartCoroutine(Wait(length));
    FireBoardEvent(transform());
}

engine::Routine OnClickOneAnimator::Wait(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    isReady = true;
}

// Switch.

void SwitchController::Awake() {
    if (!_spriteRenderer) _spriteRenderer = engine::Ref<engine::SpriteRenderer>(GetComponentInChildren<engine::SpriteRenderer>(true));
}

void SwitchController::OnPointerDown(engine::ui::PointerEventData&) {
    // Mirroring needs both sprites to be missing; a single one is enough to choose the swap.
    if (!onSprite && !offSprite) {
        // Only the sign of one axis changes, so the size is kept and a second press restores the
        // picture: 1, -1, 1.
        engine::Vec3 s = transform()->localScale();
        if (isVertical) s.y = -s.y;
        else s.x = -s.x;
        transform()->SetLocalScale(s);
    } else if (_spriteRenderer) {
        // The swap goes by the sprite on show, not by isOn, so the two must agree at the start or
        // picture and sound will tell different states.
        if (_spriteRenderer->sprite == offSprite) _spriteRenderer->sprite = onSprite;
        else if (_spriteRenderer->sprite == onSprite) _spriteRenderer->sprite = offSprite;
    }
    bool wasOn = isOn;
    isOn = !isOn;
    PlayOnce(wasOn ? _offSound : _onSound);
    FireBoardEvent(transform());
}

// Sprinkler.

void SpinklerController::Awake() {
    if (!_animator) _animator = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
}

// There is no isReady lock here: a press is taken even while the last clip is still running.
void SpinklerController::OnPointerDown(engine::ui::PointerEventData&) {
    if (isSpinklerOn) {
        isSpinklerOn = false;
        PlayClip(_animator.get(), openAnim);
        for (auto& water : WaterParticleSystem) {
            if (!water) continue;
            water->gameObject()->SetActive(true);
            water->Play();
        }
        if (auto* s = Sounds()) s->PlaySoundWithLoop(openAudio);
        // Only opening reports to the board; the closing branch fires no event.
        FireBoardEvent(transform());
    } else {
        isSpinklerOn = true;
        PlayClip(_animator.get(), closeAnim);
        if (auto* s = Sounds()) s->StopSound();
    }
}

// Sun and moon.

void SunAndMoon::Awake() {
    if (!_animator) _animator = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
}

void SunAndMoon::OnPointerDown(engine::ui::PointerEventData&) {
    if (!isReady) return;
    engine::Log::Debug("Click");
    isReady = false;
    // The stop has to come before PlayOnce, or it could cut the sound this press starts.
    if (auto* s = Sounds()) s->StopSound();
    float length = 0;
    if (ShowSun) {
        PlayOnce(SunAudio);
        length = PlayClip(_animator.get(), SunToMoon);
    } else {
        PlayOnce(MoonAudio);
        length = PlayClip(_animator.get(), MoonToSun);
    }
    ShowSun = !ShowSun;
    StartCoroutine(Wait(length));
    FireBoardEvent(transform());
}

engine::Routine SunAndMoon::Wait(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    isReady = true;
}

} // namespace BusyBoard::Common::Scripts

using namespace BusyBoard::Common::Scripts;

// Traffic light.

void TrafficLight::Awake() {
    if (!_spriteRenderer) _spriteRenderer = engine::Ref<engine::SpriteRenderer>(GetComponent<engine::SpriteRenderer>());
}

void TrafficLight::OnPointerDown(engine::ui::PointerEventData&) {
    auto* controller = TrafficLightController::Instance();
    // Without a controller the press is dropped whole: no light, no sound, no event.
    if (!controller) return;
    controller->ToggleLights(this);
    PlayOnce(controller->_lightOnAudio);
    FireBoardEvent(transform());
}

void TrafficLight::SwitchLight(bool value) {
    if (_spriteRenderer) _spriteRenderer->sprite = value ? _onSprite : _offSprite;
}

void TrafficLightController::ToggleLights(TrafficLight* trafficLight) {
    // Each lamp is set anew, not toggled, so pressing the lit lamp leaves it lit.
    for (auto& lamp : trafficLights)
        if (lamp) lamp->SwitchLight(lamp.get() == trafficLight);
}

// Alarm bell.

namespace BusyBoard::Scripts::AlarmBell {

void AlarmBellController::Awake() {
    if (!_spriteRenderer) _spriteRenderer = engine::Ref<engine::SpriteRenderer>(GetComponentInChildren<engine::SpriteRenderer>(true));
}

void AlarmBellController::OnPointerDown(engine::ui::PointerEventData&) {
    // The sprite itself is the lock, so the renderer must start out with offSprite or the bell
    // takes no press at all.
    if (!_spriteRenderer || _spriteRenderer->sprite != offSprite) return; // it is ringing
    if (ResetSoundRoutine) StopCoroutine(ResetSoundRoutine);
    _spriteRenderer->sprite = onSprite;
    if (auto* s = Sounds()) s->PlaySound(_bellSound, 1, 0.5f, false);
    Vibrator::Vibrate(1000);
    ResetSoundRoutine = StartCoroutine(ResetSound(kRingSeconds));
    FireBoardEvent(transform());
}

engine::Routine AlarmBellController::ResetSound(float time) {
    co_await engine::WaitForSeconds(time);
    if (auto* s = Sounds()) {
        s->StopSound();
        s->ResetSoundsAudioHandler();
    }
    // Putting offSprite back also lets the bell take presses again, so it comes last and does not
    // depend on Sounds().
    if (_spriteRenderer) _spriteRenderer->sprite = offSprite;
}

} // namespace BusyBoard::Scripts::AlarmBell

// Alphabet card.

namespace BusyBoard::Scripts::AlphabetGame {

void AlphabetSpriteController::Start() {
    // The other face is the last sibling that is a face; siblings without one are passed over.
    engine::Transform* parent = transform()->parent();
    if (!parent) return;
    for (engine::Transform* sibling : parent->Children()) {
        if (sibling == transform()) continue;
        if (auto* face = sibling->gameObject()->GetComponent<AlphabetSpriteController>())
            otherPic = engine::Ref<AlphabetSpriteController>(face);
    }
}

void AlphabetSpriteController::OnPointerDown(engine::ui::PointerEventData&) {
    if (isRotating) return;
    StartCoroutine(Rotate());
    FireBoardEvent(transform());
}

engine::Routine AlphabetSpriteController::Rotate() {
    // A local copy makes sure the face locked here is the one unlocked at the end, even if
    // otherPic changes during the turn.
    engine::Ref<AlphabetSpriteController> other = otherPic;
    isRotating = true;
    // Both faces are locked, since a press on the other one would start a second turn against this
    // one.
    if (other) other->isRotating = true;
    PlayOnce(_tapSound);
    // At 90 degrees about x the face is edge-on and out of sight. The other face then turns to 0,
    // so it should rest at 90 beforehand; the whole turn takes 0.5 + 0.5 = 1 second.
    engine::DoRotate(transform(), {90, 0, 0}, TRANSITION_DURATION);
    co_await engine::WaitForSeconds(TRANSITION_DURATION);
    if (other) engine::DoRotate(other->transform(), {0, 0, 0}, TRANSITION_DURATION);
    co_await engine::WaitForSeconds(TRANSITION_DURATION);
    PlayOnce(_audioClip);
    isRotating = false;
    if (other) other->isRotating = false;
}

} // namespace BusyBoard::Scripts::AlphabetGame

// Animal button.

void AnimalButtonHandler::Awake() {
    // This override replaces the base Awake, so the singleton's own setup has to be called by
    // hand.
    SingletonBehaviour<AnimalButtonHandler>::Awake();
    if (!_buttonSpriteRenderer) _buttonSpriteRenderer = engine::Ref<engine::SpriteRenderer>(GetComponent<engine::SpriteRenderer>());
}

void AnimalButtonHandler::Start() {
    ChangeSprite();
    // The resting sizes must be read before the first zoom to 0, as they are what the zoom back
    // aims for. Only x is kept, so the art is taken to be evenly scaled, and the first paw stands
    // for all paws.
    if (_animalSpriteRenderer) _animalFinalValue = _animalSpriteRenderer->transform()->localScale().x;
    if (!_pawSpriteRenderers.empty() && _pawSpriteRenderers[0])
        _pawFinalValue = _pawSpriteRenderers[0]->transform()->localScale().x;
}

engine::Transform* AnimalButtonHandler::PawHolder() const {
    if (_pawSpriteRenderers.empty() || !_pawSpriteRenderers[0]) return nullptr;
    return _pawSpriteRenderers[0]->transform()->parent();
}

void AnimalButtonHandler::ScaleBy(float factor) {
    if (_animalSpriteRenderer) {
        engine::Transform* t = _animalSpriteRenderer->transform();
        t->SetLocalScale(t->localScale() * factor);
    }
    // The paws shrink through their shared parent, which leaves each paw's own scale to ZoomTween.
    if (engine::Transform* holder = PawHolder()) holder->SetLocalScale(holder->localScale() * factor);
}

void AnimalButtonHandler::OnPointerDown(engine::ui::PointerEventData&) {
    if (!isReady) return;
    if (_buttonSpriteRenderer) _buttonSpriteRenderer->sprite = _pressedButton;
    // The factor is 1 - 0.1 = 0.9, and the release multiplies by 1 / 0.9, which brings a scale of
    // 1 back to 1.
    ScaleBy(1 - _clickScaleFactor);
    _shrunk = true;
    FireBoardEvent(transform());
}

void AnimalButtonHandler::OnPointerUp(engine::ui::PointerEventData&) {
    if (!isReady) return;
    if (_buttonSpriteRenderer) _buttonSpriteRenderer->sprite = _unpressedButton;
    // Only a shrink this button made is undone: a finger that went down during the zoom made none.
    if (_shrunk) ScaleBy(1 / (1 - _clickScaleFactor));
    _shrunk = false;
    StartCoroutine(OnClick());
}

// Locks the button through the call and both zooms: with a clip of 1.2 seconds that is 1.2 + 0.5 +
// 0.5 = 2.2 seconds.
engine::Routine AnimalButtonHandler::OnClick() {
    isReady = false;
    float length = 0;
    if (!animalDatas.empty()) {
        const AnimalData& current = animalDatas[static_cast<size_t>(currentIndex) % animalDatas.size()];
        PlayOnce(current.clip);
        length = current.clip ? current.clip->Length() : 0.f;
    }
    co_await engine::WaitForSeconds(length);
    // The index moves on before the zoom, but the picture changes only in ChangeSprite; with three
    // animals, 2 wraps to 0.
    if (!animalDatas.empty()) currentIndex = (currentIndex + 1) % static_cast<int>(animalDatas.size());
    // The callbacks run after this routine has ended, so they hold a Ref and test it in case the
    // button is gone.
    engine::Ref<AnimalButtonHandler> self(this);
    // The sprites are swapped at scale 0, where the change can't be seen.
    ZoomTween(0, 0, [self] {
        if (!self) return;
        self->ChangeSprite();
        self->ZoomTween(self->_animalFinalValue, self->_pawFinalValue, [self] {
            if (self) self->isReady = true;
        });
    });
}

// The callback hangs on the animal's tween alone, the paws running alongside for the same time.
// Without an animal renderer it is called at once, as otherwise isReady would stay false for good.
void AnimalButtonHandler::ZoomTween(float animalFinalValue, float pawFinalValue, std::function<void()> OnCompleteAnimalTween) {
    if (_animalSpriteRenderer)
        engine::DoScale(_animalSpriteRenderer->transform(), animalFinalValue, transitionTime).OnComplete(std::move(OnCompleteAnimalTween));
    else if (OnCompleteAnimalTween)
        OnCompleteAnimalTween();
    for (auto& paw : _pawSpriteRenderers)
        if (paw) engine::DoScale(paw->transform(), pawFinalValue, transitionTime);
}

void AnimalButtonHandler::ChangeSprite() {
    if (animalDatas.empty()) return;
    // The remainder keeps a currentIndex set beyond the list in range; the empty list has to be
    // ruled out first, since it would mean dividing by zero.
    const AnimalData& data = animalDatas[static_cast<size_t>(currentIndex) % animalDatas.size()];
    if (_animalSpriteRenderer) _animalSpriteRenderer->sprite = data.animal;
    for (auto& paw : _pawSpriteRenderers)
        if (paw) paw->sprite = data.paw;
}
