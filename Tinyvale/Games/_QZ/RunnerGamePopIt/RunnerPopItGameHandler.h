#pragma once
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "RyxBase/Core/Scripts/MiniGameAudioHandler.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "utils/GameUtils/SingletonBehaviour.h"

class FingerDragDropTutoScript;

namespace engine {
class Camera;
class FollowCamera;
class ParticleSystem;
class SpriteRenderer;
} // namespace engine

namespace _QZ::Games::RunnerGamePopIt::Scripts {

class RunnerPopItCharacter;
class RunnerPopItTile;

// The pop-it runner: a walker on an endless road of tiles; clearing the tile after its own walks it to
// the end of the run of cleared tiles while new tiles roll in ahead and old ones go behind.
class RunnerPopItGameHandler : public NUX::GameUtils::SingletonBehaviour<RunnerPopItGameHandler> {
public:
    static constexpr float BackgroundOffset = 20;
    static constexpr size_t kUsedTilesKept = 10;
    static constexpr int kUsedTilesRemoved = 3;

    std::vector<std::string> tiles;  // tile templates, used in turn by tile number
    engine::Ref<RunnerPopItTile> firstTile;
    std::string character;           // the walker's template
    std::vector<engine::Ref<engine::SpriteRenderer>> backgroundObjects;
    std::shared_ptr<engine::AudioClip> popSound, pickupSound, correctSound, wrongSound;
    engine::Ref<FingerDragDropTutoScript> tutorialHandler;
    engine::Ref<engine::ParticleSystem> onAllPopParticle;
    engine::Vec3 characterPositionOffset{0, -0.12f, 0};

    void Start() override;
    // The screen's camera goes back where it was: the walk moved it, and it outlives the game.
    void OnDestroy() override;

    void UpdateTilesList(RunnerPopItTile* tile);
    void CheckAndMoveChar();
    void OnCharacterMoveComplete();
    RunnerPopItTile* CreateNewTile();
    void PlaySound(const std::shared_ptr<engine::AudioClip>& clip, bool vary = false);

    // For tests and the play-through.
    RunnerPopItCharacter* currentCharacter() const { return _currentCharacter.get(); }
    RunnerPopItTile* currentPlayerBase() const { return _currentPlayerBase.get(); }
    const std::vector<engine::Ref<RunnerPopItTile>>& spawnedTiles() const { return _spawnedTiles; }
    const std::vector<engine::Ref<RunnerPopItTile>>& poppedTiles() const { return _poppedTiles; }
    const std::deque<engine::Ref<RunnerPopItTile>>& usedTiles() const { return _usedTiles; }
    RunnerPopItTile* TileNumbered(int index) const;
    int nextIndex() const { return _index; }
    int rearBackground() const { return _bgIndex; }

private:
    engine::Vec3 NextTilePosition(RunnerPopItTile* tile) const;
    RunnerPopItTile* PlaceTile(const std::string& templateName);
    void InitializeAsPopIt(RunnerPopItTile* tile, int index);
    void InitializeAsShadowMatch(RunnerPopItTile* tile, int index);
    engine::Vec3 StandingPoint(RunnerPopItTile* tile) const;
    engine::Routine Background();

    engine::Ref<RunnerPopItTile> _currentTile;
    engine::Ref<RunnerPopItCharacter> _currentCharacter;
    engine::Ref<RunnerPopItTile> _currentPlayerBase;
    std::vector<engine::Ref<RunnerPopItTile>> _poppedTiles;
    std::vector<engine::Ref<RunnerPopItTile>> _spawnedTiles;
    std::deque<engine::Ref<RunnerPopItTile>> _usedTiles;
    int _index = 0;
    engine::Ref<engine::Camera> _camera;
    engine::Ref<engine::FollowCamera> _virtualCamera;
    engine::Ref<RyxBase::Core::Scripts::MiniGameAudioHandler> _miniGameAudio;
    int _bgIndex = 0, _lastBgIndex = 0;
    engine::Vec3 _cameraStart{};
};

} // namespace _QZ::Games::RunnerGamePopIt::Scripts
