/*
 * Builds a button for each body part and swaps the sprites on the character when a part is tapped.
 * Initialize stores the button and icon references that SetButtonLook reads, so the press methods
 * have nothing to repaint until it has run. OnTapSpriteChange records the tapped part in
 * _currentBodyPart, and the pressed and released looks then apply to that part. The controller at
 * the end is separate and shares no state with the handler.
 */
#include "RyxBase/GameTemplates/TapDressUpGame/Scripts/TapAndDressUpGameHandler.h"

#include <algorithm>

#include "RyxBase/Core/Hand_Tutorial/Scripts/HandTutorialHandler.h"
#include "core/Common/GallerySaveHandler.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "shell/GameScreen/GameLoader.h"
#include "utils/Extensions/AnimatorExtensions.h"

namespace RyxBase::GameTemplates::TapDressUpGame::Scripts {

namespace {
void SetTopOffset(engine::ui::RectTransform* rt, float top) {
    // Keeps the x of offsetMax and replaces only its y, so the right edge stays where the layout
    // put it.
    if (rt) rt->SetOffsetMax({rt->offsetMax().x, top});
}
} // namespace

void TapAndDressUpGameHandler::Initialize() {
    if (tappableButtonTemplate.empty() || !engine::Templates::Has(tappableButtonTemplate)) {
        engine::Log::Error("Add tappable Button Reference in the inspector");
        return;
    }
    for (auto& part : customizableBodyParts) {
        auto* go = engine::Instantiate(tappableButtonTemplate, ButtonPanelParent.get());
        if (!go) continue;
        go->name = "Tappable_" + part.ID;
        // The icon is looked for on the first child only. Without one, bodyIconButtonImage stays
        // null and SetButtonLook skips the icon.
        if (go->transform()->childCount() > 0) {
            if (auto* icon = go->transform()->GetChild(0)->gameObject()->GetComponent<engine::ui::Image>()) {
                icon->SetSprite(part.bodyPartIcon);
                part.bodyIconButtonImage = engine::Ref<engine::ui::Image>(icon);
            }
        }
        part.button = engine::Ref<engine::ui::Button>(go->GetComponent<engine::ui::Button>());
    }
}

void TapAndDressUpGameHandler::Start() {
    auto* loader = GameLoader::Instance();
    SetTopOffset(scrollViewPort.get(), loader && loader->showad ? -180.f : 0.f);
    if (_hand) _hand->PlayNextTutorial();
    // Applied last, so with leaveGapForAd set topOffset wins over the -180 or 0 chosen from the
    // loader.
    if (leaveGapForAd) SetTopOffset(scrollViewPort.get(), topOffset);
}

// The shorter list ends the loop: with three renderers and two sprites, the third renderer keeps
// what it shows.
void TapAndDressUpGameHandler::Dress(BodyPartCollection& part, const CustomizableSprites& outfit) {
    for (auto& group : part.bodyParts)
        for (size_t i = 0; i < group.bodyPart.size() && i < outfit.spriteSet.size(); ++i)
            if (auto* r = group.bodyPart[i].get()) r->sprite = outfit.spriteSet[i];
}

void TapAndDressUpGameHandler::OnTapSpriteChange(const std::string& id) {
    auto it = std::find_if(customizableBodyParts.begin(), customizableBodyParts.end(),
                           [&](const BodyPartCollection& p) { return p.ID == id; });
    // An unknown id leaves the counter, the current part and the listeners untouched.
    if (it == customizableBodyParts.end()) return;
    _currentBodyPart = static_cast<int>(it - customizableBodyParts.begin());
    if (!it->customizableSprites.empty()) {
        // The counter is never wrapped itself, only its use here: at 4, a part with three outfits
        // gets 4 % 3 = 1, while a part with two gets 0.
        const auto& outfit = it->customizableSprites[static_cast<size_t>(_currentIndex) % it->customizableSprites.size()];
        if (!outfit.spriteSet.empty()) Dress(*it, outfit);
    }
    // Runs even if the part had nothing to wear, so such a tap still uses up a step and raises the
    // event.
    ++_currentIndex;
    onPointerDown.Invoke();
}

const BodyPartCollection* TapAndDressUpGameHandler::currentBodyPart() const {
    if (_currentBodyPart < 0 || _currentBodyPart >= static_cast<int>(customizableBodyParts.size())) return nullptr;
    // Points into the vector, so it is valid only until customizableBodyParts is resized.
    return &customizableBodyParts[static_cast<size_t>(_currentBodyPart)];
}

void TapAndDressUpGameHandler::SetButtonLook(bool pressed) {
    auto* part = const_cast<BodyPartCollection*>(currentBodyPart());
    if (!part) return;
    if (auto* b = part->button.get())
        if (auto* img = b->gameObject()->GetComponent<engine::ui::Image>()) {
            auto& s = pressed ? part->buttonPressedSprite : part->buttonReleasedSprite;
            // A sprite left unset keeps the image as it is, so a part may define only some of its
            // looks.
            if (s) img->SetSprite(s);
        }
    if (auto* icon = part->bodyIconButtonImage.get()) {
        auto& s = pressed ? part->bodyPartIconPressed : part->bodyPartIcon;
        if (s) icon->SetSprite(s);
    }
}

void TapAndDressUpGameHandler::OnButtonPointerDown() { SetButtonLook(true); }
void TapAndDressUpGameHandler::OnButtonPointerUp() { SetButtonLook(false); }

void TapAndDressUpGameHandler::OnButtonPressed() {
    SetButtonLook(true);
    // Restarts the wait on a repeated press: with a delay of 0.25, presses at 0 and 0.2 seconds
    // release at 0.45, not at 0.25.
    StopCoroutine(_releaseRoutine);
    _releaseRoutine = StartCoroutine(ReleaseAfterDelay(delay));
}

engine::Routine TapAndDressUpGameHandler::ReleaseAfterDelay(float seconds) {
    co_await engine::WaitForSecondsRealtime(seconds);
    SetButtonLook(false);
}

// Leaves _currentIndex alone, so the next tap carries on from the counter rather than from the
// first outfit.
void TapAndDressUpGameHandler::ResetTheOutfit() {
    for (auto& part : customizableBodyParts)
        if (!part.customizableSprites.empty() && !part.customizableSprites[0].spriteSet.empty())
            Dress(part, part.customizableSprites[0]);
}

void TapAndDressUpGameHandler::TakeScreenShot() {
    if (auto* gallery = Tinyvale::MainApp::Scripts::Common::GallerySaveHandler::Instance()) gallery->SaveToGallery();
}

void DressUpCharacterController::Start() { _anim = engine::Ref<engine::Animator>(GetComponentInChildren<engine::Animator>()); }

void DressUpCharacterController::PlayAnimation(const std::string& animId) {
    auto* anim = _anim.get();
    // Playing a state again would restart it, so a repeated request lets the running one finish.
    if (!anim || Library::Extensions::AnimatorExtensions::IsPlaying(anim, animId)) return;
    anim->Play(animId);
}

} // namespace RyxBase::GameTemplates::TapDressUpGame::Scripts
