/*
 * Runs the puzzle as a loop. Start() settles how many plates are in play, and SetGame() deals a
 * left and a right half to each and scales the plates in. A press locks the other halves, a wrong
 * drop unlocks them after a delay, and a right drop trades halves between plates, after which
 * CheckGameOver() looks for a finished puzzle. Then the plates shrink, the halves are destroyed
 * and SetGame() runs again. The puzzle's state is the hierarchy itself: a half belongs to the
 * plate that is its parent, and equal object names mean the same fruit.
 */
#include "Tinyvale/Games/HalfFruitMatching/HalfFruitsMatching.h"

#include <algorithm>
#include <utility>

#include "RyxBase/GameUtils/Scripts/Basic/Container.h"
#include "RyxBase/GameUtils/Scripts/Basic/Draggable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "utils/Extensions/BehaviourExtensions.h"

using RyxBase::GameUtils::Scripts::Container;
using RyxBase::GameUtils::Scripts::Basic::Draggable;

namespace {
void Play(const HalfFruitsMatching::Clip& clip) {
    if (auto* app = PluginManager::Instance()) app->PlaySound(clip);
}
} // namespace

std::string HalfFruitsMatching::FruitName(const std::string& spriteName) {
    auto cut = spriteName.find('_');
    return cut == std::string::npos ? spriteName : spriteName.substr(0, cut);
}

std::vector<int> HalfFruitsMatching::FisherYatesShuffle(std::vector<int> list) {
    // Place n - 1 trades with one of the first n places, itself included, so a value may stay put:
    // with n = 4, place 3 trades with one of 0 to 3. Lists of none or one come back unchanged.
    for (int n = static_cast<int>(list.size()); n >= 2; --n) {
        int k = engine::Random::Range(0, n);
        std::swap(list[static_cast<size_t>(k)], list[static_cast<size_t>(n - 1)]);
    }
    return list;
}

std::vector<int> HalfFruitsMatching::GenerateDerangement(const std::vector<int>& list) {
    if (list.size() < 2) return list;
    auto deranged = [&](const std::vector<int>& d) {
        for (size_t i = 0; i < list.size(); ++i)
            if (d[i] == list[i]) return false;
        return true;
    };
    // Of the 24 orders of four different values, 9 leave none in place, so a try works about three
    // times in eight. The cap makes sure the loop ends.
    for (int tries = 0; tries < kMaxDerangementTries; ++tries) {
        auto d = FisherYatesShuffle(list);
        if (deranged(d)) return d;
    }
    // Each value one place on: no value stays put when they all differ.
    std::vector<int> rotated(list.begin() + 1, list.end());
    // {2, 0, 3, 1} becomes {0, 3, 1, 2}.
    rotated.push_back(list.front());
    return rotated;
}

void HalfFruitsMatching::Start() {
    // An index below this count is valid in all three lists, which the loops over fruitsInPlay_
    // rely on when they index without a check.
    size_t fruits = std::min({allFruitsParent.size(), spritesLeft.size(), spritesRight.size()});
    // One fruit has no mix to make (a half cannot trade with itself): show nothing rather than spin.
    if (fruits < 2) {
        engine::Log::Error("HalfFruitMatch: " + std::to_string(fruits) + " fruit(s) to play with; at least two are needed");
        fruitsInPlay_ = 0;
        for (auto& slot : allFruitsParent)
            if (slot) slot->SetActive(false);
        return;
    }
    fruitsInPlay_ = static_cast<int>(fruits);
    for (size_t i = fruits; i < allFruitsParent.size(); ++i)
        if (allFruitsParent[i]) allFruitsParent[i]->SetActive(false);
    StartCoroutine(SetGame(0));
}

Draggable* HalfFruitsMatching::DraggableOf(engine::GameObject* half) const {
    return half ? half->GetComponent<Draggable>() : nullptr;
}

std::vector<engine::GameObject*> HalfFruitsMatching::HalvesOf(int slot) const {
    std::vector<engine::GameObject*> out;
    if (slot < 0 || slot >= fruitsInPlay_ || !allFruitsParent[static_cast<size_t>(slot)]) return out;
    auto* t = allFruitsParent[static_cast<size_t>(slot)]->transform();
    // Children without a Draggable are not halves and are left out.
    for (int c = 0; c < t->childCount(); ++c)
        if (auto* go = t->GetChild(c)->gameObject(); go->GetComponent<Draggable>()) out.push_back(go);
    return out;
}

std::vector<engine::GameObject*> HalfFruitsMatching::AllHalves() const {
    std::vector<engine::GameObject*> out;
    for (int s = 0; s < fruitsInPlay_; ++s)
        for (auto* h : HalvesOf(s)) out.push_back(h);
    return out;
}

bool HalfFruitsMatching::IsMatched(int slot) const {
    auto halves = HalvesOf(slot);
    // Each fruit is dealt one left and one right half, so two equal names on a plate make a whole
    // fruit.
    return halves.size() == 2 && halves[0]->name == halves[1]->name;
}

