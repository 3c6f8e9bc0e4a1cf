#pragma once
#include <memory>
#include <string>
#include <vector>

#include "RyxBase/Core/Hand_Tutorial/Scripts/HandTutorialHandler.h"
#include "RyxBase/Core/Scripts/MiniGameAudioHandler.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Sequence.h"

namespace engine {
class Camera;
}

// One key of the pop-it keyboard and what it brings in.
struct PopObjectData {
    std::shared_ptr<engine::Sprite> popButtonSprite, popButtonPressedSprite;
    std::string popObject;  // the template of the object shown
    std::vector<std::shared_ptr<engine::AudioClip>> popSounds;
};

// The pop-it keyboard: a popped key brings its animal, vehicle or instrument in from the left while the
// last one leaves to the right; the shown one plays and sounds every six seconds; once every key is
// popped the board squeezes flat and opens with every key up again.
class PopItSoundGameHandler : public engine::Component {
public:
    static constexpr const char* IdleStateHash = "Idle_01";
    static constexpr const char* AnimStateHash = "Anim_01";
    static constexpr float kArriveSeconds = 1, kLeaveSeconds = 1, kGapSeconds = 0.25f;

    std::shared_ptr<engine::AudioClip> popSound, keyClick, flipKeyboard;
    engine::Ref<engine::Transform> keyBoardPanel;
    std::vector<engine::Ref<engine::SpriteRenderer>> keys;
    engine::Ref<engine::Transform> popObjectPositionTransform;
    std::vector<PopObjectData> popObjects;
    engine::Ref<RyxBase::Core::Hand_Tutorial::Scripts::HandTutorialHandler> handTutorial;

    void Start() override;
    void OnTap(int index);
    void ShakeKeyBoard();

    bool acceptingTaps() const { return _toShowTheObject; }
    int popCount() const { return _popCount; }
    engine::GameObject* shownObject() const { return _currentShowingObject.get(); }
    int loopsPlayed() const { return loops_; }

private:
    engine::Routine Show(int index);
    engine::Routine ResetKeys();
    void AnimationLoop(engine::GameObject* shown, int index);

    engine::Ref<engine::Camera> _camera;
    engine::Ref<engine::GameObject> _previousShowingObject, _currentShowingObject;
    engine::Sequence _currentSequence;
    engine::Ref<RyxBase::Core::Scripts::MiniGameAudioHandler> _audioHandler;
    int _popCount = 0;
    bool _toShowTheObject = false;
    int loops_ = 0;
};
