#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "utils/GameUtils/SingletonBehaviour.h"

namespace engine {
class AudioClip;
class GameObject;
class PaintInputController;
class Transform;
} // namespace engine

namespace Tinyvale::Games::ScratchCardSurprise::Scripts {

enum class HitParticleEffectSize { Small = 0, Big = 1 };

// A scratch card: a snowy cover hides characters on a grid of places; rubbing the cover away over all
// of a character's probes reveals it. New characters come one by one as each leaves, or (batch mode)
// together once the whole batch has been revealed and has left.
class ScratchCardGameHandler : public NUX::GameUtils::SingletonBehaviour<ScratchCardGameHandler> {
public:
    struct SpawnPositionData {
        engine::Ref<engine::Transform> positionTransform;
        int index = 0;
        engine::Ref<engine::GameObject> occupiedObject;
    };

    std::vector<std::string> _characterList;
    engine::Ref<engine::Transform> _characterParent;
    engine::Ref<engine::Transform> _positionsParent;
    int _numberOfCharactersSpawned = 1;
    std::string _smallHitParticleEffect, _bigHitParticleEffect;
    std::string _colliderIndicator;
    std::vector<std::shared_ptr<engine::AudioClip>> _revealSoundEffects;
    std::shared_ptr<engine::AudioClip> _popSoundEffect;
    bool spawnAfterAllCharacterRevealed = true;
    engine::Ref<engine::PaintInputController> inputController;

    // Null when there is no free place or nothing to draw (logged).
    engine::GameObject* SpawnCharacter(bool isCombined, bool isRandomSpawnPosition, int index);
    void SpawnCharactersUptoLimit();
    engine::GameObject* SpawnHitParticleEffect(HitParticleEffectSize size, engine::Vec3 position, engine::Transform* parent);
    engine::GameObject* SpawnColliderIndicator(engine::Transform* parent);
    std::shared_ptr<engine::AudioClip> GetRandomRevealSoundEffect();
    std::shared_ptr<engine::AudioClip> GetPopSoundEffect() { return _popSoundEffect; }
    void SetObjectAnimating(engine::GameObject* obj);
    void RemoveCharacter(engine::GameObject* obj);
    void CheckAndSetTutorialMode();
    bool IsAllCharactersRevealed() const;
    void CheckAndAnimateAllCharacters();
    void CheckAndSpawnNewCharacters();
    // A character has gone: its place is freed and what comes next follows.
    void OnCharacterDestroyed(engine::GameObject* obj);
    // True while the game screen's exit popup shows: nothing is scratched then.
    static bool IsExitPopupShowing();

    const std::vector<SpawnPositionData>& unoccupied() const { return _unoccupiedSpawnPositionList; }
    const std::vector<SpawnPositionData>& occupied() const { return _occupiedSpawnPositionList; }

    // Off or going: characters destroyed now are torn down with the game, not leaving it.
    bool closing() const;

    void Start() override;
    void Update() override;
    void OnDisable() override { closing_ = true; }
    void OnEnable() override { closing_ = false; }

private:
    std::string DrawCharacter();
    bool closing_ = false;
    std::vector<SpawnPositionData> _unoccupiedSpawnPositionList;
    std::vector<SpawnPositionData> _occupiedSpawnPositionList;
    std::vector<std::string> tempCharacterList;
    int batches_ = 0;
};

// Where a character stands: the position's point (or for a combined pick the middle of its column),
// moved by the random offset and kept inside the screen. Pure, so the layout tests without an engine.
engine::Vec3 CharacterPlace(engine::Vec3 position, bool isCombined, engine::Vec2 offset, float halfWidth, float halfHeight);

} // namespace Tinyvale::Games::ScratchCardSurprise::Scripts
