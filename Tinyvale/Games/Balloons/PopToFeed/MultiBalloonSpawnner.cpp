/*
 * Hangs bunches of balloons with a food under the spawn points and sets the tutorial hint on one
 * of them. Opening, GenerateGameData and RefillSpawnPoint all lead to MakeBunch, which picks
 * sprites and colours from the shared data and hands them to the new bunch's
 * MultiBalloonInitializer. The lists of used indices are members, so what was picked for one bunch
 * still counts when the next is made. InitTutorial works on the bunches already hanging, so
 * Opening calls it after they are made.
 */
#include "Tinyvale/Games/Balloons/PopToFeed/MultiBalloonSpawnner.h"

#include "RyxBase/Common/Scripts/TutorialPrefsHandler.h"
#include "RyxBase/Common/Scripts/TutorialTimer.h"
#include "Tinyvale/Games/Balloons/Common/RandomFromListGetter.h"
#include "Tinyvale/Games/Balloons/PopToFeed/MultiBalloonInitializer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"

namespace {
engine::Ref<MultiBalloonSpawnner>& InstanceRef() {
    static engine::Ref<MultiBalloonSpawnner> ref;
    return ref;
}
using Tinyvale::Games::Common::Scripts::TutorialMode;
using Tinyvale::Games::Common::Scripts::TutorialPrefsHandler;
using Tinyvale::Games::Common::Scripts::TutorialTimer;
} // namespace

MultiBalloonSpawnner* MultiBalloonSpawnner::instance() { return InstanceRef().get(); }

void MultiBalloonSpawnner::Awake() {
    // The first spawner to wake becomes the instance, and a later one does not replace it while
    // that reference is set.
    if (!InstanceRef()) InstanceRef() = engine::Ref<MultiBalloonSpawnner>(this);
}

void MultiBalloonSpawnner::Start() { StartCoroutine(Opening()); }

engine::Routine MultiBalloonSpawnner::Opening() {
    std::vector<engine::Ref<engine::Transform>> points;
    if (auto* parent = spawnTransformParent.get())
        for (int i = 0; i < parent->childCount(); ++i) points.emplace_back(parent->GetChild(i));
    // Refs rather than raw pointers are held across the wait, and each is tested again before use,
    // as a point may be gone by then.
    co_await engine::WaitForSeconds{0};
    for (auto& p : points)
        if (p) MakeBunch(p.get());
    if (auto* timer = TutorialTimer::Instance()) {
        // The handler captures this, so its id is kept for OnDisable to take it off the timer
        // again.
        hintId_ = timer->ActionBeforeShow.Add(this, [this] { InitTutorial(); });
        hintAdded_ = true;
    }
    InitTutorial();
}

void MultiBalloonSpawnner::OnDisable() {
    // The flag tells whether a handler was added, which hintId_ cannot do alone because it starts
    // at 0.
    if (!hintAdded_) return;
    if (auto* timer = TutorialTimer::Instance()) timer->ActionBeforeShow.Remove(hintId_);
    hintAdded_ = false;
}

void MultiBalloonSpawnner::GenerateGameData(float delay) {
    std::vector<engine::Ref<engine::Transform>> points;
    if (auto* parent = spawnTransformParent.get())
        for (int i = 0; i < parent->childCount(); ++i) points.emplace_back(parent->GetChild(i));
    // The list is moved into a by-value parameter, so the coroutine owns it during the delay after
    // this function has returned.
    StartCoroutine(Generate(std::move(points), delay));
}

void MultiBalloonSpawnner::RefillSpawnPoint(engine::Transform* spawnPoint, float delay) {
    StartCoroutine(Generate({engine::Ref<engine::Transform>(spawnPoint)}, delay));
}

engine::Routine MultiBalloonSpawnner::Generate(std::vector<engine::Ref<engine::Transform>> points, float delay) {
    co_await engine::WaitForSeconds{delay};
    for (auto& p : points)
        if (p) MakeBunch(p.get());
}

