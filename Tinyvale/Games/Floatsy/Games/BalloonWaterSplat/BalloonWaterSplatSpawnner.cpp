/*
 * Runs the balloon level: it lays out a row of spawn points, picks a character, hangs a balloon on
 * each point and refills a point after its balloon is destroyed. Start builds the level first,
 * because the balloon routines and the hint both walk the points it creates. Balloons reach the
 * spawner through instance() for sounds, splashes and refills. Waiting is done in coroutines on
 * this object, so they do not depend on the balloon that asked.
 */
#include "Tinyvale/Games/Floatsy/Games/BalloonWaterSplat/BalloonWaterSplatSpawnner.h"

#include <algorithm>

#include "RyxBase/Common/Scripts/TutorialPrefsHandler.h"
#include "Tinyvale/Games/Balloons/Common/BalloonDataSetter.h"
#include "Tinyvale/Games/Balloons/Common/RandomFromListGetter.h"
#include "Tinyvale/Games/Balloons/SplashCharacters/SplashCharacterScripts.h"
#include "Tinyvale/Games/Floatsy/Scripts/BalloonCommonScripts/WaterBalloonParts.h"
#include "core/PluginManager.h"
#include "core/ScreenBoundsManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"

namespace Tinyvale::Games::Floatsy::Games::BalloonWaterSplat::Scripts {

namespace {
engine::Ref<BalloonWaterSplatSpawnner>& InstanceRef() {
    static engine::Ref<BalloonWaterSplatSpawnner> ref;
    return ref;
}
namespace Parts = Tinyvale::Games::Floatsy::Scripts::BalloonCommonScripts;
using Tinyvale::Games::Common::Scripts::TutorialPrefsHandler;
} // namespace

BalloonWaterSplatSpawnner* BalloonWaterSplatSpawnner::instance() { return InstanceRef().get(); }

void BalloonWaterSplatSpawnner::Awake() {
    // The first spawner to wake keeps the place; another one waking while it is held does not
    // replace it.
    if (!InstanceRef()) InstanceRef() = engine::Ref<BalloonWaterSplatSpawnner>(this);
}

void BalloonWaterSplatSpawnner::Start() {
    CreateLevel();
    if (auto* parent = balloonSpawnTransformsParent.get())
        for (int i = 0; i < parent->childCount(); ++i)
            StartCoroutine(BalloonRoutine(engine::Ref<engine::Transform>(parent->GetChild(i))));
    ShowHint();
}

void BalloonWaterSplatSpawnner::CreateLevel() {
    _initialXRange = ScreenBoundsManager::GetScreenHalfWidth() - xRangeOffset + 1;
    _initialYRange = ScreenBoundsManager::GetScreenHalfHeight() + yRangeOffset;
    // On a 16:9 screen height over width is 0.5625, which gives 0.96; at 4:3 the result is 0.72.
    // The value narrows the row of points and lowers each rope by the same amount, so ropes hang
    // lower on wider screens.
    screenFactor = 0.54f / (ScreenBoundsManager::GetScreenHeight() / ScreenBoundsManager::GetScreenWidth());
    _initialXRange -= screenFactor;
    auto* parent = balloonSpawnTransformsParent.get();
    for (int i = 0; parent && i < numberOfBalloonsSpawnner; ++i) {
        // A lone spawn point has no spread to divide; it hangs in the middle.
        float t = numberOfBalloonsSpawnner > 1
                      ? std::clamp(static_cast<float>(i) / static_cast<float>(numberOfBalloonsSpawnner - 1), 0.f, 1.f)
                      : 0.5f;
        engine::GameObject* point = engine::Instantiate(balloonSpawnTransform, parent);
        if (!point) break;
        // Spreads the points evenly from -_initialXRange to +_initialXRange. With five points t
        // goes 0, 0.25, 0.5, 0.75, 1, so the second hangs at minus half the range and the third at
        // 0.
        point->transform()->SetPosition({-_initialXRange + 2 * _initialXRange * t, _initialYRange, 0});
        point->transform()->SetRotation(engine::Quat::Identity());
        point->name = "BalloonSpawnTransform_" + std::to_string(i);
        if (point->transform()->childCount() > 0) {
            engine::Transform* rope = point->transform()->GetChild(0);
            // The rope stays hidden until BalloonRoutine has a balloon to hang on it.
            rope->gameObject()->SetActive(false);
            engine::Vec3 p = rope->localPosition();
            rope->SetLocalPosition({p.x, p.y - screenFactor, p.z});
        }
    }
    if (allCharacterArray.empty()) return;
    int index = RandomFromListGetter::GetRandomNonRepetitiveNumber(
        usedCharacterIndexListSEt, static_cast<int>(allCharacterArray.size()), true, lastElementRelaxationForCharacter);
    randomCharacterIndex = index;
    character_ = engine::Ref<engine::GameObject>(
        engine::Instantiate(allCharacterArray[static_cast<size_t>(index)], characterHolder.get()));
}

// Follows first children from spawn point to rope to holder, so the template's child order
// matters. A missing level gives null, which callers must expect.
engine::Transform* BalloonWaterSplatSpawnner::BalloonHolder(engine::Transform* spawnPoint) {
    if (!spawnPoint || spawnPoint->childCount() == 0) return nullptr;
    engine::Transform* rope = spawnPoint->GetChild(0);
    return rope->childCount() > 0 ? rope->GetChild(0) : nullptr;
}

engine::Routine BalloonWaterSplatSpawnner::BalloonRoutine(engine::Ref<engine::Transform> spawnPoint) {
    co_await engine::WaitForSeconds{0};
    if (!spawnPoint || !balloonDataSO || balloonDataSO->balloonData.empty()) co_return;
    int index = RandomFromListGetter::GetRandomNonRepetitiveNumber(
        usedBalloonIndexSet, static_cast<int>(balloonDataSO->balloonData.size()), true, lastElementsRelaxationForBalloon);
    // This member is shared by all the balloon routines. There is no wait between here and
    // ApplyBalloonData, so another routine cannot overwrite it before it is used.
    currentBalloonData = balloonDataSO->balloonData[static_cast<size_t>(index)];
    engine::Transform* holder = BalloonHolder(spawnPoint.get());
    if (!holder) co_return;
    holder->parent()->gameObject()->SetActive(true);
    engine::GameObject* balloon = engine::Instantiate(balloonDataSO->balloonTemplate, holder);
    if (!balloon) co_return;
    // The random delay of 0.1 to 0.5 seconds keeps the ropes from swinging in step.
    StartSetAnimation(spawnPoint->GetComponent<engine::Animator>(), ropeSwing, engine::Random::Range(0.1f, 0.5f));
    if (auto* setter = balloon->GetComponent<BalloonDataSetter>()) ApplyBalloonData(*balloonDataSO, currentBalloonData, *setter);
}

void BalloonWaterSplatSpawnner::ShowHint() {
    auto* hint = TutorialPrefsHandler::Instance();
    auto* parent = balloonSpawnTransformsParent.get();
    if (!hint || !parent || parent->childCount() == 0) return;
    // The result is used directly as a child index, so the upper bound has to be exclusive.
    engine::Transform* point = parent->GetChild(engine::Random::Range(0, parent->childCount()));
    hint->SetMode(Tinyvale::Games::Common::Scripts::TutorialMode::Tap, BalloonHolder(point));
    hint->Show(true);
}

void BalloonWaterSplatSpawnner::SpawnSplash(engine::Vec3 spawnPos, engine::Transform* collidedObject,
                                            engine::Color balloonColor, bool isChangeSorting, float splashScale,
                                            bool isSpecialParent) {
    PlayWaterSplatSound(0);
    engine::Transform* parent = collidedObject;
    // A splash on a character is attached to the transform its handler names for the head, so it
    // follows that part. Without a CharacterHandlerScript it stays on the collided object.
    if (isSpecialParent && collidedObject)
        if (auto* h = collidedObject->GetComponent<CharacterHandlerScript>()) parent = h->GetHeadTransformForSplashParent();
    Parts::SpawnParticleSplash(waterSplashTemplate, spawnPos, parent, balloonColor, isChangeSorting, splashScale);
}

void BalloonWaterSplatSpawnner::SpawnSplash_Old(engine::Vec3 spawnPos, engine::Transform* collidedObject,
                                                engine::Color balloonColor, bool isChangeSorting, float splashScale,
                                                bool isSpecialParent) {
    // Leaves the stain that goes with SpawnSplash, with the same choice of parent. It plays no
    // sound, because callers use the two together.
    engine::Transform* parent = collidedObject;
    if (isSpecialParent && collidedObject)
        if (auto* h = collidedObject->GetComponent<CharacterHandlerScript>()) parent = h->GetHeadTransformForSplashParent();
    Parts::SpawnStain(waterSplashTemplateOld, spawnPos, parent, balloonColor, false, isChangeSorting, splashScale,
                      isSpecialParent, splashFadeDelay, splashFadeTime);
}

void BalloonWaterSplatSpawnner::StartSpawnBalloonAfterDelay(engine::Transform* spawnParent) {
    StartCoroutine(SpawnBalloonAfterDelay(engine::Ref<engine::Transform>(spawnParent)));
}

engine::Routine BalloonWaterSplatSpawnner::SpawnBalloonAfterDelay(engine::Ref<engine::Transform> spawnParent) {
    co_await engine::WaitForSeconds{_balloonSpawnDelay};
    // The point is held by reference and checked again here, since it may have gone during the
    // delay.
    if (spawnParent) GenerateBalloonForParticularTransform(spawnParent.get());
}

void BalloonWaterSplatSpawnner::GenerateBalloonForParticularTransform(engine::Transform* spawnPoint) {
    // Goes ahead when the point has exactly one child, which is the rope; any other count leaves
    // the point as it is.
    if (spawnPoint && spawnPoint->childCount() == 1)
        StartCoroutine(BalloonRoutine(engine::Ref<engine::Transform>(spawnPoint)));
}

// One clip of the list now. (A second, independently drawn clip a frame later doubled every sound.)
void BalloonWaterSplatSpawnner::PlayOneOf(const AudioList& list, float delay) {
    if (list.empty()) return;
    if (delay > 0) {
        // The coroutine keeps a pointer to the list, not a copy, so the list must outlive the
        // delay; the callers here pass member arrays. The -1 asks for a random clip.
        StartCoroutine(DelayPlayAudio(&list, delay, -1));
        return;
    }
    if (auto* pm = PluginManager::Instance()) pm->PlaySound(list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))]);
}

