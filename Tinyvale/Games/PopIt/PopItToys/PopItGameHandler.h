/*
 * Declares the toy screen's controller, with the references its builder fills in and the state it
 * keeps itself. The public references have to be set before Start runs, which reads them once to
 * wire listeners and colours. Later changes enter through the strip buttons or GetNextToy and
 * GetPreviousToy and end in a ChangePopItToy overload.
 */
#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "utils/GameUtils/SingletonBehaviour.h"

namespace engine { class Transform; }
namespace engine::ui {
class Button;
class Canvas;
class FilledCircle;
class Image;
class RectTransform;
} // namespace engine::ui

namespace PopItGames::Common::Scripts {

// The pop-it toy screen: one toy shown at a time; a strip of toy buttons and two arrows change toy
// behind a coloured circle that grows over the screen and shrinks back.
class PopItGameHandler : public NUX::GameUtils::SingletonBehaviour<PopItGameHandler> {
public:
    enum class NavigateTo { Next = 0, Previous = 1 };
    static constexpr float TRANSITION_NORMAL_DURATION = 0.5f;

    engine::Ref<engine::ui::Canvas> _canvas;
    engine::Ref<engine::ui::Image> _selectionPanelImg;
    engine::Ref<engine::ui::RectTransform> _contentRect;
    // The disc that hides a change; while it is unset, requests to change toy are ignored.
    engine::Ref<engine::ui::RectTransform> _transitionPanel;
    // Its children are the toys, in the same order as the children of _contentRect and the entries
    // of _panelColors.
    engine::Ref<engine::Transform> _toysParentTransform;
    std::shared_ptr<engine::AudioClip> _popItBg, _popSound, _flipSound;
    std::vector<engine::Color> _panelColors;
    // Must be large enough for the disc to cover the screen from wherever a strip button sits.
    engine::Vec3 _transitionScale{30, 30, 30};
    engine::Ref<engine::ui::Button> _previousBtn, _nextBtn;

    void Start() override;
    void GetNextToy() { ChangePopItToy(NavigateTo::Next); }
    void GetPreviousToy() { ChangePopItToy(NavigateTo::Previous); }
    void PlayPopSound();
    void PlayFlipSound();

    int currentActiveIndex() const { return _currentActiveIndex; }
    engine::ui::RectTransform* currentSelectedButton() const { return _currentSelectedBtnRect.get(); }
    static engine::Color CircleColour(engine::Color panel);

private:
    void ChangePopItToy(engine::ui::RectTransform* buttonRectTransform);
    void ChangePopItToy(NavigateTo navigateTo);
    void ShowOnly(int index);
    void ShowOutline(engine::ui::RectTransform* button);
    engine::Routine Reveal();
    engine::Routine PlayMusicWhenFocused();

    engine::Ref<engine::ui::FilledCircle> _transitionPanelImg;
    engine::Ref<engine::ui::RectTransform> _currentSelectedBtnRect;
    // Stays within the children of _toysParentTransform, since it is clamped or wrapped at each
    // change.
    int _currentActiveIndex = 0;
};

} // namespace PopItGames::Common::Scripts
