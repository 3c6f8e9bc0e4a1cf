#pragma once
#include <memory>
#include <string>

#include "Tinyvale/Games/Balloons/Common/PointerClickHandler.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"

// Pops one balloon: a sound, a burst of its colour where it was, and its attachment falls away.
class BalloonTapHandler : public PointerClickHandler {
public:
    bool canClick = true;
    std::string popEffectTemplate;
    engine::Ref<engine::GameObject> attachmentObject;
    engine::Color popEffectColor{0, 0, 1, 1};
    std::shared_ptr<engine::AudioClip> popAudio;
    float popEffectScaleFactor = 0;
    bool isVoiceOvers = false;
    std::shared_ptr<engine::AudioClip> voiceOverPopAudio;

    // Creates the tinted burst, lets the attachment fall and removes the balloon (no sound).
    void PlayPopEffect();
    void PlayPopSound();
    void SetPopEffectColor(engine::Color c) { popEffectColor = c; }
    void SetPopEffectScale(float s) { popEffectScaleFactor = s; }
    void SetPopAudio(std::shared_ptr<engine::AudioClip> clip);
    void SetPopAudioWithoutData() {}
    void SetAttachmentGO(bool active);
    bool GetAttachmentGoStatus() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    virtual void OnPointerDown(engine::GameObject* selected, engine::Vec3 position);
    virtual void OnPointerUp(engine::GameObject*, engine::Vec3) {}
    virtual void OnPointerClick(engine::GameObject*, engine::Vec3) {}
    virtual void OnPointerEnter(engine::GameObject*, engine::Vec3) {}
    using PointerClickHandler::OnPointerClick;
    using PointerClickHandler::OnPointerDown;
    using PointerClickHandler::OnPointerEnter;
    using PointerClickHandler::OnPointerUp;

private:
    void AttachmentLogic();
    void DestroyBalloon();
    int downId_ = 0, upId_ = 0, clickId_ = 0, enterId_ = 0;
};

// Creates a copy of an effect template at a world point, top level, scaled and tinted through its
// ParticleColorHandler when it has one. Null when the template is unknown.
engine::GameObject* SpawnPopEffect(const std::string& templateName, engine::Vec3 at, float scale, engine::Color color);
