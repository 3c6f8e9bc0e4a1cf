#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "utils/GameUtils/SingletonBehaviour.h"

class HandTutorial;
class SelectionPanelHandler;

namespace engine {
class AudioClip;
class Sprite;
class SpriteRenderer;
class Transform;
namespace ui {
class Button;
class Canvas;
class RectTransform;
} // namespace ui
} // namespace engine

namespace Dressup::Common::Scripts {

class DressupCharacterHandler;

// One character of the game: its background, its template, its strip button and the colour of the
// wipe that brings it in.
struct CharacterData {
    std::shared_ptr<engine::Sprite> bg;
    std::string characterTemplate; // carries a DressupCharacterHandler
    std::shared_ptr<engine::Sprite> buttonSprite;
    engine::Color panelColor{1, 1, 1, 1};
    engine::Ref<engine::ui::Button> button; // run time: its strip button
};

// Dress up friends: one character at a time with its dress buttons zooming in beside it; a fully
// dressed character dances and the next one comes in behind a wipe of its colour. The strip jumps to
// any character the same way. A hint hand shows the first drag until a first item was ever put on.
class DressupGameManager : public NUX::GameUtils::SingletonBehaviour<DressupGameManager> {
public:
    static constexpr float BUTTON_ANIM_DURATION = 0.3f;
    static constexpr float kZoomInStagger = 0.15f;
    static constexpr float kViewportTopWithBanner = -25, kViewportTopWithoutBanner = 230;

    // Run time: the dress buttons now shown, in item order.
    std::vector<engine::Ref<engine::ui::Button>> _dressButtonList;

    // Template data.
    std::vector<CharacterData> _characterDataList;
    engine::Ref<engine::SpriteRenderer> _bg;
    std::vector<engine::Ref<engine::ui::Canvas>> _canvases;
    engine::Ref<engine::Transform> _characterParent;
    std::string _buttonTemplate; // its first child holds the item image; it carries a DressButton
    engine::Ref<SelectionPanelHandler> _selectionPanelHandler;
    engine::Ref<engine::Transform> _buttonParent;
    engine::Ref<engine::ui::RectTransform> _viewport;
    engine::Ref<engine::SpriteRenderer> _draggedSprite;
    std::shared_ptr<engine::AudioClip> _bgMusic, _buttonClickSound, _victorySound;
    engine::Ref<HandTutorial> _handTutorial;

    void Awake() override;
    void Start() override;

    void Initialize();
    void SetupCharacterData(CharacterData& record);
    void InitializeUI();
    engine::Routine ButtonZoomInSequence();
    void ChangeCharacter(CharacterData& record);
    CharacterData& GetNextCharacterData();
    engine::Routine ChangeBgAudio(std::shared_ptr<engine::AudioClip> clip);
    engine::Routine WaitForEndFrame();
    void InitializeHandTutorial();

    // The game's own hold on touch, from a strip choice or a victory until the wipe has covered the
    // screen (the wipe holds it on until it has shrunk away).
    void HoldTouch(bool value);

    // The key of the stored hint flag: the name of the manager's object.
    std::string hintKey() const;
    DressupCharacterHandler* currentCharacter() const { return _currentCharacter.get(); }
    int currentCharacterIndex() const { return _currentCharacterIndex; }
    int charactersShown() const { return charactersShown_; }

private:
    void OnStripButton(int index);
    void SwapTo(CharacterData& record);

    engine::Ref<DressupCharacterHandler> _currentCharacter;
    int _currentCharacterIndex = -1;
    int charactersShown_ = 0;
    engine::Coroutine zoomRoutine_;
};

} // namespace Dressup::Common::Scripts