engine::GameObject* HalfFruitsMatching::MakeHalf(int slot, const std::string& templateName,
                                                 const std::shared_ptr<engine::Sprite>& sprite) {
    auto* half = engine::Instantiate(templateName, allFruitsParent[static_cast<size_t>(slot)]->transform());
    if (!half) return nullptr;
    half->transform()->SetLocalPosition({0, 0, 0});
    const std::string fruit = FruitName(sprite ? sprite->name : std::string());
    // From here the object's name is its identity, compared by IsMatched() and onCurrentDrag().
    // The same text goes into both tags below, so halves of one fruit accept each other.
    half->name = fruit;
    if (auto* sr = half->GetComponent<engine::SpriteRenderer>()) sr->sprite = sprite;
    auto* drag = half->GetComponent<Draggable>();
    auto* container = half->GetComponent<Container>();
    if (drag) drag->SetTagToCompare(fruit);
    if (container) container->SetTagToCompare(fruit);
    // The listeners test these references before use, since an event may arrive when the game or
    // the half is gone.
    engine::Ref<HalfFruitsMatching> self(this);
    engine::Ref<engine::GameObject> me(half);
    if (drag) {
        drag->onPointerDownEvent.AddListener(this, [self, me] {
            if (self && me) self->SetOriginalPosition(me.get());
        });
        drag->onIncorrectHandledEvent.AddListener(this, [self] {
            if (self) self->ResetDrag(kLockAfterWrongDrop);
        });
        drag->onCorrectHandledEvent.AddListener(this, [self, me] {
            if (self && me) self->onCurrentDrag(me.get());
        });
    }
    if (container)
        container->onHandleInteraction.AddListener(this, [self, me](engine::Transform*) {
            // Remembers the half that took the drop. onCurrentDrag() finds the target plate
            // through it, so it must be set before the correct drop is handled.
            if (self) self->_collidedObject = me;
        });
    // Kept hidden until SetGame() has shrunk the plates, so the deal is not seen at full size.
    half->SetActive(false);
    return half;
}

engine::Routine HalfFruitsMatching::SetGame(float waitTime) {
    if (waitTime > 0) co_await engine::WaitForSeconds(waitTime);
    std::vector<int> order;
    for (int i = 0; i < fruitsInPlay_; ++i) order.push_back(i);
    const auto left = FisherYatesShuffle(order);
    // Deranged against the left order, so no plate starts solved: left {2, 0, 3, 1} with right {0,
    // 3, 1, 2} puts two different fruits on each plate.
    const auto right = GenerateDerangement(left);
    for (int i = 0; i < fruitsInPlay_; ++i) {
        MakeHalf(i, fruit_Left_Template, spritesLeft[static_cast<size_t>(left[static_cast<size_t>(i)])]);
        MakeHalf(i, fruit_Right_Template, spritesRight[static_cast<size_t>(right[static_cast<size_t>(i)])]);
    }
    AddAndRemoveDraggable(true);
    co_await engine::WaitForSeconds(0.5f);
    DisableMatchedPairs();
    // Shrunk before the halves are switched on. The halves are children of the plates, so they
    // grow in with them.
    for (int i = 0; i < fruitsInPlay_; ++i) allFruitsParent[static_cast<size_t>(i)]->transform()->SetLocalScale({0, 0, 0});
    co_await engine::WaitForSeconds(0.5f);
    for (int i = 0; i < fruitsInPlay_; ++i) {
        auto* t = allFruitsParent[static_cast<size_t>(i)]->transform();
        for (int c = 0; c < t->childCount(); ++c) t->GetChild(c)->gameObject()->SetActive(true);
    }
    // The plates start 0.3 s apart: the fourth begins at 0.9 s and is full size at 1.05 s.
    for (int i = 0; i < fruitsInPlay_; ++i)
        engine::DoScale(allFruitsParent[static_cast<size_t>(i)]->transform(), 1.f, kPlateTween).SetDelay(kPlateGap * static_cast<float>(i));
    resetting_ = false;
}

// No position is stored here. Everything is locked first and the pressed half freed afterwards, so
// only one half can be dragged at a time.
void HalfFruitsMatching::SetOriginalPosition(engine::GameObject* half) {
    Play(_PickSound);
    AddAndRemoveDraggable(false);
    if (auto* d = DraggableOf(half)) d->SetIsDraggable(true);
}

void HalfFruitsMatching::AddAndRemoveDraggable(bool value) {
    for (auto* h : AllHalves())
        if (auto* d = DraggableOf(h)) d->SetIsDraggable(value);
    // Runs after the pass above, so that unlocking with `true` still leaves the halves of a
    // finished plate locked.
    for (int s = 0; s < fruitsInPlay_; ++s)
        if (IsMatched(s))
            for (auto* h : HalvesOf(s))
                if (auto* d = DraggableOf(h)) d->SetIsDraggable(false);
}

