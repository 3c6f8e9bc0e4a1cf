#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class Canvas;
class GameObject;
class Rigidbody2D;
class Transform;
} // namespace engine
namespace engine::ui {
class Canvas;
}

// The swinging ball of the demolition toy: pressed, then released anywhere, it is flung towards the
// release point, the harder the farther away.
class DemolitionBallHandler : public engine::Component, public engine::ui::IPointerDownHandler {
public:
    static constexpr float FORCE_FACTOR = 25.f;

    void Awake() override;
    void Update() override;
    void OnPointerDown(engine::ui::PointerEventData& e) override;
    // An impulse of minus `force` on the ball.
    void AddForce(engine::Vec2 force);
    bool isTouched() const { return _isTouched; }

private:
    engine::Ref<engine::Rigidbody2D> _rigidbody2D;
    bool _isTouched = false;
};

// A structure: its blocks in building order.
struct StructureDataAsset {
    struct BlockData {
        std::string gameObj; // the block's object template
        engine::Vec3 position;
        engine::Vec3 rotation; // Euler angles, degrees
    };
    std::vector<BlockData> blockDataList;
};

// Keeps a new block from sliding sideways during its first second, so it settles straight down.
class RigidBodyConstraintHandler : public engine::Component {
public:
    void Start() override;

private:
    engine::Routine Hold();
};

// Builds the structures block by block, clears them on the button and builds the next.
class ObjectGenerator : public engine::Component {
public:
    // Template data.
    engine::Ref<engine::ui::Canvas> _canvas;
    std::vector<StructureDataAsset> _structureList;
    static constexpr float _animDelaySeconds = 0.1f;

    void Start() override;
    // The toy's button.
    void GenerateRandomStructure();
    void DestroyAllBlocks();
    static engine::Vec3 GetSpawnPosition(engine::Vec3 position) { return position + engine::Vec3{0, 1, 0}; }
    void AddObjectComponents(engine::GameObject& block);

    int currentStructureIndex() const { return _currentStructureIndex; }
    engine::Transform* blockParent() const { return _blockParentTransform.get(); }

private:
    engine::Routine Begin();
    engine::Routine GenerateNextStructure();
    engine::Routine DestroyAndGenerateNextStructure();

    engine::Ref<engine::Transform> _blockParentTransform;
    int _currentStructureIndex = -1;
};
