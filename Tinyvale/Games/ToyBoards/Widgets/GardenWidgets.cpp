/*
 * Runs a set of touch toys: a bee path to trace, a juicer, a tree to pick from, a cracking egg,
 * tractor particles and a ringing glass. In the bee, fruit and egg toys a touch or drop changes
 * the state, tweens and coroutines carry it through time, and the last step restores the start so
 * the toy can be played again. Until then a flag, or a container that stops accepting, holds back
 * further input. The toys share no state, just the helpers at the top. Delayed lambdas hold an
 * engine::Ref and test it, because their object may be gone when they run.
 */
#include "Tinyvale/Games/ToyBoards/Widgets/GardenWidgets.h"

#include <cctype>

#include "RyxBase/GameUtils/Scripts/Basic/Container.h"
#include "Tinyvale/Games/BusyBoard/Common/BusyBoardGame.h"
#include "Tinyvale/Games/ToyBoards/Farm/FarmCarryToys.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "utils/CustomExtensions.h"

using namespace ToyBoards;
using RyxBase::GameUtils::Scripts::Container;

namespace {

// Null for an empty reference as well as for a missing collider. Touching counts null as no
// contact, so a toy without a path collider behaves as if the point were off the path.
engine::Collider2D* ColliderOf(const engine::Ref<engine::GameObject>& go) {
    return go ? go->GetComponent<engine::Collider2D>() : nullptr;
}

// Touching now, by the shapes where they stand (not the last physics step's contacts), so a point moved
// this frame is tested where it is.
bool Touching(engine::Collider2D* a, engine::Collider2D* b) {
    if (!a || !b || !a->isActiveAndEnabled() || !b->isActiveAndEnabled()) return false;
    engine::ColliderDistance2D d = a->Distance(*b);
    // The distance falls to zero at contact and below it when the shapes overlap, so both cases
    // count as touching.
    return d.isValid && d.distance <= 0;
}

// Tweens the alpha alone and leaves the colour channels as they are. The lambdas hold a Ref, so a
// renderer destroyed in mid-fade reads as 0 and is not written to.
engine::Tween Fade(engine::SpriteRenderer* r, float to, float seconds) {
    engine::Ref<engine::SpriteRenderer> ref(r);
    return engine::DoFade([ref] { return ref ? ref->color.a : 0.f; }, [ref](float a) { if (ref) ref->color.a = a; }, to, seconds)
        .SetTarget(r);
}

void SetScaleNow(const engine::Ref<engine::GameObject>& go, float s) {
    if (go) go->transform()->SetLocalScale({s, s, 1});
}

} // namespace

// Bee tracing.

void HoneyBeeTracing::OnStartTrace(engine::GameObject* point) {
    // One trace at a time: a second touch is refused while a point exists, and also from the
    // moment the end is reached until Fly clears isGameOver.
    if (tracePoint || isGameOver || !point) return;
    startPoint = engine::Ref<engine::GameObject>(point);
    endPoint = point2;
    engine::GameObject* made = engine::Instantiate(touchPoint, transform());
    if (!made) {
        engine::Log::Warning("HoneyBeeTracing: no tracing point template '" + touchPoint + "'");
        return;
    }
    made->transform()->SetPosition({point->transform()->position().x, point->transform()->position().y, 0});
    tracePoint = engine::Ref<engine::GameObject>(made);
    if (auto* trail = made->GetComponent<engine::TrailRenderer>()) {
        trail->startColor = trail->endColor = lineColor;
        trail->startWidth = trail->endWidth = lineWidth;
        trail->SetSortingLayerName("Default");
        trail->sortingOrder = 2;
        // Cleared after the move above, otherwise the trail could draw a streak from where the
        // point was created to the start.
        trail->Clear();
    }
    if (!isTutorialShowed) {
        isTutorialShowed = true;
        if (_hand) _hand->SetActive(false);
    }
    BusyBoard::Common::Scripts::FireBoardEvent(transform());
}

