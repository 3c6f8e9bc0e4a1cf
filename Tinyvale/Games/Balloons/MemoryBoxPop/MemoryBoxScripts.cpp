/*
 * Runs the rounds of the game as coroutines on the manager. GenerateGameData deals the balloons,
 * shows them, closes the boxes, picks the answer and unlocks taps. BoxScript::Tap locks the boxes
 * and asks CheckResult, which starts GameOverMethod on a match; otherwise the box shakes, closes
 * and unlocks the row again. GameOverMethod ends by starting the next round. The waits are fixed
 * times that have to cover the clips and tweens started before them, so a change to one length
 * needs the matching wait checked.
 */
#include "Tinyvale/Games/Balloons/MemoryBoxPop/MemoryBoxScripts.h"

#include "RyxBase/Common/Scripts/TutorialPrefsHandler.h"
#include "RyxBase/Common/Scripts/TutorialTimer.h"
#include "RyxBase/Common/Scripts/VictoryAnimationHandler.h"
#include "Tinyvale/Games/Balloons/Common/RandomFromListGetter.h"
#include "core/PluginManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"

namespace {
// A function static, so it is built on first use. Instance returns null while it is empty, and
// callers test for that.
engine::Ref<MemoryBoxPopManager>& InstanceRef() {
    static engine::Ref<MemoryBoxPopManager> ref;
    return ref;
}
using Tinyvale::Games::Common::Scripts::TutorialMode;
using Tinyvale::Games::Common::Scripts::TutorialPrefsHandler;
using Tinyvale::Games::Common::Scripts::TutorialTimer;
using Tinyvale::Games::Common::Scripts::VictoryAnimationHandler;
} // namespace

// ---- character ----

void MemoryBoxCharacterScript::Play(const std::string& state) {
    if (auto* a = animator.get(); a && !state.empty()) a->Play(state, -1, 0);
}

// Null hides the balloon, and its string with it. The test must come before the move, which leaves
// s null.
void MemoryBoxCharacterScript::SetBalloonSR(std::shared_ptr<engine::Sprite> s) {
    if (auto* r = balloonSR.get()) {
        r->gameObject()->SetActive(s != nullptr);
        r->sprite = std::move(s);
    }
}

// ---- box ----

void BoxScript::OnEnable() {
    // The id is kept so OnDisable can remove this very handler. Without that, each re-enable would
    // add another and one tap would be handled several times.
    clickId_ = OnClick.Add([this](engine::GameObject*, engine::Vec3) { Tap(); });
}

void BoxScript::OnDisable() { OnClick.Remove(clickId_); }

// The state names live on the manager, so without one the box stays as it is.
void BoxScript::PlayBoxOpenAnimation() {
    if (auto* m = MemoryBoxPopManager::Instance(); m && myAnimator) myAnimator->Play(m->GetBoxOpenAnimConstant(), -1, 0);
}
void BoxScript::PlayBoxCloseAnimation() {
    if (auto* m = MemoryBoxPopManager::Instance(); m && myAnimator) myAnimator->Play(m->GetBoxCloseAnimConstant(), -1, 0);
}
void BoxScript::PlayBoxIdleAnimation() {
    if (auto* m = MemoryBoxPopManager::Instance(); m && myAnimator) myAnimator->Play(m->GetBoxIdleAnimConstant(), -1, 0);
}

void BoxScript::SetInsideBallon(std::shared_ptr<engine::Sprite> s) {
    if (auto* r = insideBalloon.get()) r->sprite = std::move(s);
}

std::shared_ptr<engine::Sprite> BoxScript::GetInsideBalloon() const { return insideBalloon ? insideBalloon->sprite : nullptr; }

