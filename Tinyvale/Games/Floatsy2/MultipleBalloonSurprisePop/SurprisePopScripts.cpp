/*
 * Runs the game from spawn to collection. The spawner creates a balloon at a fixed interval; taps
 * peel it skin by skin, and the last pop asks the manager whether a toy appears. The toy detaches
 * from the balloon, shows itself at the centre, falls, is carried left by its mover and puts its
 * picture into the next box slot. Manager and spawner are reached through shared instances set in
 * Awake, and callers test for null because either may be absent.
 */
#include "Tinyvale/Games/Floatsy2/MultipleBalloonSurprisePop/SurprisePopScripts.h"

#include <algorithm>
#include <cmath>

#include "RyxBase/Core/Hand_Tutorial/Scripts/FingerTapScript.h"
#include "Tinyvale/Games/Balloons/Common/BalloonEffectDirection.h"
#include "Tinyvale/Games/Balloons/Common/BalloonMainMovement.h"
#include "Tinyvale/Games/Balloons/Common/BalloonTapHandler.h"
#include "Tinyvale/Games/Balloons/Common/RandomFromListGetter.h"
#include "core/PluginManager.h"
#include "core/ScreenBoundsManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/TransformTweens.h"

namespace Tinyvale::Games::Floatsy2::MultipleBalloonSurprisePop::Scripts {

namespace {
// One static reference per type, shared by Awake and Instance. Awake fills it only while it reads
// empty, so the first object keeps the role and later ones do not displace it.
template <class T>
engine::Ref<T>& InstanceOf() {
    static engine::Ref<T> ref;
    return ref;
}
} // namespace

// ---- box ----

engine::Transform* CollectableBoxScript::GetTargetItemTransform() const {
    if (itemsTransformArray.empty()) return nullptr;
    // The modulo keeps the index in range even if the array has become shorter since the index was
    // last advanced.
    return itemsTransformArray[static_cast<size_t>(currentItemIndex) % itemsTransformArray.size()].get();
}

// Writes the picture into the current slot and then moves on. With three slots the fourth toy
// replaces the first one's picture. The index advances even when the slot has no renderer.
void CollectableBoxScript::CollectItem(std::shared_ptr<engine::Sprite> itemSprite) {
    if (itemsTransformArray.empty()) return;
    if (auto* slot = GetTargetItemTransform())
        if (auto* r = slot->GetComponent<engine::SpriteRenderer>()) {
            r->sprite = std::move(itemSprite);
        }
    CollectItemCompletely();
}

void CollectableBoxScript::CollectItemCompletely() {
    if (itemsTransformArray.empty()) return;
    currentItemIndex = (currentItemIndex + 1) % static_cast<int>(itemsTransformArray.size());
}

// Compares squared distances in x and y, which gives the same order as real distances without a
// square root. On a tie the earlier slot wins; null means there was no usable slot. The argument
// must not be null.
engine::Transform* CollectableBoxScript::GetNearestTransform(engine::Transform* balloonTransform) const {
    engine::Transform* best = nullptr;
    float bestD = 0;
    engine::Vec3 p = balloonTransform->position();
    for (auto& s : itemsTransformArray) {
        if (!s) continue;
        engine::Vec3 q = s->position();
        float d = (q.x - p.x) * (q.x - p.x) + (q.y - p.y) * (q.y - p.y);
        if (!best || d < bestD) best = s.get(), bestD = d;
    }
    return best;
}

int CollectableBoxScript::GetNumberChildlessTransform() const {
    int n = 0;
    // The condition adds 1 or 0; an empty reference counts as 0, not as a free slot.
    for (auto& s : itemsTransformArray) n += s && s->childCount() == 0;
    return n;
}

// Keeps only the last child: with three, indices 0 and 1 go. The upward walk relies on Destroy
// leaving the child list unchanged until the loop is done.
void CollectableBoxScript::CheckAndDestroyPreviousCollectionOnParticularTransform(engine::Transform* t) {
    if (!t || t->childCount() < 2) return;
    for (int i = 0; i < t->childCount() - 1; ++i) engine::Destroy(t->GetChild(i)->gameObject());
}

// ---- manager ----

MultipleBalloonSurprisePopManager* MultipleBalloonSurprisePopManager::Instance() {
    return InstanceOf<MultipleBalloonSurprisePopManager>().get();
}

void MultipleBalloonSurprisePopManager::Awake() {
    auto& ref = InstanceOf<MultipleBalloonSurprisePopManager>();
    if (!ref) ref = engine::Ref<MultipleBalloonSurprisePopManager>(this);
}

void MultipleBalloonSurprisePopManager::Start() {
    boxSpawnX = ScreenBoundsManager::GetScreenHalfWidth() - boxXspawnOffset;
    // Places the box at the left, the side toys are carried to, while keeping its height. With a
    // half width of 8 and an offset of 1.5 it lands at x -6.5.
    if (auto* box = boxHolder.get()) box->SetPosition({-boxSpawnX, box->position().y, 0});
}

// Decides one pop and updates the counters, so call it once per balloon. The counters are totals
// since the last forced result, not streaks. With both limits at 2, the draws 0, 1, 0 give yes,
// no, yes; the fourth call is then forced to no without a draw and resets only the success count.
bool MultipleBalloonSurprisePopManager::WillHaveSurprise() {
    if (currentSuccessCount >= maxSuccessLimit) {
        currentSuccessCount = 0;
        return false;
    }
    if (currentFailureCount >= maxfailureLimit) {
        currentFailureCount = 0;
        return true;
    }
    // A set coin replaces the random draw, which makes the sequence predictable. A 1 means no
    // surprise.
    int draw = coin ? coin() : engine::Random::Range(0, 2);
    if (draw == 1) {
        ++currentFailureCount;
        return false;
    }
    ++currentSuccessCount;
    return true;
}

void MultipleBalloonSurprisePopManager::Play(const AudioList& list, float delay) {
    if (list.empty()) return;
    // One-shots: swapping the shared source's own clip (a seek-and-play) cut off every sound before it.
    (void)delay;
    auto* pm = PluginManager::Instance();
    // The upper bound is exclusive, so size() gives a valid index. The empty list was turned away
    // above.
    if (pm) pm->PlaySound(list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))]);
}

