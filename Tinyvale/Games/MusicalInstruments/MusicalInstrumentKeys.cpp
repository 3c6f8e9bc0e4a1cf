/*
 * Runs the single instrument keys and the background music buttons. On start, a key loads the
 * sound catalogued under its object's name and collects the effects sitting on the same object; a
 * press or release is then passed on to every one of them. The effects tween or animate a target,
 * by default the first child. Mode buttons load their track the same way, and
 * MusicalInstrumentsModeManager keeps at most one of them lit.
 */
#include "Tinyvale/Games/MusicalInstruments/MusicalInstrumentKeys.h"

#include "Tinyvale/Games/MusicalInstruments/KeyboardGenerator.h"
#include "core/PluginManager.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/assets/AssetTypes.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "utils/AssetCatalogHelper/AssetCatalogHelper.h"

namespace {

engine::Transform* FirstChild(engine::Component* c) {
    return c->transform()->childCount() > 0 ? c->transform()->GetChild(0) : nullptr;
}

} // namespace

// Calls done only when there is something to play. It is not called when the catalogue is not
// ready, the asset is missing, the owner has gone, or the asset names neither a synth sound nor a
// file, so callers must manage without a clip.
void LoadCatalogueClip(engine::Component* owner, const std::string& name, std::function<void(LazyClipPtr)> done) {
    using NUX::AssetCatalogHelper::AssetCatalogHelper;
    auto* helper = AssetCatalogHelper::IsReady() ? AssetCatalogHelper::Instance() : nullptr;
    if (!helper) {
        engine::Log::Warning("Instruments: the catalogue is not ready; \"" + name + "\" stays silent");
        return;
    }
    // The load can finish after the owner is destroyed; the reference lets the callback notice.
    engine::Ref<engine::Component> self(owner);
    helper->LoadAsset<engine::AudioClipAsset>(name, [self, done, name](const engine::AudioClipAsset* asset) {
        if (!self || !asset) return;
        // A synth name wins over a file path when an asset has both.
        if (!asset->synth.empty()) {
            done(std::make_shared<LazyClip>(asset->synth));
        } else if (!asset->path.empty()) {
            auto clip = std::make_shared<LazyClip>(name);
            clip->Set(engine::LoadAudioFile(asset->path));
            done(clip);
        }
    });
}

void MusicalInstrumentKeyHandler::Start() {
    engine::Ref<MusicalInstrumentKeyHandler> self(this);
    // The object's name is the catalogue key, so renaming the object changes which sound it looks
    // for.
    LoadCatalogueClip(this, gameObject()->name, [self](LazyClipPtr clip) {
        if (!self) return;
        self->_noteAudioClip = clip;
        // The clip can arrive long after the warmer was set up, so it is added on arrival. A key
        // with no warmer above it still works.
        if (auto* warmer = self->gameObject()->GetComponentInParent<ClipWarmer>()) warmer->pending.push_back(clip);
    });
    // Cleared first so that no effect is listed twice. The list holds plain pointers to components
    // of this object: effects added later are not called, and one removed on its own would leave a
    // dangling pointer.
    _musicalInstrumentKeyEffects.clear();
    for (engine::Component* c : gameObject()->GetComponents<engine::Component>())
        if (auto* effect = dynamic_cast<IMusicalInstrumentKeyEffectHandler*>(c)) _musicalInstrumentKeyEffects.push_back(effect);
}

void MusicalInstrumentKeyHandler::OnKeyPressed() {
    if (!KeysMaySound()) return;
    for (auto* e : _musicalInstrumentKeyEffects) e->OnPressed();
    CountNotePlayed();
    // A press before the clip has loaded still runs the effects and counts as a note; only the
    // sound is left out.
    if (auto* app = PluginManager::Instance(); app && _noteAudioClip) app->PlaySound(_noteAudioClip->Get());
}

void MusicalInstrumentKeyHandler::OnKeyReleased() {
    if (!KeysMaySound()) return;
    for (auto* e : _musicalInstrumentKeyEffects) e->OnReleased();
}

void MusicalInstrumentKeyFadeEffect::Start() {
    // A target assigned beforehand is kept. The first child is just the fallback, and without
    // children the effect does nothing.
    if (!_targetSpriteRenderer)
        if (auto* t = FirstChild(this)) _targetSpriteRenderer = engine::Ref<engine::SpriteRenderer>(t->gameObject()->GetComponent<engine::SpriteRenderer>());
}

namespace {
void TintTo(const engine::Ref<engine::SpriteRenderer>& r, engine::Color to, float duration) {
    if (!r) return;
    engine::Ref<engine::SpriteRenderer> target = r;
    // Stops the previous fade, so a quick release does not fight the press over the same colour.
    // This finds the fade only because SetTarget below tags each new one with the renderer. The
    // new fade starts from whatever colour is showing.
    engine::Tweens::Kill(r.get());
    engine::DoColor([target] { return target ? target->color : engine::Color{}; },
                    [target](engine::Color c) {
                        if (target) target->color = c;
                    },
                    to, duration)
        .SetTarget(r.get());
}
} // namespace

