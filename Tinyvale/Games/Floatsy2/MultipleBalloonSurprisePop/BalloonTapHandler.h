/*
 * Declares a tappable balloon whose data fields are written from outside and read at the moment of
 * the pop. Subclasses can replace the pointer reactions, the effect, the attachment release or the
 * destruction, while the private Pop keeps the once-only rule. Settings therefore have to be in
 * place before the first touch.
 */
#pragma once
#include <memory>
#include <string>

#include "Tinyvale/Games/Balloons/Common/PointerClickHandler.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"

namespace Tinyvale::Games::Floatsy2::MultipleBalloonSurprisePop::Scripts {

// A single-layer balloon that pops once, on a press or when a finger slides onto it, with a sound
// (which may be muted for a voice-over alone), a burst that clears itself and a falling attachment.
class BalloonTapHandler : public PointerClickHandler {
public:
    // Starts open and is closed by Pop; nothing in this class opens it again.
    bool canClick = true;
    std::string popEffectTemplate;
    engine::Ref<engine::GameObject> attachmentObject;
    engine::Color popEffectColor{0, 0, 1, 1};
    // Stored for callers; releasing the attachment does not read it.
    engine::Color attachmentColor{1, 1, 1, 1};
    std::shared_ptr<engine::AudioClip> popAudio;
    float popEffectScaleFactor = 0;
    bool isPopAudioFromGameScreenHandler = true;
    bool isVoiceOvers = false;
    std::shared_ptr<engine::AudioClip> voiceOverPopAudio;
    // Off by default, in which case the attachment stays a child and goes away with the balloon.
    bool doAttachmentSRLogic = false;
    // A marker for other code, like _isSpecialCheck: neither changes how Pop behaves.
    bool isPowerUpClick = false;
    // Seconds until the spawned burst is destroyed. It outlives the balloon, which is removed at
    // once.
    static constexpr float kEffectLifetime = 3.f;

    bool isSpecialCheck() const { return _isSpecialCheck; }
    void SetIsSpecialCheck(bool v) { _isSpecialCheck = v; }
    bool stopDefaultPopAudio() const { return _stopDefaultPopAudio; }
    void SetStopDefaultPopAudio(bool v) { _stopDefaultPopAudio = v; }

    void Start() override;
    void PlayPopSound();
    // The base version also destroys the balloon, so an override that does not call it must do
    // that itself, or the balloon stays on screen with canClick already false.
    virtual void PlayPopEffect();
    void SetPopAudio(std::shared_ptr<engine::AudioClip> clip);
    void OverridePopAudio(std::shared_ptr<engine::AudioClip> clip) { popAudio = std::move(clip); }
    void SetPopAudioWithoutData() {}
    void SetAttachmentGO(bool active);
    bool GetAttachmentGoStatus() const;
    engine::Transform* GetAttachmentTransform() const;
    engine::GameObject* GetBalloonObject() { return gameObject(); }
    void SetPopEffectColor(engine::Color c) { popEffectColor = c; }
    engine::Color GetPopEffectColor() const { return popEffectColor; }
    void SetAttachmentColor(engine::Color c) { attachmentColor = c; }
    engine::Color GetAttachmentColor() const { return attachmentColor; }
    void SetPopEffectScale(float s) { popEffectScaleFactor = s; }
    void SetIsPowerUpClick(bool v) { isPowerUpClick = v; }
    bool GetIsPowerUpClick() const { return isPowerUpClick; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    virtual void OnPointerDown(engine::GameObject* selected, engine::Vec3 position);
    virtual void OnPointerEnter(engine::GameObject* selected, engine::Vec3 position);
    virtual void DestroyBalloon();
    virtual void AttachmentLogic();
    using PointerClickHandler::OnPointerDown;
    using PointerClickHandler::OnPointerEnter;

private:
    void Pop();
    bool _isSpecialCheck = false;
    bool _stopDefaultPopAudio = false;
    // Subscription ids from the latest OnEnable, valid until OnDisable.
    int downId_ = 0, enterId_ = 0;
};

} // namespace Tinyvale::Games::Floatsy2::MultipleBalloonSurprisePop::Scripts
