#pragma once
#include <functional>

#include "Tinyvale/Games/PopIt/Common/PopSprite.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/EventSystem.h"

namespace PopItGames::Common::Scripts {

// One bubble of a pop-it: a tap or a finger sliding onto it presses it in, once, until reset.
class PopHandler : public engine::Component,
                   public engine::ui::IPointerClickHandler,
                   public engine::ui::IPointerDownHandler,
                   public engine::ui::IPointerEnterHandler {
public:
    bool _isPopped = false;
    bool _setCustomColliderSize = false;
    float _customColliderSize = 0.5f;

    void Awake() override;
    void SetUpPop(PopSprite popSprite, std::function<void()> onPop);
    void OnPointerClick(engine::ui::PointerEventData&) override { TryPop(); }
    // A finger that touches down on the bubble pops it at once, not on release.
    void OnPointerDown(engine::ui::PointerEventData&) override { TryPop(); }
    void OnPointerEnter(engine::ui::PointerEventData&) override { TryPop(); }
    void ResetPop();
    // Another listener of this bubble's pop, after those given so far.
    void AddPopListener(std::function<void()> onPop) {
        if (onPop) _onPop.Add(std::move(onPop));
    }
    void SetSpriteColor(engine::Color color);

private:
    void TryPop();
    void ShowSprite();
    PopSprite _popSprite;
    engine::Ref<engine::SpriteRenderer> _spriteRenderer;
    engine::Event<> _onPop;
};

} // namespace PopItGames::Common::Scripts