// Locks before checking, so a second tap can't start another result while this one plays. Wrong
// lifts the lock after about 1.5 s; after a win the next round does, once its boxes have been
// shown. The separate balloon may be set after CheckResult, as GameOverMethod reads it only when
// the flight ends, well over a second later.
void BoxScript::Tap() {
    if (!canClick) return;
    auto* m = MemoryBoxPopManager::Instance();
    PlayBoxOpenAnimation();
    if (!m) return;
    m->PlayBoxOpenAudio(0);
    m->CanClickSetForAllBoxes(false);
    if (m->CheckResult(insideBalloon ? insideBalloon->transform() : transform(), GetInsideBalloon()))
        m->SetCorrectSeparatedBalloon(separateBalloon);
    else
        StartWrong();
}

void BoxScript::StartWrong() { StartCoroutine(Wrong()); }

engine::Routine BoxScript::Wrong() {
    co_await engine::WaitForSeconds{1};
    auto* m = MemoryBoxPopManager::Instance();
    if (m) {
        m->PlayWrongAudio(0);
        m->PlayCharacterAnim_Sad();
    }
    // Upright first, so the punch swings around zero and not around a leftover angle.
    transform()->SetLocalEulerAngles({0, 0, 0});
    // The tween may finish after the box is gone, so its callback tests a Ref instead of using
    // this.
    engine::Ref<BoxScript> self(this);
    engine::DoPunchRotation(transform(), {0, 0, wrongShakeZval}, 0.5f, 10, 5)
        .SetEase(engine::Ease::InOutSine)
        .SetTarget(gameObject())
        .OnComplete([self] {
            if (!self) return;
            self->PlayBoxCloseAnimation();
            if (auto* mm = MemoryBoxPopManager::Instance()) mm->PlayBoxCloseAudio(0);
        });
    co_await engine::WaitForSeconds{0.5f};
    // Looked up again because the manager may have gone during the wait.
    if ((m = MemoryBoxPopManager::Instance())) m->CanClickSetForAllBoxes(true);
}

// ---- manager ----

MemoryBoxPopManager* MemoryBoxPopManager::Instance() { return InstanceRef().get(); }

// The first manager to wake takes the slot, and another does not replace it while it is there. The
// scales are noted now because the rounds shrink both objects to zero and need the way back.
void MemoryBoxPopManager::Awake() {
    if (!InstanceRef()) InstanceRef() = engine::Ref<MemoryBoxPopManager>(this);
    if (characterHolder) characterHolderInitialScale = characterHolder->transform()->localScale().x;
    if (thoughtHolder) thoughtBoxInitialScale = thoughtHolder->transform()->localScale().x;
}

// Remembers where the scene put the holder, out of view. With the root at the origin, BuildGame's
// 14 replaces the default x of 8.
void MemoryBoxPopManager::Start() {
    if (characterHolder) {
        characterNotVisible_XPos = characterHolder->transform()->position().x;
        characterStart_YPos = characterHolder->transform()->position().y;
    }
}

void MemoryBoxPopManager::StartGame() { StartCoroutine(GenerateGameData(0)); }

// Read from the children on each call, in child order, and empty without a parent. The pointers
// are plain, so GenerateGameData asks again between its stages.
std::vector<BoxScript*> MemoryBoxPopManager::Boxes() const {
    std::vector<BoxScript*> boxes;
    if (auto* p = boxParent.get())
        for (int i = 0; i < p->childCount(); ++i)
            if (auto* b = p->GetChild(i)->GetComponent<BoxScript>()) boxes.push_back(b);
    return boxes;
}

// Takes the first child, so an old character must be gone before a new one is added.
MemoryBoxCharacterScript* MemoryBoxPopManager::Character() const {
    auto* p = characterParent.get();
    return p && p->childCount() > 0 ? p->GetChild(0)->GetComponent<MemoryBoxCharacterScript>() : nullptr;
}

void MemoryBoxPopManager::CanClickSetForAllBoxes(bool value) {
    waitingForTap_ = value;
    for (auto* b : Boxes()) b->SetCanClick(value);
}

