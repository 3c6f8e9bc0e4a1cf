/*
 * Runs the change from one picture to the next: spawning stops, the old picture leaves and is
 * destroyed, and the new one is made off to the side and slides to x 0 once its lane is known,
 * when balloons start again. Done and the first picture draw a random index, while Page steps
 * through them in order. The stages are coroutines chained by completion callbacks, and Done and
 * Page keep the buttons off until the chain ends. _currentPaintObject is filled in by the
 * picture's own Start, not here.
 */
#include "Tinyvale/Games/PopColoring/Scripts/Main/PopColoringManager.h"

#include "RyxBase/Common/Scripts/VictoryAnimationHandler.h"
#include "Tinyvale/Games/PopColoring/Scripts/Main/BalloonSpawner.h"
#include "Tinyvale/Games/PopColoring/Scripts/PaintObject/PaintObjectHandler.h"
#include "core/CommonSound.h"
#include "core/PluginManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"

namespace Tinyvale::Games::PopColoring::Scripts::Main {

using PaintObject::PaintObjectHandler;
using PaintObject::PaintObjectPrefs;

void PopColoringManager::Start() {
    _camera = engine::Camera::main();
    if (auto* c = canvas.get()) c->worldCamera = _camera.get();
}

void PopColoringManager::StartGame() {
    _totalObjects = static_cast<int>(_paintObjectTemplates.size());
    _randomPaintObjectGenerator = std::make_unique<Common::Scripts::TrueRandomGenerator>(_totalObjects);
    if (auto* b = _doneButton.get()) b->interactable = false;
    engine::Camera* cam = _camera ? _camera.get() : engine::Camera::main();
    // World x of the screen's right edge, which sets how far leaving pictures travel; 10 stands in
    // when there is no camera.
    _width = cam ? cam->ScreenToWorldPoint({static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height()),
                                            0})
                       .x
                 : 10.f;
    // The routine can finish after this manager is gone, so the callbacks hold a Ref and check it
    // before use.
    engine::Ref<PopColoringManager> self(this);
    StartCoroutine(ObjectSpawnRoutine([self] {
        if (self) self->SetButtonsInteractive(true);
    }));
}

void PopColoringManager::SetButtonsInteractive(bool toggle) {
    for (auto* b : {_doneButton.get(), _previousButton.get(), _nextButton.get()})
        if (b) b->interactable = toggle;
}

void PopColoringManager::SlideIn(SlideDirection, engine::GameObject* obj) {
    if (obj) engine::DoMoveX(obj->transform(), 0, 1);
}

void PopColoringManager::SlideOut(SlideDirection direction, engine::GameObject* obj) {
    if (!obj) return;
    // With a width of 10 and the default offset of 15, the picture ends at 25 or -25. Every
    // direction other than Right goes left.
    float x = _width + slideStartOffset;
    engine::DoMoveX(obj->transform(), direction == SlideDirection::Right ? x : -x, 1);
}

engine::GameObject* PopColoringManager::MakePicture(int index, float x) {
    // This also catches an empty template list, where even index 0 is out of range.
    if (index < 0 || index >= static_cast<int>(_paintObjectTemplates.size())) {
        engine::Log::Warning("PopColoring: no picture " + std::to_string(index) + " to show");
        return nullptr;
    }
    engine::GameObject* go = engine::Instantiate(_paintObjectTemplates[static_cast<size_t>(index)], transform());
    if (!go) return nullptr;
    go->transform()->SetPosition({x, 0, 0});
    go->transform()->SetRotation(engine::Quat::Identity());
    return go;
}

engine::Routine PopColoringManager::ObjectSpawnRoutine(std::function<void()> OnComplete) {
    if (auto* s = BalloonSpawner::Instance()) s->canSpawn = false;
    _currentIndex = _randomPaintObjectGenerator ? _randomPaintObjectGenerator->GetTrueRandomIndex() : 0;
    engine::Ref<engine::GameObject> picture = MakePicture(_currentIndex, -slideStartOffset);
    if (!picture) co_return;
    // PaintObjectPrefs raises isLimitsSet in its Start, so waiting for it keeps new balloons out
    // of the previous picture's lane. A picture without prefs skips the wait.
    engine::Ref<PaintObjectPrefs> prefs = picture->GetComponent<PaintObjectPrefs>();
    while (prefs && !prefs->isLimitsSet) co_await engine::NextFrame{};
    // The picture may have been destroyed during the wait, so the Ref is checked again before the
    // slide.
    if (!picture) co_return;
    engine::DoMoveX(picture->transform(), 0, 1);
    if (auto* s = BalloonSpawner::Instance()) s->canSpawn = true;
    if (OnComplete) OnComplete();
}

