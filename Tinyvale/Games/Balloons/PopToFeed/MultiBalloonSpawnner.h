#pragma once
#include <memory>
#include <string>
#include <vector>

#include "Tinyvale/Games/Balloons/Common/BalloonDataSO.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/routine/Routine.h"

// One bunch's data: its template, balloon looks, foods and motion.
struct MultiBalloonDataSO {
    std::string multiBalloonTemplate;
    std::vector<std::shared_ptr<engine::Sprite>> balloonsSpriteArray;
    std::vector<engine::Color> popEffectColorArray;
    std::vector<std::shared_ptr<engine::Sprite>> randomAttachmentSpriteArray;
    std::vector<engine::Color> randomAttachmentColorArray;
    std::shared_ptr<engine::AudioClip> balloonPopAudio;
    float balloonPopEffectScale = 1;
    bool canBalloonsMove = false;
    float balloonsMoveSpeed = 2;
    BalloonDataSO::BalloonMoveDirection balloonsMoveDirection = BalloonDataSO::BalloonMoveDirection::Top;
    bool isShowBalloonEffect = false;
    bool canShowEffect = true;
    float balloonEffectAmplitude = 0.5f;
    float balloonEffectSpeed = 1;
    BalloonDataSO::BalloonEffectType balloonEffectType = BalloonDataSO::BalloonEffectType::Vertical;
};

// Hangs a bunch at every spawn point, refills a point once its bunch lets its food go, and puts the
// hint hand on a balloon.
class MultiBalloonSpawnner : public engine::Component {
public:
    static MultiBalloonSpawnner* instance();

    engine::Ref<engine::Transform> spawnTransformParent;
    std::shared_ptr<MultiBalloonDataSO> multiBalloonDataSO;
    std::vector<int> usedBalloonSpriteIndexSet;
    int lastElementRelaxationForBalloonSprite = 3;
    std::vector<int> usedAttachmentSpriteIndexSet;
    int lastElementRelaxationForAttachmentSprite = 2;

    void Awake() override;
    void Start() override;
    void OnDisable() override;

    // After `delay` seconds a new bunch at every spawn point.
    void GenerateGameData(float delay);
    // After `delay` seconds a new bunch at that spawn point alone.
    void RefillSpawnPoint(engine::Transform* spawnPoint, float delay);
    void InitTutorial();

private:
    engine::Routine Opening();
    engine::Routine Generate(std::vector<engine::Ref<engine::Transform>> points, float delay);
    void MakeBunch(engine::Transform* point);
    int hintId_ = 0;
    bool hintAdded_ = false;
};
