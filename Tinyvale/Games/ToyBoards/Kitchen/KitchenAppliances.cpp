/*
 * Runs the rounds of five kitchen toys as small state machines. A tap or a drop calls a handler
 * method, which checks or sets a flag, plays a sound and starts a coroutine; the coroutine waits
 * for the clip's length and then unlocks the next step. Flags are mostly cleared before a clip
 * starts, so repeated taps can't start it twice. At the end of a round the idle clip restores the
 * pictures, while the code restores positions, touch and flags. Start() has to record home
 * positions before anything moves.
 */
#include "Tinyvale/Games/ToyBoards/Kitchen/KitchenAppliances.h"

#include "RyxBase/GameUtils/Scripts/Basic/Container.h"
#include "Tinyvale/Games/ToyBoards/Farm/FarmCarryToys.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

using namespace ToyBoards;
using RyxBase::GameUtils::Scripts::Container;

namespace ToyBoards {

// Turns touch on or off without changing what is seen, which suits things that stay in place but
// must not be grabbed yet. A null object is ignored.
void SetColliders(engine::GameObject* obj, bool on) {
    if (!obj) return;
    for (auto* c : obj->GetComponentsInChildren<engine::Collider2D>(true)) c->SetEnabled(on);
}

void SetShown(engine::GameObject* obj, bool on) {
    if (obj) obj->SetActive(on);
}

} // namespace ToyBoards

namespace {

constexpr engine::Vec3 kNoScale{0, 0, 1};
constexpr engine::Vec3 kFullScale{1, 1, 1};

// Jumps to a world position and keeps the object's own z, so its depth doesn't change. A running
// tween is killed first, or it would go on pulling the object away from its new place.
void MoveTo(engine::GameObject* obj, engine::Vec3 world) {
    if (!obj) return;
    engine::Transform* t = obj->transform();
    engine::Tweens::Kill(t);
    t->SetPosition({world.x, world.y, t->position().z});
}

// Glides a carried thing onto its place (the drop leaves it where the finger let go).
void SlideTo(engine::GameObject* obj, engine::Vec3 world) {
    if (!obj) return;
    engine::Transform* t = obj->transform();
    engine::Tweens::Kill(t);
    engine::DoMove(t, {world.x, world.y, t->position().z}, 0.2f);
    // The scale glides back to 1 as well, whatever it was when the thing was dropped.
    engine::DoScale(t, kFullScale, 0.2f);
}

} // namespace

// Cake oven.

void CakeOvenHandler::Start() {
    // The homes are read before LoadGame(), which moves the hand and both cakes to them.
    if (Hand) HandOGPosition = Hand->transform()->position();
    if (Cake) cakeHome_ = Cake->transform()->position();
    if (BakedCake) bakedHome_ = BakedCake->transform()->position();
    LoadGame();
}

// Sets the start of a round, both at first and from ResetGame(). The hand needs its old position
// back because ShowPouch() moves it to the pouch. The oven takes no cake until the door is open,
// and the baked cake, unseen inside, must not catch touches.
void CakeOvenHandler::LoadGame() {
    if (Hand) {
        Hand->transform()->SetPosition(HandOGPosition);
        Hand->SetActive(true);
    }
    SetShown(Cream_Pouch.get(), false);
    if (OvenContainer) OvenContainer->SetAcceptObjects(false);
    SetColliders(BakedCake.get(), false);
    if (PlateContainer) SetColliders(PlateContainer->gameObject(), false);
    MoveTo(Cake.get(), cakeHome_);
    MoveTo(BakedCake.get(), bakedHome_);
}

// One button does two jobs. The first tap opens the door. Later taps are ignored while
// ovenSecondTap is true, and DoorClosed() sets it to false once the cake is in, so that the next
// tap bakes.
void CakeOvenHandler::OnPointerDownOvenBtn() {
    if (!ovenFirstTap) {
        SetShown(Hand.get(), false);
        ovenFirstTap = true;
        PlaySound(DoorOpenClose);
        StartCoroutine(OpenDoor());
        return;
    }
    if (ovenSecondTap) return; // the door is open, or the cake is already baking
    ovenSecondTap = true;
    SetShown(Hand.get(), false);
    PlaySound(OveHum);
    StartCoroutine(Bake());
}

