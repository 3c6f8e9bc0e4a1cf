/*
 * Runs the toys in which something is carried or falls and the toy then sets itself up again: eggs
 * in a nest, honey on a spoon, food in a grinder, berries on a plant. The first three lock the
 * carried object, tween or place it, wait in a coroutine for a clip, and unlock it at the end. The
 * jar that takes the honey and the ground under the berries reach their partners through the
 * static Instance pointers, which are set in Awake; while a pointer is null, the event is dropped.
 */
#include "Tinyvale/Games/ToyBoards/Farm/FarmCarryToys.h"

#include "RyxBase/GameUtils/Scripts/Basic/Draggable.h"
#include "Tinyvale/Games/BusyBoard/Common/BusyBoardGame.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

using namespace ToyBoards;
using RyxBase::GameUtils::Scripts::Basic::Draggable;

namespace ToyBoards {

// An object without a Draggable is left as it is, so callers can pass an object of either kind, or
// null.
void SetCarriable(engine::GameObject* obj, bool value) {
    if (!obj) return;
    if (auto* d = obj->GetComponent<Draggable>()) d->SetIsDraggable(value);
}

void PutOnDefaultLayer(engine::GameObject* obj) {
    if (!obj) return;
    if (auto* r = obj->GetComponent<engine::SpriteRenderer>()) r->SetSortingLayerName("Default");
}

} // namespace ToyBoards

namespace {
// Compares the whole name, so renaming the Spoon object in the scene stops both honey jars from
// reacting to it.
bool Named(const engine::Collider2D* other, const char* name) { return other && other->gameObject()->name == name; }
} // namespace

// Hen and eggs.

void HenAndEggsController::Start() {
    // A null egg still adds a zero entry, which keeps InitialPositions in step with EggsList,
    // index for index, for Reset.
    for (const auto& egg : EggsList) InitialPositions.push_back(egg ? egg->transform()->position().xy() : engine::Vec2{});
}

// waitForGameComplete stays set from this tap until the last step of Reset, so further taps on the
// hen are ignored for the whole round.
void HenAndEggsController::OnClickHen() {
    if (waitForGameComplete) return;
    waitForGameComplete = true;
    ToyBoards::PlaySound(_HenSound);
    Play(_henAnimator.get(), _henBackAnim);
}

void HenAndEggsController::SetEggPosition(engine::GameObject* obj) {
    if (!obj || ContainerPoints.empty()) return;
    SetCarriable(obj, false);
    PutOnDefaultLayer(obj);
    // The slot is fixed before the counter moves on and wraps: with three points the eggs get
    // slots 0, 1, 2 and then 0 again.
    const size_t slot = static_cast<size_t>(EggCounter) % ContainerPoints.size();
    if (++EggCounter >= static_cast<int>(ContainerPoints.size())) EggCounter = 0;
    engine::Transform* t = obj->transform();
    engine::Tweens::Kill(t); // the drop's own glide to the finger
    engine::DoScale(t, {1, 1, 1}, 0.3f);
    engine::Vec3 to = ContainerPoints[slot] ? ContainerPoints[slot]->transform()->position() : t->position();
    engine::Ref<HenAndEggsController> self(this);
    // Arrivals are counted at the end of the glide and not by EggCounter, which moves on at the
    // drop; otherwise Reset could start while the last egg is still on its way.
    engine::DoMove(t, {to.x, to.y, t->position().z}, 0.3f).OnComplete([self] {
        if (!self) return;
        // The nest is full when as many eggs have arrived as it has slots.
        if (++self->arrived_ < static_cast<int>(self->ContainerPoints.size())) return;
        self->arrived_ = 0;
        self->StartCoroutine(self->Reset());
    });
}

engine::Routine HenAndEggsController::Reset() {
    co_await engine::WaitForSeconds(2);
    for (const auto& egg : EggsList)
        if (egg) engine::DoScale(egg->transform(), {0, 0, 1}, 0.5f);
    // This wait outlasts the 0.5 s shrink, so the jump home below happens while the eggs have no
    // visible size.
    co_await engine::WaitForSeconds(0.6f);
    for (size_t i = 0; i < EggsList.size(); ++i) {
        if (!EggsList[i] || i >= InitialPositions.size()) continue;
        engine::Transform* t = EggsList[i]->transform();
        t->SetPosition({InitialPositions[i].x, InitialPositions[i].y, t->position().z});
    }
    co_await engine::WaitForSeconds(0.5f);
    float front = Play(_henAnimator.get(), _henFrontAnim);
    ToyBoards::PlaySound(_HenDropSound);
    co_await engine::WaitForSeconds(front);
    // Size and dragging come back only after the hen's front clip has run its length, so no egg
    // shows or can be taken while she is still moving.
    for (const auto& egg : EggsList) {
        if (!egg) continue;
        SetCarriable(egg.get(), true);
        egg->transform()->SetLocalScale({1, 1, 1});
    }
    waitForGameComplete = false;
}

