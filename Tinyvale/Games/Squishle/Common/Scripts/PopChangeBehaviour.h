#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/EventSystem.h"

namespace Tinyvale::Games::Pop_Learn::Common::Scripts {
class CountPop;
class PopItShapeHandler;
} // namespace Tinyvale::Games::Pop_Learn::Common::Scripts

// The popped look of the bubbles of one group: on the parent of the bubbles.
class PopSpriteChange : public engine::Component {
public:
    std::shared_ptr<engine::Sprite> darkSprite;
};

namespace Tinyvale::Games::Squishle::Common::Scripts {

// A bubble of a learning shape: a finger touching it or sliding onto it presses it in, once.
class PopChangeBehaviour : public engine::Component,
                           public engine::ui::IPointerEnterHandler,
                           public engine::ui::IPointerDownHandler {
public:
    static constexpr float kShakeSeconds = 0.09f;

    engine::Event<> OnPop;
    bool IsPopped = false;
    engine::Ref<Pop_Learn::Common::Scripts::CountPop> CountPop;
    engine::Ref<Pop_Learn::Common::Scripts::PopItShapeHandler> PopItShapeHandler;
    std::shared_ptr<engine::Sprite> DarkSprite;

    void Start() override;
    void OnPointerEnter(engine::ui::PointerEventData&) override { Pop(); }
    // A finger put straight down on a bubble pops it too: a toddler taps more than it slides.
    void OnPointerDown(engine::ui::PointerEventData&) override { Pop(); }
    void Pop();

protected:
    // The number bubbles vary their pop sound, the letter bubbles do not.
    virtual bool VariesPopSound() const = 0;

private:
    engine::Ref<engine::SpriteRenderer> _spriteRenderer;
};

} // namespace Tinyvale::Games::Squishle::Common::Scripts
