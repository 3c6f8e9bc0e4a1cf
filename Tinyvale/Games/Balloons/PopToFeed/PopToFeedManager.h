/*
 * Declares the frog's animation switch and the manager that holds the frog together with the lists
 * of sounds. The manager is filled from outside after it is created and is then reached through
 * Instance.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routine.h"

// The frog of pop to feed.
class CharacterScript : public engine::Component {
public:
    // PlayAnimation maps each value to one of the state names below, so a new value needs both a
    // name and a case there.
    enum class FrogAnimations { idle = 0, LookUp = 1, Eat = 2, Sad = 3 };

    engine::Ref<engine::Transform> characterMouthPos;
    engine::Ref<engine::Animator> animator;
    std::string frogIdleAnimConstant, frogLookUpAnimConstant, frogEatAnimConstant, frogSadAnimConstant;

    void PlayAnimation(FrogAnimations anim);
    engine::Vec2 GetMouthPos() const;
};

// The frog and the game's sounds.
class PopToFeedManager : public engine::Component {
public:
    using AudioList = std::vector<std::shared_ptr<engine::AudioClip>>;
    static PopToFeedManager* Instance();

    engine::Ref<CharacterScript> characterScript;
    // One clip is drawn at random from the list for each sound, and an empty list stays silent.
    AudioList wrongAudioArray, dropInWaterAudioArray, eatingAudioArray;

    void Awake() override;
    void PlayCharacterAnimation(CharacterScript::FrogAnimations anim);
    void PlayWrongAudio(float delay);
    void PlayDropInWaterAudio(float delay);
    void PlayEatingAudio(float delay);

private:
    engine::Routine DelayPlayAudio(const AudioList* list, float delay);
};