// Each frame tests the point where the last frame left it, and moves it to the finger if that spot
// is on the path. Reaching the end is therefore tested at the new position, but leaving the path
// shows one frame later.
void HoneyBeeTracing::Update() {
    if (!tracePoint) return;
    if (isGameOver || !engine::Input::GetMouseButton(0)) {
        // Lifting the finger drops an unfinished trace. After the end is reached the point stays
        // in place, and Fly removes it.
        if (!isGameOver) DestroyObj(tracePoint.get());
        strikeCount = 0;
        return;
    }
    engine::Collider2D* point = ColliderOf(tracePoint);
    if (Touching(point, ColliderOf(tracePath))) {
        strikeCount = 0;
        engine::Vec2 at = PointerWorld(engine::Input::mousePosition().xy());
        tracePoint->transform()->SetPosition({at.x, at.y, 0});
        if (Touching(point, ColliderOf(endPoint))) {
            // Set at once, not in the delayed call, so that the following frames return early and
            // PlayAnimation is scheduled a single time.
            isGameOver = true;
            engine::Ref<HoneyBeeTracing> self(this);
            Invoke([self] { if (self) self->PlayAnimation(); }, 0.5f);
        }
        return;
    }
    // Off the path the point stops following the finger. Six such frames in a row raise
    // strikeCount from 0 to 6, and the seventh removes the point; one frame back on the path sets
    // the count to 0 again.
    if (strikeCount < 6) {
        ++strikeCount;
    } else {
        DestroyObj(tracePoint.get());
        strikeCount = 0;
    }
}

void HoneyBeeTracing::DestroyObj(engine::GameObject* obj) {
    // Off and on again: a finger still resting on the start begins a fresh touch there.
    if (auto* c = point1 ? point1->GetComponent<engine::CircleCollider2D>() : nullptr) {
        c->SetEnabled(false);
        c->SetEnabled(true);
    }
    if (!obj) return;
    // The reference is emptied before the object goes, so Update stops working on it and
    // OnStartTrace can accept a new touch.
    if (tracePoint.get() == obj) tracePoint = {};
    obj->SetActive(false); // gone from this frame on; the object itself goes at the frame's end
    engine::Destroy(obj);
}

void HoneyBeeTracing::PlayAnimation() { StartCoroutine(Fly()); }

engine::Routine HoneyBeeTracing::Fly() {
    ToyBoards::PlaySound(BeeMovingAudio);
    const float s = Play(_animator.get(), BeeMove);
    engine::Log::Info("HoneyBeeTracing: the bee flies home");
    // The value returned by Play is split 80 to 20 so the arrival sound falls inside the flight.
    // If it is 2, the sound comes after 1.6 seconds, the point goes 1.4 seconds later (0.4 plus
    // 1), and the new bee appears 1.5 seconds after that.
    co_await engine::WaitForSeconds(0.8f * s);
    ToyBoards::StopSound(0);
    ToyBoards::PlaySound(BeeReachesHomeAudio);
    co_await engine::WaitForSeconds(0.2f * s);
    co_await engine::WaitForSeconds(1);
    DestroyObj(tracePoint.get());
    co_await engine::WaitForSeconds(1.5f);
    ToyBoards::PlaySound(NewBeeAppearsAudio);
    Play(_animator.get(), BeeIdle);
    // Cleared last, so no new trace can begin while the bee is still flying or being replaced.
    isGameOver = false;
}

void TraceStarter::OnPointerDown(engine::ui::PointerEventData&) {
    if (tracing) tracing->OnStartTrace(gameObject());
}

// Juicer.

JuiceController* JuiceController::Instance = nullptr;

void JuiceController::Awake() { Instance = this; }
void JuiceController::OnDestroy() {
    // Another controller may have taken over Instance since this one's Awake, and its pointer must
    // survive this destruction.
    if (Instance == this) Instance = nullptr;
}

