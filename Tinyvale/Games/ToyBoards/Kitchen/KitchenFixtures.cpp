#include "Tinyvale/Games/ToyBoards/Kitchen/KitchenFixtures.h"

#include "RyxBase/GameUtils/Scripts/Basic/Container.h"
#include "Tinyvale/Games/BusyBoard/Common/BusyBoardGame.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/tween/TransformTweens.h"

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
