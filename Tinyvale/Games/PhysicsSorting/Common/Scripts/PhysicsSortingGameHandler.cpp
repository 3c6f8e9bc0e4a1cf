/*
 * Runs a chain of sorting levels. PhysicsSortingGameHandler is one level: enabling it starts a
 * routine that spawns the objects and raises each basket's target, and every finished snap comes
 * back through AddToSortedObjects, which ends the level once all baskets hold their target.
 * PhysicsSortingHandler owns the list of levels; it waits, resets the finished level behind a
 * circle wipe and enables the next, whose OnEnable starts the cycle again. ResetGame must run
 * between two rounds of a level, because the targets are added up and not set.
 */
#include "Tinyvale/Games/PhysicsSorting/Common/Scripts/PhysicsSortingGameHandler.h"

#include <algorithm>
#include <map>

#include "RyxBase/Core/Hand_Tutorial/Scripts/HandTutorial.h"
#include "RyxBase/GameTemplates/DragAndBounceGame/Scripts/ScreenColliderHandler.h"
#include "RyxBase/GameUtils/Scripts/CircleTransitionHandler.h"
#include "Tinyvale/Games/PhysicsSorting/Christmas/Scripts/ObjectSelector.h"
#include "Tinyvale/Games/PhysicsSorting/Common/Scripts/ObjectHandler.h"
#include "Tinyvale/Games/PhysicsSorting/Common/Scripts/SortingParts.h"
#include "Tinyvale/Games/PhysicsSorting/Size2/Scripts/SizeSortingSharkHelper.h"
#include "core/PluginManager.h"
#include "core/ScreenBoundsManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Settings.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "shell/GameScreen/GameLoader.h"

