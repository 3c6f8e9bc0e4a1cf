/*
 * Turns presses into rolling balloons and serves the balloons when they burst. Update converts a
 * press to a world point and checks that it hit the play surface; GenerateBalloon checks the safe
 * area and starts MakeBalloon, which creates the balloon and starts a SelfPop timer for it.
 * Balloons find this manager through Instance() and call SpawnSplash and SpawnSplash_New for the
 * stain and the spray. Start must have run before presses count, since it sets the safe area,
 * which is zero until then. Sounds go through DelayPlayAudio.
 */
#include "Tinyvale/Games/Floatsy/Games/RollingBalloons/RollingBalloonManager.h"

#include "RyxBase/Common/Scripts/TutorialPrefsHandler.h"
#include "Tinyvale/Games/Balloons/Common/BalloonDataSetter.h"
#include "Tinyvale/Games/Balloons/Common/BalloonTapHandler.h"
#include "Tinyvale/Games/Balloons/Common/RandomFromListGetter.h"
#include "Tinyvale/Games/Balloons/SplashCharacters/SplashCharacterScripts.h"
#include "Tinyvale/Games/Floatsy/Scripts/BalloonCommonScripts/WaterBalloonParts.h"
#include "core/AdsHandler.h"
#include "core/PluginManager.h"
#include "core/ScreenBoundsManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"

