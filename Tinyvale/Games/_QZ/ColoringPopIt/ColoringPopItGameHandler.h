#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "RyxBase/Core/Hand_Tutorial/Scripts/HandTutorialHandler.h"
#include "RyxBase/Core/Scripts/MiniGameAudioHandler.h"
#include "Tinyvale/Games/_QZ/ColoringPopIt/SlideDirection.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace engine {
class Camera;
class ParticleSystem;
class Transform;
} // namespace engine
namespace engine::ui {
class Button;
class Canvas;
class Image;
class RectTransform;
} // namespace engine::ui

namespace _QZ::Games::ColoringPopIt::Scripts {

class ColoringPopItObject;

// A palette entry: its colour is its image's colour; the outline marks the chosen one.
struct ColorHolder {
    int buttonID = 0;
    engine::Ref<engine::ui::Image> buttonImage;
    engine::Ref<engine::ui::Button> colorButton;
    engine::Ref<engine::GameObject> outline;
    void SetButtonImageColor(engine::Color color);
};

// The colouring pop-it: colour a pop-it picture from the palette, tick to pop it, tick again to
// celebrate and slide in the next; previous and next browse a ring of pictures; the camera button
// saves the screen to the gallery.
class ColoringPopItGameHandler : public engine::Component {
public:
    static constexpr float kPaletteShownY = 0, kPaletteHiddenY = -220;

    engine::Ref<engine::Transform> coloringTemplateParent;
    std::vector<std::string> coloringTemplates;
    std::vector<ColorHolder> colorHolders;
    engine::Ref<engine::ui::RectTransform> palettePanel;
    engine::Ref<engine::ui::RectTransform> doneButton, ssButton;
    engine::Ref<engine::ui::Button> tickButton, screenShotButton, previousButton, nextButton;
    std::shared_ptr<engine::AudioClip> gameCompletedSound, correctSound, popSound, buttonSound;
    engine::Ref<engine::ParticleSystem> sparksParticle, starParticle;
    engine::Ref<RyxBase::Core::Hand_Tutorial::Scripts::HandTutorialHandler> handTutorial;
    float slideStartOffset = 15;
    // Room for a banner ad at the top: the tick and camera buttons sit this far below the top edge.
    float topButtonsY = -105;
    // How far the picture drops once the palette has gone.
    float parentDropWhilePopping = 0.9f;
    engine::Ref<engine::ui::Canvas> canvas;

    void Start() override;

    void InitializeGame();
    void OnColorButtonClick(int id);
    void SetButtonSelectedState(int id);
    void OnTickClick();
    void OnNextClick();
    void OnPreviousClick();
    engine::Routine GenerateNewObject(int currentIndex, std::function<void()> OnComplete, SlideDirection slideDirection);
    void SlideIn(SlideDirection slideDirection, engine::GameObject* go);
    void SlideOut(SlideDirection slideDirection, engine::GameObject* go);
    void OpenPalette();
    void ClosePalette();
    void MoveTemplateParentUp();
    void MoveTemplateParentDown();
    void SetButtonsInteractable(bool toggle);
    void UpdateTutorialState();
    void OnPopColorAction() { UpdateTutorialState(); }
    void UpdateCurrentColor(engine::Color color) { _currentColor = color; }
    void PlaySound(const std::shared_ptr<engine::AudioClip>& clip);
    void PlayParticleEffect(engine::ParticleSystem* particle, engine::Transform* objectTransform);
    void TakeScreenShot();

    ColoringPopItObject* currentObject() const;
    engine::Color currentColor() const { return _currentColor; }
    int currentIndex() const { return _currentIndex; }
    // The picture shown, 0 .. number of pictures - 1.
    int PictureIndex(int step) const;
    bool toPlayTutorial() const { return _toPlayTutorial; }
    bool changing() const { return _changing; }

private:
    void Carousel(int step, SlideDirection direction);
    engine::Ref<ColoringPopItObject> _currentObject;
    engine::Color _currentColor{1, 1, 1, 1};
    int _currentIndex = 0;
    bool _toPlayTutorial = true;
    // A picture change under way (from its press until the new picture is in): further steps wait.
    bool _changing = false;
    bool _pendingTickStep = false; // the tick's own delayed step, which the change flag must let through
    float _width = 10;
    engine::Ref<engine::Camera> _camera;
    engine::Vec3 _initialParentPosition{};
    engine::Ref<RyxBase::Core::Scripts::MiniGameAudioHandler> _miniGameAudio;
};

} // namespace _QZ::Games::ColoringPopIt::Scripts