namespace PhysicsSorting::Common::Scripts {

using RyxBase::GameTemplates::DragAndBounceGame::Scripts::ScreenColliderHandler;
using Tinyvale::Games::PhysicsSorting::Christmas::Scripts::ObjectSelector;

namespace {
constexpr float kHalfScreenHeight = 5.76f;

// Spawning is done per template name: a throwaway copy tells how many looks the kind has.
int SpritesOf(const std::string& objectTemplate) {
    // The cache lasts as long as the program, so a kind is probed once. A template that cannot be
    // made is remembered as 0, and CountOf then falls back to _noOfObjects.
    static std::map<std::string, int> cache;
    if (auto it = cache.find(objectTemplate); it != cache.end()) return it->second;
    int n = 0;
    if (auto* probe = engine::Instantiate(objectTemplate)) {
        if (auto* prefs = probe->GetComponent<ObjectPreferences>()) n = static_cast<int>(prefs->spriteList.size());
        // Destroyed at once, so that the probe never takes part in the scene.
        engine::DestroyImmediate(probe);
    }
    cache[objectTemplate] = n;
    return n;
}
} // namespace

int PhysicsSortingGameHandler::CountOf(const std::string& objectTemplate) const {
    int n = SpritesOf(objectTemplate);
    return n > 0 ? n : _noOfObjects;
}

void PhysicsSortingGameHandler::Awake() {
    SingletonBehaviour::Awake();
    _screenColliderHandler = gameObject()->AddComponent<ScreenColliderHandler>();
    // The lower bound of 1 avoids a division by zero when the screen has no size yet.
    float w = static_cast<float>(std::max(1, engine::Screen::width())), h = static_cast<float>(std::max(1, engine::Screen::height()));
    // Half the aspect ratio: a 2:1 screen gives 1, and 1920 by 1080 gives about 0.89. The scales
    // below are multiplied by it in place, so this must run once per level and not on each enable.
    scaleFactor = w / h * 0.5f;
    float half = ScreenBoundsManager::GetScreenHalfWidth();
    for (size_t i = 0; i < _containerHandlers.size(); ++i) {
        auto& c = _containerHandlers[i];
        if (!c) continue;
        engine::Transform* t = c->transform();
        t->SetLocalScale(t->localScale() * scaleFactor);
        engine::Vec2 at = i < containerPositionsFromCentreLeft.size() ? containerPositionsFromCentreLeft[i] : engine::Vec2{};
        engine::Vec3 p = t->localPosition();
        // x is measured from the left screen edge: with a half width of 10, an offset of 3 and a
        // factor of 1, the basket stands at -7. y is added to the basket's own height.
        t->SetLocalPosition({-half + at.x * scaleFactor, p.y + at.y * scaleFactor, 0});
    }
    for (auto& d : _dropPoints)
        if (d) d->SetLocalScale(d->localScale() * scaleFactor);
    for (auto& o : _otherThingsToScale)
        if (o) {
            // Only the width follows the screen for these; height and depth stay as laid out.
            engine::Vec3 s = o->localScale();
            o->SetLocalScale({s.x * scaleFactor, s.y, s.z});
        }
}

void PhysicsSortingGameHandler::OnEnable() {
    SingletonBehaviour::Awake(); // the enabled level is the current one
    _screenX = 0.85f * ScreenBoundsManager::GetScreenHalfWidth();
    // Reset at each start because GetRandomSpawnPos raises it with every object.
    _spawnPosY = isSpawnLow ? -kHalfScreenHeight : kHalfScreenHeight;
    // The top wall is opened so that objects spawned above the screen can fall in.
    if (_screenColliderHandler) _screenColliderHandler->SetColliderActive(ScreenColliderHandler::Side::Top, false);
    _completed = false;
    StartCoroutine(StartGame());
}

engine::Routine PhysicsSortingGameHandler::StartGame() {
    // Always a frame at least: the level's other components (a set chooser) speak before it spawns.
    co_await engine::WaitUntil([] { return GameLoader::IsGameSceneRevealed; });
    for (size_t i = 0; i < _objectTemplates.size(); ++i) {
        // A template without a matching basket still spawns, but its objects have no right answer
        // and add to no target.
        ContainerHandler* container = i < _containerHandlers.size() ? _containerHandlers[i].get() : nullptr;
        int n = CountOf(_objectTemplates[i]);
        for (int index = 0; index < n; ++index) {
            GenerateObj(_objectTemplates[i], container, index);
            if (container) container->targetNumberOfObjects += 1;
        }
    }
    // Comes after the loop because the helper needs all the objects in place.
    if (auto* shark = GetComponent<SizeSortingSharkHelper>()) shark->ScaleObjects(*this);
    // The setting is stored under the level's name and turns 1 once the tutorial's object is
    // sorted, so the hand no longer appears in that level.
    if (engine::Settings::GetInt(gameObject()->name, 0) == 0) ShowTutorial();
}

void PhysicsSortingGameHandler::SetObjects(const std::string& objectTemplate, int index) {
    // Replaces an existing slot only; an index out of range is ignored and the list never grows.
    if (index >= 0 && index < static_cast<int>(_objectTemplates.size())) _objectTemplates[static_cast<size_t>(index)] = objectTemplate;
}

namespace {
engine::SpriteRenderer* FirstRenderer(const engine::Collider2D* c) {
    return c ? c->gameObject()->GetComponentInChildren<engine::SpriteRenderer>() : nullptr;
}
} // namespace

void PhysicsSortingGameHandler::SetBackSprite(const std::shared_ptr<engine::Sprite>& sprite, int index) {
    if (index < 0 || index >= static_cast<int>(_containerHandlers.size()) || !_containerHandlers[static_cast<size_t>(index)]) return;
    // The back picture belongs to the basket's body collider, and the front one, set below, to its
    // mouth.
    if (auto* r = FirstRenderer(_containerHandlers[static_cast<size_t>(index)]->GetContainerCollider())) r->sprite = sprite;
}

void PhysicsSortingGameHandler::SetFrontSprite(const std::shared_ptr<engine::Sprite>& sprite, int index) {
    if (index < 0 || index >= static_cast<int>(_containerHandlers.size()) || !_containerHandlers[static_cast<size_t>(index)]) return;
    if (auto* r = FirstRenderer(_containerHandlers[static_cast<size_t>(index)]->GetTriggerCollider())) r->sprite = sprite;
}

engine::Vec3 PhysicsSortingGameHandler::GetRandomSpawnPos(const std::string& objectTemplate, int index) {
    int n = std::max(1, CountOf(objectTemplate));
    // Each object starts one unit above the last, across all kinds, so that they drop in one after
    // another and do not overlap.
    _spawnPosY += 1;
    float slot = 2 * _screenX / static_cast<float>(n);
    // The width is split into one slot per object: with _screenX at 8 and four objects a slot is 4
    // wide, and index 1 falls between -4 and 0.
    float left = -_screenX + slot * static_cast<float>(index);
    return {engine::Random::Range(left, left + slot), _spawnPosY, 0};
}

engine::Transform* PhysicsSortingGameHandler::GetObjectParent() {
    if (!_objectParent) {
        auto* go = engine::GameObject::Create("Objects Parent", transform());
        _objectParent = go->transform();
        // A missing parent means a fresh round, so handles to objects that lived under the old one
        // are dropped.
        _sortedObjectsList.clear();
        _unsortedObjectsList.clear();
    }
    return _objectParent.get();
}

void PhysicsSortingGameHandler::GenerateObj(const std::string& objectTemplate, ContainerHandler* containerHandler, int index) {
    engine::Vec3 at = GetRandomSpawnPos(objectTemplate, index);
    engine::GameObject* go = engine::Instantiate(objectTemplate, GetObjectParent());
    if (!go) {
        engine::Log::Warning("PhysicsSorting: no object template '" + objectTemplate + "'");
        return;
    }
    go->transform()->SetPosition(at);
    go->transform()->SetRotation(engine::Quat::Identity());
    go->AddComponent<engine::Rigidbody2D>();
    engine::Collider2D* col = go->GetComponent<engine::Collider2D>();
    if (auto* selector = go->GetComponent<ObjectSelector>()) {
        // The look must be chosen before ObjectHandler is added below, since its Awake asks the
        // selector for the collider.
        selector->SelectObject(index);
        col = selector->GetCollider();
    }
    for (auto& c : _containerHandlers)
        if (c && col && c->GetContainerCollider()) engine::Physics2D::IgnoreCollision(col, c->GetContainerCollider(), true);
    auto* handler = go->AddComponent<ObjectHandler>();
    if (containerHandler) handler->SetContainerHandler(containerHandler);
    _unsortedObjectsList.emplace_back(handler);
    if (auto* prefs = go->GetComponent<ObjectPreferences>(); prefs && !prefs->spriteList.empty()) prefs->SetSprite(index);
}

void PhysicsSortingGameHandler::SetInteractionWithObjectHandlers(const std::vector<engine::Ref<ObjectHandler>>& objectsHandlers,
                                                                 engine::Collider2D* col, bool isInteractable) {
    if (!col) return;
    for (auto& o : objectsHandlers)
        if (o && o->GetCollider2D() && o->GetCollider2D() != col) engine::Physics2D::IgnoreCollision(o->GetCollider2D(), col, !isInteractable);
}

void PhysicsSortingGameHandler::AddToSortedObjects(ObjectHandler* o) {
    if (!o) return;
    // Taken out before the contacts are set below, so the object counts among the sorted only.
    // Handles to destroyed objects are swept out in the same pass.
    std::erase_if(_unsortedObjectsList, [o](const engine::Ref<ObjectHandler>& r) { return r.get() == o || !r; });
    _sortedObjectsList.emplace_back(o);
    SetInteractionWithObjectHandlers(_unsortedObjectsList, o->GetCollider2D(), false);
    // Objects sorted earlier were told to ignore this one while it was unsorted, so contact with
    // them is switched back on and they can pile up together. Unsorted ones pass through the pile.
    SetInteractionWithObjectHandlers(_sortedObjectsList, o->GetCollider2D(), true);
    // Two snaps ending after both objects were gulped both find every basket full: the level ends once.
    if (_completed) return;
    for (auto& c : _containerHandlers)
        if (c && static_cast<int>(c->droppedObjectList.size()) != c->targetNumberOfObjects) return;
    OnGameComplete();
}

void PhysicsSortingGameHandler::OnGameComplete() {
    if (_completed) return;
    _completed = true;
    engine::Log::Info("PhysicsSorting: level " + gameObject()->name + " sorted");
    engine::Ref<PhysicsSortingGameHandler> self(this);
    // The reset is only handed over here and runs after the delay, so it checks that the level
    // still exists.
    if (auto* game = PhysicsSortingHandler::Instance()) game->ChangeGame([self] { if (self) self->ResetGame(); });
}

void PhysicsSortingGameHandler::ResetGame() {
    for (auto& o : _sortedObjectsList)
        if (o) engine::Destroy(o->gameObject());
    for (auto& o : _unsortedObjectsList)
        if (o) engine::Destroy(o->gameObject());
    for (auto& c : _containerHandlers) {
        if (!c) continue;
        c->droppedObjectList.clear();
        // Back to zero because StartGame adds one for each object; otherwise a replayed level
        // would ask for twice as many.
        c->targetNumberOfObjects = 0;
    }
    _sortedObjectsList.clear();
    _unsortedObjectsList.clear();
    HideTutorial();
}

void PhysicsSortingGameHandler::ShowTutorial() {
    if (!_handTutorial || _unsortedObjectsList.empty()) return;
    auto& pick = _unsortedObjectsList[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(_unsortedObjectsList.size())))];
    if (!pick) return;
    // Copied, since pick refers into a list that changes as objects are sorted, while the
    // callbacks below live on.
    engine::Ref<ObjectHandler> chosen = pick;
    engine::Ref<HandTutorial> hand = _handTutorial;
    engine::Ref<PhysicsSortingGameHandler> self(this);
    auto prevHit = chosen->OnHitGround;
    // The hand waits until the object has landed. OnHitGround fires again after a failed drop, so
    // the hand comes back until the object is sorted. Each callback set here first calls the one
    // it replaces.
    chosen->OnHitGround = [prevHit, chosen, hand] {
        if (prevHit) prevHit();
        if (!chosen || !hand || !chosen->GetContainerHandler() || !chosen->GetContainerHandler()->_dropTransform) return;
        // The hand leads from the object to its own basket's drop point.
        hand->Initialize(chosen->transform(), chosen->GetContainerHandler()->_dropTransform.get());
        hand->gameObject()->SetActive(true);
    };
    auto prevCorrect = chosen->OnCorrect;
    chosen->OnCorrect = [prevCorrect, self] {
        if (prevCorrect) prevCorrect();
        if (!self) return;
        engine::Settings::SetInt(self->gameObject()->name, 1);
        self->HideTutorial();
    };
    auto prevPick = chosen->OnPickAction;
    chosen->OnPickAction = [prevPick, self] {
        if (prevPick) prevPick();
        if (self) self->HideTutorial();
    };
}