// Removes the toy and shows its picture in the box. The sprite comes in as its own shared pointer,
// so it stays alive after the toy is destroyed.
void MultipleBalloonSurprisePopManager::DirectCollecttion(engine::Transform* collectableItem,
                                                          std::shared_ptr<engine::Sprite> attachmentSprite) {
    PlayAudio_CollectedPuff(0);
    if (collectableItem) engine::Destroy(collectableItem->gameObject());
    if (auto* box = boxScript.get()) box->CollectItem(std::move(attachmentSprite));
    engine::Log::Info("SurprisePop: a surprise went into the box");
}

void MultipleBalloonSurprisePopManager::CollectObjects(engine::Transform* collectableItem,
                                                       std::shared_ptr<engine::Sprite> attachmentSprite) {
    auto* box = boxScript.get();
    engine::Transform* slot = box ? box->GetTargetItemTransform() : nullptr;
    if (!collectableItem || !slot) return;
    // References rather than raw pointers, because toy or manager may be gone by the time the
    // tween finishes; the callback then does nothing.
    engine::Ref<engine::Transform> item(collectableItem);
    engine::Ref<MultipleBalloonSurprisePopManager> self(this);
    engine::DoMove(collectableItem, slot->position(), itemMoveTime).SetTarget(collectableItem->gameObject()).OnComplete([=] {
        if (self && item) self->DirectCollecttion(item.get(), attachmentSprite);
    });
}

// ---- surprise ----

void MultiSurpriseAttachmentScript::Start() {
    // The mover was built ready to run; left enabled, it would drag the toy sideways during its
    // show at the centre.
    if (auto* m = movementScript.get()) m->SetEnabled(false);
}

void MultiSurpriseAttachmentScript::DoAnim() { StartCoroutine(CoDoAnim()); }

// Timeline of a found toy: wait at the popped place, glide to the world centre, stay there, then
// shrink and fall. The waits add up the same durations given to the tweens, so changing one time
// shifts the later steps with it. The manager is looked up again after a wait, since it may have
// disappeared meanwhile.
engine::Routine MultiSurpriseAttachmentScript::CoDoAnim() {
    auto* m = MultipleBalloonSurprisePopManager::Instance();
    if (m) m->PlayAudio_SurpriseFound(0);
    co_await engine::WaitForSeconds{poppedStayTime};
    if ((m = MultipleBalloonSurprisePopManager::Instance())) m->PlayAudio_SurpriseMove(0);
    engine::DoMove(transform(), {0, 0, 0}, centerMoveTime).SetTarget(gameObject());
    co_await engine::WaitForSeconds{centerMoveTime};
    // Opened only after the glide, so brushing the floor or the box on the way to the centre has
    // no effect.
    canCollect = true;
    co_await engine::WaitForSeconds{itemPopUpTime + centerStayTime};
    if ((m = MultipleBalloonSurprisePopManager::Instance())) m->PlayAudio_Fall(0);
    engine::DoScale(transform(), engine::Vec3{0.75f, 0.75f, 0.75f}, fallScaleOneTime).SetTarget(gameObject());
    // From here gravity moves the toy, and OnTriggerEnter2D continues the sequence.
    SetActiveRigidbody(true);
}

