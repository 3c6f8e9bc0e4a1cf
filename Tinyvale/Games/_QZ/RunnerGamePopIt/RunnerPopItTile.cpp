/*
 * Sets a road tile up either as a pop-it to clear straight away or as a shadow to match first, and
 * turns the second kind into the first. Both initializers go through SetPopItListeners, so a
 * finished pop-it reports to the game handler in the same way. A shadow tile starts with its
 * container closed; ShowDraggablePanel opens it, and the end of the container's tween leads to
 * OnMatchingComplete, which swaps the shadow for the pop-it. Null references are skipped, not
 * treated as errors.
 */
#include "Tinyvale/Games/_QZ/RunnerGamePopIt/RunnerPopItTile.h"

#include "RyxBase/GameUtils/Scripts/Basic/Draggable.h"
#include "Tinyvale/Games/_QZ/RunnerGamePopIt/RunnerPopItGameHandler.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"

namespace _QZ::Games::RunnerGamePopIt::Scripts {

using RyxBase::GameUtils::Scripts::Basic::Draggable;

engine::Vec2 RunnerPopItTile::HalfSize() const {
    auto* box = GetComponent<engine::BoxCollider2D>();
    if (!box) return {0, 0};
    auto b = box->bounds();
    return {b.extents.x, b.extents.y};
}

// A shadow tile answers false until OnMatchingComplete activates its pop-it. An inactive parent or
// a disabled handler also gives false.
bool RunnerPopItTile::IsPopItInitialized() const {
    auto* pop = popItObject.get();
    return pop && pop->gameObject()->activeInHierarchy() && pop->enabled();
}

// Replaces the pop action but adds to the completion event, so set a tile up once: a second call
// would run the completion steps twice.
void RunnerPopItTile::SetPopItListeners(Callback onAllPoppedCallback, Callback onPop) {
    auto* pop = popItObject.get();
    if (!pop) return;
    pop->onPopAction = std::move(onPop);
    engine::Ref<RunnerPopItTile> self(this);
    pop->onCompletePopping.AddListener([self, done = std::move(onAllPoppedCallback)] {
        if (!self) return;
        if (auto* game = RunnerPopItGameHandler::Instance()) game->UpdateTilesList(self.get());
        if (done) done();
        // The callback just run may have destroyed this tile, so the reference is tested again
        // before the fade.
        if (self && self->popItObject) self->popItObject->FadePopItObjectSprite(1.f, 0.5f);
    });
}

void RunnerPopItTile::InitializePopItObject(Callback onAllPoppedCallback, Callback onPop, int index) {
    myIndex = index;
    shadowMatch_ = false;
    if (auto* s = shadowMatchObject.get()) s->SetActive(false);
    if (auto* h = highlightObject.get()) h->SetActive(false);
    SetPopItListeners(std::move(onAllPoppedCallback), std::move(onPop));
    if (auto* pop = popItObject.get()) {
        pop->gameObject()->SetActive(true);
        pop->FadePopItObjectSprite(0.3f, 0.1f);
    }
}

void RunnerPopItTile::InitializeShadowMatchObject(Callback onAllPoppedCallback, Callback onPop, Callback onCorrect,
                                                  Callback onIncorrect, Callback pickUpAction, int index) {
    myIndex = index;
    shadowMatch_ = true;
    SetPopItListeners(std::move(onAllPoppedCallback), std::move(onPop));
    if (auto* pop = popItObject.get()) pop->gameObject()->SetActive(false);
    if (auto* s = shadowMatchObject.get()) s->SetActive(true);
    if (auto* c = container.get()) {
        // The container refuses pieces until ShowDraggablePanel opens it.
        c->acceptObjects = false;
        engine::Ref<RunnerPopItTile> self(this);
        c->onHandleTweenCompletion.AddListener([self] {
            if (self) self->OnMatchingComplete();
        });
    }
    if (auto* d = draggables.get()) {
        // The callbacks are passed without std::move because each piece needs them, not just the
        // first.
        for (auto* piece : d->gameObject()->GetComponentsInChildren<Draggable>(true)) {
            piece->onCorrectHandledEvent.AddListener(onCorrect);
            piece->onIncorrectHandledEvent.AddListener(onIncorrect);
            piece->onPointerDownEvent.AddListener(pickUpAction);
        }
        d->gameObject()->SetActive(false);
    }
}

void RunnerPopItTile::OnMatchingComplete() {
    if (auto* pop = popItObject.get()) {
        pop->gameObject()->SetActive(true);
        pop->FadePopItObjectSprite(0.3f, 0.1f);
    }
    if (auto* s = shadowMatchObject.get()) s->SetActive(false);
    if (auto* h = highlightObject.get()) h->SetActive(false);
}

void RunnerPopItTile::ShowDraggablePanel() {
    auto* s = shadowMatchObject.get();
    // An inactive shadow means the tile was set up as a pop-it or is already matched, so there is
    // nothing to open.
    if (!s || !s->activeInHierarchy()) return;
    if (auto* c = container.get()) c->acceptObjects = true;
    if (auto* d = draggables.get()) d->gameObject()->SetActive(true);
    if (auto* h = highlightObject.get()) h->SetActive(true);
}

void RunnerPopItShadowMatchHandler::Initialize(std::function<void()> callBack) {
    if (auto* c = containerObj.get()) c->onHandleTweenCompletion.AddListener(std::move(callBack));
}

void RunnerPopItShadowMatchHandler::SetUpMatchGame() {
    if (auto* d = draggables.get()) d->SetActive(true);
}

} // namespace _QZ::Games::RunnerGamePopIt::Scripts
