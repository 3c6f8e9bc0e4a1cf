#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Tinyvale/Games/Balloons/Common/BalloonDataSO.h"
#include "Tinyvale/Games/Balloons/Common/PointerClickHandler.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Routine.h"

class BalloonMainMovement;
class BalloonEffectDirection;
class MultiBalloonInitializer;

// One balloon of a bunch; pops on a click.
class MultiBalloonTapHandler : public PointerClickHandler {
public:
    enum class BalloonStringType { left = 0, center = 1, right = 2 };

    bool canClick = true;
    engine::Color popEffectColor{1, 1, 1, 1};
    engine::Ref<engine::Transform> popEffectSpawnPos;
    engine::Ref<MultiBalloonInitializer> multiBalloonInitialiser;
    BalloonStringType balloonStringType = BalloonStringType::center;

    void PlayPopEffect();
    void PlayPopSound();
    void AttachmentLogic();
    void DestroyBalloon();
    void SetPopEffectColor(engine::Color c) { popEffectColor = c; }
    void SetPopEffectSpawnPos(engine::Transform* t) { popEffectSpawnPos = engine::Ref<engine::Transform>(t); }

    // Puts the hint hand back under the hint when it rides on this balloon.
    void SendHintHome();

protected:
    void OnEnable() override;
    void OnDisable() override;
    virtual void OnPointerClick(engine::GameObject* selected, engine::Vec3 position);
    using PointerClickHandler::OnPointerClick;

private:
    int clickId_ = 0;
};

// The balloons of pop to feed: each pop also makes the frog look up.
class FeedBalloonTapHandler : public MultiBalloonTapHandler {
protected:
    void OnPointerClick(engine::GameObject* selected, engine::Vec3 position) override;
};

// A bunch of balloons holding one food: pops tilt it towards the balloons left; the last lets the food fall.
class MultiBalloonInitializer : public engine::Component {
public:
    struct MultiBalloonData {
        engine::Ref<engine::Transform> visualsTransform;
        engine::Ref<engine::SpriteRenderer> visualSR;
    };

    std::vector<MultiBalloonData> multiBalloonsData;
    engine::Ref<engine::SpriteRenderer> randomAttachmentSR;
    engine::Color randomAttachmentColor{0, 0, 0, 0};
    engine::Ref<BalloonMainMovement> balloonMainMovement;
    engine::Ref<BalloonEffectDirection> balloonEffectDirection;
    std::string popEffectTemplate;
    engine::Ref<engine::GameObject> attachmentObject;
    int attachmentCounter = 0;
    std::shared_ptr<engine::AudioClip> popAudio;
    float popEffectScaleFactor = 1;
    engine::Ref<engine::Transform> BalloonsHolderParent;
    float attachmentRotationTime = 0.5f;
    float attachmentSelfDestroyTime = 6;
    engine::Ref<engine::Transform> randomSelectedTransform;

    void GenerateBalloons(const std::vector<std::shared_ptr<engine::Sprite>>& looks, const std::vector<engine::Color>& colours);
    void GenerateAttachment(std::shared_ptr<engine::Sprite> sprite, engine::Color colour);
    void SetBalloonMovementData(bool canMove, BalloonDataSO::BalloonMoveDirection direction, float speed);
    void SetBalloonEffectData(bool on, BalloonDataSO::BalloonEffectType type, float speed, float amplitude);
    // The hint's balloon: nothing when every balloon of the bunch has gone.
    std::optional<engine::Vec3> GetRandomBalloonTransformPos();
    void AttachmentLogic();
    void PlayPopAudio();

    int GetMultiBalloonDataLength() const { return static_cast<int>(multiBalloonsData.size()); }
    engine::Color GetRandomAttachmentColor() const { return randomAttachmentColor; }
    engine::Transform* GetRandomBalloonTransform() const { return randomSelectedTransform.get(); }
    void SetPopEffectScale(float s) { popEffectScaleFactor = s; }
    void SetPopAudio(std::shared_ptr<engine::AudioClip> c) { popAudio = std::move(c); }
    void SetAttachmentGO(bool active);
    bool GetAttachmentGoStatus() const;
    bool released() const { return attachmentCounter >= GetMultiBalloonDataLength(); }

private:
    engine::Routine Tilt();
};

// The bunch's tilt towards the balloons that are left: `balloons` holds each one's string side and its
// local rotation about the view axis in degrees.
float MultiBalloonTiltAngle(const std::vector<std::pair<MultiBalloonTapHandler::BalloonStringType, float>>& balloons);