// Honey.

HoneyJarController* HoneyJarController::Instance = nullptr;

void HoneyJarController::Awake() { Instance = this; }
void HoneyJarController::OnDestroy() {
    // The check keeps a jar that is destroyed late from clearing the pointer of another that woke
    // after it.
    if (Instance == this) Instance = nullptr;
}

void HoneyJarController::OnTriggerEnter2D(engine::Collider2D* other) {
    if (spoonFilled || !Named(other, "Spoon")) return;
    ToyBoards::PlaySound(deepAudio);
    spoonFilled = true;
    if (honey && !honeyLevel.empty()) {
        // The index is clamped at both ends: dips made at counts 0, 1 and 2 set heights 5, 3 and 0
        // with the default levels, and a higher count stays on the last one.
        size_t i = std::min(static_cast<size_t>(std::max(GameCounter, 0)), honeyLevel.size() - 1);
        honey->size = {kHoneyWidth, honeyLevel[i]};
    }
    ++GameCounter;
    if (honeyInSpoon) honeyInSpoon->SetActive(true);
}

void HoneyJarController::ResetGame() {
    // Called after each pour. After one or two dips the count is 1 or 2 and the level stays; after
    // the third it is 3, so the jar fills up and counting restarts.
    if (GameCounter <= 2) return;
    GameCounter = 0;
    if (honey) honey->size = {kHoneyWidth, kFullHeight};
}

void JarHandler::OnTriggerEnter2D(engine::Collider2D* other) {
    HoneyJarController* jar = HoneyJarController::Instance;
    if (!Named(other, "Spoon") || !jar || !jar->spoonFilled) return;
    SetCarriable(Spoon.get(), false);
    // Cleared before the pour starts, so a second contact with the same spoonful fails the test
    // above and cannot start another Pour.
    jar->spoonFilled = false;
    PutOnDefaultLayer(Spoon.get());
    if (honeyInSpoon) honeyInSpoon->SetActive(false);
    if (Spoon) {
        // A move tween still running from the drop would drag the spoon away from the place set on
        // the next line.
        engine::Tweens::Kill(Spoon->transform());
        Spoon->transform()->SetLocalPosition({0, 0, 0});
    }
    StartCoroutine(Pour());
}

engine::Routine JarHandler::Pour() {
    co_await engine::NextFrame();
    ToyBoards::PlaySound(_JarFillSound);
    co_await engine::WaitForSeconds(Play(_HoneyJarAnimator.get(), honeyFillAnim));
    // The spoon stays locked for the length of the fill clip, so the next dip cannot begin until
    // this pour has ended.
    SetCarriable(Spoon.get(), true);
    if (HoneyJarController* jar = HoneyJarController::Instance) jar->ResetGame();
}

// Grinder.

void GrinderMachineController::Start() {
    if (Food) FoodInitialPosition = Food->transform()->position().xy();
}

// Shrinks the object while it glides to the container point, then puts it back at the food's
// starting place while it is still too small to see. Grind later makes the food grow there.
void GrinderMachineController::ObjectScaleDown(engine::GameObject* obj) {
    if (!obj) return;
    SetCarriable(obj, false);
    engine::Transform* t = obj->transform();
    engine::Tweens::Kill(t);
    engine::Vec3 to = ContainerPoint ? ContainerPoint->transform()->position() : t->position();
    engine::DoScale(t, {0, 0, 1}, 0.5f);
    engine::Ref<GrinderMachineController> self(this);
    engine::Ref<engine::Transform> moved(t);
    engine::DoMove(t, {to.x, to.y, t->position().z}, 0.5f).OnComplete([self, moved] {
        if (!self) return;
        if (moved) moved->SetPosition({self->FoodInitialPosition.x, self->FoodInitialPosition.y, moved->position().z});
        Play(self->_animator.get(), self->MachinceOnAnim);
        ToyBoards::PlaySound(self->_GrinderMachineSound);
        ToyBoards::PlaySound(self->_flourpouringSound);
        self->StartCoroutine(self->Grind());
    });
}

