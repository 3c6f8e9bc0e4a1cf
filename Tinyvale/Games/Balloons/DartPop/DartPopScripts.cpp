/*
 * Runs the dart game: a press on the dart starts a drag, the release throws it, the tip pops
 * balloons and the grid refills. Two scripts share the dart's body: one carries it and switches
 * gravity and solidity, the other measures the drag, applies the impulse and follows the flight.
 * The tip is active from a press until the dart descends. Refills are asked for when the dart
 * comes to rest or its tip enters the zone above the grid. Spawner and manager are reached through
 * a shared instance, and callers go on without them when there is none.
 */
#include "Tinyvale/Games/Balloons/DartPop/DartPopScripts.h"

#include <cmath>

#include "RyxBase/Common/Scripts/TutorialPrefsHandler.h"
#include "Tinyvale/Games/Balloons/Common/BalloonDataSetter.h"
#include "Tinyvale/Games/Balloons/Common/RandomFromListGetter.h"
#include "core/PluginManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"

namespace {
// One static reference per type T, created empty on first use. The Awake methods fill it only
// while it is empty, so a second component does not displace the first.
template <class T>
engine::Ref<T>& InstanceOf() {
    static engine::Ref<T> ref;
    return ref;
}
using Tinyvale::Games::Common::Scripts::TutorialMode;
using Tinyvale::Games::Common::Scripts::TutorialPrefsHandler;

// Converts a screen position to the z 0 plane. Without a camera the screen values come back
// unchanged, so a caller that places objects should check for one first.
engine::Vec3 ToWorld(engine::Vec2 screen) {
    auto* cam = engine::Camera::main();
    if (!cam) return {screen.x, screen.y, 0};
    engine::Vec3 w = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
    return {w.x, w.y, 0};
}
} // namespace

// ---- balloon ----

void DartBalloonPopHandler::OnTriggerEnter2D(engine::Collider2D* other) {
    // The flag makes sure a second contact cannot play the effect and sound again. The tag is that
    // of the touching collider's own object, so the dart's box does not count.
    if (popped_ || !other || other->gameObject()->tag != "Nail") return;
    popped_ = true;
    PlayPopEffect();
    PlayPopSound();
    engine::Log::Info("DartPop: the dart popped a balloon");
}

// ---- grid ----

DartBalloonSpawnner* DartBalloonSpawnner::Instance() { return InstanceOf<DartBalloonSpawnner>().get(); }

void DartBalloonSpawnner::Awake() {
    auto& ref = InstanceOf<DartBalloonSpawnner>();
    if (!ref) ref = engine::Ref<DartBalloonSpawnner>(this);
}

// The grid must exist first, because the coroutine lists the places when it starts.
void DartBalloonSpawnner::Start() {
    CreateGrid();
    StartCoroutine(SpawnBalloons());
}

// Lays the places out from the first marker, to the right and downwards, so that marker has to be
// the top left one. Without both markers there is no grid.
void DartBalloonSpawnner::CreateGrid() {
    if (!initialTransform || !finalTransform) return;
    engine::Vec3 a = initialTransform->position(), b = finalTransform->position();
    // Three columns from -5.5 to 5.5 give a step of 11 / 2 = 5.5. A single column gets step 0,
    // which also avoids dividing by zero.
    float cs = numberOfColumns > 1 ? std::fabs(b.x - a.x) / static_cast<float>(numberOfColumns - 1) : 0;
    float rs = numberOfRows > 1 ? std::fabs(b.y - a.y) / static_cast<float>(numberOfRows - 1) : 0;
    for (int r = 0; r < numberOfRows; ++r)
        for (int c = 0; c < numberOfColumns; ++c) {
            engine::GameObject* place = engine::Instantiate(balloonsParentTemplate, balloonParent.get());
            // A failed template ends the layout; the places made so far remain.
            if (!place) return;
            place->name = "BalloonParent_" + std::to_string(r) + "_" + std::to_string(c);
            place->transform()->SetPosition({a.x + static_cast<float>(c) * cs, a.y - static_cast<float>(r) * rs, 0});
        }
}

