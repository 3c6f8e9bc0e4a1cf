/*
 * Drives the farm toys that answer to taps, drags and trigger contacts, and holds the sound, clip
 * and pointer helpers they share. A typical tap toy sets a busy flag, plays a clip and starts a
 * coroutine that waits out the clip lengths, restores the toy and frees the flag. Dragged toys
 * follow the pointer, and some act on others through trigger contacts: an object named Rain sets
 * off fruit and rose, and one named Sheep sets off the scissors. Sounds go through one shared
 * service, so a looped sound has to be ended by the toy that began it.
 */
#include "Tinyvale/Games/ToyBoards/Farm/FarmToys.h"

#include "Tinyvale/Games/BusyBoard/Common/BoardAudio.h"
#include "Tinyvale/Games/BusyBoard/Common/BusyBoardGame.h"
#include "Tinyvale/Games/BusyBoard/TapToys/TapToys.h"
#include "core/PluginManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "utils/CustomExtensions.h"

namespace ToyBoards {

using BusyBoard::Common::Scripts::Sounds;

float Play(engine::Animator* animator, const AnimClipPtr& clip) { return BusyBoard::Common::Scripts::PlayClip(animator, clip); }
// A missing clip counts as zero seconds, so a coroutine waiting on it goes on to its next step
// instead of hanging.
float Length(const AnimClipPtr& clip) { return clip ? clip->length() : 0.f; }

void PlaySound(const AudioClipPtr& clip) {
    // Does nothing when either the sound service or the clip is missing, so the toys can call it
    // without checks of their own.
    if (auto* s = Sounds(); s && clip) s->PlaySound(clip);
}
void PlaySoundWithLoop(const AudioClipPtr& clip) {
    if (auto* s = Sounds(); s && clip) s->PlaySoundWithLoop(clip);
}
void StopSound(float fade) {
    if (auto* s = Sounds()) s->StopSound(fade);
}
void SetSoundLoop(bool loop) {
    if (auto* s = Sounds()) s->SetSoundLoop(loop);
}
void ResetSoundsAudioHandler() {
    if (auto* s = Sounds()) s->ResetSoundsAudioHandler();
}

engine::Vec2 PointerWorld(engine::Vec2 screen) {
    engine::Camera* camera = engine::Camera::main();
    // Without a main camera the screen position is handed back unconverted.
    if (!camera) return screen;
    return camera->ScreenToWorldPoint({screen.x, screen.y, 0}).xy();
}

void FollowPointer(engine::Component* self, engine::Rigidbody2D* body, engine::Vec2 screen) {
    engine::Vec2 at = PointerWorld(screen);
    if (body) {
        body->MovePosition(at);
        return;
    }
    // Only this branch has to carry z over, since a 2D body moves in the plane alone.
    engine::Vec3 p = self->transform()->position();
    self->transform()->SetPosition({at.x, at.y, p.z});
}

// The home position is read once, here, so the toy must already stand in its place when Start
// runs.
void DragAndReturn::Start() {
    home_ = transform()->position();
    body_ = engine::Ref<engine::Rigidbody2D>(GetComponent<engine::Rigidbody2D>());
}

void DragAndReturn::OnBeginDrag(engine::ui::PointerEventData&) {
    // Stops a return glide that is still under way, which would otherwise pull against the finger.
    engine::Tweens::Kill(transform());
    BusyBoard::Common::Scripts::FireBoardEvent(transform());
}

void DragAndReturn::OnDrag(engine::ui::PointerEventData& e) { FollowPointer(this, body_.get(), e.position); }

void DragAndReturn::OnEndDrag(engine::ui::PointerEventData&) { engine::DoMove(transform(), home_, returnTime); }

} // namespace ToyBoards

using namespace ToyBoards;

namespace {
// Gives the object to scale and switch on or off: the animal's parent, or the animal itself when
// it has none. A null animal gives null, which LetOut handles.
engine::Transform* Holder(const engine::Ref<engine::Animator>& animal) {
    if (!animal) return nullptr;
    engine::Transform* parent = animal->transform()->parent();
    return parent ? parent : animal->transform();
}
bool Named(const engine::Collider2D* other, const char* name) { return other && other->gameObject()->name == name; }
} // namespace