void MultiSurpriseAttachmentScript::SetActiveRigidbody(bool value) {
    if (auto* b = myBody.get()) b->SetBodyType(value ? engine::RigidbodyType2D::Dynamic : engine::RigidbodyType2D::Kinematic);
}

void MultiSurpriseAttachmentScript::Collect() {
    if (auto* m = MultipleBalloonSurprisePopManager::Instance())
        m->DirectCollecttion(transform(), visualSR ? visualSR->sprite : nullptr);
}

void MultiSurpriseAttachmentScript::MoveAndCollect() {
    if (auto* m = MultipleBalloonSurprisePopManager::Instance())
        m->CollectObjects(transform(), visualSR ? visualSR->sprite : nullptr);
}

void MultiSurpriseAttachmentScript::OnTriggerEnter2D(engine::Collider2D* other) {
    // Contacts before the toy has reached the centre are ignored.
    if (!other || !canCollect) return;
    const std::string& tag = other->gameObject()->tag;
    if (tag == "Detector") {
        if (auto* b = myBody.get()) {
            b->SetBodyType(engine::RigidbodyType2D::Kinematic);
            // Turning kinematic does not by itself cancel the fall speed; left in place, it would
            // keep carrying the toy down through the floor.
            b->SetVelocity({0, 0});
        }
        if (auto* mv = movementScript.get()) mv->SetEnabled(true);
    } else if (tag == "Destroyer") {
        // Cleared before collecting, so another contact with the mouth cannot fill a second slot
        // with the same toy.
        canCollect = false;
        Collect();
    }
}

// ---- balloon ----

void MultiBalloonDataSetter::SetBalloonVisuals(std::shared_ptr<engine::Sprite> l1, std::shared_ptr<engine::Sprite> l2,
                                               std::shared_ptr<engine::Sprite> l3) {
    // A null sprite is written as well and leaves that skin blank.
    if (auto* r = visual_Layer_1.get()) r->sprite = std::move(l1);
    if (auto* r = visual_Layer_2.get()) r->sprite = std::move(l2);
    if (auto* r = visual_Layer_3.get()) r->sprite = std::move(l3);
}

// Index 0 is the innermost skin and 2 the outermost; other values do nothing. Only the skin's own
// object is switched off, so the balloon stays touchable.
void MultiBalloonDataSetter::SetVisualsOff(int index) {
    engine::SpriteRenderer* r = index == 0 ? visual_Layer_1.get() : index == 1 ? visual_Layer_2.get() : index == 2 ? visual_Layer_3.get() : nullptr;
    if (r) r->gameObject()->SetActive(false);
}

void MultiBalloonDataSetter::SetBalloonMovementData(bool canMove, BalloonDataSO::BalloonMoveDirection direction, float speed) {
    auto* m = balloonMainMovement.get();
    if (!m) return;
    m->SetBalloonMoveDirection(direction);
    m->SetBalloonSpeed(speed);
    m->SetCanMove(canMove);
}

void MultiBalloonDataSetter::SetBalloonEffectData(bool canEffect, BalloonDataSO::BalloonEffectType type, float speed, float amplitude) {
    auto* e = balloonEffectDirection.get();
    if (!e) return;
    e->SetBalloonEffectType(type);
    e->SetBalloonEffectSpeed(speed);
    e->SetBalloonEffectAmplitude(amplitude);
    e->SetCanEffect(canEffect);
}

// Releases the hidden toy and starts its show. Call it before destroying the balloon.
void MultiBalloonDataSetter::ActivateAttachment() {
    engine::GameObject* go = attachmentParemtGo.get();
    if (!go) return;
    go->SetActive(true);
    // Unparenting is what saves the toy, which as a child would be destroyed with the balloon a
    // moment later.
    go->transform()->SetParent(nullptr, true);
    auto* spawner = MultiBalloonSurpriseSpawnner::Instance();
    // Without a spawner the toy keeps the picture it was built with.
    if (auto* r = attachmentVisual.get(); r && spawner) r->sprite = spawner->GetRandomAttachment();
    if (auto* a = go->GetComponent<MultiSurpriseAttachmentScript>()) a->DoAnim();
}

