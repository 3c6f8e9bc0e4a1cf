/*
 * Drives the board's fixtures: taps and drops start an animation, sound or swap, and coroutines
 * and tween callbacks carry it on. The racks do not move a dropped piece to its new place; they
 * hide it and show a counterpart of the same colour there, with CupPairs recording which container
 * each piece occupies. The mixer, fridge door and cupboard share one pattern, a ready flag that
 * ignores taps until the running animation's length has passed. The pizza points and the fridge
 * door find their handlers through a static Instance, set in Awake and cleared in OnDestroy.
 */
#include "Tinyvale/Games/ToyBoards/Kitchen/KitchenFixtures.h"

#include "RyxBase/GameUtils/Scripts/Basic/Container.h"
#include "Tinyvale/Games/BusyBoard/Common/BusyBoardGame.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/tween/TransformTweens.h"
#include "Tinyvale/Games/ToyBoards/Farm/FarmCarryToys.h"
#include "Tinyvale/Games/ToyBoards/Kitchen/KitchenAppliances.h"
#include "RyxBase/GameUtils/Scripts/Basic/Draggable.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"

using namespace ToyBoards;

namespace {

void SetAccepting(engine::GameObject* go, bool value) {
    if (auto* c = go ? go->GetComponent<RyxBase::GameUtils::Scripts::Container>() : nullptr) c->SetAcceptObjects(value);
}

// A container that took a cup: it refuses further cups and its marker hides until the cup leaves.
void Take(engine::GameObject* container) {
    // Refusing drops and hiding go together here, and Leave undoes both. Changing only one of the
    // two would leave a container visible but closed, or open but unseen.
    if (!container) return;
    SetAccepting(container, false);
    container->SetActive(false);
}

CupPairs* PairsOf(engine::GameObject* piece) { return piece ? piece->GetComponent<CupPairs>() : nullptr; }

// The first frame of a rack: the hooked pieces hidden, each shelf piece on the container of its colour.
void StartRack(std::initializer_list<engine::GameObject*> hooked,
               std::initializer_list<std::pair<engine::GameObject*, engine::GameObject*>> shelfPairs) {
    for (auto* h : hooked)
        if (h) h->SetActive(false);
    for (auto [piece, container] : shelfPairs) {
        // The link is stored on the piece, since Leave later looks there for the container to
        // free.
        if (auto* p = PairsOf(piece)) p->Container = engine::Ref<engine::GameObject>(container);
        Take(container);
    }
}

// A dropped piece goes: hidden, its container freed (accepting and shown again; `axis` 'x' or 'y' of a
// freed container is set to `value`, nothing for 0).
void Leave(engine::GameObject* piece, char axis = 0, float value = 0) {
    // The piece is hidden even if it occupies no container; only the freeing below depends on the
    // link.
    piece->SetActive(false);
    auto* p = PairsOf(piece);
    if (!p || !p->Container) return;
    engine::GameObject* freed = p->Container.get();
    SetAccepting(freed, true);
    freed->SetActive(true);
    if (axis) {
        // Only the chosen axis changes. Called with 'y', the container keeps its x and z and gets
        // the given value as its local y.
        engine::Vec3 at = freed->transform()->localPosition();
        (axis == 'x' ? at.x : at.y) = value;
        freed->transform()->SetLocalPosition(at);
    }
    // Clearing the link stops a later Leave of this piece from reopening a container that another
    // piece has taken meanwhile.
    p->Container = {};
}

// The counterpart of the piece's colour shows on the container that took the piece, which it occupies.
// None without a counterpart (a colour word matching none) or a container.
engine::GameObject* Arrive(engine::GameObject* counterpart, const engine::Ref<engine::GameObject>& container) {
    if (!counterpart || !container) return nullptr;
    engine::Vec3 to = container->transform()->position();
    // The counterpart takes the container's x and y but keeps its own z, and so its depth.
    counterpart->transform()->SetPosition({to.x, to.y, counterpart->transform()->position().z});
    counterpart->SetActive(true);
    if (auto* p = PairsOf(counterpart)) p->Container = container;
    Take(container.get());
    return counterpart;
}

void Turn(engine::GameObject* piece, float z) {
    if (piece) piece->transform()->SetLocalEulerAngles({0, 0, z});
}

} // namespace

// Basin tap.

