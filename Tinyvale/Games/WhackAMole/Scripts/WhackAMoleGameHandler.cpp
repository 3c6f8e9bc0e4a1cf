/*
 * Deals out animals and faces from shuffle bags: a bag is filled from its source list, emptied by
 * random draws, and refilled when the next draw finds it empty. The holes share one animal bag,
 * while faces have a bag per expression set. It also creates the hand hint and stores the setting
 * that ends it for good.
 */
#include "Tinyvale/Games/WhackAMole/Scripts/WhackAMoleGameHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/platform/Settings.h"
#include "engine/render/SpriteRenderer.h"

namespace WhackAMole::Scripts {

namespace {
// Takes a random element out of the bag; the bag must not be empty, so callers refill and check
// first.
template <class T>
T DrawFrom(std::vector<T>& bag) {
    int i = engine::Random::Range(0, static_cast<int>(bag.size()));
    T picked = bag[static_cast<size_t>(i)];
    bag.erase(bag.begin() + i);
    return picked;
}
} // namespace

AnimationData MoleData::GetRandomExpression(const AnimationData&) const {
    if (!expressionData) return {};
    if (auto* handler = WhackAMoleGameHandler::Instance()) return handler->DrawExpression(*expressionData);
    return expressionData->animationDataList.empty() ? expressionData->defaultAnimationData : expressionData->animationDataList.front();
}

MoleData WhackAMoleGameHandler::GetRandomMole() {
    // With four animals and five holes, the fifth draw refills the bag, so two holes can show the
    // same animal.
    if (tempMoleList.empty()) tempMoleList = _moleList;
    if (tempMoleList.empty()) return {};
    return DrawFrom(tempMoleList);
}

AnimationData WhackAMoleGameHandler::DrawExpression(const ExpressionData& data) {
    // The key is the set's address, which copies of a MoleData share through their pointer.
    auto& bag = tempAnimationDataLists[&data];
    if (bag.empty()) bag = data.animationDataList;
    if (bag.empty()) return data.defaultAnimationData;
    return DrawFrom(bag);
}

engine::GameObject* WhackAMoleGameHandler::SpawnHandTutorial(engine::Transform* parent) {
    if (engine::Settings::GetInt(kTutorialKey, 0) != 0 || _handTutorialTemplate.empty()) return nullptr;
    engine::GameObject* hand = engine::Instantiate(_handTutorialTemplate, parent);
    if (!hand) return nullptr;
    hand->transform()->SetLocalPosition({0, 0, 0});
    if (auto* r = hand->GetComponentInChildren<engine::SpriteRenderer>()) r->sortingOrder = 50;
    // Parented to the animal; the hole is the animal's parent.
    float holeScale = parent && parent->parent() ? parent->parent()->localScale().x : 1.f;
    // A scale of 1, also used when there is no grandparent, gives a factor of 1 and keeps the
    // template's size.
    hand->transform()->SetLocalScale(hand->transform()->localScale() * (2 - holeScale));
    isHandTutorialSpawned = true;
    return hand;
}

void WhackAMoleGameHandler::SetTutorialComplete() {
    // Writes the setting on the first tap only.
    if (engine::Settings::GetInt(kTutorialKey, 0) == 0) engine::Settings::SetInt(kTutorialKey, 1);
}

} // namespace WhackAMole::Scripts