void MemoryBoxPopManager::PlayCharacterAnim_Idle() { if (auto* c = Character()) c->PlayCharacterAnim_Idle(); }
void MemoryBoxPopManager::PlayCharacterAnim_Thinking() { if (auto* c = Character()) c->PlayCharacterAnim_Thinking(); }
void MemoryBoxPopManager::PlayCharacterAnim_Happy() { if (auto* c = Character()) c->PlayCharacterAnim_Happy(); }
void MemoryBoxPopManager::PlayCharacterAnim_Sad() { if (auto* c = Character()) c->PlayCharacterAnim_Sad(); }

// Only the list's address goes to the coroutine, so the list must outlive the delay; the callers
// pass member lists.
void MemoryBoxPopManager::Play(const AudioList& list, float delay) { StartCoroutine(DelayPlay(&list, delay)); }

engine::Routine MemoryBoxPopManager::DelayPlay(const AudioList* list, float delay) {
    if (delay > 0) co_await engine::WaitForSeconds{delay};
    if (!list || list->empty()) co_return;
    // Range has to leave out its upper bound here for the index to stay inside the list; one clip
    // gives index 0.
    auto& clip = (*list)[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list->size())))];
    if (auto* pm = PluginManager::Instance()) pm->PlaySound(clip);
}

// Compares sprite pointers, not pictures: a box is right if it holds the very sprite object shown
// in the thought. A box without a sprite is never right, even while the thought is empty. If two
// boxes held the same sprite, either would win.
bool MemoryBoxPopManager::CheckResult(engine::Transform* balloon, std::shared_ptr<engine::Sprite> balloonSprite) {
    bool right = balloonSprite && thoughtBalloonSR && balloonSprite == thoughtBalloonSR->sprite;
    if (right) StartCoroutine(GameOverMethod(engine::Ref<engine::Transform>(balloon)));
    return right;
}

