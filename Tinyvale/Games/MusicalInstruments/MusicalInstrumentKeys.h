#pragma once
#include <memory>
#include <vector>

#include "Tinyvale/Games/MusicalInstruments/InstrumentTouchHandler.h"
#include "Tinyvale/Games/MusicalInstruments/NoteClips.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "engine/ui/EventSystem.h"
#include "utils/GameUtils/SingletonBehaviour.h"

namespace engine {
class ParticleSystem;
class SpriteRenderer;
class Transform;
} // namespace engine

// Something a key does as it goes down and comes up.
class IMusicalInstrumentKeyEffectHandler {
public:
    virtual ~IMusicalInstrumentKeyEffectHandler() = default;
    virtual void OnPressed() = 0;
    virtual void OnReleased() = 0;
};

// A key of an instrument of the band: it finds its note by its own name and runs the effects beside it
// before the note sounds. Silent until the game is revealed.
class MusicalInstrumentKeyHandler : public InstrumentTouchHandler {
public:
    LazyClipPtr _noteAudioClip;
    std::vector<IMusicalInstrumentKeyEffectHandler*> _musicalInstrumentKeyEffects;

    void Start() override;
    void OnKeyPressed() override;
    void OnKeyReleased() override;
};

// The effects, each aimed at the key's first child unless given a target.
class MusicalInstrumentKeyFadeEffect : public engine::Component, public IMusicalInstrumentKeyEffectHandler {
public:
    static constexpr float DURATION = 0.1f;
    engine::Color _fadeColor{0.7f, 0.7f, 0.7f, 1};
    engine::Ref<engine::SpriteRenderer> _targetSpriteRenderer;
    void Start() override;
    void OnPressed() override;
    void OnReleased() override;
};

class MusicalInstrumentKeyMoveEffect : public engine::Component, public IMusicalInstrumentKeyEffectHandler {
public:
    static constexpr float DURATION = 0.1f;
    engine::Vec3 _moveFactor{0, -0.1f, 0}; // the offset; the pressed position from the first frame on
    engine::Ref<engine::Transform> _targetTransform;
    engine::Vec3 _defaultPos{};
    void Start() override;
    void OnPressed() override;
    void OnReleased() override;
};

class MusicalInstrumentKeyScaleDownEffect : public engine::Component, public IMusicalInstrumentKeyEffectHandler {
public:
    static constexpr float DURATION = 0.1f;
    float _scaleFactor = 0.75f;
    engine::Ref<engine::Transform> _targetTransform;
    engine::Vec3 _scaleVector3{};
    void Start() override;
    void OnPressed() override;
    void OnReleased() override;

private:
    engine::Vec3 _restScale{1, 1, 1};
};

class MusicalInstrumentKeyScaleUpEffect : public MusicalInstrumentKeyScaleDownEffect {
public:
    MusicalInstrumentKeyScaleUpEffect() { _scaleFactor = 1.25f; }
};

class MusicalInstrumentParticleEffectHandler : public engine::Component, public IMusicalInstrumentKeyEffectHandler {
public:
    engine::Ref<engine::ParticleSystem> _targetParticleSystem;
    void OnPressed() override;
    void OnReleased() override {}
};

namespace engine {
class Animator;
class AnimationClip;
} // namespace engine

namespace BusyBoard::Common::Scripts {

// Plays an opening animation on a press, and takes no press again until it has played through.
class MusicalInstrumentAnimationHandler : public engine::Component, public IMusicalInstrumentKeyEffectHandler {
public:
    engine::Ref<engine::Animator> _animator;
    std::shared_ptr<engine::AnimationClip> openAnim;
    bool isReady = true;
    void OnPressed() override;
    void OnReleased() override {}

private:
    engine::Routine ReadyAgain(float seconds);
};

// Shakes the instrument on every press.
class MusicalInstrumentShake : public engine::Component, public IMusicalInstrumentKeyEffectHandler {
public:
    engine::Ref<engine::Animator> _animator;
    std::shared_ptr<engine::AnimationClip> _shake;
    void OnPressed() override;
    void OnReleased() override {}
};

} // namespace BusyBoard::Common::Scripts

// A mode button: one accompaniment, on or off; one mode of an instrument at a time.
class MusicalInstrumentsModeHandler : public engine::Component, public engine::ui::IPointerClickHandler {
public:
    LazyClipPtr _modeMusic;
    engine::Ref<engine::SpriteRenderer> _spriteRenderer;
    const engine::Color _activeColor{1, 1, 1, 1};
    const engine::Color _inActiveColor{0.25f, 0.25f, 0.25f, 1};

    void Awake() override;
    void Start() override;
    void OnPointerClick(engine::ui::PointerEventData& e) override;
    void SetActive(bool on);
    bool isOn() const { return on_; }

private:
    bool on_ = false;
};

class MusicalInstrumentsModeManager : public NUX::GameUtils::SingletonBehaviour<MusicalInstrumentsModeManager> {
public:
    engine::Ref<MusicalInstrumentsModeHandler> _currentKeyboardMode;
    void OnModeChanged(MusicalInstrumentsModeHandler* mode);
};

// The clip the catalogue holds under `name`, made when first played; none when it has no such clip.
void LoadCatalogueClip(engine::Component* owner, const std::string& name, std::function<void(LazyClipPtr)> done);