void BasinHandler::OnClickedKnob() {
    // isTapOn tells what the next click will do, not whether water runs: while it is true, a click
    // turns the knob to onRotation, starts the water and sets it to false.
    if (Knob) engine::DoLocalRotate(Knob->transform(), {0, 0, isTapOn ? onRotation : offRotation}, duration);
    if (isTapOn) {
        ToyBoards::PlaySound(TapOn);
        ToyBoards::PlaySoundWithLoop(WaterFlow);
        if (WaterParticleSystem) {
            WaterParticleSystem->Play();
            WaterParticleSystem->main.startSize = 0.15f;
        }
        isTapOn = false;
        return;
    }
    // The stop and reset come before the click sound, so they act on what was already playing.
    ToyBoards::StopSound(0);
    ToyBoards::ResetSoundsAudioHandler();
    ToyBoards::PlaySound(TapOn);
    // The particle system is not stopped; its start size goes to 0, and the next opening sets it
    // back to 0.15.
    if (WaterParticleSystem) WaterParticleSystem->main.startSize = 0.f;
    isTapOn = true;
}

// Mixer grinder.

void MixtureGrinderHandler::OnPointerDown(engine::ui::PointerEventData&) {
    // Taps are ignored until Ready sets the flag again, so the start and stop animations cannot
    // overlap.
    if (!isReady) return;
    isReady = false;
    if (!isGrinderOn) {
        engine::Log::Debug("ClickOn");
        isGrinderOn = true;
        // The value Play returns is used as the time to wait before the next tap counts.
        float s = Play(_animator.get(), StartAnim);
        ToyBoards::PlaySoundWithLoop(openAudio);
        BusyBoard::Common::Scripts::FireBoardEvent(transform());
        StartCoroutine(Ready(s));
        return;
    }
    engine::Log::Debug("ClickOff");
    isGrinderOn = false;
    float s = Play(_animator.get(), StopAnim);
    ToyBoards::StopSound(0);
    ToyBoards::ResetSoundsAudioHandler();
    ToyBoards::PlaySound(openAudio2);
    StartCoroutine(Ready(s));
}

engine::Routine MixtureGrinderHandler::Ready(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    isReady = true;
}

// Cup rack.

std::string RackHandler::ColourWord(const std::string& name) {
    // Returns the text between the first and second underscore, or up to the end if there is only
    // one. For "Cup_Pink_1", cut is 3 and end is 8, so 4 characters from index 4 give "Pink".
    // Without an underscore the word is empty and matches no colour.
    size_t cut = name.find('_');
    if (cut == std::string::npos) return {};
    size_t end = name.find('_', cut + 1);
    return name.substr(cut + 1, end == std::string::npos ? std::string::npos : end - cut - 1);
}

// The comparison is case-sensitive, and an unknown word gives null, which Arrive accepts and
// answers by showing nothing.
engine::GameObject* RackHandler::Hooked(const std::string& colour) const {
    if (colour == "Pink") return PinkCupHangging.get();
    if (colour == "Blue") return BlueCupHangging.get();
    if (colour == "Orange") return OrangeHangging.get();
    return nullptr;
}

engine::GameObject* RackHandler::Shelf(const std::string& colour) const {
    if (colour == "Pink") return PinkCupStatic.get();
    if (colour == "Blue") return BlueCupStatic.get();
    if (colour == "Orange") return OrangeCupStatic.get();
    return nullptr;
}

void RackHandler::Start() {
    // Each shelf cup begins as the occupant of the container listed beside it, which therefore
    // stays hidden and closed until that cup leaves.
    StartRack({PinkCupHangging.get(), BlueCupHangging.get(), OrangeHangging.get()},
              {{PinkCupStatic.get(), PinkCupHanggingContainer.get()},
               {BlueCupStatic.get(), BlueCupHanggingContainer.get()},
               {OrangeCupStatic.get(), OrangeHanggingContainer.get()}});
}

void RackHandler::OnCurrectContainer(engine::GameObject* container) {
    // Only remembers the container. It must be set before OnCurrectCup runs, because that is where
    // the counterpart is placed.
    CurrectDraggedContainer = engine::Ref<engine::GameObject>(container);
}

void RackHandler::OnCurrectHanggingContainer(engine::GameObject* container) {
    CurrectDraggedHanggingContainer = engine::Ref<engine::GameObject>(container);
}

