#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/PhysicsCallbacks.h"
#include "engine/routine/Routine.h"
#include "engine/ui/EventSystem.h"
#include "utils/GameUtils/SingletonBehaviour.h"

class BalloonEffectDirection;
namespace RyxBase::Core::Scripts {
class MiniGameAudioHandler;
}
namespace engine {
class AudioClip;
class Camera;
class Material;
class Rigidbody2D;
class Sprite;
class SpriteRenderer;
class Transform;
} // namespace engine

namespace PopToFill::Scripts {

class PopToFillContainer;
class PopToFillObject;
class WaterManager;
class WaterTriggerDetector;

// One look of a bubble: its shell and the colour of the drop inside.
struct PoppingObject {
    std::shared_ptr<engine::Sprite> popSprite;
    engine::Color popLiquidColor = engine::Color::White();
};

// Bubbles with coloured drops drift in from the right; a tap pops one and its drop falls. A drop that
// passes a flask's mouth into its liquid mixes its colour in and raises the level; a full flask sinks
// away and a new one rises in its place. Starts by itself and has no end.
class PopToFillGameHandler : public NUX::GameUtils::SingletonBehaviour<PopToFillGameHandler> {
public:
    static constexpr int kPoolSize = 10;

    // Template data.
    std::string popToFillObjectTemplate;
    float spawnDelay = 2;
    std::vector<PoppingObject> poppingObjects;
    std::string popParticle;   // burst template played at a popped bubble
    std::string onMixParticle; // burst template played at a liquid that takes a drop
    int maxContainersOnScreen = 2;
    std::vector<std::string> containers;
    std::shared_ptr<engine::AudioClip> onPopSound, onMixSound, onCompleteSound;
    float offsetInY = 3;

    engine::Color _dropsColor = engine::Color::White();
    std::vector<engine::Vec3> containerHolderPositions;

    void Start() override;
    void InitGame();
    void SpawnNewContainer(int index);
    void OnContainerFilled(int index);
    void ReAddTheObject(PopToFillObject* obj);
    void PlaySound(const std::shared_ptr<engine::AudioClip>& clip);
    void PlayMixSound() { PlaySound(onMixSound); }
    void PlayCompleteSound() { PlaySound(onCompleteSound); }
    void PlayPopParticle(engine::Transform* popPosition, engine::Color color);
    void PlayMixParticle(engine::Transform* popPosition, engine::Color color);
    void OnTap(engine::Color color, engine::Transform* popTransform);

    // The holders for n flasks across a view whose top right corner is at x = A.
    static std::vector<engine::Vec3> HolderPositions(int n, float A, float offsetInY);
    size_t pooled() const { return _spawnedObjectsQueue.size(); }
    int filledFlasks() const { return _filled; }
    const std::vector<engine::Ref<PopToFillContainer>>& liveContainers() const { return _containers; }
    // One spawn: the next pooled bubble onto the right edge, with the next look; false when none is idle.
    bool SpawnOne();
    PopToFillObject* lastSpawned() const { return _lastSpawned.get(); }

private:
    engine::Routine SpawnRoutine();

    engine::Ref<RyxBase::Core::Scripts::MiniGameAudioHandler> _miniGameAudio;
    std::deque<engine::Ref<PopToFillObject>> _spawnedObjectsQueue;
    bool _hasPool = false;
    engine::Vec3 _extremes{};
    float _rightExtreme = 0;
    int _index = 0;
    int _filled = 0;
    std::vector<engine::Ref<PopToFillContainer>> _containers;
    engine::Ref<PopToFillObject> _lastSpawned;
};

// The trigger in a flask's mouth: arms the flask and the drop that passes it.
class BeakerInCollider : public engine::Component, public engine::ITriggerHandler2D {
public:
    std::function<void()> OnTriggerEnterAction;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
};

// A flask with a spring-water liquid of its own.
class PopToFillContainer : public engine::Component {
public:
    // Template data.
    std::string _water;                       // the liquid's template (a WaterManager)
    engine::Ref<engine::Transform> targetFillTr; // the fill mark
    engine::Ref<engine::SpriteRenderer> flaskSprite;

    std::shared_ptr<engine::Material> waterMaterial;
    engine::Ref<WaterManager> _currentLiquid;
    engine::Color _dropsColor{};
    engine::Color _mixedLiquidColor{};
    engine::Color _currentLiquidColor{0, 0, 0, 0};
    std::function<void()> OnFillAction;
    std::function<void(int)> OnContainerFilled;
    int _index = 0;
    float xWidth = 0;
    bool canFill = false;
    engine::Ref<BeakerInCollider> _beakerInCollider;

    void Initialize(engine::Camera* mainCam, std::function<void(int)> onContainerFilled, int index, float destinationY);
    static engine::Color Slerp(engine::Color a, engine::Color b, float t);
    void OnMix(engine::Color drop);
    void MoveTheWaterUp();
    int fills() const { return _fills; }
    bool sinking() const { return _sinking; }

private:
    void OnSplash();
    engine::Routine MoveTheWater();
    engine::Ref<engine::Camera> _camera;
    int _fills = 0;
    bool _sinking = false;
    bool _raised = false;
};

// A bubble with a coloured drop inside; tapped, its shell bursts and the drop falls.
class PopToFillObject : public engine::Component, public engine::ITriggerHandler2D, public engine::ui::IPointerDownHandler {
public:
    float checkInterval = 5;
    engine::Ref<engine::SpriteRenderer> popObject;  // the shell
    engine::Ref<engine::SpriteRenderer> fillObject; // the drop
    std::string tagToCompare;
    float moveSpeed = 2.7f;

    void Start() override;
    void Update() override;
    void OnPointerDown(engine::ui::PointerEventData& eventData) override { OnTap(); }
    void OnTriggerEnter2D(engine::Collider2D* other) override;

    void OnTap();
    void SetPopObject(engine::Color color, std::shared_ptr<engine::Sprite> sprite);
    void SetFloating();
    void ResetFloating();
    void ResetTheObject();
    void ArmForMixing() { _canTrigger = true; }
    // Starts the out-of-view check; it stops by itself when the bubble goes back into the pool.
    void BeginViewCheck();

    bool tapped() const { return _tapped; }
    bool canTrigger() const { return _canTrigger; }
    engine::Color dropColor() const;

private:
    void FindParts();
    void OnMixWithLiquid();
    engine::Routine HitRoutine();
    engine::Routine ViewCheck();

    engine::Ref<PopToFillGameHandler> _popToFillGame;
    engine::Ref<engine::Rigidbody2D> Rb;
    engine::Ref<WaterTriggerDetector> _triggerDetector;
    engine::Ref<BalloonEffectDirection> balloonDirection;
    bool _found = false;
    bool _canTrigger = false;
    bool _tapped = false;
    bool _playedSound = false;
    engine::Color _color = engine::Color::White();
};

} // namespace PopToFill::Scripts