void JuiceController::Start() {
    for (const auto& piece : FruitsList) {
        // An empty entry still gets a position, which keeps the indexes of InitialPositions in
        // line with FruitsList. The position is read before the scale goes to 0, and SetFruits
        // then grows the pieces into view.
        InitialPositions.push_back(piece ? piece->transform()->position().xy() : engine::Vec2{});
        SetScaleNow(piece, 0);
    }
    SetFruits();
}

void JuiceController::SetFruits() {
    CustomExtensions::Shuffle(FruitsSpriteList);
    for (size_t i = 0; i < FruitsList.size(); ++i) {
        engine::GameObject* piece = FruitsList[i].get();
        if (!piece) continue;
        PutOnDefaultLayer(piece);
        if (i < FruitsSpriteList.size() && FruitsSpriteList[i]) {
            if (auto* r = piece->GetComponent<engine::SpriteRenderer>()) r->sprite = FruitsSpriteList[i];
            // The name is more than a label: Juicing passes it to StringToColor to choose the
            // juice, so the sprite names must match that table.
            piece->name = FruitsSpriteList[i]->name;
        }
        engine::DoScale(piece->transform(), {1, 1, 1}, 0.5f);
        SetCarriable(piece, true);
    }
}

void JuiceController::ObjectScaleDown(engine::GameObject* obj) {
    if (!obj) return;
    SetCarriable(obj, false);
    engine::Transform* t = obj->transform();
    // Stops a growing tween from SetFruits that may still be running, which would otherwise work
    // against the shrink. It has to come before the new tweens, or it would kill them too.
    engine::Tweens::Kill(t);
    engine::Vec3 to = ContainerPoint ? ContainerPoint->transform()->position() : t->position();
    engine::DoScale(t, {0, 0, 1}, 0.5f);
    engine::Ref<JuiceController> self(this);
    engine::Ref<engine::GameObject> piece(obj);
    engine::DoMove(t, {to.x, to.y, t->position().z}, 0.5f).OnComplete([self, piece] {
        if (self && piece) self->StartCoroutine(self->Juicing(piece));
    });
}

// Runs once the piece has shrunk to nothing, so its jump back to a home position is not seen.
// Homes are given out in the order of juicing, not by the piece's own index: the second piece
// juiced in a round takes the second position, whichever piece it was.
engine::Routine JuiceController::Juicing(engine::Ref<engine::GameObject> obj) {
    if (!InitialPositions.empty()) {
        engine::Vec2 home = InitialPositions[static_cast<size_t>(fruitCounter) % InitialPositions.size()];
        obj->transform()->SetPosition({home.x, home.y, obj->transform()->position().z});
    }
    ++fruitCounter;
    // Closed for as long as the machine runs, so a second fruit cannot restart the animation or
    // change the juice colour halfway.
    isContainerReadyToAdd(false);
    engine::Color juice = StringToColor(obj->name);
    engine::Log::Info("JuiceController: " + obj->name + " juice");
    for (auto* r : {Juice.get(), Juice2.get(), Juice3.get()})
        if (r) r->color = juice;
    const float s = Play(_animator.get(), startJuiceMachinceAnim);
    ToyBoards::PlaySound(_JuicerMacineSound);
    co_await engine::WaitForSeconds(s);
    isContainerReadyToAdd(true);
    ReSetFruits();
}

void JuiceController::isContainerReadyToAdd(bool value) {
    if (!ContainerPoint) return;
    if (auto* c = ContainerPoint->GetComponent<Container>()) c->SetAcceptObjects(value);
}

void JuiceController::ReSetFruits() {
    // A new round waits until as many fruits are juiced as there are positions. With three
    // positions, counts 1 and 2 return here, and 3 resets the count and deals new fruits.
    if (fruitCounter < static_cast<int>(InitialPositions.size())) return;
    fruitCounter = 0;
    SetFruits();
}

