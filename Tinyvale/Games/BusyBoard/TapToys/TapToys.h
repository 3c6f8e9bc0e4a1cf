#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/ui/EventSystem.h"
#include "utils/GameUtils/SingletonBehaviour.h"

namespace engine {
class Animator;
class ParticleSystem;
class Sprite;
class SpriteRenderer;
} // namespace engine

namespace BusyBoard::Common::Scripts {

using AudioClipPtr = std::shared_ptr<engine::AudioClip>;
using ClipPtr = std::shared_ptr<engine::AnimationClip>;
using SpritePtr = std::shared_ptr<engine::Sprite>;

// Plays a state of the object's animator named after the clip; the clip's length in seconds (0 without one).
float PlayClip(engine::Animator* animator, const ClipPtr& clip);

// A door, lid or box that opens and closes: one press plays one way, and presses wait until it is done.
class OnClickAnimator : public engine::Component, public engine::ui::IPointerDownHandler {
public:
    engine::Ref<engine::Animator> _animator;
    ClipPtr openAnim, closeAnim;
    bool _isOpen = false;
    AudioClipPtr openAudio, closeAudio;
    bool isReady = true;

    void Awake() override;
    void OnPointerDown(engine::ui::PointerEventData& e) override;
    engine::Routine Wait(float seconds);
};

// A toy with one animation and a round of sounds, shuffled once.
class OnClickOneAnimator : public engine::Component, public engine::ui::IPointerDownHandler {
public:
    engine::Ref<engine::Animator> _animator;
    ClipPtr openAnim;
    AudioClipPtr openAudio, openAudio2;
    std::vector<AudioClipPtr> openAudioList;
    int soundCounter = 0;
    bool isReady = true;
    engine::Event<> OnBackPressed;

    void Awake() override;
    void Start() override;
    void OnPointerDown(engine::ui::PointerEventData& e) override;
    engine::Routine Wait(float seconds);
};

// A light switch or a picture that flips: its sprite swaps between on and off, or, without sprites,
// the object mirrors itself.
class SwitchController : public engine::Component, public engine::ui::IPointerDownHandler {
public:
    bool isVertical = false;
    SpritePtr onSprite, offSprite;
    engine::Ref<engine::SpriteRenderer> _spriteRenderer;
    AudioClipPtr _onSound, _offSound;
    bool isOn = false;

    void Awake() override;
    void OnPointerDown(engine::ui::PointerEventData& e) override;
};

// A sprinkler: one press opens it (spray and a looped water sound), the next closes it.
class SpinklerController : public engine::Component, public engine::ui::IPointerDownHandler {
public:
    engine::Ref<engine::Animator> _animator;
    ClipPtr openAnim, closeAnim;
    AudioClipPtr openAudio;
    std::vector<engine::Ref<engine::ParticleSystem>> WaterParticleSystem;
    bool isSpinklerOn = true; // true: the next press opens

    void Awake() override;
    void OnPointerDown(engine::ui::PointerEventData& e) override;
};

// A disc that turns the sun down and the moon up, and back.
class SunAndMoon : public engine::Component, public engine::ui::IPointerDownHandler {
public:
    engine::Ref<engine::Animator> _animator;
    ClipPtr SunToMoon, MoonToSun;
    AudioClipPtr SunAudio, MoonAudio;
    bool isReady = true;
    bool ShowSun = true;

    void Awake() override;
    void OnPointerDown(engine::ui::PointerEventData& e) override;
    engine::Routine Wait(float seconds);
};

} // namespace BusyBoard::Common::Scripts

// One lamp of a traffic light; a press lights it and puts the others out.
class TrafficLight : public engine::Component, public engine::ui::IPointerDownHandler {
public:
    BusyBoard::Common::Scripts::SpritePtr _offSprite, _onSprite;
    engine::Ref<engine::SpriteRenderer> _spriteRenderer;