// After a wrong drop the wait is 0.5 s, longer than the 0.4 s reset set in BuildHalf(), so the
// other halves stay locked until the dropped one is back.
void HalfFruitsMatching::ResetDrag(float delay) {
    Library::Extensions::BehaviourExtensions::Invoke(this, [this] { AddAndRemoveDraggable(true); }, delay);
}

void HalfFruitsMatching::onCurrentDrag(engine::GameObject* half) {
    Play(_CurrectSound);
    auto* accepted = _collidedObject.get();
    auto* slot = accepted ? accepted->transform()->parent() : nullptr;
    if (!half || !slot) return;
    // The child of another fruit trades places with the dropped half. An Apple dropped on a plate
    // of {Apple, Pear} passes the first check and trades with the Pear in the second. On {Pear,
    // Apple} the first check trades, and the second then finds an Apple and does nothing.
    if (slot->childCount() > 0) {
        auto* first = slot->GetChild(0)->gameObject();
        if (first->name != half->name) ExChangesParentAndSetPosition(half, first);
    }
    if (slot->childCount() > 1) {
        auto* second = slot->GetChild(1)->gameObject();
        if (second->name != half->name) ExChangesParentAndSetPosition(half, second);
    }
}

void HalfFruitsMatching::ExChangesParentAndSetPosition(engine::GameObject* a, engine::GameObject* b) {
    // Both parents are read before either half moves, as the first SetParent() changes what
    // parent() returns.
    auto* slotOfA = a->transform()->parent();
    auto* slotOfB = b->transform()->parent();
    a->transform()->SetParent(slotOfB, true);
    b->transform()->SetParent(slotOfA, true);
    // Has to follow the new parents, from which a match is read. One trade can complete both
    // plates.
    DisableMatchedPairs();
    // The drop's own glide and the lift's growth give way to the trade.
    engine::Tweens::Kill(a->transform());
    engine::Tweens::Kill(b->transform());
    // The drag may have left this half enlarged, and with its tweens killed nothing else would
    // bring it back to its normal size.
    a->transform()->SetEulerAngles({0, 0, 0});
    a->transform()->SetLocalScale({1, 1, 1});
    engine::Ref<HalfFruitsMatching> self(this);
    // The longer of the two glides, 0.3 s against 0.2 s, carries the check, so both halves are in
    // place when it runs.
    engine::DoLocalMove(b->transform(), {0, 0, 0}, 0.3f).OnComplete([self] {
        if (self) self->CheckGameOver();
    });
    engine::DoLocalMove(a->transform(), {0, 0, 0}, 0.2f);
}

void HalfFruitsMatching::DisableMatchedPairs() {
    for (int s = 0; s < fruitsInPlay_; ++s)
        if (IsMatched(s))
            for (auto* h : HalvesOf(s))
                if (auto* d = DraggableOf(h)) d->SetEnabled(false);
}

void HalfFruitsMatching::CheckGameOver() {
    AddAndRemoveDraggable(true);
    int matched = 0;
    for (int s = 0; s < fruitsInPlay_; ++s) matched += IsMatched(s);
    if (matched < fruitsInPlay_ || resetting_) return;
    // Stays set until SetGame() has dealt anew, so another glide ending in the meantime cannot
    // count the same puzzle twice.
    resetting_ = true;
    ++puzzlesCompleted_;
    engine::Log::Info("HalfFruitMatch: puzzle " + std::to_string(puzzlesCompleted_) + " complete");
    Library::Extensions::BehaviourExtensions::Invoke(this, [this] { ResetGame(); }, kResetDelay);
}

void HalfFruitsMatching::ResetGame() {
    engine::Ref<HalfFruitsMatching> self(this);
    for (int i = 0; i < fruitsInPlay_; ++i) {
        auto tween = engine::DoScale(allFruitsParent[static_cast<size_t>(i)]->transform(), 0.f, kPlateTween)
                         .SetDelay(kPlateGap * static_cast<float>(i));
        // The last plate has the longest delay, so when its tween ends the others have shrunk too
        // and the halves can go.
        if (i == fruitsInPlay_ - 1)
            tween.OnComplete([self] {
                if (self) self->DestroyObjects();
            });
    }
}

void HalfFruitsMatching::DestroyObjects() {
    // AllHalves() returns a list of its own, so moving halves to another parent does not disturb
    // this loop.
    for (auto* h : AllHalves()) {
        // Out of the plate at once, so the next set-up counts only its own halves.
        h->transform()->SetParent(transform(), true);
        engine::Destroy(h);
    }
    // The empty plates return to full size, so the next halves are attached at normal scale before
    // SetGame() shrinks the plates again.
    for (int i = 0; i < fruitsInPlay_; ++i) allFruitsParent[static_cast<size_t>(i)]->transform()->SetLocalScale({1, 1, 1});
    StartCoroutine(SetGame(1));
}
