/*
 * Deals the starting mix, tells the slots which part comes next, judges matches and runs the
 * finish, the reload and the hand tutorial. Awake builds three shuffled template lists and picks a
 * start index in each; PartHandler::SetUp reads them and registers the centre slot through
 * SetActivePart. After a swipe a slot calls CheckMatch, which compares the three active parts and
 * on a match shows the whole character and schedules ReloadLevel. That draws new indices and sets
 * the slots up again.
 */
#include "Tinyvale/Games/MixAndMatch/MixAndMatchGameHandler.h"

#include <algorithm>

#include "RyxBase/Core/Hand_Tutorial/Scripts/HandTutorial.h"
#include "RyxBase/GameUtils/Scripts/CircleTransitionHandler.h"
#include "Tinyvale/Games/MixAndMatch/PartHandler.h"
#include "core/PluginManager.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/platform/Settings.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "utils/CustomExtensions.h"

namespace Tinyvale::Games::MixAndMatch {

namespace {
// For the log: "MixAndMatch_Cat_Top" reads "Cat".
std::string CharacterName(const MixAndMatchGameHandler::CharacterData& c) {
    const std::string& t = c.topPart;
    size_t a = t.find('_'), b = t.rfind('_');
    return a != std::string::npos && b > a ? t.substr(a + 1, b - a - 1) : t;
}
} // namespace

void MixAndMatchGameHandler::Awake() {
    SingletonBehaviour::Awake();
    if (isAudioMute)
        if (auto* pm = PluginManager::Instance()) pm->SetBgVolume(0);
    topObjectsList.clear();
    middleObjectsList.clear();
    bottomObjectsList.clear();
    for (const auto& c : characterDataList) {
        topObjectsList.push_back(c.topPart);
        middleObjectsList.push_back(c.middlePart);
        bottomObjectsList.push_back(c.bottomPart);
    }
    CustomExtensions::Shuffle(topObjectsList);
    CustomExtensions::Shuffle(middleObjectsList);
    CustomExtensions::Shuffle(bottomObjectsList);
    PickStartingParts();
    if (isFullScreenMode) MeasureScreen();
}

// Draws one record per strip without putting it back, so three or more records that share no
// templates open on a mix that is no match. For records Cat, Dog and Cow, r = 1 gives the top
// strip Dog; if Dog's top is at place 2 of topObjectsList, randomTopIndex is 2, and the middle
// strip draws from Cat and Cow.
void MixAndMatchGameHandler::PickStartingParts() {
    std::vector<const CharacterData*> left;
    for (const auto& c : characterDataList) left.push_back(&c);
    auto draw = [&](const std::vector<std::string>& list, std::string CharacterData::*part) {
        // With fewer than three records the later draws run out and fall back to index 0.
        if (left.empty()) return 0;
        int r = engine::Random::Range(0, static_cast<int>(left.size()));
        auto it = std::find(list.begin(), list.end(), left[static_cast<size_t>(r)]->*part);
        left.erase(left.begin() + r);
        return it == list.end() ? 0 : static_cast<int>(it - list.begin());
    };
    randomTopIndex = draw(topObjectsList, &CharacterData::topPart);
    randomMiddleIndex = draw(middleObjectsList, &CharacterData::middlePart);
    randomBottomIndex = draw(bottomObjectsList, &CharacterData::bottomPart);
}

// The orthographic size is half the view height: 5.76 gives 11.52 high and, at 16:9, 20.48 wide.
// Without a main camera those same figures are used.
void MixAndMatchGameHandler::MeasureScreen() {
    auto* cam = engine::Camera::main();
    float height = 2 * (cam ? cam->orthographicSize : 5.76f);
    float width = height * (cam ? cam->aspect() : 16.f / 9.f);
    screenDimensions = {width, height, 0};
    engine::Log::Info("Screen Dimensions : (" + std::to_string(width) + ", " + std::to_string(height) + ", 0)");
    // The slots take their spacing from extremePoint's x, so one screen width leaves a single slot
    // per strip in view at rest.
    if (auto* e = extremePoint.get()) e->SetPosition({width, 0, 0});
    for (auto* holder : {multipleMask.get(), bordersObject.get()}) {
        if (!holder) continue;
        auto* t = holder->transform();
        for (int i = 0; i < t->childCount(); ++i) {
            auto* c = t->GetChild(i);
            engine::Vec3 s = c->localScale();
            c->SetLocalScale({width, s.y, s.z});
        }
    }
}

void MixAndMatchGameHandler::Start() {
    if (auto* c = _canvas.get()) c->worldCamera = engine::Ref<engine::Component>(engine::Camera::main());
    // Turned by 90 degrees, a strip's local x runs up the screen; the slots still slide along
    // local x while DragTo reads the pointer's y.
    if (isVertical) transform()->SetLocalEulerAngles({0, 0, 90});
    if (_buttonCross && isMatchingGame) _buttonCross->SetActive(false);
    StartCoroutine(WaitAndShowHand());
}

engine::Routine MixAndMatchGameHandler::WaitAndShowHand() {
    // The centre top slot registers itself in its own SetUp, which may come after this Start, so
    // the hand waits until there is a slot to point at.
    co_await engine::WaitUntil([this] { return static_cast<bool>(activeTopPart); });
    ShowHandTutorial();
}

const std::vector<std::string>& MixAndMatchGameHandler::List(PartType type) const {
    switch (type) {
    case PartType::Middle: return middleObjectsList;
    case PartType::Bottom: return bottomObjectsList;
    default: return topObjectsList;
    }
}

int MixAndMatchGameHandler::GetRandomIndex(PartType type) const {
    switch (type) {
    case PartType::Top: return randomTopIndex;
    case PartType::Middle: return randomMiddleIndex;
    case PartType::Bottom: return randomBottomIndex;
    }
    return -1;
}

// The lists are rings: with five parts, 4 comes before 0 here, and 0 comes after 4 in
// GetNextObjectIndex. An empty list turns index 0 into -1, which GetObjectAt answers with an empty
// template.
int MixAndMatchGameHandler::GetPreviousObjectIndex(PartType type, int index) const {
    int n = static_cast<int>(List(type).size());
    return index - 1 < 0 ? n - 1 : index - 1;
}

int MixAndMatchGameHandler::GetNextObjectIndex(PartType type, int index) const {
    int n = static_cast<int>(List(type).size());
    return n > 0 ? (index + 1) % n : 0;
}

std::string MixAndMatchGameHandler::GetObjectAt(PartType type, int index) const {
    const auto& list = List(type);
    if (index < 0 || index >= static_cast<int>(list.size())) return {};
    return list[static_cast<size_t>(index)];
}

engine::Transform* MixAndMatchGameHandler::GetPartObjectPosition(PartType type) const {
    switch (type) {
    case PartType::Middle: return partPositionMiddle.get();
    case PartType::Bottom: return partPositionBottom.get();
    default: return partPositionTop.get();
    }
}

engine::Color MixAndMatchGameHandler::GetCharacterColor(const std::string& partTemplate) const {
    for (const auto& c : characterDataList)
        if (c.topPart == partTemplate || c.middlePart == partTemplate || c.bottomPart == partTemplate) return c.bgColor;
    return {0, 0, 0, 0};
}

int MixAndMatchGameHandler::GetCharacterIndex(PartType type, const std::string& partTemplate) const {
    for (size_t i = 0; i < characterDataList.size(); ++i) {
        const auto& c = characterDataList[i];
        const std::string& mine = type == PartType::Top ? c.topPart : type == PartType::Middle ? c.middlePart : c.bottomPart;
        // The empty test keeps a slot without a template from matching a record whose part name is
        // blank.
        if (!partTemplate.empty() && mine == partTemplate) return static_cast<int>(i);
    }
    return -1;
}

void MixAndMatchGameHandler::SetActivePart(PartType type, PartHandler* part) {
    engine::Ref<PartHandler> ref(part);
    switch (type) {
    case PartType::Top: activeTopPart = ref; break;
    case PartType::Middle: activeMiddlePart = ref; break;
    case PartType::Bottom: activeBottomPart = ref; break;
    }
}

PartHandler* MixAndMatchGameHandler::GetActivePart(PartType type) const {
    switch (type) {
    case PartType::Middle: return activeMiddlePart.get();
    case PartType::Bottom: return activeBottomPart.get();
    default: return activeTopPart.get();
    }
}

// Each centre slot keeps the record of the part it shows (found by its template), so a match is
// the same record in all three places: a "Cat" part never counts as part of a "Caterpillar".
int MixAndMatchGameHandler::GetMatchIndex() const {
    auto *top = activeTopPart.get(), *middle = activeMiddlePart.get(), *bottom = activeBottomPart.get();
    if (!top || !middle || !bottom) return -1;
    int r = top->characterIndex;
    if (r < 0 || r >= static_cast<int>(characterDataList.size())) return -1;
    const auto& c = characterDataList[static_cast<size_t>(r)];
    // Middle and bottom are compared by template rather than by characterIndex, which holds the
    // first record with that template. If records 0 and 2 share a middle part, that slot stores 0,
    // yet it still completes record 2.
    return middle->currentTemplate == c.middlePart && bottom->currentTemplate == c.bottomPart ? r : -1;
}

void MixAndMatchGameHandler::PlayClip(const std::shared_ptr<engine::AudioClip>& clip) const {
    if (isAudioMute || !clip) return;
    if (auto* pm = PluginManager::Instance()) pm->PlaySound(clip);
}

// Runs with false after a swipe and with true from the tick button; a figure that doesn't match
// gets the wrong-answer sound just for the button, so swiping through mixes brings no such reply.
void MixAndMatchGameHandler::CheckMatch(bool isFromTickButton) {
    int i = GetMatchIndex();
    std::string figure;
    for (auto* p : {activeTopPart.get(), activeMiddlePart.get(), activeBottomPart.get()})
        figure += " " + (p && p->characterIndex >= 0 ? CharacterName(characterDataList[static_cast<size_t>(p->characterIndex)]) : std::string("?"));
    engine::Log::Info("Mix and match: the figure shows" + figure);
    auto* pm = PluginManager::Instance();
    if (i < 0) {
        if (isFromTickButton) {
            engine::Log::Info("Mix and match: not yet");
            if (!isAudioMute && pm) pm->PlaySound(CommonSound::WrongFeedback);
        }
        return;
    }
    const auto& c = characterDataList[static_cast<size_t>(i)];
    ++matches_;
    engine::Log::Info("Mix and match: " + CharacterName(c) + " matched");
    if (pm) pm->BlockTouch(true);
    // The finish lasts as long as the first clip of the character's animator, or 3 seconds when
    // there is no character, controller or clip to measure.
    float delay = 3;
    if (!c.completeCharacter.empty()) {
        if (auto* go = engine::Instantiate(c.completeCharacter, completeParent.get())) {
            if (isFullScreenMode) go->AddComponent<CharacterScaler>();
            if (auto* anim = go->GetComponentInChildren<engine::Animator>())
                if (auto& ctrl = anim->runtimeAnimatorController()) {
                    auto clips = ctrl->animationClips();
                    if (!clips.empty() && clips.front()) delay = clips.front()->length();
                }
            SetMaskInteraction(go->transform());
        }
    }
    if (auto* bg = completeBg.get()) bg->color = c.bgColor;
    // Comes after Instantiate, because SwapMode hides the three parts only when completeParent has
    // a child.
    SwapMode(true);
    FadeBorders(0, 1, nullptr);
    Invoke([this] { ReloadLevel(); }, delay);
    if (c.victorySound) PlayClip(c.victorySound);
    else if (!_victorySoundsList.empty())
        PlayClip(_victorySoundsList[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(_victorySoundsList.size())))]);
    TutorialComplete();
}