engine::Routine GrinderMachineController::Grind() {
    // The waits add up: with a clip of 2 s the food starts growing after 2.5 s and can be dragged
    // again at 3 s, when its 0.5 s tween completes.
    co_await engine::WaitForSeconds(Length(MachinceOnAnim));
    co_await engine::WaitForSeconds(0.5f);
    if (!Food) co_return;
    engine::Ref<engine::GameObject> food = Food;
    engine::DoScale(Food->transform(), {1, 1, 1}, 0.5f).OnComplete([food] { SetCarriable(food.get(), true); });
}

// Strawberry plant.

Strawberry_PlantController* Strawberry_PlantController::Instance = nullptr;

void Strawberry_PlantController::Awake() { Instance = this; }
void Strawberry_PlantController::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}
void Strawberry_PlantController::Start() { SetGame(); }

// The first call, from Start, finds setPos true and records where the berries hang. Later calls
// find it false, put the berries back at those places and add the growing sound.
void Strawberry_PlantController::SetGame() {
    for (size_t i = 0; i < fruits.size(); ++i) {
        engine::GameObject* berry = fruits[i].get();
        if (!berry) continue;
        // A static body hangs on the plant until it is tapped. The collider needs turning on
        // because Ground switched it off at the landing.
        if (auto* body = berry->GetComponent<engine::Rigidbody2D>()) body->SetBodyType(engine::RigidbodyType2D::Static);
        if (auto* c = berry->GetComponent<engine::Collider2D>()) c->SetEnabled(true);
        berry->transform()->SetLocalScale({1, 1, 1});
        // Positions and rotations are always added in pairs, so one bounds check covers both
        // lists.
        if (!setPos && i < fruitsPos.size()) {
            berry->transform()->SetPosition(fruitsPos[i]);
            berry->transform()->SetEulerAngles(fruitsRotation[i]);
        }
    }
    Play(_animator.get(), plantAnim);
    if (!setPos) ToyBoards::PlaySound(_StrawberryGlowSound);
    if (setPos) {
        setPos = false;
        for (const auto& berry : fruits) {
            fruitsPos.push_back(berry ? berry->transform()->position() : engine::Vec3{});
            fruitsRotation.push_back(berry ? berry->transform()->eulerAngles() : engine::Vec3{});
        }
    }
}

void Strawberry_PlantController::CheckGameOver() {
    // Called once for each berry that has shrunk away. With five berries the first four calls
    // return here, and the fifth clears the count and regrows them all.
    if (++GameCounter < static_cast<int>(fruits.size())) return;
    GameCounter = 0;
    SetGame();
}

void StrawberryHandler::OnPointerDown(engine::ui::PointerEventData&) {
    if (fruitdrop) return;
    ToyBoards::PlaySound(_PopSound);
    BusyBoard::Common::Scripts::FireBoardEvent(transform());
    // Dynamic hands the berry to gravity; its fall ends in Ground::OnCollisionEnter2D.
    if (auto* body = GetComponent<engine::Rigidbody2D>()) body->SetBodyType(engine::RigidbodyType2D::Dynamic);
}

void Ground::OnCollisionEnter2D(const engine::Collision2D& collision) {
    engine::GameObject* berry = collision.gameObject;
    if (!berry || berry->name.find("Strawberry_Layer") == std::string::npos) return;
    // With the collider off, the same berry cannot land again and be counted twice. It must then
    // be made static too, or it would fall through the ground it no longer touches.
    if (auto* c = berry->GetComponent<engine::Collider2D>()) c->SetEnabled(false);
    if (auto* body = berry->GetComponent<engine::Rigidbody2D>()) body->SetBodyType(engine::RigidbodyType2D::Static);
    StartCoroutine(Shrink(engine::Ref<engine::GameObject>(berry)));
}

engine::Routine Ground::Shrink(engine::Ref<engine::GameObject> berry) {
    co_await engine::WaitForSeconds(0.5f);
    if (!berry) co_return;
    engine::DoScale(berry->transform(), {0, 0, 1}, 0.5f).OnComplete([] {
        if (auto* plant = Strawberry_PlantController::Instance) plant->CheckGameOver();
    });
}