engine::Routine PopColoringManager::SequentialObjectSpawnRoutine(std::function<void()> OnComplete, SlideDirection slideInDir) {
    if (auto* s = BalloonSpawner::Instance()) s->canSpawn = false;
    // The direction is that of the motion, so the picture starts on the opposite side: Left starts
    // at 15 and moves left to 0, Right starts at -15. In this way the new picture follows the old
    // one across the screen.
    float x = slideInDir == SlideDirection::Left ? slideStartOffset : -slideStartOffset;
    engine::Ref<engine::GameObject> picture = MakePicture(_currentIndex, x);
    if (!picture) co_return;
    engine::Ref<PaintObjectPrefs> prefs = picture->GetComponent<PaintObjectPrefs>();
    while (prefs && !prefs->isLimitsSet) co_await engine::NextFrame{};
    if (!picture) co_return;
    SlideIn(slideInDir, picture.get());
    if (auto* s = BalloonSpawner::Instance()) s->canSpawn = true;
    if (OnComplete) OnComplete();
    SetButtonsInteractive(true);
}

engine::Routine PopColoringManager::NextRoutine(std::function<void()> OnComplete, SlideDirection slideOutDir) {
    if (auto* s = BalloonSpawner::Instance()) {
        s->canSpawn = false;
        s->DestroyAllBalloons();
    }
    // A local Ref keeps the whole routine on the same picture, even if _currentPaintObject changes
    // during the waits.
    engine::Ref<PaintObjectHandler> current = _currentPaintObject;
    if (current) current->isLeaving = true;
    co_await engine::WaitForSeconds(0.5f);
    if (current) SlideOut(slideOutDir, current->gameObject());
    // Matches the one second slide in SlideOut; destroying the picture earlier would cut its exit
    // short.
    co_await engine::WaitForSeconds(1);
    if (current) engine::Destroy(current->gameObject());
    if (OnComplete) OnComplete();
}

engine::Routine PopColoringManager::RemoveAllObjects(std::function<void()> OnComplete) {
    if (auto* s = BalloonSpawner::Instance()) {
        s->canSpawn = false;
        s->DestroyAllBalloons();
    }
    engine::Ref<PaintObjectHandler> current = _currentPaintObject;
    if (current) {
        current->isLeaving = true;
        engine::Transform* t = current->transform();
        float s = t->localScale().x;
        engine::Sequence bounce = engine::Sequence::Create();
        // The bounce works from the current scale, so a picture at 0.8 grows to 0.96 and settles
        // back at 0.8. The two halves take one second of the two second wait below, which leaves
        // the finished picture in view for a moment before it slides away.
        bounce.Append(engine::DoScale(t, 1.2f * s, 0.5f).SetEase(engine::Ease::OutBack));
        bounce.Append(engine::DoScale(t, s, 0.5f).SetEase(engine::Ease::OutBack));
        bounce.SetTarget(t);
    }
    co_await engine::WaitForSeconds(2);
    if (current) engine::DoMoveX(current->transform(), _width + slideStartOffset, 1);
    co_await engine::WaitForSeconds(1);
    if (current) engine::Destroy(current->gameObject());
    if (OnComplete) OnComplete();
}

void PopColoringManager::OnClick_Done() {
    auto* app = PluginManager::Instance();
    if (app) app->PlaySound(CommonSound::ButtonClick);
    SetButtonsInteractive(false);
    engine::Ref<PopColoringManager> self(this);
    // Removal takes about three seconds and only then starts the next random picture, so the
    // victory animation and sound below play over the old picture's bounce.
    StartCoroutine(RemoveAllObjects([self] {
        if (!self) return;
        self->StartCoroutine(self->ObjectSpawnRoutine([self] {
            if (self) self->SetButtonsInteractive(true);
        }));
    }));
    if (auto* v = Common::Scripts::VictoryAnimationHandler::Instance()) v->VictoryAnim();
    if (app) app->PlaySound(_victorySound);
    engine::Log::Info("PopColoring: picture done");
}

void PopColoringManager::Page(int step, SlideDirection direction) {
    // The total is 0 until StartGame runs, and the modulo below must not divide by it.
    if (_totalObjects <= 0) return;
    // Adding the total keeps the sum from going negative before the modulo: with 5 pictures,
    // stepping back from 0 gives 4, and stepping on from 4 gives 0.
    _currentIndex = (_currentIndex + step + _totalObjects) % _totalObjects;
    SetButtonsInteractive(false);
    engine::Ref<PopColoringManager> self(this);
    StartCoroutine(NextRoutine(
        [self, direction] {
            if (!self) return;
            self->StartCoroutine(self->SequentialObjectSpawnRoutine(
                [self] {
                    if (self) self->SetButtonsInteractive(true);
                },
                direction));
        },
        direction));
    if (auto* app = PluginManager::Instance()) app->PlaySound(_buttonTap);
}

void PopColoringManager::OnNextClick() { Page(1, SlideDirection::Right); }

void PopColoringManager::OnPreviousClick() { Page(-1, SlideDirection::Left); }

} // namespace Tinyvale::Games::PopColoring::Scripts::Main