// Animal house.

void AnimalFarmHouseController::HouseOnClicked() {
    if (waitForAnimComplete) return;
    // This test also protects LetOut, which takes the counter modulo the number of animals.
    if (animals.empty()) return; // a house without animals only has a door that never opens
    waitForAnimComplete = true;
    Play(houseAnimator.get(), DoorOpen);
    PlaySound(_doorSound);
    StartCoroutine(LetOut());
}

engine::Routine AnimalFarmHouseController::LetOut() {
    // The animal comes out when the door clip is half played: with a 1 s clip, after 0.5 s.
    co_await engine::WaitForSeconds(Length(DoorOpen) / 2);
    const size_t i = static_cast<size_t>(animalCounter) % animals.size();
    engine::Transform* holder = Holder(animals[i]);
    if (holder) {
        // Flattened before it is switched on, so the animal grows out of the door and is not seen
        // at full size first.
        holder->SetLocalScale({0, 0, 1});
        holder->gameObject()->SetActive(true);
        AudioClipPtr call = i < animalsSound.size() ? animalsSound[i] : nullptr;
        engine::DoScale(holder, {1, 1, 1}, 0.3f).OnComplete([call] { PlaySound(call); });
    }
    AnimClipPtr show = i < animalsClips.size() ? animalsClips[i] : nullptr;
    Play(animals[i].get(), show);
    co_await engine::WaitForSeconds(Length(show));
    PlaySound(_doorSound);
    Play(houseAnimator.get(), DoorClose);
    engine::Ref<AnimalFarmHouseController> self(this);
    // Frees the house for the next tap and moves on to the next animal, wrapping after the last.
    // With three animals the counter runs 0, 1, 2, 0. It runs after the holder has shrunk, so two
    // animals are never out together.
    auto done = [self] {
        if (!self) return;
        self->waitForAnimComplete = false;
        if (++self->animalCounter >= static_cast<int>(self->animals.size())) self->animalCounter = 0;
    };
    // A missing animal has nothing to shrink, so the turn is ended directly; otherwise the house
    // would stay busy for good.
    if (!holder) {
        done();
        co_return;
    }
    engine::Ref<engine::Transform> h(holder);
    engine::DoScale(holder, {0, 0, 1}, 0.2f).OnComplete([h, done] {
        if (h) h->gameObject()->SetActive(false);
        done();
    });
}

// Grass tuft.

void GrassController::Start() {
    // Shuffled once per scene start, before the first pick; later rounds go through the same order
    // again.
    CustomExtensions::Shuffle(animalIndex);
    if (!_animator) _animator = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
    SetAnimal();
}

// Picks the animal for the next opening. TempValue is kept because Open uses it to choose the
// sound that matches the picture; an index beyond animalList leaves the old picture in place.
void GrassController::SetAnimal() {
    if (animalIndex.empty()) return;
    if (Counter >= static_cast<int>(animalIndex.size())) Counter = 0;
    TempValue = animalIndex[static_cast<size_t>(Counter)];
    if (animal && TempValue >= 0 && TempValue < static_cast<int>(animalList.size()))
        animal->sprite = animalList[static_cast<size_t>(TempValue)];
    ++Counter;
}

void GrassController::OnPointerDown(engine::ui::PointerEventData&) {
    if (!isReady) return;
    isReady = false;
    Play(_animator.get(), openAnim);
    PlaySound(openAudio);
    BusyBoard::Common::Scripts::FireBoardEvent(transform());
    StartCoroutine(Open());
}

// For a 1.5 s clip the animal calls at 0.5 s, and the tuft is ready again at 2.2 s (0.5 + 1.5 +
// 0.2). The next animal is set only then, so the picture does not change while the tuft is open.
engine::Routine GrassController::Open() {
    const float s = Length(openAnim);
    co_await engine::WaitForSeconds(s / 3);
    if (TempValue >= 0 && TempValue < static_cast<int>(animalSoundList.size()))
        PlaySound(animalSoundList[static_cast<size_t>(TempValue)]);
    co_await engine::WaitForSeconds(s);
    co_await engine::WaitForSeconds(0.2f);
    isReady = true;
    SetAnimal();
}

