#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Object.h"
#include "utils/GameUtils/SingletonBehaviour.h"

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace WhackAMole::Scripts {

// One expression: an animator state played by name (its clip's length is how long it lasts) and its sound.
struct AnimationData {
    std::string animationClip;
    float length = 1;
    std::shared_ptr<engine::AudioClip> audioClip;
    bool operator==(const AnimationData& o) const { return animationClip == o.animationClip; }
};

// An animal's faces: the ones a tap may bring and the idle one.
struct ExpressionData {
    std::vector<AnimationData> animationDataList;
    AnimationData defaultAnimationData;
};

struct MoleData {
    std::string template_; // the animal's object template
    std::shared_ptr<const ExpressionData> expressionData;
    bool operator==(const MoleData& o) const { return template_ == o.template_; }

    // The next expression from this animal's own bag (the argument is not used).
    AnimationData GetRandomExpression(const AnimationData& currentAnimationData) const;
};

// Shuffle bags for the animals that come up at the holes and for each animal's expressions.
class WhackAMoleGameHandler : public NUX::GameUtils::SingletonBehaviour<WhackAMoleGameHandler> {
public:
    static constexpr const char* kTutorialKey = "Whack & React";

    // Template data.
    std::vector<MoleData> _moleList;
    std::string _handTutorialTemplate;

    // Run time.
    std::vector<MoleData> tempMoleList;
    // One bag per expression set, so an animal is only ever offered states it has.
    std::map<const ExpressionData*, std::vector<AnimationData>> tempAnimationDataLists;
    bool isHandTutorialSpawned = false;

    MoleData GetRandomMole();
    AnimationData DrawExpression(const ExpressionData& data);
    engine::GameObject* SpawnHandTutorial(engine::Transform* parent);
    void SetTutorialComplete();
};

} // namespace WhackAMole::Scripts