// Switches between the play view under multipleMask and the finished view under singleMask. The
// masks change in either case, the active parts just when completeParent has a child.
void MixAndMatchGameHandler::SwapMode(bool isFinish) {
    if (singleMask) singleMask->SetActive(isFinish);
    if (multipleMask) multipleMask->SetActive(!isFinish);
    if (completeParent && completeParent->childCount() >= 1)
        for (auto* p : {activeTopPart.get(), activeMiddlePart.get(), activeBottomPart.get()})
            if (p) p->gameObject()->SetActive(!isFinish);
}

// Starts one tween per border sprite, so OnComplete runs once for each of them: with four sprites,
// the callback of OnClick_CrossButton runs four times. A callback passed here must therefore bear
// repeating.
void MixAndMatchGameHandler::FadeBorders(float finalValue, float duration, std::function<void()> OnComplete) {
    auto* pm = PluginManager::Instance();
    if (pm) pm->BlockTouch(true);
    if (!bordersObject) return;
    for (auto* r : bordersObject->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
        engine::Ref<engine::SpriteRenderer> ref(r);
        engine::DoFade([ref] { return ref ? ref->color.a : 0.f; },
                       [ref](float a) {
                           if (ref) ref->color.a = a;
                       },
                       finalValue, duration)
            .SetTarget(r)
            .OnComplete([OnComplete] {
                // The callback goes before the unblocking, so the view has changed by the time
                // this lets touches through.
                if (OnComplete) OnComplete();
                if (auto* p = PluginManager::Instance()) p->BlockTouch(false);
            });
    }
}