// Takes "#RRGGBB" or "#RRGGBBAA" in either letter case; other lengths or a bad digit give white.
// Each pair of digits becomes one channel, and alpha stays 1 without a fourth pair. "#F87601"
// gives 248, 118 and 1, each divided by 255, so about 0.97, 0.46 and 0.004.
engine::Color JuiceController::HexToColor(const std::string& text) {
    const engine::Color white{1, 1, 1, 1};
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return white;
    float channels[4] = {1, 1, 1, 1};
    for (size_t c = 0; c * 2 + 1 < text.size(); ++c) {
        int value = 0;
        for (size_t k = 1 + c * 2; k < 3 + c * 2; ++k) {
            // The cast to unsigned char matters because tolower is undefined for negative values
            // other than EOF, which a plain char can hold.
            char ch = static_cast<char>(std::tolower(static_cast<unsigned char>(text[k])));
            int digit = ch >= '0' && ch <= '9' ? ch - '0' : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10 : -1;
            if (digit < 0) return white;
            value = value * 16 + digit;
        }
        channels[c] = static_cast<float>(value) / 255.f;
    }
    return {channels[0], channels[1], channels[2], channels[3]};
}

engine::Color JuiceController::StringToColor(const std::string& name) {
    static const std::pair<const char*, const char*> kTable[] = {
        {"Apple", "#F6344B"}, {"Watermelon", "#F6344B"}, {"Mango", "#FFAC00"},  {"Guava", "#E8FFAD"},
        {"Orange", "#F87601"}, {"Pineapple", "#FFD140"}, {"Grapes", "#BB3462"},
    };
    // The match is exact, including case, and an unlisted name gives white juice.
    for (const auto& [fruit, hex] : kTable)
        if (name == fruit) return HexToColor(hex);
    return {1, 1, 1, 1};
}

// Fruit tree.

TreeAndFruitsController* TreeAndFruitsController::Instance = nullptr;

void TreeAndFruitsController::Awake() { Instance = this; }
void TreeAndFruitsController::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void TreeAndFruitsController::Start() {
    for (const auto& fruit : FruitsList) {
        InitialPositions.push_back(fruit ? fruit->transform()->position().xy() : engine::Vec2{});
        SetScaleNow(fruit, 0);
    }
    SetFruits();
}

void TreeAndFruitsController::SetFruits() {
    CustomExtensions::Shuffle(FruitsSpriteList);
    for (size_t i = 0; i < FruitsList.size(); ++i) {
        engine::GameObject* fruit = FruitsList[i].get();
        if (!fruit) continue;
        PutOnDefaultLayer(fruit);
        // One picture for the whole cycle; the names still differ.
        if (!FruitsSpriteList.empty() && FruitsSpriteList[0])
            if (auto* r = fruit->GetComponent<engine::SpriteRenderer>()) r->sprite = FruitsSpriteList[0];
        if (i < FruitsSpriteList.size() && FruitsSpriteList[i]) fruit->name = FruitsSpriteList[i]->name;
        engine::DoScale(fruit->transform(), {1, 1, 1}, 0.5f);
        SetCarriable(fruit, true);
    }
}

void TreeAndFruitsController::ObjectScaleDown(engine::GameObject* obj) {
    if (!obj || ContainerPoints.empty()) return;
    SetCarriable(obj, false);
    PutOnDefaultLayer(obj);
    // Closed until this fruit lands. The place is picked from fruitCounter, which goes up on
    // landing, so a second drop in between would be sent to the same place.
    isContainerReadyToAdd(false);
    engine::Transform* t = obj->transform();
    engine::Tweens::Kill(t);
    engine::DoScale(t, {0.8f, 0.8f, 1}, 0.3f);
    if (isCarrotGame) {
        if (CarrotContainer) CarrotContainer->sortingOrder = 5;
        engine::DoRotate(t, {0, 0, kCarrotTilt}, 0.3f);
    }
    // Places are filled in turn and wrap round: with three of them, the fourth fruit goes to the
    // first again.
    const size_t place = static_cast<size_t>(fruitCounter) % ContainerPoints.size();
    engine::Vec3 to = ContainerPoints[place] ? ContainerPoints[place]->transform()->position() : t->position();
    engine::Ref<TreeAndFruitsController> self(this);
    engine::DoMove(t, {to.x, to.y, t->position().z}, 0.5f).OnComplete([self] {
        if (!self) return;
        self->isContainerReadyToAdd(true);
        ++self->fruitCounter;
        if (self->fruitCounter >= static_cast<int>(self->InitialPositions.size())) self->StartCoroutine(self->Reset());
    });
}