void BalloonWaterSplatSpawnner::PlayBalloonFallSound(float delay) { PlayOneOf(balloonFallSoundArray, delay); }
void BalloonWaterSplatSpawnner::PlayWaterSplatSound(float delay) { PlayOneOf(waterSplatSoundArray, delay); }

void BalloonWaterSplatSpawnner::PlayCharacterReactionAudio(float delay, int index) {
    StartCoroutine(DelayPlayAudio(&characterReactionSoundArray, delay, index));
}

engine::Routine BalloonWaterSplatSpawnner::DelayPlayAudio(const AudioList* list, float delay, int index) {
    if (!list) co_return;
    co_await engine::WaitForSeconds{delay};
    // Tested after the wait, because the list is read only now and the modulo below needs at least
    // one clip.
    if (list->empty()) co_return;
    int n = static_cast<int>(list->size());
    // An index other than -1 wraps into the list. With five clips 7 gives 2, and -3 gives (-3 + 5)
    // % 5 = 2; the added n is needed because % keeps the sign in C++.
    int i = index == -1 ? engine::Random::Range(0, n) : ((index % n) + n) % n;
    if (auto* pm = PluginManager::Instance()) pm->PlaySound((*list)[static_cast<size_t>(i)]);
}

void BalloonWaterSplatSpawnner::StartSetAnimation(engine::Animator* animator, const std::string& state, float delay) {
    StartCoroutine(SetAnimation(engine::Ref<engine::Animator>(animator), state, delay));
}

// Takes the state name by value, because the caller's string may be gone by the time the wait
// ends.
engine::Routine BalloonWaterSplatSpawnner::SetAnimation(engine::Ref<engine::Animator> animator, std::string state,
                                                         float delay) {
    co_await engine::WaitForSeconds{delay};
    if (animator) animator->Play(state);
}

} // namespace Tinyvale::Games::Floatsy::Games::BalloonWaterSplat::Scripts