void MusicalInstrumentKeyFadeEffect::OnPressed() { TintTo(_targetSpriteRenderer, _fadeColor, DURATION); }
// White means no tint, so the sprite returns to its own colours.
void MusicalInstrumentKeyFadeEffect::OnReleased() { TintTo(_targetSpriteRenderer, {1, 1, 1, 1}, DURATION); }

void MusicalInstrumentKeyMoveEffect::Start() {
    if (!_targetTransform)
        if (auto* t = FirstChild(this)) _targetTransform = engine::Ref<engine::Transform>(t);
    _defaultPos = transform()->position();
    // The field starts as an offset and becomes a world position: an offset of (0, -0.2, 0) on a
    // key at (3, 1, 0) turns into (3, 0.8, 0). Running this twice would add the position again.
    _moveFactor = _defaultPos + _moveFactor;
}

void MusicalInstrumentKeyMoveEffect::OnPressed() {
    if (_targetTransform) engine::DoMove(_targetTransform.get(), _moveFactor, DURATION);
}

void MusicalInstrumentKeyMoveEffect::OnReleased() {
    if (_targetTransform) engine::DoMove(_targetTransform.get(), _defaultPos, DURATION);
}

void MusicalInstrumentKeyScaleDownEffect::Start() {
    if (!_targetTransform)
        if (auto* t = FirstChild(this)) _targetTransform = engine::Ref<engine::Transform>(t);
    // Relative to the target's own size: drawn art is often scaled to fit its key.
    _restScale = _targetTransform ? _targetTransform->localScale() : engine::Vec3{1, 1, 1};
    // With a rest scale of 0.5 and a factor of 0.9 the pressed scale is 0.45. Both sizes are
    // stored once, so repeated presses cannot shrink the target further.
    _scaleVector3 = _restScale * _scaleFactor;
}

void MusicalInstrumentKeyScaleDownEffect::OnPressed() {
    if (_targetTransform) engine::DoScale(_targetTransform.get(), _scaleVector3, DURATION);
}

void MusicalInstrumentKeyScaleDownEffect::OnReleased() {
    if (_targetTransform) engine::DoScale(_targetTransform.get(), _restScale, DURATION);
}

void MusicalInstrumentParticleEffectHandler::OnPressed() {
    if (_targetParticleSystem) _targetParticleSystem->Play();
}

namespace BusyBoard::Common::Scripts {

void MusicalInstrumentAnimationHandler::OnPressed() {
    // Presses during the animation are dropped until ReadyAgain sets the flag after the clip's
    // length. Without a clip or an animator the flag is left untouched.
    if (!isReady || !_animator || !openAnim) return;
    isReady = false;
    _animator->Play(openAnim->name, 0);
    StartCoroutine(ReadyAgain(openAnim->length()));
}

engine::Routine MusicalInstrumentAnimationHandler::ReadyAgain(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    isReady = true;
}

void MusicalInstrumentShake::OnPressed() {
    // No ready flag here: a press during a shake asks for the clip again.
    if (_animator && _shake) _animator->Play(_shake->name, 0);
}

} // namespace BusyBoard::Common::Scripts

void MusicalInstrumentsModeHandler::Awake() {
    // The renderer must be found before SetActive, which tints it. Switching off at this point
    // only sets the resting colour and leaves the music alone.
    _spriteRenderer = engine::Ref<engine::SpriteRenderer>(gameObject()->GetComponentInChildren<engine::SpriteRenderer>());
    SetActive(false);
}

void MusicalInstrumentsModeHandler::Start() {
    engine::Ref<MusicalInstrumentsModeHandler> self(this);
    LoadCatalogueClip(this, gameObject()->name, [self](LazyClipPtr clip) {
        if (self) self->_modeMusic = clip;
    });
}

void MusicalInstrumentsModeHandler::OnPointerClick(engine::ui::PointerEventData&) {
    if (auto* manager = MusicalInstrumentsModeManager::Instance()) manager->OnModeChanged(this);
}

void MusicalInstrumentsModeHandler::SetActive(bool on) {
    on_ = on;
    if (_spriteRenderer) _spriteRenderer->color = on ? _activeColor : _inActiveColor;
    // Switching off stops here without touching the music, because the manager decides whether to
    // pause it or let another mode replace it.
    if (!on) return;
    if (auto* app = PluginManager::Instance()) {
        // A track not loaded yet leaves the music empty rather than playing something else.
        app->ChangeBgMusic(_modeMusic ? _modeMusic->Get() : nullptr);
        app->PlayBgMusic(1);
    }
}

void MusicalInstrumentsModeManager::OnModeChanged(MusicalInstrumentsModeHandler* mode) {
    if (!mode) return;
    // A second tap on the lit mode turns it off and pauses the music, leaving no mode chosen.
    if (_currentKeyboardMode.get() == mode) {
        _currentKeyboardMode = {};
        mode->SetActive(false);
        if (auto* app = PluginManager::Instance()) app->PauseBgMusic();
        return;
    }
    // The old mode is dimmed first; the new one then swaps in its own track, so no pause is needed
    // between them.
    if (_currentKeyboardMode) _currentKeyboardMode->SetActive(false);
    mode->SetActive(true);
    _currentKeyboardMode = engine::Ref<MusicalInstrumentsModeHandler>(mode);
}