// A place counts as filled while it has any child, so a popped balloon still counts until it has
// left its place.
int DartBalloonSpawnner::filledPlaces() const {
    int n = 0;
    if (auto* p = balloonParent.get())
        for (int i = 0; i < p->childCount(); ++i) n += p->GetChild(i)->childCount() > 0;
    return n;
}

// Refills only when the filled share is below the threshold: with 9 places and 50, four filled
// (44.4) start a refill and five (55.6) do not.
void DartBalloonSpawnner::RespawnBalloons() {
    auto* p = balloonParent.get();
    if (!p || p->childCount() == 0) return;
    float share = static_cast<float>(filledPlaces()) / static_cast<float>(p->childCount()) * 100;
    if (percentageThreshold > share) StartCoroutine(SpawnBalloons());
}

// Fills the empty places one after another. The references are collected up front because the
// coroutine pauses between places and the grid may change meanwhile.
engine::Routine DartBalloonSpawnner::SpawnBalloons() {
    std::vector<engine::Ref<engine::Transform>> places;
    if (auto* p = balloonParent.get())
        for (int i = 0; i < p->childCount(); ++i) places.emplace_back(p->GetChild(i));
    for (auto& place : places) {
        // Checked just before filling, so two refills running at once cannot put two balloons in
        // one place.
        if (!place || place->childCount() > 0) continue;
        SpawnInto(place.get());
        // Only a place just handled costs a pause; filling all nine takes about half a second.
        co_await engine::WaitForSeconds{0.06f};
    }
}

// Picks a family entry that was not used recently, creates the balloon under the place and lets it
// grow in.
void DartBalloonSpawnner::SpawnInto(engine::Transform* place) {
    if (!balloonDataSO || balloonDataSO->balloonData.empty()) return;
    int index = RandomFromListGetter::GetRandomNonRepetitiveNumber(
        usedBalloonIndexSet, static_cast<int>(balloonDataSO->balloonData.size()), true, lastElementsRelaxationForBalloon);
    currentBalloonData = balloonDataSO->balloonData[static_cast<size_t>(index)];
    engine::GameObject* balloon = engine::Instantiate(balloonDataSO->balloonTemplate, place);
    if (!balloon) return;
    // The template's scale is read before it is zeroed, since it is the size the tween grows back
    // to.
    engine::Vec3 scale = balloon->transform()->localScale();
    balloon->transform()->SetLocalScale({0, 0, 0});
    engine::DoScale(balloon->transform(), scale, 0.3f).SetEase(engine::Ease::OutBack).SetTarget(balloon);
    if (auto* setter = balloon->GetComponent<BalloonDataSetter>())
        ApplyBalloonData(*balloonDataSO, currentBalloonData, *setter, BalloonApplyOptions{.tintOtherParts = false, .afterAttachment = {}, .movement = {}});
}

// ---- manager ----

PopWithDartManager* PopWithDartManager::Instance() { return InstanceOf<PopWithDartManager>().get(); }

void PopWithDartManager::Awake() {
    auto& ref = InstanceOf<PopWithDartManager>();
    if (!ref) ref = engine::Ref<PopWithDartManager>(this);
}

// Aims the swipe hint from the dart to a random helper. The child count is tested first because
// there would be nothing to draw from an empty range.
void PopWithDartManager::Start() {
    HideTuto();
    auto* hint = TutorialPrefsHandler::Instance();
    auto* helpers = tutoHelperParent.get();
    if (!hint || !helpers || helpers->childCount() == 0 || !dartTransform) return;
    hint->SetMode(TutorialMode::SwipeStraight, helpers->GetChild(engine::Random::Range(0, helpers->childCount())),
                  dartTransform.get());
}

void PopWithDartManager::HideTuto() {
    if (handParent) handParent->SetActive(false);
}

void PopWithDartManager::Play(const AudioList& list, float delay) { StartCoroutine(DelayPlay(&list, delay)); }

// The list is passed by pointer, not copied. It is a member of this manager, which also runs the
// coroutine; a temporary list would be gone after the wait.
engine::Routine PopWithDartManager::DelayPlay(const AudioList* list, float delay) {
    if (delay > 0) co_await engine::WaitForSeconds{delay};
    if (!list || list->empty()) co_return;
    auto& clip = (*list)[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list->size())))];
    if (auto* pm = PluginManager::Instance()) pm->PlaySound(clip);
}