engine::Routine CakeOvenHandler::OpenDoor() {
    // Play() gives the clip's length in seconds, so the oven accepts the cake only after the door
    // has swung open.
    co_await engine::WaitForSeconds(Play(_animator.get(), DoorOpenAtStartAnim));
    if (OvenContainer) OvenContainer->SetAcceptObjects(true);
}

// The cake is locked in place as soon as it is dropped, so it can't be pulled out while the door
// closes. The two delays run from the start of the closing clip: the sound at 1 s, when the door
// is shut, and the button live again at 2 s.
void CakeOvenHandler::OnCurrectDragCakeToOven() {
    if (OvenContainer) {
        OvenContainer->SetEnabled(false); // hover events stop; drops are still taken while it accepts
        SlideTo(Cake.get(), OvenContainer->transform()->position());
    }
    SetCarriable(Cake.get(), false);
    SetColliders(Cake.get(), false);
    PutOnDefaultLayer(Cake.get());
    Play(_animator.get(), CloseDoorAndBakeAnim);
    engine::Ref<CakeOvenHandler> self(this);
    Invoke([self] { if (self) self->DoorClosedSound(); }, 1);
    Invoke([self] { if (self) self->DoorClosed(); }, 2);
}

void CakeOvenHandler::DoorClosed() {
    ovenSecondTap = false;
    SetShown(Hand.get(), true);
}

void CakeOvenHandler::DoorClosedSound() { PlaySound(DoorOpenClose); }

// The clip swaps the cake pictures; this coroutine only hands over the touch. After kBakeSeconds
// the baked cake can be carried and the plate can take it, not earlier, since the cake would
// otherwise be draggable through the shut door.
engine::Routine CakeOvenHandler::Bake() {
    Play(_animator.get(), CakeBakingAnim);
    co_await engine::WaitForSeconds(kBakeSeconds);
    SetCarriable(BakedCake.get(), true);
    SetColliders(BakedCake.get(), true);
    if (PlateContainer) SetColliders(PlateContainer->gameObject(), true);
    engine::Log::Info("CakeOvenHandler: the cake is baked");
    co_await engine::WaitForSeconds(0.2f);
    DoorClosedSound();
}

void CakeOvenHandler::OnCurrectDragBakedCakeToPlate() {
    PlaySound(CakeOnPlate);
    PutOnDefaultLayer(BakedCake.get());
    SetCarriable(BakedCake.get(), false);
    SetColliders(BakedCake.get(), false);
    if (PlateContainer) {
        SetColliders(PlateContainer->gameObject(), false);
        SlideTo(BakedCake.get(), PlateContainer->transform()->position());
    }
    Play(_animator.get(), BakedCakePlaceToPlateAnim);
    engine::Ref<CakeOvenHandler> self(this);
    Invoke([self] { if (self) self->DoorClosedSound(); }, 0.8f);
    // The pouch is shrunk to nothing while still hidden, so that it grows from 0 when ShowPouch()
    // turns it on.
    if (Cream_Pouch) Cream_Pouch->transform()->SetLocalScale(kNoScale);
    StartCoroutine(ShowPouch());
}

engine::Routine CakeOvenHandler::ShowPouch() {
    // The clip is already playing, so only its length is asked for here; playing it again would
    // restart it.
    co_await engine::WaitForSeconds(Length(BakedCakePlaceToPlateAnim));
    if (!Cream_Pouch) co_return;
    Cream_Pouch->SetActive(true);
    engine::Ref<CakeOvenHandler> self(this);
    engine::DoScale(Cream_Pouch->transform(), kFullScale, 0.2f).OnComplete([self] {
        // The tween ends later, so the handler, the hand and the pouch are all tested again before
        // the hand is moved to the pouch.
        if (!self || !self->Hand || !self->Cream_Pouch) return;
        self->Hand->transform()->SetPosition(self->Cream_Pouch->transform()->position());
        self->Hand->SetActive(true);
    });
}