void MixAndMatchGameHandler::SetMaskInteraction(engine::Transform* t) {
    if (!t) return;
    for (auto* r : t->gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true))
        r->maskInteraction = engine::SpriteMaskInteraction::VisibleInsideMask;
}

// In a matching game the button asks for a verdict. Otherwise it accepts any figure and freezes
// the parts until the cross button undoes it.
void MixAndMatchGameHandler::OnClick_TickButton() {
    if (isMatchingGame) {
        CheckMatch(true);
        return;
    }
    SetPartsMovable(false);
    SwapMode(true);
    FadeBorders(0, 1, nullptr);
}

void MixAndMatchGameHandler::OnClick_CrossButton() {
    FadeBorders(1, 1, [this] {
        SwapMode(false);
        SetPartsMovable(true);
    });
}

void MixAndMatchGameHandler::SetPartsMovable(bool value) {
    for (auto* p : {activeTopPart.get(), activeMiddlePart.get(), activeBottomPart.get()})
        if (p) p->isMovable = value;
}

void MixAndMatchGameHandler::ReloadLevel() {
    auto action = [this] {
        // New indices must be drawn before RestartParts, whose SetUp calls read them. The lists
        // keep their shuffled order.
        PickStartingParts();
        if (completeParent && completeParent->childCount() > 1) engine::Destroy(completeParent->GetChild(1)->gameObject());
        // Must precede RestartParts, as it shows the slots that were active at the finish. If the
        // last swipe left child 2 in the centre, SetUp makes child 1 active again, and child 2
        // would then stay hidden.
        SwapMode(false);
        RestartParts(topsParent.get());
        RestartParts(middlesParent.get());
        RestartParts(bottomsParent.get());
        FadeBorders(1, 0, nullptr);
        engine::Log::Info("Mix and match: new mix");
    };
    auto* circle = CircleTransitionHandler::Instance();
    if (!circle) {
        action();
        if (auto* pm = PluginManager::Instance()) pm->BlockTouch(false);
        return;
    }
    // The action holds a plain this, so the Ref is tested first in case the handler is gone when
    // the transition calls back.
    engine::Ref<MixAndMatchGameHandler> self(this);
    circle->OnTransitionAction = [self, action] {
        if (self) action();
    };
    circle->ShowPanel();
}

