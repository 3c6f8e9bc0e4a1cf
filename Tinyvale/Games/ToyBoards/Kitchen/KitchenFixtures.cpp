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

using namespace ToyBoards;

namespace {

void SetAccepting(engine::GameObject* go, bool value) {
    if (auto* c = go ? go->GetComponent<RyxBase::GameUtils::Scripts::Container>() : nullptr) c->SetAcceptObjects(value);
}

// A container that took a cup: it refuses further cups and its marker hides until the cup leaves.
void Take(engine::GameObject* container) {
    if (!container) return;
    SetAccepting(container, false);
    container->SetActive(false);
}

CupPairs* PairsOf(engine::GameObject* piece) { return piece ? piece->GetComponent<CupPairs>() : nullptr; }

} // namespace

// Basin tap.

void BasinHandler::OnClickedKnob() {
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
    ToyBoards::StopSound(0);
    ToyBoards::ResetSoundsAudioHandler();
    ToyBoards::PlaySound(TapOn);
    if (WaterParticleSystem) WaterParticleSystem->main.startSize = 0.f;
    isTapOn = true;
}

// Mixer grinder.

void MixtureGrinderHandler::OnPointerDown(engine::ui::PointerEventData&) {
    if (!isReady) return;
    isReady = false;
    if (!isGrinderOn) {
        engine::Log::Debug("ClickOn");
        isGrinderOn = true;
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
    size_t cut = name.find('_');
    if (cut == std::string::npos) return {};
    size_t end = name.find('_', cut + 1);
    return name.substr(cut + 1, end == std::string::npos ? std::string::npos : end - cut - 1);
}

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
    for (auto* hooked : {PinkCupHangging.get(), BlueCupHangging.get(), OrangeHangging.get()})
        if (hooked) hooked->SetActive(false);
    const std::pair<engine::GameObject*, engine::GameObject*> pairs[] = {
        {PinkCupStatic.get(), PinkCupHanggingContainer.get()},
        {BlueCupStatic.get(), BlueCupHanggingContainer.get()},
        {OrangeCupStatic.get(), OrangeHanggingContainer.get()}};
    for (auto [cup, container] : pairs) {
        if (auto* p = PairsOf(cup)) p->Container = engine::Ref<engine::GameObject>(container);
        Take(container);
    }
}

void RackHandler::OnCurrectContainer(engine::GameObject* container) {
    CurrectDraggedContainer = engine::Ref<engine::GameObject>(container);
}

void RackHandler::OnCurrectHanggingContainer(engine::GameObject* container) {
    CurrectDraggedHanggingContainer = engine::Ref<engine::GameObject>(container);
}

void RackHandler::OnCurrectCup(engine::GameObject* piece) {
    if (!piece) return;
    piece->SetActive(false);
    if (auto* p = PairsOf(piece); p && p->Container) {
        engine::GameObject* freed = p->Container.get();
        SetAccepting(freed, true);
        freed->SetActive(true);
        engine::Vec3 at = freed->transform()->localPosition();
        freed->transform()->SetLocalPosition({at.x, HanggingContainerY, at.z});
        p->Container = {};
    }
    // A cup whose name carries no known colour goes without a replacement.
    engine::GameObject* hooked = Hooked(ColourWord(piece->name));
    if (!hooked || !CurrectDraggedContainer) return;
    engine::Vec3 to = CurrectDraggedContainer->transform()->position();
    hooked->transform()->SetPosition({to.x, to.y, hooked->transform()->position().z});
    hooked->SetActive(true);
    if (auto* p = PairsOf(hooked)) p->Container = CurrectDraggedContainer;
    Take(CurrectDraggedContainer.get());
}

void RackHandler::OnCurrectHanggingCup(engine::GameObject* piece) {
    if (!piece) return;
    piece->SetActive(false);
    if (auto* p = PairsOf(piece); p && p->Container) {
        SetAccepting(p->Container.get(), true);
        p->Container->SetActive(true);
        p->Container = {};
    }
    engine::GameObject* shelf = Shelf(ColourWord(piece->name));
    if (!shelf || !CurrectDraggedHanggingContainer) return;
    engine::Vec3 to = CurrectDraggedHanggingContainer->transform()->position();
    shelf->transform()->SetPosition({to.x, to.y, shelf->transform()->position().z});
    shelf->SetActive(true);
    if (auto* p = PairsOf(shelf)) p->Container = CurrectDraggedHanggingContainer;
    Take(CurrectDraggedHanggingContainer.get());
}

// Pizza cutter.

PizzaCutterHandler* PizzaCutterHandler::Instance = nullptr;

void PizzaCutterHandler::Awake() { Instance = this; }
void PizzaCutterHandler::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void PizzaCutterHandler::Start() {
    if (Cutter_1) Cutter_1_OG_Position = Cutter_1->transform()->localPosition();
    if (Cutter_2) Cutter_2_OG_Position = Cutter_2->transform()->localPosition();
    LoadGame();
}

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

void PizzaCutterHandler::IncreaseCounter() {
    ++Counter;
    engine::Ref<PizzaCutterHandler> self(this);
    if (isHorizontalCutting && Counter >= static_cast<int>(HorizontalList.size())) {
        Cut();
        isHorizontalCutting = false;
        Counter = 0;
        SetCarriable(Cutter_1.get(), false);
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
        isHorizontalCutting = isVerticalCutting = false;
        Counter = 0;
        SetCarriable(Cutter_2.get(), false);
        engine::Log::Info("PizzaCutterHandler: the pizza is cut into quarters");
        engine::Tween last;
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
    co_await engine::WaitForSeconds(1);
    if (_PizzaAnimator) {
        _PizzaAnimator->SetEnabled(true);
        Play(_PizzaAnimator.get(), idleAnim);
    }
    co_await engine::WaitForSeconds(2);
    SetCarriable(Cutter_1.get(), true);
    SetCarriable(Cutter_2.get(), true);
    LoadGame();
}

void Ponits::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other || other->gameObject()->name != "CollidePoint") return;
    if (auto* pizza = PizzaCutterHandler::Instance) pizza->IncreaseCounter();
    gameObject()->SetActive(false);
}