// One round up to the point where the player may tap. It first restores what the last round left
// changed, such as the holder's zero scale and the lowered box row, and keeps the boxes locked
// until the answer is set.
engine::Routine MemoryBoxPopManager::GenerateGameData(float delay) {
    if (auto* timer = TutorialTimer::Instance()) timer->StopTimer();
    if (delay > 0) co_await engine::WaitForSeconds{delay};
    if (auto* r = thoughtBalloonSR.get()) r->sprite = nullptr;
    if (auto* p = boxParent.get()) p->SetPosition({p->position().x, boxParentStartYpos, p->position().z});
    if (auto* h = characterHolder.get()) {
        h->transform()->SetPosition({characterNotVisible_XPos, characterStart_YPos, 0});
        h->transform()->SetLocalScale({characterHolderInitialScale, characterHolderInitialScale, characterHolderInitialScale});
    }
    if (thoughtHolder) thoughtHolder->transform()->SetLocalScale({0, 0, 0});
    std::vector<BoxScript*> boxes = Boxes();
    for (auto* b : boxes) b->PlayBoxIdleAnimation();
    CanClickSetForAllBoxes(false);
    // Destroyed at once, since Character takes child 0 and must find the new one. Counting down
    // keeps the remaining indexes valid as children drop out.
    if (auto* p = characterParent.get())
        for (int i = p->childCount() - 1; i >= 0; --i) engine::DestroyImmediate(p->GetChild(i)->gameObject());

    if (!allCharacterArray.empty()) {
        randomCharacterIndex = RandomFromListGetter::GetRandomNonRepetitiveNumber(
            usedCharacterIndexListSEt, static_cast<int>(allCharacterArray.size()), true, lastElementRelaxationForCharacter);
        if (auto* c = engine::Instantiate(allCharacterArray[static_cast<size_t>(randomCharacterIndex)], characterParent.get()))
            c->transform()->SetLocalPosition({0, 0.9f, 0});
    }
    for (auto* b : boxes) {
        if (balloonSpriteArray.empty()) break;
        choosenBalloonIndex = RandomFromListGetter::GetRandomNonRepetitiveNumber(
            usedBalloonIndexesHashSet, static_cast<int>(balloonSpriteArray.size()), true, lastElementRelaxationForBalloons);
        b->SetInsideBallon(balloonSpriteArray[static_cast<size_t>(choosenBalloonIndex)]);
        // If this list is the shorter one, the box keeps the separate balloon it had.
        if (static_cast<size_t>(choosenBalloonIndex) < sepateBalloonSpriteArray.size())
            b->SetSeparateBallon(sepateBalloonSpriteArray[static_cast<size_t>(choosenBalloonIndex)]);
    }
    // All are hidden first, then pop up 0.075 s apart. Four boxes make three waits, 0.225 s, as
    // nothing is waited for after the last; the opening clips start while it is still growing.
    for (auto* b : boxes) b->transform()->SetLocalScale({0, 0, 0});
    PlayBoxAppearAudio(0);
    for (size_t k = 0; k < boxes.size(); ++k) {
        engine::Ref<BoxScript> box(boxes[k]);
        engine::DoScale(box->transform(), 1.f, 0.35f).SetEase(engine::Ease::OutBack).SetTarget(box->gameObject());
        if (k + 1 < boxes.size()) co_await engine::WaitForSeconds{0.075f};
    }
    boxes = Boxes();
    for (auto* b : boxes) b->PlayBoxOpenAnimation();
    PlayBoxOpenAudio(0);
    // Counted from the start of the opening, so 0.45 s of the default 2 s is the balloon rising.
    co_await engine::WaitForSeconds{boxOpenShowTime};
    boxes = Boxes();
    for (auto* b : boxes) b->PlayBoxCloseAnimation();
    PlayBoxCloseAudio(0);
    co_await engine::WaitForSeconds{0.5f};
    // Both moves start together, and the wait below is for the character's, by default the longer
    // at 1 s against 0.5 s.
    if (auto* p = boxParent.get()) engine::DoMoveY(p, boxParentEndYpos, boxMoveUpAnimTime).SetTarget(p->gameObject());
    if (auto* h = characterHolder.get()) engine::DoMoveX(h->transform(), characterVisible_XPos, characterAppearTime).SetTarget(h);
    PlayCharacterSlideInAudio(0);
    co_await engine::WaitForSeconds{characterAppearTime};

    boxes = Boxes();
    if (boxes.empty()) co_return;
    randomBoxIndex = engine::Random::Range(0, static_cast<int>(boxes.size()));
    // Copied from one of the boxes, so at least one is sure to match. It must be in place before
    // taps are allowed.
    if (auto* r = thoughtBalloonSR.get()) r->sprite = boxes[static_cast<size_t>(randomBoxIndex)]->GetInsideBalloon();
    if (thoughtHolder)
        engine::DoScale(thoughtHolder->transform(), thoughtBoxInitialScale, 0.3f).SetEase(engine::Ease::OutBack).SetTarget(thoughtHolder.get());
    CanClickSetForAllBoxes(true);
    PlayCharacterAnim_Thinking();
    engine::Log::Info("MemoryBoxPop: the character thinks of box " + std::to_string(randomBoxIndex));
    // Held as a Ref over the wait. The hint then points at the right box.
    engine::Ref<BoxScript> target(boxes[static_cast<size_t>(randomBoxIndex)]);
    co_await engine::WaitForSeconds{0.5f};
    if (auto* hint = TutorialPrefsHandler::Instance(); hint && target) hint->SetMode(TutorialMode::Tap, target->transform());
    if (auto* timer = TutorialTimer::Instance()) timer->StartTimer();
}