void PhysicsSortingGameHandler::HideTutorial() {
    if (_handTutorial) _handTutorial->gameObject()->SetActive(false);
}

void PhysicsSortingHandler::Start() {
    if (auto* pm = PluginManager::Instance()) pm->SetBgVolume(0.6f);
    for (size_t i = 0; i < gameList.size(); ++i)
        if (gameList[i]) gameList[i]->gameObject()->SetActive(i == 0);
    currentGameIndex = 0;
}

void PhysicsSortingHandler::ChangeGame(std::function<void()> resetAction) {
    engine::Log::Info("Change game called");
    StartCoroutine(ChangeAfterDelay(std::move(resetAction)));
}

engine::Routine PhysicsSortingHandler::ChangeAfterDelay(std::function<void()> resetAction) {
    co_await engine::WaitForSeconds(kChangeDelay);
    auto change = [this, resetAction] {
        // The reset runs before the switch, while the finished level is still active.
        if (resetAction) resetAction();
        if (gameList.empty()) return;
        // Switched off before the next is switched on. With a single level the index stays 0, and
        // this off and on is what makes its OnEnable run again.
        if (auto& cur = gameList[static_cast<size_t>(currentGameIndex)]) cur->gameObject()->SetActive(false);
        // Wraps round: after index 2 of three levels comes 0.
        currentGameIndex = (currentGameIndex + 1) % static_cast<int>(gameList.size());
        ++levelsCompleted_;
        engine::Log::Info("PhysicsSorting: level " + std::to_string(currentGameIndex) + " begins, " + std::to_string(levelsCompleted_) +
                          " sorted so far");
        if (auto& next = gameList[static_cast<size_t>(currentGameIndex)]) next->gameObject()->SetActive(true);
    };
    if (_transitionAudio)
        if (auto* pm = PluginManager::Instance()) pm->PlaySound(_transitionAudio);
    auto* wipe = CircleTransitionHandler::Instance();
    // Without a wipe the levels change at once, after the same delay.
    if (!wipe) {
        change();
        co_return;
    }
    // The switch is handed to the wipe before the panel is shown, so it is in place when the
    // transition calls for it.
    wipe->OnTransitionAction = change;
    wipe->ShowPanel();
    // The wipe ends on its resting size; this game's circle rests out of sight.
    engine::Ref<CircleTransitionHandler> circle(wipe);
    // The predicate holds only a plain pointer into this frame: GCC 12 may destroy a co_await
    // temporary twice, which a captured handle would not survive.
    const engine::Ref<CircleTransitionHandler>* watched = &circle;
    co_await engine::WaitUntil([watched] { return !*watched || !(*watched)->isTransitioning(); });
    // Shrunk to nothing in x and y, while z stays 1. The handle is tested again because the wait
    // also ends when the circle is destroyed.
    if (circle) circle->transform()->SetLocalScale({0, 0, 1});
}

} // namespace PhysicsSorting::Common::Scripts
