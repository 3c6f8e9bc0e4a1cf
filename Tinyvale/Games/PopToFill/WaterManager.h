#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/physics/PhysicsCallbacks.h"
#include "engine/routine/Routine.h"

namespace engine {
class GameObject;
class Material;
class Mesh;
} // namespace engine

namespace PopToFill::Scripts {

// A body of water whose surface is a row of spring nodes: bodies falling in make waves that spread to
// the neighbours and die out. Drawn as one quad mesh per segment between two nodes, each with a
// trigger a band deep under the still surface. Callers build it at the world origin (LeftPosition,
// Width, StartWater) and only then move it into place, so nodes, meshes and triggers all live in the
// water object's own frame and travel with it.
class WaterManager : public engine::Component {
public:
    static constexpr float springconstant = 0.02f;
    static constexpr float damping = 0.04f;
    static constexpr float spread = 0.05f;
    static constexpr float z = 2.f;
    static constexpr int lineNodesOn1Width = 2;
    static constexpr int numberOfWaterPhysicsPasses = 2;

    float LeftPosition = 0;
    float Width = 0;
    // Template data: the still surface and the bottom, relative to the object's y.
    float TopPosition = 0;
    float BottomPosition = -1;
    float effectMassOnWave = 0.01f;
    std::string TagToCompare;
    bool toRandomSplash = false;
    // Template of one segment's drawable (a MeshFilter and a MeshRenderer); when `watermeshMaterial`
    // is set it replaces the drawable's material, so all segments of this body share it.
    std::string watermesh;
    std::shared_ptr<engine::Material> watermeshMaterial;
    std::shared_ptr<engine::Material> bodyMaterial;

    std::vector<float> xpositions, ypositions, velocities, accelerations;
    std::vector<engine::Ref<engine::GameObject>> meshobjects, colliders;
    std::vector<std::shared_ptr<engine::Mesh>> meshes;
    float baseheight = 0;
    float bottom = 0;

    std::function<void()> OnSplashAction;
    // The body of the splash being reported, valid while OnSplashAction runs.
    engine::Ref<engine::GameObject> lastSplasher;

    void StartWater();
    // Waves stop with the object; a body of water already built picks them up again when re-enabled.
    void OnEnable() override;
    void SpawnWater(float Left, float Width, float Top, float Bottom);
    void Splash(float xpos, float velocity);
    void UpdateMeshes();
    float GetWaterLevel(float _x) const;
    // One physics step of the springs and the spreading, then the meshes; the routine calls it.
    void SimulateStep();

    // Segments for a width: two a unit, the width rounded half to even first.
    static int SegmentCount(float width);
    // Nearest integer, a half going to the even one.
    static int RoundHalfEven(float v);

private:
    engine::Routine Physics();
    // Scratch of the spreading passes, sized once when built.
    std::vector<float> leftDeltas_, rightDeltas_;
};

// On each segment trigger: turns a tagged body entering the band into a splash of its node.
class WaterDetector : public engine::Component, public engine::ITriggerHandler2D {
public:
    engine::Ref<WaterManager> _waterManager;
    std::string TagToCompare;
    bool toRandomSplash = false;

    void Initialize(WaterManager* waterManager, bool canRandomSplash);
    void OnTriggerEnter2D(engine::Collider2D* other) override;
};

// On things that touch water: events when they meet a segment trigger of the same tag.
class WaterTriggerDetector : public engine::Component, public engine::ITriggerHandler2D {
public:
    std::string tagToCompare;
    bool canTrigger = true;
    engine::Event<> onTriggerEnterEvent, onTriggerStayEvent, onTriggerExitEvent;

    void OnTriggerEnter2D(engine::Collider2D* other) override { Raise(other, onTriggerEnterEvent); }
    void OnTriggerStay2D(engine::Collider2D* other) override { Raise(other, onTriggerStayEvent); }
    void OnTriggerExit2D(engine::Collider2D* other) override { Raise(other, onTriggerExitEvent); }

private:
    void Raise(engine::Collider2D* other, engine::Event<>& event);
};

} // namespace PopToFill::Scripts