namespace Tinyvale::Games::Floatsy::Games::RollingBalloons::Scripts {

namespace {
// A function-local static is constructed on first use, so it is ready no matter in which order
// other globals are initialised.
engine::Ref<RollingBalloonManager>& InstanceRef() {
    static engine::Ref<RollingBalloonManager> ref;
    return ref;
}
namespace Parts = Tinyvale::Games::Floatsy::Scripts::BalloonCommonScripts;
using Tinyvale::Games::Common::Scripts::TutorialMode;
using Tinyvale::Games::Common::Scripts::TutorialPrefsHandler;
} // namespace

// Returns null before a manager has woken and after the registered one is destroyed, so callers
// test the result.
RollingBalloonManager* RollingBalloonManager::Instance() { return InstanceRef().get(); }

void RollingBalloonManager::Awake() {
    // The first manager to wake keeps the role while it lives. Once it is destroyed the Ref tests
    // false, and the next manager to wake can take its place.
    if (!InstanceRef()) InstanceRef() = engine::Ref<RollingBalloonManager>(this);
    if (auto* cam = engine::Camera::main()) cam->backgroundColor = {1, 1, 1, 1};
}

void RollingBalloonManager::Start() {
    if (!allCharacterArray.empty()) {
        // The member list is passed in so that the picker can remember earlier choices between
        // calls; the index must be below the array's size because it is used directly as a
        // subscript.
        int index = RandomFromListGetter::GetRandomNonRepetitiveNumber(
            usedCharacterIndexListSEt, static_cast<int>(allCharacterArray.size()), true, lastElementRelaxationForCharacter);
        randomCharacterIndex = index;
        character_ = engine::Ref<engine::GameObject>(
            engine::Instantiate(allCharacterArray[static_cast<size_t>(index)], characterHolder.get()));
    }
    if (auto* hint = TutorialPrefsHandler::Instance()) hint->SetMode(TutorialMode::Tap);
    // This has to come before the safe height is worked out, which subtracts it. Without an ads
    // handler the offset stays 0.
    if (auto* ads = KidsAppPlugin::Scripts::AdsHandler::Instance()) bannerOffset = ads->GetGameBannerAdHeightInWorldUnits();
    // Balloons keep 1.5 units from the sides: a half width of 8 allows x from -6.5 to 6.5.
    _safeHalfWidth = ScreenBoundsManager::GetScreenHalfWidth() - 1.5f;
    // The limit is used for both top and bottom, so the banner's height is taken off at both ends.
    // A half height of 5 with a banner of 1 leaves y from -3.5 to 3.5.
    _safeHalfHeight = ScreenBoundsManager::GetScreenHalfHeight() - bannerOffset - 0.5f;
}

// Reads at most one press per frame. A touch that has just begun takes precedence; otherwise the
// left mouse button is tried. Holding or dragging makes no further balloons, because just the
// frame in which the press starts passes these tests.
void RollingBalloonManager::Update() {
    engine::Vec2 screen;
    if (engine::Input::touchCount() > 0 && engine::Input::GetTouch(0).phase == engine::TouchPhase::Began)
        screen = engine::Input::GetTouch(0).position;
    else if (engine::Input::GetMouseButtonDown(0)) screen = {engine::Input::mousePosition().x, engine::Input::mousePosition().y};
    else return;
    auto* cam = engine::Camera::main();
    // Without a camera the point cannot be converted, and without a surface nothing could match,
    // so the press is dropped.
    if (!cam || !raycastHitCollider) return;
    engine::Vec3 w = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
    // Everything under the point; the surface counts once, so a press makes one balloon at most.
    for (auto* hit : engine::Physics2D::OverlapPointAll({w.x, w.y}, engine::Physics2D::kAllLayers)) {
        // Matching is by identity, so a balloon or the character lying over the surface does not
        // block the press.
        if (hit != raycastHitCollider.get()) continue;
        GenerateBalloon({w.x, w.y});
        break;
    }
}

// Points exactly on the limit are accepted; anything beyond is ignored without a sound. With a
// safe half width of 6.5, x = 6.5 makes a balloon and x = 6.6 does not.
void RollingBalloonManager::GenerateBalloon(engine::Vec2 touchPos) {
    if (touchPos.x < -_safeHalfWidth || touchPos.x > _safeHalfWidth || touchPos.y < -_safeHalfHeight ||
        touchPos.y > _safeHalfHeight)
        return;
    PlayBalloonSpawnAudio(0);
    StartCoroutine(MakeBalloon(touchPos));
}

// Takes the point by value because the caller's copy may be gone when the coroutine resumes.
engine::Routine RollingBalloonManager::MakeBalloon(engine::Vec2 at) {
    co_await engine::WaitForSeconds{0};
    // An empty family must stop here, since the picker would have no valid index to return.
    if (!balloonDataSO || balloonDataSO->balloonData.empty()) co_return;
    int index = RandomFromListGetter::GetRandomNonRepetitiveNumber(
        usedBalloonIndexSet, static_cast<int>(balloonDataSO->balloonData.size()), true, lastElementsRelaxationForBalloon);
    currentBalloonData = balloonDataSO->balloonData[static_cast<size_t>(index)];
    engine::GameObject* balloon = engine::Instantiate(balloonDataSO->balloonTemplate, balloonParent.get());
    if (!balloon) co_return;
    // Set in world space after parenting, so the balloon appears under the finger wherever its
    // parent is; z is fixed at 0.
    balloon->transform()->SetPosition({at.x, at.y, 0});
    // Colours go in through the setter, and the splat handler reads them back from it when the
    // balloon bursts.
    if (auto* setter = balloon->GetComponent<BalloonDataSetter>()) ApplyBalloonData(*balloonDataSO, currentBalloonData, *setter);
    StartCoroutine(SelfPop(engine::Ref<engine::GameObject>(balloon)));
}

// Limits how long a balloon can stay in play. It holds a Ref because the balloon will often have
// burst long before the wait ends, with the defaults 15 to 25 seconds later; the Ref then tests
// false and nothing happens.
engine::Routine RollingBalloonManager::SelfPop(engine::Ref<engine::GameObject> balloon) {
    co_await engine::WaitForSeconds{engine::Random::Range(balloonSelfDestroyTimeMin, balloonSelfDestroyTimeMax)};
    if (!balloon) co_return;
    // This calls the pop directly and not through the manager's splash methods, so a balloon that
    // times out leaves no stain on the ground or character.
    if (auto* tap = balloon->GetComponent<BalloonTapHandler>()) tap->PlayPopEffect();
}

// Chooses what a splash is attached to. For a special parent that has a CharacterHandlerScript it
// is the head transform, so the splash follows the head; in other cases the target itself is
// returned, including null.
engine::Transform* RollingBalloonManager::SplashParent(engine::Transform* target, bool isSpecialParent) const {
    if (isSpecialParent && target)
        if (auto* h = target->GetComponent<CharacterHandlerScript>()) return h->GetHeadTransformForSplashParent();
    return target;
}

// Makes the fading stain and also plays the splash sound. SpawnSplash_New is silent, so a burst
// that calls both is heard once.
void RollingBalloonManager::SpawnSplash(engine::Vec3 spawnPos, engine::Transform* collidedObject, engine::Color balloonColor,
                                        bool isChangeSorting, float splashScale, bool isSpecialParent) {
    StartCoroutine(DelayPlayAudio(&waterSplashAudioArray, 0, -1));
    Parts::SpawnStain(waterSplashTemplate, spawnPos, SplashParent(collidedObject, isSpecialParent), balloonColor, true,
                      isChangeSorting, splashScale, isSpecialParent, splashFadeDelay, splashFadeTime);
}

void RollingBalloonManager::SpawnSplash_New(engine::Vec3 spawnPos, engine::Transform* collidedObject,
                                            engine::Color balloonColor, bool isChangeSorting, float splashScale,
                                            bool isSpecialParent) {
    Parts::SpawnParticleSplash(waterSplashTemplate_New, spawnPos, SplashParent(collidedObject, isSpecialParent),
                               balloonColor, isChangeSorting, splashScale);
}

void RollingBalloonManager::PlaySplashAudio(float delay) { StartCoroutine(DelayPlayAudio(&waterSplashAudioArray, delay, -1)); }
void RollingBalloonManager::PlayBalloonSpawnAudio(float delay) {
    StartCoroutine(DelayPlayAudio(&balloonSpawnAudioArray, delay, -1));
}
void RollingBalloonManager::PlayCharacterReactionAudio(float delay, int index) {
    StartCoroutine(DelayPlayAudio(&characterReactionSoundArray, delay, index));
}

// Waits, then plays one clip from the list. The list is held by address, so it must be a member
// array of this manager and not a local.
engine::Routine RollingBalloonManager::DelayPlayAudio(const AudioList* list, float delay, int index) {
    if (!list) co_return;
    co_await engine::WaitForSeconds{delay};
    // Checked after the wait, just before use, because a length of 0 would make the remainder
    // below a division by zero.
    if (list->empty()) co_return;
    int n = static_cast<int>(list->size());
    // An index of -1 means a random clip; other values wrap round the list. With three clips, 4
    // gives 1, and -2 gives (-2 + 3) % 3 = 1; the added n is needed because % keeps the sign of a
    // negative number in C++.
    int i = index == -1 ? engine::Random::Range(0, n) : ((index % n) + n) % n;
    if (auto* pm = PluginManager::Instance()) pm->PlaySound((*list)[static_cast<size_t>(i)]);
}

} // namespace Tinyvale::Games::Floatsy::Games::RollingBalloons::Scripts