// Potato patch.

void MudAndPotatoController::Start() {
    if (potato) potato->transform()->SetLocalScale({0, 0, 1});
}

void MudAndPotatoController::OnPointerDown(engine::ui::PointerEventData&) {
    // Has to be tested before OnClicked, which sets the flag itself; the board event is thus sent
    // only for taps that really dig.
    if (!waitForAnimComplete) BusyBoard::Common::Scripts::FireBoardEvent(transform());
    OnClicked();
}

void MudAndPotatoController::OnClicked() {
    if (waitForAnimComplete) return;
    waitForAnimComplete = true;
    Play(animator.get(), mudAnim);
    PlaySound(_DigSound);
    StartCoroutine(Dig());
}

// A dig counts once its clip has ended. With totalTapCount at 3, digs one and two bring the count
// to 1 and 2 and let the mud settle back, while the third goes on to the potato. The patch stays
// busy until UnLoadPotato has finished.
engine::Routine MudAndPotatoController::Dig() {
    co_await engine::WaitForSeconds(Length(mudAnim));
    ++mudTapCount;
    if (mudTapCount < totalTapCount) {
        co_await engine::WaitForSeconds(Play(animator.get(), backToNormalAnim));
        waitForAnimComplete = false;
        co_return;
    }
    co_await engine::WaitForSeconds(Play(animator.get(), backAnim));
    PlaySound(_PopUpSound);
    if (!potato) {
        UnLoadPotato();
        co_return;
    }
    engine::Ref<MudAndPotatoController> self(this);
    engine::Transform* t = potato->transform();
    engine::DoScale(t, {1, 1, 1}, 0.15f).OnComplete([self, t] {
        if (!self) return;
        // The potato pops up in 0.15 s, wobbles for another 0.15 s and stays for 5 s before it is
        // taken away.
        engine::DoPunchScale(t, {0.2f, 0.2f, 0.2f}, 0.15f, 1, 1).OnComplete([self] {
            if (self) self->Invoke([self] { if (self) self->UnLoadPotato(); }, 5);
        });
    });
}

// The count and the busy flag are reset only when the potato has shrunk, so no new dig can start
// while it is still showing.
void MudAndPotatoController::UnLoadPotato() {
    engine::Ref<MudAndPotatoController> self(this);
    auto rest = [self] {
        if (!self) return;
        Play(self->animator.get(), self->idleAnim);
        self->mudTapCount = 0;
        self->waitForAnimComplete = false;
    };
    if (!potato) {
        rest();
        return;
    }
    engine::DoScale(potato->transform(), {0, 0, 1}, 0.3f).OnComplete(rest);
}

// Rain cloud.

void CloudController::Start() {
    if (!_rigidbody) _rigidbody = engine::Ref<engine::Rigidbody2D>(GetComponent<engine::Rigidbody2D>());
}

void CloudController::OnBeginDrag(engine::ui::PointerEventData&) {
    Play(_animator.get(), rainCloud);
    PlaySoundWithLoop(_beadSound);
    BusyBoard::Common::Scripts::FireBoardEvent(transform());
}

void CloudController::OnDrag(engine::ui::PointerEventData& e) { FollowPointer(this, _rigidbody.get(), e.position); }

void CloudController::OnEndDrag(engine::ui::PointerEventData&) {
    Play(_animator.get(), idleCloud);
    // The rain sound was started as a loop, so letting go fades it over half a second and also
    // turns looping off on the shared channel.
    StopSound(0.5f);
    SetSoundLoop(false);
}

// Fruit spot.

void FruitsGrown::OnTriggerEnter2D(engine::Collider2D* other) {
    // GrowStatus is closed at the first contact and reopened at the end of Grow, so more rain
    // during a cycle does not start a second one.
    if (!GrowStatus || !Named(other, "Rain")) return;
    GrowStatus = false;
    StartCoroutine(Grow());
}

