#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "utils/GameUtils/SingletonBehaviour.h"

namespace engine {
class AudioClip;
class Camera;
class Sprite;
struct SpriteAtlasAsset;
namespace ui {
class Canvas;
class RectTransform;
} // namespace ui
} // namespace engine
class CircleTransitionHandler;
class SelectionPanelHandler;

// The colouring book's layouts: a strip of every monster, next and previous arrows, or one monster.
enum class NavigationMode { SelectionPanel = 0, Arrows = 1, SubSelection = 2 };

namespace ColoringGames::Common::Scripts {

// The monster colouring book: one monster on screen, picked from a strip of all monsters (swapped behind
// a coloured circle wipe) or swapped by the arrows (shrink away, grow in); done makes it laugh and play
// its victory, the camera button saves the picture.
class ColoringCharacterManager : public NUX::GameUtils::SingletonBehaviour<ColoringCharacterManager> {
public:
    static constexpr float TRANSITION_DURATION = 0.5f;

    // Fetches a monster template by name; `done` gets whether it exists. Replaceable for tests.
    using MonsterLoader = std::function<void(const std::string& name, std::function<void(bool found)> done)>;
    static void SetMonsterLoader(MonsterLoader loader);

    // The strip buttons' pictures: sprites "01" ... "29" of this atlas.
    static constexpr const char* kButtonAtlas = "VuvudirAzizevevButtons";

    // Template data. Neither mode: the selection strip.
    bool isSubSelectionScreenMode = false;
    bool isNavigationMode = false;
    engine::Ref<engine::ui::Canvas> _canvas;
    engine::Ref<engine::ui::RectTransform> scrollViewPort;
    engine::Ref<engine::ui::Canvas> _canvasSelectionPanel;
    engine::Ref<SelectionPanelHandler> _selectionPanelHandler;
    engine::Ref<engine::ui::Canvas> _canvasNavigationPanel;
    engine::Ref<engine::ui::Canvas> _canvasCircleTransition;
    // The wipe's colour for each monster of the strip, index for index.
    std::vector<engine::Color> _panelColors;
    std::string templateToSpawn;
    engine::Ref<engine::Transform> _colorsParent;
    std::shared_ptr<engine::AudioClip> _bgMusic;
    std::shared_ptr<engine::AudioClip> _brushSound;
    engine::Ref<engine::Camera> _screenshotCamera;

    void LoadNextCharacter();
    void LoadPrevCharacter();
    void LoadCharacter(const std::string& newCharacterName, bool playZoomAnimation);
    void OnCharacterChanged();
    void OnClick_Done();
    void OnClick_Screenshot();
    // Fills the strip with one button per monster, once the button atlas has come (or not).
    void InitializeUI();
    // A strip button's choice: the wipe in that monster's colour covers the swap.
    void SelectMonster(int index);
    // The sprite of an atlas member, or none.
    static std::shared_ptr<engine::Sprite> AtlasSprite(const engine::SpriteAtlasAsset* atlas, const std::string& sprite);

    engine::GameObject* currentCharacter() const { return _currentActiveCharacter.get(); }
    const std::string& currentName() const { return _currentName; }

    void Start() override;

private:
    void OnMonsterFound(const std::string& name, bool zoom);
    void MoveNewCharacter(const std::string& name, bool zoom);
    void SpawnStripButtons(const engine::SpriteAtlasAsset* atlas);
    CircleTransitionHandler* wipe() const;

    engine::Ref<engine::GameObject> _currentActiveCharacter;
    std::string _currentName;
    engine::Vec3 CHARACTER_SCALE{1, 1, 1};
    int _loadGeneration = 0;
};

} // namespace ColoringGames::Common::Scripts