void CakeOvenHandler::OnClickCreamPouch() {
    // Despite its name, the flag is true once the pouch has been tapped. It blocks further taps
    // until ResetGame().
    if (CreamPouchReady) return;
    SetShown(Hand.get(), false);
    CreamPouchReady = true;
    PlaySound(CakeCream);
    StartCoroutine(Cream());
}

engine::Routine CakeOvenHandler::Cream() {
    co_await engine::WaitForSeconds(Play(_animator.get(), CreamAnim));
    engine::Log::Info("CakeOvenHandler: cream on the cake");
    co_await engine::WaitForSeconds(1);
    if (Cream_Pouch) {
        engine::Ref<engine::GameObject> pouch = Cream_Pouch;
        // The pouch shrinks away, is hidden, and only then gets its full scale back, so the change
        // of size isn't seen. The lambda holds the pouch itself and doesn't need the handler.
        engine::DoScale(Cream_Pouch->transform(), kNoScale, 0.2f).OnComplete([pouch] {
            if (!pouch) return;
            pouch->SetActive(false);
            pouch->transform()->SetLocalScale(kFullScale);
        });
    }
    // The finished cake stays on view for 4 s before the round starts again.
    co_await engine::WaitForSeconds(4);
    ResetGame();
}

void CakeOvenHandler::ResetGame() {
    CreamPouchReady = false;
    ovenFirstTap = false;
    // True here means that a second tap is not allowed yet; the cake has to go in first.
    ovenSecondTap = true;
    Play(_animator.get(), IdleAnim);
    SetCarriable(Cake.get(), true);
    SetColliders(Cake.get(), true);
    LoadGame();
}

// Toaster.

void Bread::Start() { BreadPosition = transform()->position(); }

void ToasterHandler::Start() { LoadGame(); }

// Only the slice at Counter can be carried: with Counter at 1 that is the second one. The range
// test also covers an empty list.
void ToasterHandler::LoadGame() {
    SetShown(tutorialHand.get(), false);
    for (const auto& slice : breadsList) SetCarriable(slice.get(), false);
    if (Counter >= 0 && Counter < static_cast<int>(breadsList.size())) SetCarriable(breadsList[static_cast<size_t>(Counter)].get(), true);
}

void ToasterHandler::OnCurrectBreadPlaced(engine::GameObject* obj) {
    PlaySound(ToasterLoad);
    SetShown(obj, false);
    PutOnDefaultLayer(obj);
    StartCoroutine(Load());
}

// The lever works only after the slice has settled in the slot, so toasting can't cut into the
// placing clip.
engine::Routine ToasterHandler::Load() {
    co_await engine::WaitForSeconds(Play(_animator.get(), BreadPlacedAnim));
    isBreadPlaced = true;
    SetShown(tutorialHand.get(), true);
}

void ToasterHandler::OnClickedToasterHandler() {
    if (!isBreadPlaced) return; // an empty toaster: the lever does nothing
    isBreadPlaced = false;
    PlaySound(ToasterHum);
    SetShown(tutorialHand.get(), false);
    StartCoroutine(Toast());
}

engine::Routine ToasterHandler::Toast() {
    Play(_animator.get(), ToasterOnAnim);
    co_await engine::WaitForSeconds(kToastSeconds);
    engine::Log::Info("ToasterHandler: the toast popped up");
    Play(_animator.get(), idleAnim);
    // With three slices the counter goes 1, 2, and then 3, which wraps to 0 and refills the plate.
    // The slices are moved home while still hidden, so they appear in place.
    if (++Counter >= static_cast<int>(breadsList.size())) {
        Counter = 0;
        for (const auto& slice : breadsList) {
            if (!slice) continue;
            if (auto* b = slice->GetComponent<Bread>()) MoveTo(slice.get(), b->BreadPosition);
            slice->SetActive(true);
        }
    }
    LoadGame();
}

// Juice machine.

void JuiceMachineHandler::Start() {
    SetShown(tutorialHand.get(), false);
    if (Glass) GlassPosition = Glass->transform()->position();
}

