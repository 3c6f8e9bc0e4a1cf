#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace engine {
class Animator;
class Sprite;
class SpriteRenderer;
class Transform;
namespace ui {
class Button;
class Image;
class RectTransform;
} // namespace ui
} // namespace engine
namespace RyxBase::Core::Hand_Tutorial::Scripts {
class HandTutorialHandler;
}

namespace RyxBase::GameTemplates::TapDressUpGame::Scripts {

// One group of renderers a body part dresses (a left and a right shoe, say).
struct IndividualParts {
    std::vector<engine::Ref<engine::SpriteRenderer>> bodyPart;
};

// One outfit: sprite i goes to renderer i of every group. An empty set stands for an entry left unset.
struct CustomizableSprites {
    std::vector<std::shared_ptr<engine::Sprite>> spriteSet;
};

struct BodyPartCollection {
    std::string ID;
    engine::Ref<engine::ui::Button> button; // set by Initialize
    std::shared_ptr<engine::Sprite> buttonReleasedSprite, buttonPressedSprite;
    engine::Ref<engine::ui::Image> bodyIconButtonImage; // set by Initialize
    std::shared_ptr<engine::Sprite> bodyPartIcon, bodyPartIconPressed;
    std::vector<IndividualParts> bodyParts;
    std::vector<CustomizableSprites> customizableSprites; // entry 0 is the default outfit
};

// A character with a button per body part: each tap dresses that part in the next outfit of one
// counter shared by all parts; reset puts the first outfits back; the camera saves the picture.
class TapAndDressUpGameHandler : public engine::Component {
public:
    // Template data.
    engine::Ref<engine::ui::RectTransform> scrollViewPort;
    engine::Ref<engine::Transform> ButtonPanelParent;
    std::string tappableButtonTemplate;
    std::vector<BodyPartCollection> customizableBodyParts;
    engine::BindableEvent<> onPointerDown;
    bool leaveGapForAd = false;
    float topOffset = -150;
    float delay = 0.25f;
    engine::Ref<RyxBase::Core::Hand_Tutorial::Scripts::HandTutorialHandler> _hand;

    void Start() override;

    void Initialize();
    void OnTapSpriteChange(const std::string& id);
    void OnButtonPointerDown();
    void OnButtonPointerUp();
    void OnButtonPressed();
    void ResetTheOutfit();
    void TakeScreenShot();
    void OnGameComplete() {}

    int currentIndex() const { return _currentIndex; }
    // The part changed last; null before the first tap.
    const BodyPartCollection* currentBodyPart() const;

private:
    static void Dress(BodyPartCollection& part, const CustomizableSprites& outfit);
    void SetButtonLook(bool pressed);
    engine::Routine ReleaseAfterDelay(float seconds);

    int _currentIndex = 0;
    int _currentBodyPart = -1;
    engine::Coroutine _releaseRoutine;
};

// On the character: plays a named state unless it is already playing it.
class DressUpCharacterController : public engine::Component {
public:
    void Start() override;
    void PlayAnimation(const std::string& animId);

private:
    engine::Ref<engine::Animator> _anim;
};

} // namespace RyxBase::GameTemplates::TapDressUpGame::Scripts
