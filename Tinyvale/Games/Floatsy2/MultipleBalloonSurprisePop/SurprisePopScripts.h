#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Tinyvale/Games/Balloons/Common/BalloonDataSO.h"
#include "Tinyvale/Games/Balloons/Common/PointerClickHandler.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsCallbacks.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Routine.h"

class BalloonMainMovement;
class BalloonEffectDirection;
class FingerTapScript;

namespace Tinyvale::Games::Floatsy2::MultipleBalloonSurprisePop::Scripts {

using AudioList = std::vector<std::shared_ptr<engine::AudioClip>>;
using SpriteList = std::vector<std::shared_ptr<engine::Sprite>>;

// The box the surprises are carried into; its slots show the latest ones.
class CollectableBoxScript : public engine::Component {
public:
    std::vector<engine::Ref<engine::Transform>> itemsTransformArray;
    int currentItemIndex = 0;

    engine::Transform* GetTargetItemTransform() const;
    void CollectItem(std::shared_ptr<engine::Sprite> itemSprite);
    void CollectItemCompletely();
    engine::Transform* GetNearestTransform(engine::Transform* balloonTransform) const;
    int GetNumberChildlessTransform() const;
    void CheckAndDestroyPreviousCollectionOnParticularTransform(engine::Transform* t);
};

// The surprise rule (about every other balloon), the box and the game's sounds.
class MultipleBalloonSurprisePopManager : public engine::Component {
public:
    static MultipleBalloonSurprisePopManager* Instance();

    engine::Ref<CollectableBoxScript> boxScript;
    float itemMoveTime = 0.5f;
    int maxSuccessLimit = 2, maxfailureLimit = 2;
    int currentSuccessCount = 0, currentFailureCount = 0;
    engine::Ref<engine::Transform> boxHolder;
    float boxXspawnOffset = 2, boxSpawnX = 0;
    AudioList balloonPopAudioArray, surpriseFoundAudioArray, surpriseMoveAudioArray, collectedPuffAudioArray, fallAudioArray;

    void Awake() override;
    void Start() override;
    bool WillHaveSurprise();
    void PlayAudio_BalloonPop(float delay) { Play(balloonPopAudioArray, delay); }
    void PlayAudio_SurpriseFound(float delay) { Play(surpriseFoundAudioArray, delay); }
    void PlayAudio_SurpriseMove(float delay) { Play(surpriseMoveAudioArray, delay); }
    void PlayAudio_Fall(float delay) { Play(fallAudioArray, delay); }
    void PlayAudio_CollectedPuff(float delay) { Play(collectedPuffAudioArray, delay); }
    void DirectCollecttion(engine::Transform* collectableItem, std::shared_ptr<engine::Sprite> attachmentSprite);
    void CollectObjects(engine::Transform* collectableItem, std::shared_ptr<engine::Sprite> attachmentSprite);
    // Draws from 0/1 for the surprise rule; tests may replace it.
    std::function<int()> coin;

private:
    void Play(const AudioList& list, float delay);
};

// A surprise: jumps out of its balloon, shows itself in the middle, falls, and is carried to the box.
class MultiSurpriseAttachmentScript : public engine::Component, public engine::ITriggerHandler2D {
public:
    engine::Ref<engine::SpriteRenderer> visualSR;
    float itemPopUpTime = 0.35f, poppedStayTime = 0.25f, centerStayTime = 0.35f, centerMoveTime = 0.35f, fallScaleOneTime = 1;
    engine::Ref<engine::Rigidbody2D> myBody;
    engine::Ref<BalloonMainMovement> movementScript;
    bool canCollect = false;

    void Start() override;
    void DoAnim();
    engine::Routine CoDoAnim();
    void Collect();
    void SetActiveRigidbody(bool value);
    void MoveAndCollect();
    void OnTriggerEnter2D(engine::Collider2D* other) override;
};

// A balloon's three skins (layer 3 outermost), their colours and its hidden surprise.
class MultiBalloonDataSetter : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> visual_Layer_1, visual_Layer_2, visual_Layer_3;
    int totalVisuals = 3;
    engine::Color popeffectColor_Layer_1{1, 1, 1, 1}, popeffectColor_Layer_2{1, 1, 1, 1}, popeffectColor_Layer_3{1, 1, 1, 1};
    engine::Ref<engine::GameObject> attachmentParemtGo;
    engine::Ref<engine::SpriteRenderer> attachmentVisual;
    engine::Ref<BalloonMainMovement> balloonMainMovement;
    engine::Ref<BalloonEffectDirection> balloonEffectDirection;