void MixAndMatchGameHandler::RestartParts(engine::Transform* parent) {
    if (!parent) return;
    for (int i = 0; i < parent->childCount(); ++i)
        if (auto* p = parent->GetChild(i)->gameObject()->GetComponent<PartHandler>()) p->SetUp();
}

// Leads the hand through top, middle and bottom, each step starting when the swipe before it
// succeeds. The active part is looked up at the start of its step, since the player may have
// swiped that strip meanwhile and changed its centre slot.
void MixAndMatchGameHandler::ShowHandTutorial() {
    if (engine::Settings::GetInt(kTutorialKey, 0) != 0) return;
    engine::Ref<MixAndMatchGameHandler> self(this);
    ShowHandAt(activeTopPart.get(), [self] {
        if (!self) return;
        self->ShowHandAt(self->activeMiddlePart.get(), [self] {
            if (!self) return;
            self->ShowHandAt(self->activeBottomPart.get(), [self] {
                if (self) self->TutorialComplete();
            });
        });
    });
}

// Points the hand at one slot and follows its drags: beginning one hides the hand, a failed one
// brings it back, a successful one moves on. With no part the hand stays hidden and the chain
// stops.
void MixAndMatchGameHandler::ShowHandAt(PartHandler* part, std::function<void()> OnComplete) {
    DeactivateHandleTutorial();
    if (!part) return;
    // The hand starts on the middle of the slot's collider (its world bounds' centre).
    engine::Vec3 start = part->transform()->position();
    if (auto* box = part->_collider.get()) {
        auto c = box->bounds().center;
        start = {c.x, c.y, 0};
    }
    engine::Vec3 end = start + (isVertical ? engine::Vec3{0, -5, 0} : engine::Vec3{5, 0, 0});
    if (auto* hand = _handTutorial.get()) hand->Initialize(start, end);
    engine::Ref<MixAndMatchGameHandler> self(this);
    engine::Ref<PartHandler> slot(part);
    // The ids are shared because the success handler has to remove itself, and its own id exists
    // only after Add returns.
    auto ids = std::make_shared<std::vector<int>>();
    ids->push_back(part->OnDragBegin.Add(this, [self] {
        if (self) self->DeactivateHandleTutorial();
    }));
    ids->push_back(part->OnDragFail.Add(this, [self] {
        if (self) self->ActivateHandleTutorial();
    }));
    ids->push_back(part->OnDragSuccess.Add(this, [slot, ids, OnComplete] {
        // OnDragSuccess fires once per slot of the strip, three times a swipe; the emptied list
        // lets just the first call go on to the next step.
        if (!slot || ids->size() != 3) return;
        auto copy = *ids;
        ids->clear();
        slot->OnDragBegin.Remove(copy[0]);
        slot->OnDragFail.Remove(copy[1]);
        slot->OnDragSuccess.Remove(copy[2]);
        if (OnComplete) OnComplete();
    }));
    ActivateHandleTutorial();
}

void MixAndMatchGameHandler::ActivateHandleTutorial() {
    if (_handTutorial) _handTutorial->gameObject()->SetActive(true);
}

void MixAndMatchGameHandler::DeactivateHandleTutorial() {
    if (_handTutorial) _handTutorial->gameObject()->SetActive(false);
}

void MixAndMatchGameHandler::TutorialComplete() {
    DeactivateHandleTutorial();
    engine::Settings::SetInt(kTutorialKey, 1);
}

void CharacterScaler::Start() { transform()->SetLocalScale({refScale, refScale, refScale}); }

void PartScaler::Start() {
    // screenDimensions is filled only in full-screen mode; elsewhere it is zero and scales the
    // object to nothing.
    if (auto* g = MixAndMatchGameHandler::Instance()) transform()->SetLocalScale(g->screenDimensions);
}

} // namespace Tinyvale::Games::MixAndMatch