void RackHandler::OnCurrectCup(engine::GameObject* piece) {
    if (!piece) return;
    // A pink shelf cup, for example, is hidden and its old container reopens at
    // HanggingContainerY; then the pink hooked cup appears on the remembered container and
    // occupies it. The name can still be read after Leave, which hides the piece without
    // destroying it.
    Leave(piece, 'y', HanggingContainerY);
    Arrive(Hooked(ColourWord(piece->name)), CurrectDraggedContainer);
}

void RackHandler::OnCurrectHanggingCup(engine::GameObject* piece) {
    if (!piece) return;
    // The way back from hook to shelf. No axis is passed, so the freed container stays where it
    // is.
    Leave(piece);
    Arrive(Shelf(ColourWord(piece->name)), CurrectDraggedHanggingContainer);
}

// Plate rack.

engine::GameObject* PlatesRackHandler::Hooked(const std::string& colour) const {
    if (colour == "Pink") return PinkCupHangging.get();
    if (colour == "Blue") return BlueCupHangging.get();
    // The members named Orange serve the colour word "Yellow" on this rack, here and in Shelf. A
    // piece whose name carries "Orange" would find no counterpart.
    if (colour == "Yellow") return OrangeHangging.get();
    if (colour == "Green") return GreenHangging.get();
    return nullptr;
}

engine::GameObject* PlatesRackHandler::Shelf(const std::string& colour) const {
    if (colour == "Pink") return PinkCupStatic.get();
    if (colour == "Blue") return BlueCupStatic.get();
    if (colour == "Yellow") return OrangeCupStatic.get();
    if (colour == "Green") return GreenCupStatic.get();
    return nullptr;
}

void PlatesRackHandler::Start() {
    // Same start as the cup rack with a fourth pair for green. The order of the pairs does not
    // matter, but each piece must stand beside its own container.
    StartRack({PinkCupHangging.get(), BlueCupHangging.get(), OrangeHangging.get(), GreenHangging.get()},
              {{PinkCupStatic.get(), PinkCupHanggingContainer.get()},
               {BlueCupStatic.get(), BlueCupHanggingContainer.get()},
               {OrangeCupStatic.get(), OrangeHanggingContainer.get()},
               {GreenCupStatic.get(), GreenHanggingContainer.get()}});
}

void PlatesRackHandler::OnCurrectContainer(engine::GameObject* container) {
    CurrectDraggedContainer = engine::Ref<engine::GameObject>(container);
}

void PlatesRackHandler::OnCurrectHanggingContainer(engine::GameObject* container) {
    CurrectDraggedHanggingContainer = engine::Ref<engine::GameObject>(container);
}

void PlatesRackHandler::OnCurrectCup(engine::GameObject* piece) {
    if (!piece) return;
    PutOnDefaultLayer(piece);
    // The freed container is shifted along x here, where the cup rack shifts it along y.
    Leave(piece, 'x', HanggingContainerX);
    // Arrive hands back the plate it showed so that it can be turned to the hooked angle; with no
    // counterpart it returns null and Turn does nothing.
    Turn(Arrive(Hooked(RackHandler::ColourWord(piece->name)), CurrectDraggedContainer), kStanding);
}

void PlatesRackHandler::OnCurrectHanggingCup(engine::GameObject* piece) {
    if (!piece) return;
    PutOnDefaultLayer(piece);
    Leave(piece);
    // A plate returning to the shelf is set to angle 0, whatever angle it was left at.
    Turn(Arrive(Shelf(RackHandler::ColourWord(piece->name)), CurrectDraggedHanggingContainer), 0);
}

// These four handlers only set the angle: kStanding in the first two, 0 in the last two. No
// container or link changes until one of the drop handlers runs.
void PlatesRackHandler::OnDragPlate(engine::GameObject* piece) { Turn(piece, kStanding); }
void PlatesRackHandler::OnDragInCurrectToOGPlacePlate(engine::GameObject* piece) { Turn(piece, kStanding); }
void PlatesRackHandler::OnDraginCurrectPlate(engine::GameObject* piece) { Turn(piece, 0); }
void PlatesRackHandler::OnDragToOGPlacePlate(engine::GameObject* piece) { Turn(piece, 0); }

// Pizza cutter.

PizzaCutterHandler* PizzaCutterHandler::Instance = nullptr;

void PizzaCutterHandler::Awake() { Instance = this; }
void PizzaCutterHandler::OnDestroy() {
    // The check matters when a newer handler has already registered itself: destroying the older
    // one must not clear the newer one's entry.
    if (Instance == this) Instance = nullptr;
}