engine::Routine FruitsGrown::Grow() {
    co_await engine::WaitForSeconds(seconds);
    float grow = Play(_animator.get(), GrowAnim);
    PlaySound(_PopSound);
    co_await engine::WaitForSeconds(grow);
    // The fruit stays for 5 s after growing, then vanishes and rests for a random 2 to 4 s, which
    // keeps several spots from falling into step.
    co_await engine::WaitForSeconds(5);
    co_await engine::WaitForSeconds(Play(_animator.get(), DisapearAnim));
    co_await engine::WaitForSeconds(engine::Random::Range(2.f, 4.f));
    GrowStatus = true;
}

// Watering can.

void RosePlantAndWaterController::Start() {
    initailPosOfWaterContainer = transform()->position();
    if (!_rigidbody) _rigidbody = engine::Ref<engine::Rigidbody2D>(GetComponent<engine::Rigidbody2D>());
}

void RosePlantAndWaterController::OnBeginDrag(engine::ui::PointerEventData&) {
    PlaySoundWithLoop(_beadSound);
    BusyBoard::Common::Scripts::FireBoardEvent(transform());
    // A drag begun while the last one settles keeps the can pouring.
    if (settle_.IsRunning()) StopCoroutine(settle_);
    WaterContainerOn = true;
    if (_particleSystem) {
        _particleSystem->Play();
        _particleSystem->main.startSize = 0.04f;
    }
    engine::DoRotate(transform(), {0, 0.2f, -24}, 0.2f);
}

void RosePlantAndWaterController::OnDrag(engine::ui::PointerEventData& e) { FollowPointer(this, _rigidbody.get(), e.position); }

void RosePlantAndWaterController::OnEndDrag(engine::ui::PointerEventData&) {
    StopSound(0.5f);
    SetSoundLoop(false);
    // Size zero hides newly emitted drops without stopping the particle system; the next drag sets
    // the size back.
    if (_particleSystem) _particleSystem->main.startSize = 0.f;
    engine::DoRotate(transform(), {0, 0.2f, 0}, 0.2f);
    engine::Ref<RosePlantAndWaterController> self(this);
    engine::DoMove(transform(), initailPosOfWaterContainer, 0.2f).OnComplete([self] {
        // The handle is stored so that a new drag can stop this coroutine before it shuts the
        // water off.
        if (self) self->settle_ = self->StartCoroutine(self->Settle());
    });
}

// The rose goes idle one second after the can is home, and the water counts as off a second later,
// so late drops can still reach the rose.
engine::Routine RosePlantAndWaterController::Settle() {
    co_await engine::WaitForSeconds(1);
    Play(_roseAnimator.get(), idleAnim);
    co_await engine::WaitForSeconds(1);
    WaterContainerOn = false;
}

// Rose.

void RosePlant::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!Named(other, "Rain") || !_rosePlantAndWaterController || !_rosePlantAndWaterController->WaterContainerOn) return;
    StartCoroutine(Grow());
}

engine::Routine RosePlant::Grow() {
    // The delay runs from the contact, and the sound and the clip start together after it.
    co_await engine::WaitForSeconds(seconds);
    PlaySound(_RosePlantSound);
    Play(_animator.get(), GrowAnim);
}

// Scissors.

void ScisoorHandler::OnTriggerEnter2D(engine::Collider2D* other) {
    // Enter and exit must test the same name and undo each other: the looped sound and both
    // cutting clips run until the sheep leaves the scissors' trigger.
    if (!Named(other, "Sheep")) return;
    Play(_ScisoorAnimator.get(), ScisoorCuttingAnim);
    Play(_SheepAnimator.get(), SheepIdleCuttingAnim);
    PlaySoundWithLoop(_ScisoorSound);
}

void ScisoorHandler::OnTriggerExit2D(engine::Collider2D* other) {
    if (!Named(other, "Sheep")) return;
    Play(_ScisoorAnimator.get(), ScisoorIdleAnim);
    Play(_SheepAnimator.get(), SheepIdleAnim);
    ResetSoundsAudioHandler();
}
