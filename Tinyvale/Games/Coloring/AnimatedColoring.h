#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "utils/GameUtils/SingletonBehaviour.h"

namespace engine {
class AudioClip;
class AudioSource;
class GameObject;
class PaintManager;
class Sprite;
class SpriteRenderer;
namespace ui {
class Button;
class Canvas;
class Image;
class RectTransform;
} // namespace ui
} // namespace engine

namespace Tinyvale::Games::MainColoring::Common::Scripts {
class AnimatedColorButton;
}

namespace Tinyvale::Games::Coloring {

class PaintManagerHandler;

struct AnimatedColoringData {
    std::string paintManagerHandler; // the character's template
    std::shared_ptr<engine::Sprite> bg;
    float time = 2;
};

// Animated part colouring: a character stands by the palette and is painted part by part with a
// colour or a pattern; play sends it to the middle for a dance and its sound, then the next one comes.
class AnimatedColoring : public NUX::GameUtils::SingletonBehaviour<AnimatedColoring> {
public:
    static constexpr float kBrushSize = 0.5f;
    engine::Ref<engine::ui::Canvas> canvas;
    engine::Ref<engine::ui::RectTransform> scrollViewPort, image, deleteRect, eraser, palette;
    std::vector<AnimatedColoringData> animatedColoringData;
    engine::Ref<engine::GameObject> editPanel;
    engine::Ref<engine::ui::Button> undoButton, redoButton, nextButton, previousButton, editModeButton, animModeButton, deleteButton;
    engine::Ref<engine::SpriteRenderer> currentBg;

    void SetStyle(engine::ui::Image* image, bool isPattern, bool isPaletteButtonPressed);
    void ChangeColor(engine::ui::Image* image);
    void ChangePattern(engine::ui::Image* image);
    void OnUndoButtonClick();
    void OnRedoButtonClick();
    void NextPaintHandler();
    void NextPaintHandlerWithoutSound();
    void PrevPaintHandler();
    void AnimMode();
    void EditMode();
    void ResetAll();
    // A stroke on this part has finished: it goes on the undo list, latest last.
    void StrokeFinished(engine::PaintManager* manager);
    // The character's tap sound plays on a voice of its own, so edit mode can stop it and nothing else.
    void PlayTapSound(const std::shared_ptr<engine::AudioClip>& clip);
    void StopTapSound(const std::shared_ptr<engine::AudioClip>& clip);

    int index() const { return _index; }
    PaintManagerHandler* character() const { return _paintManagerHandler.get(); }
    const std::vector<engine::Ref<engine::PaintManager>>& paintManagers() const { return _paintManagers; }
    size_t undoCount() const { return _undoStack.size(); }
    size_t redoCount() const { return _redoStack.size(); }
    bool autoNextPending() const { return _autoNextRoutine.IsRunning(); }
    engine::ui::Image* activeImage() const { return _activeImage.get(); }
    bool usingPattern() const { return _isUsePattern; }
    const std::vector<engine::Ref<MainColoring::Common::Scripts::AnimatedColorButton>>& colorButtons() const { return _animatedColorButton; }

    void Start() override;

private:
    engine::Routine Init();
    engine::Routine SpawnNewTemplate();
    engine::Routine AutoNext();
    void MakeCharacter();
    void DropCharacter();
    void ApplyBrush(engine::ui::Image* image, bool pattern);
    void StopAutoNext();
    void Click();

    std::vector<engine::Ref<engine::PaintManager>> _undoStack, _redoStack, _paintManagers;
    engine::Ref<PaintManagerHandler> _paintManagerHandler;
    int _index = 0;
    bool _isUsePattern = false;
    engine::Ref<engine::ui::Image> _activeImage;
    std::vector<engine::Ref<MainColoring::Common::Scripts::AnimatedColorButton>> _animatedColorButton;
    engine::Coroutine _autoNextRoutine;
    engine::Ref<engine::AudioSource> tapVoice_;
    bool initDone_ = false;
};

} // namespace Tinyvale::Games::Coloring
