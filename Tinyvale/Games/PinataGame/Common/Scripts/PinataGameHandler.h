#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "utils/GameUtils/SingletonBehaviour.h"

class SelectionPanelHandler;
namespace engine {
class AudioClip;
class Transform;
namespace ui {
class Canvas;
}
} // namespace engine

namespace PinataGame::Common::Scripts {

class PinataHandler;

// The pinata game: the strip of ten pinatas, the screen walls and the music.
class PinataGameHandler : public NUX::GameUtils::SingletonBehaviour<PinataGameHandler> {
public:
    static constexpr const char* kButtonAtlas = "PinataButtons";

    // Template data.
    engine::Ref<engine::Transform> _pinataHookReferenceTransform;
    std::vector<engine::Color> _panelColors;
    engine::Ref<engine::ui::Canvas> _canvas;
    engine::Ref<SelectionPanelHandler> _selectionPanelHandler;
    engine::Ref<PinataHandler> _pinataHandler;
    std::shared_ptr<engine::AudioClip> _bgMusic;
    bool isSubSelectionScreenMode = false;
    std::string pinataTemplate; // the fixed pinata of that mode

    void Awake() override;
    void Start() override;
    // A strip button's click.
    void OnButton(int index);

private:
    engine::Routine Initialize();
    engine::Routine ChangeBgAudio(std::shared_ptr<engine::AudioClip> clip);
};

} // namespace PinataGame::Common::Scripts