    void Awake() override;
    void OnPointerDown(engine::ui::PointerEventData& e) override;
    void SwitchLight(bool value);
};

class TrafficLightController : public NUX::GameUtils::SingletonBehaviour<TrafficLightController> {
public:
    std::vector<engine::Ref<TrafficLight>> trafficLights;
    BusyBoard::Common::Scripts::AudioClipPtr _lightOnAudio;

    void ToggleLights(TrafficLight* trafficLight);
};

namespace BusyBoard::Scripts::AlarmBell {

// An alarm bell: a press rings it low and buzzing for 2.4 seconds with a long vibration; a ringing bell
// takes no press.
class AlarmBellController : public engine::Component, public engine::ui::IPointerDownHandler {
public:
    static constexpr float kRingSeconds = 2.4f;
    engine::Ref<engine::SpriteRenderer> _spriteRenderer;
    Common::Scripts::SpritePtr onSprite, offSprite;
    Common::Scripts::AudioClipPtr _bellSound;
    engine::Coroutine ResetSoundRoutine;

    void Awake() override;
    void OnPointerDown(engine::ui::PointerEventData& e) override;
    engine::Routine ResetSound(float time);
};

} // namespace BusyBoard::Scripts::AlarmBell

namespace BusyBoard::Scripts::AlphabetGame {

// One face of a two-sided letter card; a press turns this face away and the other in, then says the word.
class AlphabetSpriteController : public engine::Component, public engine::ui::IPointerDownHandler {
public:
    static constexpr float TRANSITION_DURATION = 0.5f;
    engine::Ref<AlphabetSpriteController> otherPic;
    bool isRotating = false;
    Common::Scripts::AudioClipPtr _tapSound, _audioClip;

    void Start() override;
    void OnPointerDown(engine::ui::PointerEventData& e) override;
    engine::Routine Rotate();
};

} // namespace BusyBoard::Scripts::AlphabetGame

// A big button showing an animal and its paw prints: each press calls the animal and brings the next.
class AnimalButtonHandler : public NUX::GameUtils::SingletonBehaviour<AnimalButtonHandler>,
                            public engine::ui::IPointerDownHandler,
                            public engine::ui::IPointerUpHandler {
public:
    struct AnimalData {
        BusyBoard::Common::Scripts::SpritePtr animal, paw;
        BusyBoard::Common::Scripts::AudioClipPtr clip;
    };
    static constexpr float _clickScaleFactor = 0.1f;
    static constexpr float transitionTime = 0.5f;

    std::vector<AnimalData> animalDatas;
    engine::Ref<engine::SpriteRenderer> _buttonSpriteRenderer;
    BusyBoard::Common::Scripts::SpritePtr _pressedButton, _unpressedButton;
    engine::Ref<engine::SpriteRenderer> _animalSpriteRenderer;
    std::vector<engine::Ref<engine::SpriteRenderer>> _pawSpriteRenderers;
    int currentIndex = 0;
    float _animalFinalValue = 1, _pawFinalValue = 1;
    bool isReady = true;

    void Awake() override;
    void Start() override;
    void OnPointerDown(engine::ui::PointerEventData& e) override;
    void OnPointerUp(engine::ui::PointerEventData& e) override;
    engine::Routine OnClick();
    void ZoomTween(float animalFinalValue, float pawFinalValue, std::function<void()> OnCompleteAnimalTween);
    void ChangeSprite();

    // True between a press that shrank the button and the release that undoes it.
    bool isShrunk() const { return _shrunk; }

private:
    engine::Transform* PawHolder() const;
    void ScaleBy(float factor);
    bool _shrunk = false;
};

// A paw print of the animal button; it only carries a sound.
class PawClickHandler : public engine::Component, public engine::ui::IPointerDownHandler {
public:
    BusyBoard::Common::Scripts::AudioClipPtr audioClip;
    void OnPointerDown(engine::ui::PointerEventData&) override {}
};