void PizzaCutterHandler::Start() {
    // The resting places must be recorded before any cut, as SwitchCutter and Finish move the
    // cutters and rely on these values to place them.
    if (Cutter_1) Cutter_1_OG_Position = Cutter_1->transform()->localPosition();
    if (Cutter_2) Cutter_2_OG_Position = Cutter_2->transform()->localPosition();
    LoadGame();
}

// Sets up the first stage: horizontal points shown, vertical points and second cutter hidden. It
// runs at the start and again at the end of Finish, so each round begins from the same state. The
// animator is off while tweens move the pieces.
void PizzaCutterHandler::LoadGame() {
    if (_PizzaAnimator) _PizzaAnimator->SetEnabled(false);
    isHorizontalCutting = true;
    isVerticalCutting = false;
    if (Cutter_2) Cutter_2->SetActive(false);
    for (const auto& p : VerticalList)
        if (p) p->SetActive(false);
    for (const auto& p : HorizontalList)
        if (p) p->SetActive(true);
}

void PizzaCutterHandler::Cut() {
    ToyBoards::StopSound(0);
    ToyBoards::ResetSoundsAudioHandler();
    ToyBoards::PlaySound(CutSound);
}

// Called once for each point hit. A stage is complete when Counter reaches the size of its list,
// so with five horizontal points the fifth hit ends the first stage. Counter then returns to 0 for
// the next stage.
void PizzaCutterHandler::IncreaseCounter() {
    ++Counter;
    engine::Ref<PizzaCutterHandler> self(this);
    if (isHorizontalCutting && Counter >= static_cast<int>(HorizontalList.size())) {
        Cut();
        isHorizontalCutting = false;
        Counter = 0;
        SetCarriable(Cutter_1.get(), false);
        // Both pieces move for the same 0.2 seconds, so it is enough to attach the next step to
        // the last tween. If neither piece is set, the tween is not active and the step is called
        // directly, which keeps the game going.
        engine::Tween last;
        for (auto* piece : {PizzaPiece_1.get(), PizzaPiece_2.get()})
            if (piece) last = engine::DoLocalMoveY(piece->transform(), 0.7f, 0.2f);
        auto next = [self] {
            if (self) self->Invoke([self] { if (self) self->SwitchCutter(); }, 0.5f);
        };
        if (last.IsActive()) last.OnComplete(next);
        else next();
        return;
    }
    if (isVerticalCutting && Counter >= static_cast<int>(VerticalList.size())) {
        Cut();
        // With both flags off, no stage can be completed until LoadGame starts the next round.
        isHorizontalCutting = isVerticalCutting = false;
        Counter = 0;
        SetCarriable(Cutter_2.get(), false);
        engine::Log::Info("PizzaCutterHandler: the pizza is cut into quarters");
        engine::Tween last;
        // Piece 1 moves in both stages, up to y 0.7 with piece 2 and then left to x -1.28 with
        // piece 3.
        for (auto* piece : {PizzaPiece_1.get(), PizzaPiece_3.get()})
            if (piece) last = engine::DoLocalMoveX(piece->transform(), -1.28f, 0.2f);
        auto finish = [self] {
            if (self) self->StartCoroutine(self->Finish());
        };
        if (last.IsActive()) last.OnComplete(finish);
        else finish();
    }
}

void PizzaCutterHandler::SwitchCutter() {
    isVerticalCutting = true;
    if (!Cutter_1) return;
    engine::Ref<PizzaCutterHandler> self(this);
    // The first cutter glides to the second one's place and turns by -75 degrees about y before
    // the swap, so one cutter seems to turn into the other. The vertical points appear only after
    // the swap, so they cannot be hit by the first cutter on its way.
    engine::DoLocalMove(Cutter_1->transform(), Cutter_2_OG_Position, 0.2f).OnComplete([self] {
        if (!self || !self->Cutter_1) return;
        engine::DoLocalRotate(self->Cutter_1->transform(), {0, -75, 0}, 0.2f).OnComplete([self] {
            if (!self) return;
            if (self->Cutter_1) self->Cutter_1->SetActive(false);
            if (self->Cutter_2) self->Cutter_2->SetActive(true);
            for (const auto& p : self->VerticalList)
                if (p) p->SetActive(true);
        });
    });
}