// The winning end of a round, about 5.5 s with four boxes: 1 s with the box open, 0.15 s of
// stagger, 0.6 s of shrinking, 3.05 s for the flight and the cheer, 0.7 s to clear away.
engine::Routine MemoryBoxPopManager::GameOverMethod(engine::Ref<engine::Transform> balloon) {
    if (auto* timer = TutorialTimer::Instance()) timer->StopTimer();
    co_await engine::WaitForSeconds{1};
    PlayCorrectAudio(0);
    if (auto* v = VictoryAnimationHandler::Instance()) v->VictoryAnim();
    engine::Ref<engine::GameObject> copy;
    if (balloon) {
        // A copy flies, so the original stays with its box for the next round. It gets a parent of
        // its own, where the shrinking boxes don't scale it.
        engine::GameObject* c = engine::Instantiate(balloon->gameObject(), cloneballoonParent.get());
        if (c) {
            c->transform()->SetPosition(balloon->position());
            c->transform()->SetRotation(engine::Quat::Identity());
            float s = (boxParent ? boxParent->localScale().x : 1.f) * cloneBalloonScaleFactor;
            c->transform()->SetLocalScale({s, s, s});
            if (auto* r = c->GetComponent<engine::SpriteRenderer>()) r->SetSortingLayerName("Foreground");
            copy = engine::Ref<engine::GameObject>(c);
        }
        balloon->gameObject()->SetActive(false);
    }
    std::vector<BoxScript*> boxes = Boxes();
    for (size_t k = 0; k < boxes.size(); ++k) {
        engine::Ref<BoxScript> box(boxes[k]);
        engine::DoScale(box->transform(), 0.f, 0.35f).SetEase(engine::Ease::OutBounce).SetTarget(box->gameObject());
        if (k + 1 < boxes.size()) co_await engine::WaitForSeconds{0.05f};
    }
    if (thoughtHolder) {
        engine::Ref<engine::GameObject> thought = thoughtHolder;
        engine::DoScale(thought->transform(), 0.f, 0.35f).SetTarget(thought.get()).OnComplete([thought] {
            if (thought) thought->SetActive(false);
        });
    }
    co_await engine::WaitForSeconds{0.6f};
    // Back on while its box is at zero scale: the last box needed only 0.35 s of the 0.6 s just
    // waited.
    if (balloon) balloon->gameObject()->SetActive(true);
    if (copy && characterBalloonHoldingPos) {
        engine::Ref<MemoryBoxPopManager> self(this);
        // Landing swaps the copy for the hand's own balloon in one callback, so from then on it
        // moves with the hand.
        engine::DoMove(copy->transform(), characterBalloonHoldingPos->position(), 0.4f).SetTarget(copy.get()).OnComplete([self, copy] {
            if (!self) return;
            if (auto* c = self->Character()) c->SetBalloonSR(self->correctSeparatedBalloon);
            if (copy) engine::Destroy(copy.get());
            self->PlayCharacterAnim_Happy();
            self->PlayLevelCompleteAudio_Character(0);
            if (auto* p = self->characterParent.get()) engine::DoScale(p, 1.6f, 0.75f).SetTarget(p->gameObject());
            engine::Log::Info("MemoryBoxPop: the character got the balloon");
        });
    }
    // Together 3.05 s from take-off. Less the 0.4 s flight and the 0.75 s growth, the happy
    // character stays at full size for about 1.9 s.
    co_await engine::WaitForSeconds{0.75f};
    co_await engine::WaitForSeconds{2.3f};
    if (auto* h = characterHolder.get()) engine::DoScale(h->transform(), 0.f, 0.35f).SetEase(engine::Ease::OutBounce).SetTarget(h);
    co_await engine::WaitForSeconds{0.6f};
    // Its scale is still 0 here, so nothing shows until the next round grows it.
    if (thoughtHolder) thoughtHolder->SetActive(true);
    // Undoes the growth to 1.6, which sits on the parent and would carry over to the next
    // character.
    if (auto* p = characterParent.get()) p->SetLocalScale({1, 1, 1});
    co_await engine::WaitForSeconds{0.1f};
    // A coroutine of its own, so this one ends and rounds don't nest.
    StartCoroutine(GenerateGameData(0));
}