void JuiceMachineHandler::OnCurrectGlassDrag() {
    SetShown(Glass.get(), false);
    StartCoroutine(Place());
}

engine::Routine JuiceMachineHandler::Place() {
    co_await engine::WaitForSeconds(Play(_animator.get(), GlassPlacedAnim));
    // Set after the placing clip, so the handle can't start the pour while the glass is still
    // settling.
    isGlassPlaced = true;
    SetShown(tutorialHand.get(), true);
}

void JuiceMachineHandler::OnHandlerDrag() {
    if (!isGlassPlaced) return; // nothing under the spout
    PlaySound(JuiceDropping);
    // Cleared at once, so another tap during the pour does nothing.
    isGlassPlaced = false;
    Play(_animator.get(), JuiceAnim);
    SetShown(tutorialHand.get(), false);
    StartCoroutine(Pour());
}

engine::Routine JuiceMachineHandler::Pour() {
    co_await engine::WaitForSeconds(kJuiceSeconds);
    engine::Log::Info("JuiceMachineHandler: the glass is full of juice");
    SetShown(Drop.get(), false);
    if (!GlassInMachine) co_return;
    engine::Ref<JuiceMachineHandler> self(this);
    // The full glass shrinks away in 0.5 s, and the carried glass then grows at its old place. The
    // idle clip, which hides the machine's glass and empties it, is started before that glass gets
    // its full scale back; the other way round, the full glass could show again.
    engine::DoScale(GlassInMachine->transform(), kNoScale, 0.5f).OnComplete([self] {
        if (!self) return;
        if (auto* glass = self->Glass.get()) {
            engine::Transform* t = glass->transform();
            engine::Tweens::Kill(t);
            t->SetLocalScale(kNoScale);
            t->SetPosition(self->GlassPosition);
            glass->SetActive(true);
            engine::DoScale(t, kFullScale, 0.2f);
        }
        Play(self->_animator.get(), self->IdleAnim);
        if (self->GlassInMachine) self->GlassInMachine->transform()->SetLocalScale(kFullScale);
        SetShown(self->Drop.get(), true);
    });
}

// Coffee machine.

void CoffeeBeensMachineHandler::Start() {
    // This is a local position, so OnCurrectDrop() has to restore it with SetLocalPosition() and
    // not as a world position.
    if (Spoon) SpoonOriginalPosition = Spoon->transform()->localPosition();
    LoadGame();
    SetShown(Hand.get(), false);
}

void CoffeeBeensMachineHandler::Accepting(bool value) {
    if (auto* c = CoffeeContainer ? CoffeeContainer->GetComponent<Container>() : nullptr) c->SetAcceptObjects(value);
}

// The spoon can't be dragged and the hopper takes nothing until Pick() has filled the spoon.
void CoffeeBeensMachineHandler::LoadGame() {
    SetCarriable(Spoon.get(), false);
    Accepting(false);
}

void CoffeeBeensMachineHandler::PickBeens() {
    // The flag stays true for the whole round and is cleared at the end of Mix(), so the jar can't
    // be tapped again while coffee is being made.
    if (isCoffeePicked) return;
    PlaySound(CoffeePick);
    isCoffeePicked = true;
    StartCoroutine(Pick());
}

engine::Routine CoffeeBeensMachineHandler::Pick() {
    co_await engine::WaitForSeconds(Play(_animator.get(), PickbeensAnim));
    SetCarriable(Spoon.get(), true);
    Accepting(true);
    // The last round's beans are switched off here; until now they were merely scaled to 0 by the
    // clips.
    for (const auto& bean : CoffeeBeens) SetShown(bean.get(), false);
}