void MultiBalloonDataSetter::SetPopEffectColors(engine::Color c1, engine::Color c2, engine::Color c3) {
    popeffectColor_Layer_1 = c1;
    popeffectColor_Layer_2 = c2;
    popeffectColor_Layer_3 = c3;
}

void MultiBalloonDataSetter::SetAttachmentVisual(std::shared_ptr<engine::Sprite> s) {
    if (auto* r = attachmentVisual.get()) r->sprite = std::move(s);
}

void MultiBalloonDataSetter::SetAttachmentGO(bool value) {
    if (attachmentParemtGo) attachmentParemtGo->SetActive(value);
}

engine::Color MultiBalloonDataSetter::GetColorAtIndex(int index) const {
    switch (index) {
    case 0: return popeffectColor_Layer_1;
    case 1: return popeffectColor_Layer_2;
    case 2: return popeffectColor_Layer_3;
    // White for an index outside the three skins.
    default: return {1, 1, 1, 1};
    }
}

// ---- peeling ----

void MultiBalloonSurpriseTapHandler::Awake() {
    multiBalloonDataSetter = engine::Ref<MultiBalloonDataSetter>(GetComponent<MultiBalloonDataSetter>());
    balloonMainMovementScript = engine::Ref<BalloonMainMovement>(GetComponent<BalloonMainMovement>());
}

void MultiBalloonSurpriseTapHandler::Start() {
    // Taps needed to pop the balloon: one per skin.
    if (auto* s = multiBalloonDataSetter.get()) canClickCounter = s->totalVisuals;
}

void MultiBalloonSurpriseTapHandler::OnEnable() {
    downId_ = OnDown.Add([this](engine::GameObject* g, engine::Vec3 p) { OnPointerDown(g, p); });
    enterId_ = OnEnter.Add([this](engine::GameObject* g, engine::Vec3 p) { OnPointerEnter(g, p); });
}

void MultiBalloonSurpriseTapHandler::OnDisable() {
    OnDown.Remove(downId_);
    OnEnter.Remove(enterId_);
}

void MultiBalloonSurpriseTapHandler::OnPointerDown(engine::GameObject*, engine::Vec3) { Accept(); }
void MultiBalloonSurpriseTapHandler::OnPointerEnter(engine::GameObject*, engine::Vec3) { Accept(); }

void MultiBalloonSurpriseTapHandler::Accept() {
    // A touch can raise both a press and an enter; without this pause of a tenth of a second, one
    // tap could peel two skins. The pause also begins after a touch that PointerMethod turned
    // down.
    if (justClicked) return;
    PointerMethod();
    StartCoroutine(ResetJustClickedFlag());
}

engine::Routine MultiBalloonSurpriseTapHandler::ResetJustClickedFlag() {
    justClicked = true;
    co_await engine::WaitForSeconds{0.1f};
    justClicked = false;
}

void MultiBalloonSurpriseTapHandler::DisablePoppedVisual(int index) {
    if (auto* s = multiBalloonDataSetter.get()) s->SetVisualsOff(index);
}

void MultiBalloonSurpriseTapHandler::PointerMethod() {
    // Balloons still below the height limit cannot be peeled, and a refused touch costs no skin.
    if (!canClick || transform()->position().y < yCanClickLimit) return;
    // After the decrement, k is both the index of the skin to remove and the number left. With
    // three skins the taps give 2, 1 and 0: outermost, middle, then the final pop.
    int k = --canClickCounter;
    auto* setter = multiBalloonDataSetter.get();
    popEffectColor = setter ? setter->GetColorAtIndex(k) : engine::Color{1, 1, 1, 1};
    DisablePoppedVisual(k);
    SpawnPopEffect(popEffectTemplate, transform()->position(), popEffectScaleFactor, popEffectColor);
    auto* manager = MultipleBalloonSurprisePopManager::Instance();
    if (manager) manager->PlayAudio_BalloonPop(0);
    if (k > 0) {
        // The size check lets a shorter speed list simply leave the current speed unchanged.
        if (auto* m = balloonMainMovementScript.get(); m && k - 1 < static_cast<int>(moveSpeed.size()))
            m->SetBalloonSpeed(moveSpeed[static_cast<size_t>(k - 1)]);
        return;
    }
    canClick = false;
    // The final pop of any balloon ends the tutorial, not only the one the finger points at.
    if (auto* spawner = MultiBalloonSurpriseSpawnner::Instance()) spawner->HideTutoMethod();
    // Has to run before Destroy below, so the toy can leave its parent.
    if (manager && manager->WillHaveSurprise() && setter) setter->ActivateAttachment();
    engine::Destroy(gameObject());
}