engine::Routine PizzaCutterHandler::Finish() {
    co_await engine::WaitForSeconds(1);
    engine::Ref<PizzaCutterHandler> self(this);
    if (Cutter_2)
        engine::DoLocalMove(Cutter_2->transform(), Cutter_1_OG_Position, 0.5f).OnComplete([self] {
            if (!self) return;
            if (self->Cutter_2) {
                self->Cutter_2->SetActive(false);
                self->Cutter_2->transform()->SetLocalPosition(self->Cutter_2_OG_Position);
            }
            if (self->Cutter_1) {
                self->Cutter_1->transform()->SetLocalPosition(self->Cutter_1_OG_Position);
                engine::DoLocalRotate(self->Cutter_1->transform(), {0, 0, 0}, 0.1f);
                self->Cutter_1->SetActive(true);
            }
        });
    // This second covers the 0.5 second move, so the cutters are swapped before the pizza
    // animation starts.
    co_await engine::WaitForSeconds(1);
    if (_PizzaAnimator) {
        _PizzaAnimator->SetEnabled(true);
        Play(_PizzaAnimator.get(), idleAnim);
    }
    // The animation gets two seconds before LoadGame switches the animator off again. From the
    // start of Finish the whole pause lasts about 4 seconds.
    co_await engine::WaitForSeconds(2);
    // Each stage made its cutter uncarriable when it ended, so both are released here for the new
    // round.
    SetCarriable(Cutter_1.get(), true);
    SetCarriable(Cutter_2.get(), true);
    LoadGame();
}

void Ponits::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other || other->gameObject()->name != "CollidePoint") return;
    if (auto* pizza = PizzaCutterHandler::Instance) pizza->IncreaseCounter();
    // A point switches itself off after its hit and so counts once per round; SwitchCutter or
    // LoadGame shows it again.
    gameObject()->SetActive(false);
}

// Fridge.

namespace {

// Colliders and the Draggable change together, so an object that is off neither reacts to touch
// nor can be dragged.
void SwitchDraggable(engine::GameObject* obj, bool on) {
    if (!obj) return;
    if (auto* c = obj->GetComponent<engine::Collider2D>()) c->SetEnabled(on);
    ToyBoards::SetColliders(obj, on);
    if (auto* d = obj->GetComponent<RyxBase::GameUtils::Scripts::Basic::Draggable>()) d->SetEnabled(on);
}

// A static body is not moved by gravity, which keeps the food in place while the fridge is closed.
void SetDynamic(engine::GameObject* obj, bool dynamic) {
    if (auto* body = obj ? obj->GetComponent<engine::Rigidbody2D>() : nullptr)
        body->SetBodyType(dynamic ? engine::RigidbodyType2D::Dynamic : engine::RigidbodyType2D::Static);
}

} // namespace

FridgeHandler* FridgeHandler::Instance = nullptr;

void FridgeHandler::Awake() { Instance = this; }
void FridgeHandler::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void FridgeHandler::Start() {
    // The fridge starts closed, so its food begins switched off and static.
    OnOffObjects(false);
    OnOffRigidbodyObjects(false);
}

void FridgeHandler::OnOffStickers(bool on) {
    if (Doorobjectscontainer) {
        // The container for the stickers and its first child each have their own collider, and
        // both follow the door's state.
        if (auto* c = Doorobjectscontainer->GetComponent<engine::BoxCollider2D>()) c->SetEnabled(on);
        if (Doorobjectscontainer->transform()->childCount() > 0)
            if (auto* c = Doorobjectscontainer->transform()->GetChild(0)->gameObject()->GetComponent<engine::BoxCollider2D>())
                c->SetEnabled(on);
    }
    for (const auto& sticker : StckersList) {
        if (!sticker) continue;
        // The parent is the mark of a placed sticker. Switching it on again with the others would
        // let it be pulled off the door.
        if (DoorFront && sticker->transform()->parent() == DoorFront->transform()) continue; // fixed to the door
        SwitchDraggable(sticker.get(), on);
    }
}

void FridgeHandler::OnCurrectStickers(engine::GameObject* sticker) {
    if (!sticker) return;
    for (auto* r : sticker->GetComponentsInChildren<engine::SpriteRenderer>(true)) r->SetSortingLayerName("Default");
    // As a child of the door front the sticker moves with the door, and OnOffStickers recognises
    // it by this parent.
    if (DoorFront) sticker->transform()->SetParent(DoorFront->transform(), true);
    SwitchDraggable(sticker, false);
    engine::Log::Info("FridgeHandler: a sticker is on the door");
}