// Puts the whole set back after the last fruit has landed. The order matters: shrink, move home
// unseen, straighten the carrots, then let SetFruits grow them and make them carriable again.
engine::Routine TreeAndFruitsController::Reset() {
    co_await engine::WaitForSeconds(1);
    fruitCounter = 0;
    for (const auto& fruit : FruitsList)
        if (fruit) engine::DoScale(fruit->transform(), {0, 0, 1}, 0.5f);
    // Slightly longer than the 0.5 second shrink, so the fruits are out of sight before they jump
    // home.
    co_await engine::WaitForSeconds(0.6f);
    for (size_t i = 0; i < FruitsList.size() && i < InitialPositions.size(); ++i) {
        if (!FruitsList[i]) continue;
        engine::Transform* t = FruitsList[i]->transform();
        t->SetPosition({InitialPositions[i].x, InitialPositions[i].y, t->position().z});
    }
    if (isCarrotGame) {
        if (CarrotContainer) CarrotContainer->sortingOrder = 2;
        // Every carrot stands up again, not only the first.
        for (const auto& fruit : FruitsList)
            if (fruit) engine::DoRotate(fruit->transform(), {0, 0, 0}, 0.3f);
    }
    // Leaves time for the 0.3 second turn to finish before the fruits grow back.
    co_await engine::WaitForSeconds(0.5f);
    SetFruits();
}

void TreeAndFruitsController::isContainerReadyToAdd(bool value) {
    if (!Bucket) return;
    if (auto* c = Bucket->GetComponent<Container>()) c->SetAcceptObjects(value);
}

// Surprise egg.

void BusyBoardSurpriseEgg::Start() {
    // The taps move the parts to fixed local positions, so the placed ones are remembered here for
    // ResetGame.
    if (FirstPart) FirstPartOriginalPos = FirstPart->transform()->localPosition();
    if (SecondPart) SecondPartOriginalPos = SecondPart->transform()->localPosition();
    if (ThirdPart) ThirdPartPartOriginalPos = ThirdPart->transform()->localPosition();
}

