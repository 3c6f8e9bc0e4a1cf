#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "shell/SubSelection/SubSelectionPanelHandler.h"

namespace engine {
class AudioClip;
namespace ui {
class RectTransform;
}
} // namespace engine

// The games as buttons that fly out from the centre onto a circle, one after another, once the
// screen is revealed.
class MiniGamesSelectionScreenHandler : public SubSelectionPanelHandler {
public:
    static constexpr float RADIUS = 200;
    // The circle is drawn out sideways into an oval: the screen is wide and the title takes its top,
    // so the buttons can be larger and still clear the title, the bottom edge and each other.
    static constexpr float kWiden = 1.6f, kFlatten = 0.85f;
    static constexpr float DURATION = 0.5f;
    static constexpr float kStagger = 0.15f; // between the starts of two buttons
    const engine::Vec3 _buttonScale{1.17f, 1.17f, 1};
    const engine::Vec3 _highlightScale{0.1f, 0.1f, 0.1f};

    // Template data.
    std::string _buttonTemplate;
    std::shared_ptr<engine::AudioClip> _effectSound;

    // Raised once every button has started to fly out.
    engine::Event<> OnInitialized;

    void SetUp() override;
    void OnBackPressed() override {}
    void OnSceneReveal() override;
    void HighlightButton(int index);

    const std::vector<engine::Ref<engine::ui::RectTransform>>& buttons() const { return _buttonRectTransformArray; }
    const std::vector<engine::Vec3>& targetPoints() const { return _targetPointsArray; }

private:
    engine::Routine FlyOut();

    std::vector<engine::Ref<engine::ui::RectTransform>> _buttonRectTransformArray;
    std::vector<engine::Vec3> _targetPointsArray;
};
