#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace engine {
class GameObject;
class Transform;
} // namespace engine
namespace engine::ui {
class Canvas;
class FilledCircle;
class Image;
class RectTransform;
} // namespace engine::ui

// The instrument band: a side panel of instrument buttons, one instrument on show. A tap on a button
// wipes a circle out from it over the screen, brings that instrument in under the circle and shrinks the
// circle back to the button.
class MusicalInstrumentsSelectionHandler : public engine::Component {
public:
    static constexpr const char* kFirstInstrument = "MusicalInstrument_Keyboard_AdsMode";
    static constexpr float TRANSITION_NORMAL_DURATION = 0.5f;
    static constexpr float kBannerTopOffset = 160;

    engine::Ref<engine::ui::Canvas> _canvas;
    engine::Ref<engine::Transform> _musicInstrumentParent;
    engine::Ref<engine::ui::RectTransform> scrollViewPort;
    engine::Ref<engine::ui::RectTransform> _contentRect;
    engine::Ref<engine::ui::RectTransform> _transitionPanel;
    engine::Ref<engine::ui::FilledCircle> _transitionPanelImg;
    engine::Ref<engine::ui::Image> _selectionPanelImg;
    std::vector<engine::Color> _panelColors;
    const engine::Vec3 _transitionScale{30, 30, 30};
    engine::Ref<engine::ui::RectTransform> _currentSelectedBtnRect;

    void Awake() override;
    void Start() override;

    void ChangeInstrument(engine::ui::RectTransform* button);
    engine::Routine FirstLoadInstrumentTemplate(std::string key);
    engine::Routine LoadInstrumentTemplate(std::string key);
    void RevealInstrument();
    void ChangePanelColors();
    engine::Color GetCurrentPanelColor() const;
    void UpdatePanelColor();
    void UpdatePanelPos();
    void InitPanel();
    static engine::Color GetDarkerShade(engine::Color c);

    // The key of the instrument on show ("" before the first has loaded).
    const std::string& currentInstrumentKey() const { return _currentKey; }
    engine::GameObject* currentInstrument() const;
    bool changing() const { return _changing; }

private:
    // Loads the template named `key` and, when it comes, puts it on show (in place of what was there);
    // the flag turns true once the load has ended either way.
    std::shared_ptr<bool> StartLoad(const std::string& key, bool replace);
    void Show(const std::string& key, const std::string& templateName, bool replace);
    std::string _currentKey;
    bool _changing = false;
};