// Three taps open the egg: the first swaps the whole egg for its parts and the chick, the second
// widens the crack, and the third throws the shell apart. GamePause then drops further taps,
// uncounted, until ResetGame.
void BusyBoardSurpriseEgg::OnClicked() {
    if (GamePause) return;
    ++Counter;
    engine::Log::Debug("BusyBoardSurpriseEgg: " + std::to_string(Counter));
    auto place = [](const engine::Ref<engine::GameObject>& part, engine::Vec3 at) {
        if (part) part->transform()->SetLocalPosition(at);
    };
    switch (Counter) {
    case 1:
        ToyBoards::PlaySound(Crack1SFX);
        for (auto* part : {FirstPart.get(), SecondPart.get(), ThirdPart.get(), chicken.get()})
            if (part) part->SetActive(true);
        // The renderer alone is switched off, so the egg object itself stays active while its
        // parts are shown.
        if (MainEgg)
            if (auto* r = MainEgg->GetComponent<engine::SpriteRenderer>()) r->SetEnabled(false);
        place(FirstPart, {0.8269998f, 2.992f, 0});
        place(SecondPart, {-0.606f, 3.13f, 0});
        break;
    case 2:
        ToyBoards::PlaySound(Crack2SFX);
        place(FirstPart, {0.87f, 3.02f, 0});
        place(SecondPart, {-0.65f, 3.18f, 0});
        break;
    case 3: {
        ToyBoards::PlaySound(Crack3SFX);
        GamePause = true;
        engine::Log::Info("BusyBoardSurpriseEgg: the chick is out");
        if (FirstPart) engine::DoLocalMove(FirstPart->transform(), {2.14f, 3.52f, 0}, 0.3f);
        if (SecondPart) engine::DoLocalMove(SecondPart->transform(), {-1.51f, 3.74f, 0}, 0.3f);
        engine::Ref<BusyBoardSurpriseEgg> self(this);
        auto fadeAll = [self] {
            if (!self) return;
            engine::Tween last;
            // The fades start together and last equally long, so the end of the last one stands
            // for all. Without a renderer to fade there is no active tween, and the reset is
            // scheduled directly so the egg does not stay paused.
            for (auto* part : {self->FirstPart.get(), self->SecondPart.get(), self->ThirdPart.get()})
                if (auto* r = part ? part->GetComponent<engine::SpriteRenderer>() : nullptr) last = Fade(r, 0, 0.2f);
            auto reset = [self] {
                if (self) self->Invoke([self] { if (self) self->ResetGame(); }, 2);
            };
            if (last.IsActive()) last.OnComplete(reset);
            else reset();
        };
        // The shell parts move for the same 0.3 seconds, so this one's end starts the fade for all
        // three. From the third tap to the reset takes 0.3 + 0.2 + 2 = 2.5 seconds.
        if (ThirdPart) engine::DoLocalMove(ThirdPart->transform(), {0.04f, 0.07f, 0}, 0.3f).OnComplete(fadeAll);
        else fadeAll();
        break;
    }
    default: break;
    }
}

void BusyBoardSurpriseEgg::ResetGame() {
    Counter = 0;
    if (FirstPart) FirstPart->transform()->SetLocalPosition(FirstPartOriginalPos);
    if (SecondPart) SecondPart->transform()->SetLocalPosition(SecondPartOriginalPos);
    if (ThirdPart) ThirdPart->transform()->SetLocalPosition(ThirdPartPartOriginalPos);
    for (auto* part : {FirstPart.get(), SecondPart.get(), ThirdPart.get()}) {
        if (!part) continue;
        part->SetActive(false);
        // The fade left the alpha at 0; without this the parts would be invisible in the next
        // round.
        if (auto* r = part->GetComponent<engine::SpriteRenderer>()) r->color.a = 1;
    }
    if (chicken) chicken->SetActive(false);
    if (MainEgg)
        if (auto* r = MainEgg->GetComponent<engine::SpriteRenderer>()) r->SetEnabled(true);
    GamePause = false;
}

// Tractor.

void TractorHandler::Start() {
    if (_particleSystem) _particleSystem->main.startSize = 0.f;
}

// Shows the particles for two seconds by their start size. OFFParticle sets the size back to 0 and
// does not stop the system.
void TractorHandler::OnParticle() {
    if (!_particleSystem) return;
    _particleSystem->Play();
    _particleSystem->main.startSize = 1.f;
    engine::Ref<TractorHandler> self(this);
    Invoke([self] { if (self) self->OFFParticle(); }, 2);
}

void TractorHandler::OFFParticle() {
    if (_particleSystem) _particleSystem->main.startSize = 0.f;
}

// Glass.

void GlassHandler::OnTriggerEnter2D(engine::Collider2D* other) {
    // A substring match, so an object whose name has something added before or after "SpoonTop"
    // still sets off the glass.
    if (!other || other->gameObject()->name.find("SpoonTop") == std::string::npos) return;
    ToyBoards::PlaySound(_GlassSound);
    if (_targetParticleSystem) _targetParticleSystem->Play();
}