// ---- carrying ----

void DartScript::Awake() {
    myBody = engine::Ref<engine::Rigidbody2D>(GetComponent<engine::Rigidbody2D>());
    // Taken once at start-up, so it is the resting place the scene builder chose.
    originalPos = transform()->position();
}

// Hooks the three drag stages to this script; OnDisable clears them, so the callbacks, which
// capture this, are set only while it is enabled.
void DartScript::OnEnable() {
    OnStart = [this](engine::GameObject* g, engine::Vec3 p) { DragStart(g, p); };
    OnDragUpdate = [this](engine::GameObject* g, engine::Vec3 p) { DragUpdate(g, p); };
    OnComplete = [this](engine::GameObject* g, engine::Vec3 p) { DragComplete(g, p); };
}

void DartScript::OnDisable() {
    OnStart = nullptr;
    OnDragUpdate = nullptr;
    OnComplete = nullptr;
}

// Stops all motion, turns the dart upright and makes its box a trigger, so it neither falls nor
// pushes things while carried. The tip stays active.
void DartScript::DragStart(engine::GameObject*, engine::Vec3) {
    if (auto* b = myBody.get()) {
        b->SetGravityScale(0);
        b->SetVelocity({0, 0});
        b->SetAngularVelocity(0);
    }
    engine::DoRotate(transform(), {0, 0, 0}, rotateTime).SetTarget(gameObject());
    if (auto* c = myCollidingCollider.get()) c->SetIsTrigger(true);
    if (auto* m = PopWithDartManager::Instance()) m->PlayDartPickAudio(0);
}

void DartScript::DragUpdate(engine::GameObject*, engine::Vec3 screen) {
    // Without a camera the conversion would return raw pixels and throw the dart far out of the
    // scene.
    if (!engine::Camera::main()) return;
    engine::Vec3 w = ToWorld({screen.x, screen.y});
    transform()->SetPosition({w.x, w.y, 0});
    // Cleared on each update so no speed builds up during the drag and adds to the throw.
    if (auto* b = myBody.get()) b->SetVelocity({0, 0});
}

// Gives back weight and solidity but leaves the velocity alone, so it does not matter whether this
// or the controller's throw runs first on release.
void DartScript::DragComplete(engine::GameObject*, engine::Vec3) {
    if (auto* b = myBody.get()) b->SetGravityScale(1);
    if (auto* c = myCollidingCollider.get()) c->SetIsTrigger(false);
}

void DartScript::BackToOriginalPos(float speed) { engine::DoMove(transform(), originalPos, speed).SetTarget(gameObject()); }

// ---- throwing ----

void DartController::Awake() { myBody = engine::Ref<engine::Rigidbody2D>(GetComponent<engine::Rigidbody2D>()); }

// Each frame handles the press, then the release, then the flight, then the sound gap. A throw is
// therefore tracked in the same frame it starts.
void DartController::Update() {
    // The pressing pointer: the first touch, or the mouse when there is no touch (it once read a
    // touch that did not exist).
    bool touching = engine::Input::touchCount() > 0;
    engine::Vec2 pointer = touching ? engine::Input::GetTouch(0).position
                                    : engine::Vec2{engine::Input::mousePosition().x, engine::Input::mousePosition().y};
    bool pressed = touching ? engine::Input::GetTouch(0).phase == engine::TouchPhase::Began : engine::Input::GetMouseButtonDown(0);
    if (pressed) {
        if (auto* m = PopWithDartManager::Instance()) m->HideTuto();
        // A press anywhere resets the flight flags and arms the tip, not only one that hits the
        // dart.
        isMoveDownRegistered = false;
        isGroundedRegistered = false;
        if (nail) nail->SetActive(true);
        engine::Vec3 w = ToWorld(pointer);
        // Looks through everything under the pointer, since other colliders may overlap the grab
        // area. That area is off during a flight, so a flying dart cannot be taken.
        for (auto* hit : engine::Physics2D::OverlapPointAll({w.x, w.y}, engine::Physics2D::kAllLayers))
            if (hit == dartRaycastHitCollider.get()) {
                isHolded = true;
                dragStartPos = w;
                break;
            }
    }
    // A cancelled touch counts as a release, so an interrupted drag still throws and the dart is
    // not left held.
    bool released = touching ? engine::Input::GetTouch(0).phase == engine::TouchPhase::Ended ||
                                   engine::Input::GetTouch(0).phase == engine::TouchPhase::Canceled
                             : engine::Input::GetMouseButtonUp(0);
    if (isHolded && released) {
        isHolded = false;
        dragEndPos = ToWorld(pointer);
        // A drag of (3, 4) has length 5 and direction (0.6, 0.8); with a move speed of 3.6 the
        // impulse is 18.
        engine::Vec3 d = dragEndPos - dragStartPos;
        float l = std::sqrt(d.x * d.x + d.y * d.y);
        // A press without a drag has no direction. It still passes through the throw with length
        // 0, so there is no impulse and the rest test ends it.
        engine::Vec2 dir = l > 0.00001f ? engine::Vec2{d.x / l, d.y / l} : engine::Vec2{0, 0};
        ShootTheDart(dir, l);
    }
    if (isShooted) TrackFlight();
    if (!canPlayDartFallAudio) {
        currentDartFallGapTime -= engine::Time::deltaTime();
        if (currentDartFallGapTime <= 0) canPlayDartFallAudio = true;
    }
}

