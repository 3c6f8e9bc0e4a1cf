/*
 * Declares the component that fills a row of ropes with water balloons and answers for what
 * happens when one bursts. The public calls come in pairs with private coroutines: a caller asks
 * for a balloon, a sound or an animation, and the coroutine does the work after a delay.
 * Templates, sounds and parent transforms are public fields that BuildGame fills in when it builds
 * the game object. The current balloon data, the chosen character and the lists of used indices
 * are state kept between calls.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "Tinyvale/Games/Balloons/Common/BalloonDataSO.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routine.h"

#include "engine/anim/Animator.h"

namespace Tinyvale::Games::Floatsy::Games::BalloonWaterSplat::Scripts {

using AudioList = std::vector<std::shared_ptr<engine::AudioClip>>;

// Hangs water balloons on swinging ropes across the top and puts a character below; splashes and
// stains where they burst, and a new balloon on a rope once its last one is gone.
class BalloonWaterSplatSpawnner : public engine::Component {
public:
    // RopeController registers its states under these two strings, so a state name passed to
    // StartSetAnimation for a rope has to match one of them exactly.
    static constexpr const char* ropeIdle = "RopeIdle";
    static constexpr const char* ropeSwing = "RopeSwing";
    static BalloonWaterSplatSpawnner* instance();

    std::shared_ptr<BalloonDataSO> balloonDataSO;
    engine::Ref<engine::Transform> balloonSpawnTransformsParent;
    std::string balloonSpawnTransform;
    // This default is replaced by BuildGame, which sets 5.
    int numberOfBalloonsSpawnner = 3;
    float xRangeOffset = 1.5f, yRangeOffset = 1.5f;
    float _initialXRange = 0, _initialYRange = 0, screenFactor = 0;
    BalloonDataSO::BalloonData currentBalloonData;
    std::vector<int> usedBalloonIndexSet;
    int lastElementsRelaxationForBalloon = 3;
    float _balloonSpawnDelay = 0;
    // BuildGame puts the particle splash in the first name and the lasting stain in the second.
    std::string waterSplashTemplate, waterSplashTemplateOld;
    float splashFadeDelay = 1, splashFadeTime = 0.5f;
    std::vector<std::string> allCharacterArray;
    engine::Ref<engine::Transform> characterHolder;
    std::vector<int> usedCharacterIndexListSEt;
    int randomCharacterIndex = 0;
    int lastElementRelaxationForCharacter = 1;
    AudioList balloonFallSoundArray, waterSplatSoundArray, characterReactionSoundArray;

    void Awake() override;
    void Start() override;

    void CreateLevel();
    void SpawnSplash(engine::Vec3 spawnPos, engine::Transform* collidedObject, engine::Color balloonColor,
                     bool isChangeSorting, float splashScale, bool isSpecialParent);
    void SpawnSplash_Old(engine::Vec3 spawnPos, engine::Transform* collidedObject, engine::Color balloonColor,
                         bool isChangeSorting, float splashScale, bool isSpecialParent);
    void StartSpawnBalloonAfterDelay(engine::Transform* spawnParent);
    void GenerateBalloonForParticularTransform(engine::Transform* spawnPoint);
    void PlayBalloonFallSound(float delay);
    void PlayWaterSplatSound(float delay);
    void PlayCharacterReactionAudio(float delay, int index);
    void StartSetAnimation(engine::Animator* animator, const std::string& state, float delay);

    engine::GameObject* character() const { return character_.get(); }
    // The balloon holder of a spawn point: its rope's first child.
    static engine::Transform* BalloonHolder(engine::Transform* spawnPoint);

private:
    // The coroutines take a Ref rather than a raw pointer because the object may be destroyed
    // while they are suspended; a Ref can be tested again after the wait.
    engine::Routine SpawnBalloonAfterDelay(engine::Ref<engine::Transform> spawnParent);
    engine::Routine BalloonRoutine(engine::Ref<engine::Transform> spawnPoint);
    // The state is taken by value so that the coroutine owns its text through the delay, even if
    // the string given to StartSetAnimation was a temporary.
    engine::Routine SetAnimation(engine::Ref<engine::Animator> animator, std::string state, float delay);
    // The list is passed by address and must outlive the wait, so pass one of the member arrays
    // and not a local list.
    engine::Routine DelayPlayAudio(const AudioList* list, float delay, int index);
    void PlayOneOf(const AudioList& list, float delay);
    void ShowHint();

    engine::Ref<engine::GameObject> character_;
};

} // namespace Tinyvale::Games::Floatsy::Games::BalloonWaterSplat::Scripts
