#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "utils/GameUtils/SingletonBehaviour.h"

namespace engine {
class AudioClip;
class Camera;
} // namespace engine

namespace ColoringGames::Common::Scripts {

// The monster colouring book: one monster on screen, swapped by the arrows (shrink away, grow in), done
// makes it laugh and hop, the camera button saves the picture.
class ColoringCharacterManager : public NUX::GameUtils::SingletonBehaviour<ColoringCharacterManager> {
public:
    static constexpr float TRANSITION_DURATION = 0.5f;

    // Fetches a monster template by name; `done` gets whether it exists. Replaceable for tests.
    using MonsterLoader = std::function<void(const std::string& name, std::function<void(bool found)> done)>;
    static void SetMonsterLoader(MonsterLoader loader);

    // Template data.
    bool isSubSelectionScreenMode = false;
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

    engine::GameObject* currentCharacter() const { return _currentActiveCharacter.get(); }
    const std::string& currentName() const { return _currentName; }

    void Start() override;

private:
    void OnMonsterFound(const std::string& name, bool zoom);
    void MoveNewCharacter(const std::string& name, bool zoom);

    engine::Ref<engine::GameObject> _currentActiveCharacter;
    std::string _currentName;
    engine::Vec3 CHARACTER_SCALE{1, 1, 1};
    int _loadGeneration = 0;
};

} // namespace ColoringGames::Common::Scripts
