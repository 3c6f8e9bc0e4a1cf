#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

#include "engine/core/Transform.h"

// On the object with a character's "Player" trigger: the character's root.
class MainTransformScript : public engine::Component {
public:
    engine::Ref<engine::Transform> mainTransform;
    engine::Transform* GetMainTransform() const { return mainTransform.get(); }
};

// On a character's root: where splashes stick, and the masks that clip stains to its outline.
class CharacterHandlerScript : public engine::Component {
public:
    engine::Ref<engine::Transform> headTransformForSplashParent;
    engine::Transform* GetHeadTransformForSplashParent() const { return headTransformForSplashParent.get(); }
    // Every active sprite of the character gets a mask of its own shape.
    void Start() override;
};

struct CharacterExpressionData {
    std::string animationName;
    std::shared_ptr<engine::AudioClip> audioClip;
};

// A character's reactions to a hit: a state and, a moment later, its sound.
class CharacterExpressionScript : public engine::Component {
public:
    static constexpr float kSoundDelay = 0.2f;

    engine::Ref<engine::Animator> myAnimator;
    std::vector<CharacterExpressionData> characterExpressionDataArray;
    std::vector<int> usedCharacterExpressionListSet;
    int randomCharacterExpressionIndex = 0;
    int lastElementRelaxationForCharacterExpression = 1;

    void Awake() override;
    void PlayExpressionAnim();
    void SetAnimatorFalse();

private:
    engine::Routine PlaySoundLater(std::shared_ptr<engine::AudioClip> clip);
};

// Walks its object from side to side, turning when the tracked point nears the screen's edge.
class CharacterMover : public engine::Component {
public:
    float xRangeOffset = 1.5f;
    float moveSpeed = 1;
    engine::Ref<engine::Transform> toTrackTransform;
    bool isMovingLeft = false;
    float _initialXRange = 0;

    void Start() override;
    void Update() override;

protected:
    void Move();
    // True when the walk turned round this frame.
    bool TurnAtEdge();
};

// The same walk with walk and end-of-walk states; the end states lead into the other walk themselves.
class CharacterMoverWithAnimator : public CharacterMover {
public:
    float changeAnimationOffset = 1;
    bool isAnimationChanged = false;
    engine::Ref<engine::Animator> myAnimator;
    std::string moveRightAnimConstant, rightEndAnimConstant, moveLeftAnimConstant, leftEndAnimConstant;

    void Start() override;
    void Update() override;

private:
    void Play(const std::string& state);
};