void DartController::ShootTheDart(engine::Vec2 direction, float length) {
    if (auto* m = PopWithDartManager::Instance()) m->PlayDartShootAudio(0);
    isShooted = true;
    if (dartHitArea) dartHitArea->SetActive(false);
    // The angle is measured from straight up, because the art points up, and negated because
    // positive z turns anticlockwise: direction (1, 0) gives -90, a dart pointing right. A zero
    // direction keeps the present angle.
    if (direction.x != 0 || direction.y != 0)
        transform()->SetLocalEulerAngles({0, 0, -std::atan2(direction.x, direction.y) * 57.2957795f});
    // The impulse changes the velocity at once, so the rest test below sees the throw.
    if (auto* b = myBody.get()) b->AddForce(direction * (dartMoveSpeed * length), engine::ForceMode2D::Impulse);
}

// Watches the velocity for two moments, each handled once per press: the start of the descent and
// coming to rest.
void DartController::TrackFlight() {
    auto* b = myBody.get();
    if (!b) return;
    engine::Vec2 v = b->velocity();
    if (!isMoveDownRegistered && v.y < 0) {
        if (auto* m = PopWithDartManager::Instance()) m->PlayDartFallAudio(0);
        // From here on the dart falls past balloons without popping them.
        if (nail) nail->SetActive(false);
        isMoveDownRegistered = true;
    }
    // Slow sideways motion counts too, hence the full speed and not just its vertical part. Only
    // now can the dart be taken again, and clearing isShooted ends the tracking.
    if (!isGroundedRegistered && std::sqrt(v.x * v.x + v.y * v.y) <= 0.1f) {
        if (auto* s = DartBalloonSpawnner::Instance()) s->RespawnBalloons();
        if (dartHitArea) dartHitArea->SetActive(true);
        isGroundedRegistered = true;
        isShooted = false;
    }
}

void DartController::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (!collision.gameObject) return;
    auto* m = PopWithDartManager::Instance();
    // Ground and wall sounds share one gap, so a dart rattling between them makes a single sound
    // per dartFallGapTime.
    if (collision.gameObject->tag == "Ground" && canPlayDartFallAudio) {
        if (m) m->PlayDartDropAudio(0);
        canPlayDartFallAudio = false;
        currentDartFallGapTime = dartFallGapTime;
    }
    if (collision.gameObject->tag == "Wall" && canPlayDartFallAudio) {
        if (m) m->PlayDartWallAudio(0);
        canPlayDartFallAudio = false;
        currentDartFallGapTime = dartFallGapTime;
    }
}

// Lets a refill begin while the dart is still in the air; the tip is switched off on the descent,
// so a falling dart does not ask again.
void RespawnTriggerScript::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other || other->gameObject()->tag != "Nail") return;
    if (auto* s = DartBalloonSpawnner::Instance()) s->RespawnBalloons();
}
