#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class Animator;
class AudioClip;
class Collider2D;
class GameObject;
class Transform;
} // namespace engine

namespace PopToChomp {

// Three friends blow bubbles with food inside, at most one each; a tapped bubble bursts and its food
// flies into that friend's mouth to be eaten. Starts by itself.
class PopToChompManager : public engine::Component {
public:
    static constexpr int TOTAL_CHARACTER = 3;
    static constexpr const char* EATING = "Eating";

    // Template data.
    engine::Ref<engine::Transform> _leftSideCharacter, _centerCharacter, _rightSideCharacter;
    engine::Ref<engine::Transform> _leftSideCharacterMouth, _centerCharacterMouth, _rightSideCharacterMouth;
    engine::Vec2 _leftSideCharacterOffsetFromLeftSide{};
    engine::Vec2 _rightSideCharacterOffsetFromRightSide{};
    std::vector<std::string> _bubbles;
    std::string _popEffectPop;
    std::shared_ptr<engine::AudioClip> _bubbleAudioClip;
    std::shared_ptr<engine::AudioClip> _chewAudioClip;
    std::string _handTutorialTemplate;

    void Start() override;
    void PopObject(engine::Vec3 pos);
    void PlayEatingAnimation(engine::Animator* animator);
    void PlayEatingSound();
    // Counted when a food reaches its mouth.
    void CountEaten();

    int eaten() const { return _eaten; }
    engine::GameObject* handTutorial() const { return _handTutorial.get(); }

private:
    engine::Routine GenerateObjects();
    void Blow(int character);

    int _counter = 0;
    int _eaten = 0;
    engine::Ref<engine::GameObject> _handTutorial;
};

// A food bubble: rises from its friend until tapped; then its skin bursts and the food flies into the
// friend's mouth.
class BubbleObjectHandler : public engine::Component, public engine::ui::IPointerDownHandler {
public:
    static constexpr float UP_SPEED = 4;
    static constexpr float BUBBLE_OFFSET_Y = 2;
    static inline float Top = 0;

    engine::Event<> OnTap;

    void SetData(PopToChompManager* popToChompManager, engine::Transform* mouth);
    void Start() override;
    void LateUpdate() override;
    void OnPointerDown(engine::ui::PointerEventData& eventData) override;
    // Seconds the food flies: the distance to the mouth at 5 units a second.
    static float FlightSeconds(engine::Vec3 from, engine::Vec3 to);
    bool rising() const { return _isUpwardMovement; }

private:
    engine::Ref<PopToChompManager> _popToChompManager;
    engine::Ref<engine::Transform> _characterMouth;
    engine::Ref<engine::Collider2D> _collider;
    bool _isUpwardMovement = true;
};

} // namespace PopToChomp