// ---- spawner ----

MultiBalloonSurpriseSpawnner* MultiBalloonSurpriseSpawnner::Instance() { return InstanceOf<MultiBalloonSurpriseSpawnner>().get(); }

void MultiBalloonSurpriseSpawnner::Awake() {
    auto& ref = InstanceOf<MultiBalloonSurpriseSpawnner>();
    if (!ref) ref = engine::Ref<MultiBalloonSurpriseSpawnner>(this);
}

void MultiBalloonSurpriseSpawnner::Start() {
    // Both limits are positive distances from the centre: balloons appear between minus the first
    // and plus the second. They have to be set before the coroutine starts, since its first
    // balloon uses them.
    _initialXRangeMin = ScreenBoundsManager::GetScreenHalfWidth() - xRangeOffsetLeft;
    _initialXRangeMax = ScreenBoundsManager::GetScreenHalfWidth() - xRangeOffsetRight;
    _initialYPos = -ScreenBoundsManager::GetScreenHalfHeight() - ySpawnOffset;
    StartCoroutine(GenerateGameData());
}

// The first balloon comes at once. The interval is read anew on each round, so a change takes
// effect from the next wait.
engine::Routine MultiBalloonSurpriseSpawnner::GenerateGameData() {
    while (true) {
        SetBalloonData();
        co_await engine::WaitForSeconds{balloonSpawnInterval};
    }
}

float MultiBalloonSurpriseSpawnner::CrossingTime(float speed) const {
    // From below the screen to a balloon's height past the top edge.
    float distance = ScreenBoundsManager::GetScreenHalfHeight() * 2 + ySpawnOffset + 3;
    // With a half height of 5, a spawn offset of 1 and a speed of 1.5, the distance is 14 and the
    // time about 9.3 seconds. The floor of 0.1 prevents division by zero for a balloon that stands
    // still.
    return distance / std::max(speed, 0.1f);
}

// Keeps neighbouring spawns apart by pushing x away from the previous p until the gap is met; a
// push past the edge flips to the other side. With a gap of 3 and limits of 6, x 1 near p 2
// becomes -1, while x -5 near p -4 goes to -7, flips to 7 and is clamped to 6. The clamp needs
// -rangeMin to be no greater than rangeMax.
float SpreadSpawnX(float x, float p, float gap, float rangeMin, float rangeMax) {
    float d = std::fabs(x - p);
    if (d < gap) {
        float shortfall = gap - d;
        if (x < p) {
            x -= shortfall;
            if (x <= -rangeMin) x = -x;
        } else if (x > p) {
            x += shortfall;
            if (x >= rangeMax) x = -x;
        }
    }
    return std::clamp(x, -rangeMin, rangeMax);
}

engine::Vec3 MultiBalloonSurpriseSpawnner::GetRandomPos() {
    float x = engine::Random::Range(-_initialXRangeMin, _initialXRangeMax);
    x = SpreadSpawnX(x, _prevSpawnPos.x, MINIMUM_DISTANCE_OFFSET, _initialXRangeMin, _initialXRangeMax);
    // Remembers the adjusted position, so the next spacing is measured from where the balloon
    // really appeared. Call once per spawn.
    _prevSpawnPos = {x, _initialYPos, 0};
    return _prevSpawnPos;
}

namespace {
// The used list carries the picker's memory between calls, so each sprite list needs its own. On
// an empty list the index is left untouched.
std::shared_ptr<engine::Sprite> Pick(const SpriteList& list, std::vector<int>& used, int relax, int* index = nullptr) {
    if (list.empty()) return nullptr;
    int i = RandomFromListGetter::GetRandomNonRepetitiveNumber(used, static_cast<int>(list.size()), true, relax);
    if (index) *index = i;
    return list[static_cast<size_t>(i)];
}
// Returns white when the colour list is shorter than the sprite list.
engine::Color At(const std::vector<engine::Color>& list, int i) {
    return i >= 0 && static_cast<size_t>(i) < list.size() ? list[static_cast<size_t>(i)] : engine::Color{1, 1, 1, 1};
}
} // namespace