void MultiBalloonSpawnner::MakeBunch(engine::Transform* point) {
    auto* data = multiBalloonDataSO.get();
    // Leaving before Instantiate means no half-filled bunch is hung. Both sprite lists must have
    // entries because an index into each is drawn below.
    if (!data || data->balloonsSpriteArray.empty() || data->randomAttachmentSpriteArray.empty()) return;
    engine::GameObject* bunch = engine::Instantiate(data->multiBalloonTemplate, point);
    if (!bunch) return;
    bunch->transform()->SetPosition(point->position());
    bunch->transform()->SetRotation(engine::Quat::Identity());
    auto* init = bunch->GetComponent<MultiBalloonInitializer>();
    if (!init) return;
    init->popEffectScaleFactor = data->balloonPopEffectScale;
    init->popAudio = data->balloonPopAudio;
    std::vector<std::shared_ptr<engine::Sprite>> looks;
    std::vector<engine::Color> colours;
    for (int k = 0; k < init->GetMultiBalloonDataLength(); ++k) {
        // One index chooses both the sprite and its burst colour, so the two arrays must keep the
        // same order. If the index is 7 and only 5 colours exist, the burst is white.
        int index = RandomFromListGetter::GetRandomNonRepetitiveNumber(
            usedBalloonSpriteIndexSet, static_cast<int>(data->balloonsSpriteArray.size()), true,
            lastElementRelaxationForBalloonSprite);
        looks.push_back(data->balloonsSpriteArray[static_cast<size_t>(index)]);
        colours.push_back(static_cast<size_t>(index) < data->popEffectColorArray.size()
                              ? data->popEffectColorArray[static_cast<size_t>(index)]
                              : engine::Color{1, 1, 1, 1});
    }
    init->GenerateBalloons(looks, colours);
    int food = RandomFromListGetter::GetRandomNonRepetitiveNumber(
        usedAttachmentSpriteIndexSet, static_cast<int>(data->randomAttachmentSpriteArray.size()), true,
        lastElementRelaxationForAttachmentSprite);
    // A food without a colour of its own bursts white rather than invisibly.
    engine::Color colour = static_cast<size_t>(food) < data->randomAttachmentColorArray.size()
                               ? data->randomAttachmentColorArray[static_cast<size_t>(food)]
                               : engine::Color{1, 1, 1, 1};
    init->GenerateAttachment(data->randomAttachmentSpriteArray[static_cast<size_t>(food)], colour);
    if (data->canBalloonsMove) init->SetBalloonMovementData(true, data->balloonsMoveDirection, data->balloonsMoveSpeed);
    if (data->isShowBalloonEffect)
        init->SetBalloonEffectData(data->canShowEffect, data->balloonEffectType, data->balloonEffectSpeed,
                                   data->balloonEffectAmplitude);
}

void MultiBalloonSpawnner::InitTutorial() {
    auto* parent = spawnTransformParent.get();
    if (!parent || parent->childCount() == 0) return;
    engine::Transform* point = parent->GetChild(engine::Random::Range(0, parent->childCount()));
    // The newest bunch of the point: an emptied one may still be going while its successor hangs.
    MultiBalloonInitializer* bunch = nullptr;
    // Going from the last child down, the loop stops at the first bunch that has not released its
    // food. With an old bunch at 0 and a new one at 1, it tries 1 first.
    for (int i = point->childCount() - 1; i >= 0 && !bunch; --i) {
        auto* b = point->GetChild(i)->GetComponent<MultiBalloonInitializer>();
        if (b && !b->released()) bunch = b;
    }
    if (!bunch || !bunch->GetRandomBalloonTransformPos()) return; // nothing left to point at
    // The hint is fetched only after a balloon was found, so a failed search leaves it where it
    // was.
    auto* hint = TutorialPrefsHandler::Instance();
    if (!hint) return;
    hint->SetMode(TutorialMode::Tap);
    hint->SetParent(bunch->GetRandomBalloonTransform(), {0, 0.5f, 0});
}
