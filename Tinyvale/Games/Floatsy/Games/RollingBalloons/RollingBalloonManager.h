/*
 * Declares the manager behind the rolling balloons game, which makes balloons where the player
 * presses and draws their splashes. BuildGame fills the templates, parents and sounds; Awake,
 * Start and Update then work out the limits and watch for input. Balloons call back into the
 * public splash methods, while the coroutines that create and time out balloons stay private.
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
#include "engine/physics/Collider2D.h"
#include "engine/routine/Routine.h"

namespace Tinyvale::Games::Floatsy::Games::RollingBalloons::Scripts {

using AudioList = std::vector<std::shared_ptr<engine::AudioClip>>;

// A tap on the play surface makes a water balloon there that falls and rolls; it splashes the
// character or the ground, or bursts by itself after a while.
class RollingBalloonManager : public engine::Component {
public:
    static RollingBalloonManager* Instance();

    std::shared_ptr<BalloonDataSO> balloonDataSO;
    engine::Ref<engine::Transform> balloonParent;
    // Presses count only where they hit this collider; while it is empty, Update makes no
    // balloons.
    engine::Ref<engine::Collider2D> raycastHitCollider;
    BalloonDataSO::BalloonData currentBalloonData;
    // History for the random picker. It must persist between balloons, or the picker could not
    // avoid recent choices.
    std::vector<int> usedBalloonIndexSet;
    int lastElementsRelaxationForBalloon = 3;
    // BuildGame stores the stain in the first name and the particle splash in the second, matching
    // SpawnSplash and SpawnSplash_New.
    std::string waterSplashTemplate, waterSplashTemplate_New;
    float splashFadeDelay = 1, splashFadeTime = 0.5f;
    // Lifetime range in seconds; SelfPop draws a new value from it for each balloon.
    float balloonSelfDestroyTimeMin = 15, balloonSelfDestroyTimeMax = 25;
    std::vector<std::string> allCharacterArray;
    engine::Ref<engine::Transform> characterHolder;
    std::vector<int> usedCharacterIndexListSEt;
    int randomCharacterIndex = 0;
    int lastElementRelaxationForCharacter = 1;
    float bannerOffset = 0;
    // Half sizes of the area, centred on the world origin, where balloons may appear. Start
    // computes them once, so a later change of screen or banner size does not alter them.
    float _safeHalfWidth = 0, _safeHalfHeight = 0;
    AudioList waterSplashAudioArray, balloonSpawnAudioArray, characterReactionSoundArray;

    void Awake() override;
    void Start() override;
    void Update() override;

    void GenerateBalloon(engine::Vec2 touchPos);
    void SpawnSplash(engine::Vec3 spawnPos, engine::Transform* collidedObject, engine::Color balloonColor,
                     bool isChangeSorting, float splashScale, bool isSpecialParent);
    void SpawnSplash_New(engine::Vec3 spawnPos, engine::Transform* collidedObject, engine::Color balloonColor,
                         bool isChangeSorting, float splashScale, bool isSpecialParent);
    void PlaySplashAudio(float delay);
    void PlayBalloonSpawnAudio(float delay);
    void PlayCharacterReactionAudio(float delay, int index);

    // Null until Start has created a character, and again if that character is destroyed.
    engine::GameObject* character() const { return character_.get(); }

private:
    engine::Routine MakeBalloon(engine::Vec2 at);
    engine::Routine SelfPop(engine::Ref<engine::GameObject> balloon);
    engine::Routine DelayPlayAudio(const AudioList* list, float delay, int index);
    engine::Transform* SplashParent(engine::Transform* target, bool isSpecialParent) const;

    engine::Ref<engine::GameObject> character_;
};

} // namespace Tinyvale::Games::Floatsy::Games::RollingBalloons::Scripts