void FridgeHandler::OnOffObjects(bool on) {
    // When switching on, the colliders come first, so no food becomes dynamic while its collider
    // is still off.
    for (const auto& food : ObjectsList) SwitchDraggable(food.get(), on);
    OnOffRigidbodyObjects(on);
}

void FridgeHandler::OnOffRigidbodyObjects(bool on) {
    for (const auto& food : ObjectsList) SetDynamic(food.get(), on);
}

// Here isGrinderOn means that the door is open. Stickers are switched off before the door starts
// to open, and food comes on only in Opened, once the animation time has passed.
void FridgeDoorHandler::OnDownDoor() {
    if (!isReady) return;
    isReady = false;
    if (!isGrinderOn) {
        isGrinderOn = true;
        float s = Play(_animator.get(), StartAnim);
        ToyBoards::PlaySound(openAudio);
        if (auto* f = FridgeHandler::Instance) f->OnOffStickers(false);
        StartCoroutine(Opened(s));
        return;
    }
    isGrinderOn = false;
    // The food is frozen before the door moves; its colliders and dragging go off later, in
    // Closed.
    if (auto* f = FridgeHandler::Instance) f->OnOffRigidbodyObjects(false);
    float s = Play(_animator.get(), StopAnim);
    ToyBoards::PlaySound(openAudio);
    StartCoroutine(Closed(s));
}

engine::Routine FridgeDoorHandler::Opened(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    isReady = true;
    if (auto* f = FridgeHandler::Instance) f->OnOffObjects(true);
    engine::Log::Info("FridgeDoorHandler: the fridge is open");
}

engine::Routine FridgeDoorHandler::Closed(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    isReady = true;
    if (auto* f = FridgeHandler::Instance) {
        // Food goes off before the stickers come on, so the two sets are not active together on a
        // closed door.
        f->OnOffObjects(false);
        f->OnOffStickers(true);
    }
}

// Vanity cupboard.

void DragHandler::Awake() { _rigidbody = engine::Ref<engine::Rigidbody2D>(GetComponent<engine::Rigidbody2D>()); }

void DragHandler::OnBeginDrag() {
    // Static during the drag, so gravity does not pull against the finger; OnEndDrag makes the
    // body dynamic and the object falls from where it was released.
    if (_rigidbody) _rigidbody->SetBodyType(engine::RigidbodyType2D::Static);
    BusyBoard::Common::Scripts::FireBoardEvent(transform());
}

void DragHandler::OnEndDrag() {
    if (_rigidbody) _rigidbody->SetBodyType(engine::RigidbodyType2D::Dynamic);
}

void DragHandler::SetCollider(bool on) {
    // The body type follows the collider: an object with its collider off has to be static, or it
    // would fall through the shelf.
    if (_rigidbody) _rigidbody->SetBodyType(on ? engine::RigidbodyType2D::Dynamic : engine::RigidbodyType2D::Static);
    SwitchDraggable(gameObject(), on);
}

void ObjectsVanityHandler::Start() { ObjectColliders(false); }

void ObjectsVanityHandler::ObjectColliders(bool on) {
    if (!Objects) return;
    engine::Transform* t = Objects->transform();
    // Only direct children of Objects are visited, and those without a DragHandler are left alone.
    for (int i = 0; i < t->childCount(); ++i)
        if (auto* d = t->GetChild(i)->gameObject()->GetComponent<DragHandler>()) d->SetCollider(on);
}

void ObjectsVanityHandler::OnClickedDoor() {
    if (!isReady) return;
    isReady = false;
    ToyBoards::PlaySound(CupboardOpenClose);
    if (!isDoorOpen) {
        isDoorOpen = true;
        // Play runs first and its returned time is passed to Ready, which enables the objects only
        // after the door has had time to open.
        StartCoroutine(Ready(Play(_animator.get(), DoorOpenAnim), true));
        return;
    }
    isDoorOpen = false;
    // On closing the order is reversed: the objects go off before the animation, so none can be
    // taken out of a closing cupboard.
    ObjectColliders(false);
    StartCoroutine(Ready(Play(_animator.get(), DoorCloseAnim), false));
}

engine::Routine ObjectsVanityHandler::Ready(float seconds, bool objectsOn) {
    co_await engine::WaitForSeconds(seconds);
    isReady = true;
    // After closing, only the ready flag is restored, since the objects were already switched off
    // by the click.
    if (objectsOn) {
        ObjectColliders(true);
        engine::Log::Info("ObjectsVanityHandler: the cupboard is open");
    }
}