std::shared_ptr<engine::Sprite> MultiBalloonSurpriseSpawnner::GetRandomAttachment() {
    return Pick(attachmentsSpriteArray, usedAttachmentIndexList, lastElementRelaxationForAttachment);
}

// Creates and dresses one balloon; null when the template cannot be instantiated.
engine::GameObject* MultiBalloonSurpriseSpawnner::SetBalloonData() {
    engine::GameObject* balloon = engine::Instantiate(balloonTemplate, balloonParent.get());
    if (!balloon) return nullptr;
    balloon->transform()->SetPosition(GetRandomPos());
    // The template's own scale is saved before zeroing, as it is the target of the grow-in tween.
    engine::Vec3 scale = balloon->transform()->localScale();
    balloon->transform()->SetLocalScale({0, 0, 0});
    engine::Ref<engine::Transform> ref(balloon->transform());
    engine::Ref<MultiBalloonSurpriseSpawnner> self(this);
    engine::DoScale(balloon->transform(), scale, 0.3f).SetTarget(balloon).OnComplete([ref, self] {
        // Only the first balloon to finish growing gets the tutorial; the references cover a
        // balloon or spawner that is gone by then.
        if (!self || !ref || self->isTutoShown) return;
        self->ShowTutoMethod(ref.get());
        // Set after the call, because ShowTutoMethod returns at once when the flag is already
        // true.
        self->isTutoShown = true;
    });
    // Zero remains if a sprite list is empty. Each layer draws on its own, so two skins of a
    // balloon may share a colour.
    int i1 = 0, i2 = 0, i3 = 0;
    auto s1 = Pick(balloonsSpriteArray_Layer_1, usedBalloonSpriteIndexList_Layer_1, lastElementRelaxationFor_Layer_1, &i1);
    auto s2 = Pick(balloonsSpriteArray_Layer_2, usedBalloonSpriteIndexList_Layer_2, lastElementRelaxationFor_Layer_2, &i2);
    auto s3 = Pick(balloonsSpriteArray_Layer_3, usedBalloonSpriteIndexList_Layer_3, lastElementRelaxationFor_Layer_3, &i3);
    if (auto* setter = balloon->GetComponent<MultiBalloonDataSetter>()) {
        setter->SetBalloonVisuals(s1, s2, s3);
        setter->SetPopEffectColors(At(popEffectColorArrayAccordingTo_Layer_1, i1), At(popEffectColorArrayAccordingTo_Layer_2, i2),
                                   At(popEffectColorArrayAccordingTo_Layer_3, i3));
        setter->SetBalloonMovementData(balloonMovementData.canMove, balloonMovementData.balloonMoveDirection,
                                       balloonMovementData.balloonMoveSpeed);
        setter->SetBalloonEffectData(balloonEffectData.canEffect, balloonEffectData.balloonEffectType,
                                     balloonEffectData.balloonEffectSpeed, balloonEffectData.balloonEffectAmplitude);
    }
    // A lifetime of 0 removed every balloon at once; unset, it is the time to cross the screen.
    float life = balloonDestroyTime > 0 ? balloonDestroyTime : CrossingTime(balloonMovementData.balloonMoveSpeed);
    // Scheduled at birth, so balloons nobody pops are removed too. Peeling speeds the balloon up
    // in this game, so the time worked out from the starting speed still suffices.
    engine::Destroy(balloon, life);
    return balloon;
}

void MultiBalloonSurpriseSpawnner::ShowTutoMethod(engine::Transform* target) {
    if (isTutoShown || !fingerTapScript) return;
    fingerTapScript->gameObject()->SetActive(true);
    fingerTapScript->SetTargetTransform(target, true, -1);
    fingerTapScript->ShowTutoMethod();
    isTutoPlaying = true;
}

void MultiBalloonSurpriseSpawnner::HideTutoMethod() {
    // isTutoShown is left true, so once hidden the tutorial does not return.
    if (!isTutoPlaying || !fingerTapScript) return;
    fingerTapScript->gameObject()->SetActive(false);
    isTutoPlaying = false;
}

} // namespace Tinyvale::Games::Floatsy2::MultipleBalloonSurprisePop::Scripts