    void SetBalloonVisuals(std::shared_ptr<engine::Sprite> l1, std::shared_ptr<engine::Sprite> l2, std::shared_ptr<engine::Sprite> l3);
    void SetVisualsOff(int index);
    void SetBalloonMovementData(bool canMove, BalloonDataSO::BalloonMoveDirection direction, float speed);
    void SetBalloonEffectData(bool canEffect, BalloonDataSO::BalloonEffectType type, float speed, float amplitude);
    void ActivateAttachment();
    int GetNumberOfVisuals() const { return totalVisuals; }
    void SetPopEffectColors(engine::Color c1, engine::Color c2, engine::Color c3);
    void SetAttachmentVisual(std::shared_ptr<engine::Sprite> s);
    void SetAttachmentGO(bool value);
    engine::Color GetColorAtIndex(int index) const;
};

// Peels one skin per press (or finger sliding on), 0.1 s apart at the least; the last one pops it.
class MultiBalloonSurpriseTapHandler : public PointerClickHandler {
public:
    bool canClick = true;
    int canClickCounter = 0;
    engine::Ref<MultiBalloonDataSetter> multiBalloonDataSetter;
    engine::Ref<BalloonMainMovement> balloonMainMovementScript;
    std::string popEffectTemplate;
    float popEffectScaleFactor = 2;
    engine::Color popEffectColor{1, 1, 1, 1};
    std::vector<float> moveSpeed;
    float yCanClickLimit = -5;
    bool justClicked = false;

    void Awake() override;
    void Start() override;
    void DisablePoppedVisual(int index);

protected:
    void OnEnable() override;
    void OnDisable() override;
    virtual void OnPointerDown(engine::GameObject* selected, engine::Vec3 position);
    virtual void OnPointerEnter(engine::GameObject* selected, engine::Vec3 position);
    using PointerClickHandler::OnPointerDown;
    using PointerClickHandler::OnPointerEnter;

private:
    void Accept();
    void PointerMethod();
    engine::Routine ResetJustClickedFlag();
    int downId_ = 0, enterId_ = 0;
};

// Sends up a three-skin balloon every few seconds, spread across the screen, and shows the finger once.
class MultiBalloonSurpriseSpawnner : public engine::Component {
public:
    struct BalloonMovementDataHolder {
        bool canMove = true;
        BalloonDataSO::BalloonMoveDirection balloonMoveDirection = BalloonDataSO::BalloonMoveDirection::Top;
        float balloonMoveSpeed = 1.6f;
    };
    struct BalloonEffectDataHolder {
        bool canEffect = true;
        BalloonDataSO::BalloonEffectType balloonEffectType = BalloonDataSO::BalloonEffectType::Horizontal;
        float balloonEffectSpeed = 1.5f, balloonEffectAmplitude = 0.3f;
    };
    static MultiBalloonSurpriseSpawnner* Instance();

    std::string balloonTemplate;
    engine::Ref<engine::Transform> balloonParent;
    SpriteList balloonsSpriteArray_Layer_1, balloonsSpriteArray_Layer_2, balloonsSpriteArray_Layer_3;
    std::vector<engine::Color> popEffectColorArrayAccordingTo_Layer_1, popEffectColorArrayAccordingTo_Layer_2,
        popEffectColorArrayAccordingTo_Layer_3;
    std::vector<int> usedBalloonSpriteIndexList_Layer_1, usedBalloonSpriteIndexList_Layer_2, usedBalloonSpriteIndexList_Layer_3;
    int lastElementRelaxationFor_Layer_1 = 2, lastElementRelaxationFor_Layer_2 = 2, lastElementRelaxationFor_Layer_3 = 2;
    float balloonSpawnInterval = 2.5f;
    float MINIMUM_DISTANCE_OFFSET = 2.5f;
    float xRangeOffsetLeft = 1.5f, xRangeOffsetRight = 1.5f;
    float ySpawnOffset = 5;
    float _initialYPos = 0;
    // 0 (unset) means long enough to cross the screen at the balloon's slowest speed.
    float balloonDestroyTime = 0;
    float _initialXRangeMin = 0, _initialXRangeMax = 0;
    engine::Vec3 _prevSpawnPos{};
    BalloonMovementDataHolder balloonMovementData;
    BalloonEffectDataHolder balloonEffectData;
    SpriteList attachmentsSpriteArray;
    std::vector<int> usedAttachmentIndexList;
    int lastElementRelaxationForAttachment = 2;
    engine::Ref<FingerTapScript> fingerTapScript;
    bool isTutoShown = false, isTutoPlaying = false;

    void Awake() override;
    void Start() override;
    std::shared_ptr<engine::Sprite> GetRandomAttachment();
    void ShowTutoMethod(engine::Transform* target);
    void HideTutoMethod();
    engine::Vec3 GetRandomPos();
    engine::GameObject* SetBalloonData();
    // Time for a balloon to rise from its spawn height past the top edge at `speed`.
    float CrossingTime(float speed) const;

private:
    engine::Routine GenerateGameData();
};

// A spawn x kept `gap` away from the last one: pushed away, mirrored when the push crosses an edge of
// [-rangeMin, rangeMax], then clamped into it.
float SpreadSpawnX(float x, float prev, float gap, float rangeMin, float rangeMax);

} // namespace Tinyvale::Games::Floatsy2::MultipleBalloonSurprisePop::Scripts