void CoffeeBeensMachineHandler::OnCurrectDrop() {
    PlaySound(CoffeePour);
    for (const auto& bean : CoffeeBeens) SetShown(bean.get(), true);
    for (const auto& r : {SpoonSpriteRender, CoffeeSpriteRender, Coffee2SpriteRender})
        if (r) r->SetSortingLayerName("Default");
    // The spoon jumps straight home with no glide. Killing its tweens first keeps an unfinished
    // one from moving or scaling it afterwards.
    if (Spoon) {
        engine::Transform* t = Spoon->transform();
        engine::Tweens::Kill(t);
        t->SetLocalPosition(SpoonOriginalPosition);
        t->SetLocalScale(kFullScale);
    }
    SetCarriable(Spoon.get(), false);
    Accepting(false);
    StartCoroutine(Pour());
}

engine::Routine CoffeeBeensMachineHandler::Pour() {
    co_await engine::WaitForSeconds(Play(_animator.get(), DropbeensAnim));
    isCoffeeReadyToMix = true;
    SetShown(Hand.get(), true);
}

void CoffeeBeensMachineHandler::OnTapMixerButton() {
    if (!isCoffeeReadyToMix) return;
    PlaySound(CoffeeGrind);
    isCoffeeReadyToMix = false;
    SetShown(Hand.get(), false);
    StartCoroutine(Mix());
}

engine::Routine CoffeeBeensMachineHandler::Mix() {
    co_await engine::WaitForSeconds(Play(_animator.get(), MixAndCoffeeOutAnim));
    engine::Log::Info("CoffeeBeensMachineHandler: the coffee is poured");
    // The full cup stays for kServeSeconds. The idle clip that drains it is waited for too, so a
    // new round starts with an empty cup.
    co_await engine::WaitForSeconds(kServeSeconds);
    co_await engine::WaitForSeconds(Play(_animator.get(), IdleAnim));
    isCoffeePicked = false;
    LoadGame();
}

// Rolling pin.

void RollerPinHandler::Start() {
    if (Circle) ciclePosition = Circle->transform()->position();
    SetShown(Hand.get(), false);
    Hint();
}

// Moves the hand from the dough to the board and calls itself again when the tween ends, so the
// hint repeats until the first drop. Each pass starts by putting the hand back on the dough.
void RollerPinHandler::Hint() {
    if (!Hand || !Circle || !CircleContaner || isTutorailDone) return;
    engine::Transform* t = Hand->transform();
    const engine::Vec3 from = ciclePosition, to = CircleContaner->transform()->position();
    t->SetPosition({from.x, from.y, t->position().z});
    Hand->SetActive(true);
    engine::Ref<RollerPinHandler> self(this);
    engine::DoMove(t, {to.x, to.y, t->position().z}, kHintSeconds).OnComplete([self] {
        if (self && !self->isTutorailDone) self->Hint();
    });
}

void RollerPinHandler::OnCirclePlaced(engine::GameObject* obj) {
    // The flag is set before the tween is killed, so its completion can't start another pass.
    // Nothing here clears it, so the hint doesn't come back in later rounds.
    isTutorailDone = true;
    if (Hand) {
        engine::Tweens::Kill(Hand->transform());
        Hand->SetActive(false);
    }
    SetShown(obj, false);
    StartCoroutine(Roll());
}

engine::Routine RollerPinHandler::Roll() {
    co_await engine::WaitForSeconds(Play(_animator.get(), CirclePlaced));
    PlaySound(DoughPress);
    co_await engine::WaitForSeconds(Play(_animator.get(), RollerAnim));
    engine::Log::Info("RollerPinHandler: the dough is rolled out");
    // The rolled dough stays for 4 s before the idle clip clears the board.
    co_await engine::WaitForSeconds(4);
    Play(_animator.get(), IdleAnim);
    if (!Circle) co_return;
    engine::Transform* t = Circle->transform();
    engine::Tweens::Kill(t);
    t->SetPosition(ciclePosition);
    // The ball returns from scale 0 and can't be carried until it has grown back. Otherwise a drag
    // could begin while the tween is still changing its size.
    t->SetLocalScale(kNoScale);
    SetCarriable(Circle.get(), false);
    Circle->SetActive(true);
    engine::Ref<engine::GameObject> circle = Circle;
    engine::DoScale(t, kFullScale, 0.5f).OnComplete([circle] { SetCarriable(circle.get(), true); });
}
