#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/particles/ParticleCurves.h"

namespace engine {

enum class ParticleSystemSimulationSpace { Local, World };
// What the transform's scale affects: Hierarchy uses the world scale for shape, positions and sizes, Local
// only the object's own scale, Shape only the emitter shape (particles keep their sizes).
enum class ParticleSystemScalingMode { Hierarchy, Local, Shape };
enum class ParticleSystemStopAction { None, Disable, Destroy, Callback };
enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };

// Angles are in degrees throughout. Times in seconds. Curves marked "over the system" are read at the
// system's time / duration; "over lifetime" at the particle's age / lifetime.
struct ParticleMainModule {
    float duration = 5;
    bool loop = true;
    bool prewarm = false;                 // looping systems start as if they had already run one cycle
    MinMaxCurve startDelay = 0.f;
    MinMaxCurve startLifetime = 5.f;      // over the system
    MinMaxCurve startSpeed = 5.f;         // over the system
    bool startSize3D = false;
    MinMaxCurve startSize = 1.f;          // over the system; with startSize3D the x size
    MinMaxCurve startSizeY = 1.f, startSizeZ = 1.f;
    MinMaxCurve startRotation = 0.f;      // degrees about z
    MinMaxGradient startColor = Color::White(); // over the system
    MinMaxCurve gravityModifier = 0.f;    // times the world's gravity, (0, -9.81, 0)
    ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
    float simulationSpeed = 1;
    bool useUnscaledTime = false;
    ParticleSystemScalingMode scalingMode = ParticleSystemScalingMode::Hierarchy;
    bool playOnAwake = true;              // plays whenever the object becomes active
    int maxParticles = 1000;
    ParticleSystemStopAction stopAction = ParticleSystemStopAction::None;
};

struct ParticleBurst {
    float time = 0;
    MinMaxCurve count = 30.f;  // rounded to whole particles
    int cycleCount = 1;        // 0 repeats every repeatInterval while the system runs
    float repeatInterval = 0.01f;
    float probability = 1;

    ParticleBurst() = default;
    // A two-constant count picks a whole number between min and max, both included:
    // ParticleBurst(0, MinMaxCurve(3, 6)).
    ParticleBurst(float t, MinMaxCurve c, int cycles = 1, float interval = 0.01f)
        : time(t), count(std::move(c)), cycleCount(cycles), repeatInterval(interval) {}
};

struct ParticleEmissionModule {
    bool enabled = true;
    MinMaxCurve rateOverTime = 10.f;    // particles a second, over the system
    MinMaxCurve rateOverDistance = 0.f; // particles per world unit the emitter moves
    std::vector<ParticleBurst> bursts;

    int burstCount() const { return static_cast<int>(bursts.size()); }
    void SetBursts(std::vector<ParticleBurst> b) { bursts = std::move(b); }
    void SetBurst(int index, const ParticleBurst& b) {
        if (index >= 0 && index < burstCount()) bursts[static_cast<size_t>(index)] = b;
    }
    ParticleBurst GetBurst(int index) const {
        return index >= 0 && index < burstCount() ? bursts[static_cast<size_t>(index)] : ParticleBurst{};
    }
};

enum class ParticleSystemShapeType { Cone, Circle, Sphere, Hemisphere, Box, Edge, Rectangle };

// Where particles start and which way they go. The cone opens along +y (a fountain in 2D); circle,
// rectangle and edge lie in the xy plane; `rotation` (degrees) turns the whole shape.
struct ParticleShapeModule {
    bool enabled = true;
    ParticleSystemShapeType shapeType = ParticleSystemShapeType::Cone;
    float angle = 25;          // cone half-angle
    float radius = 1;
    float radiusThickness = 1; // 0 emits from the rim only, 1 from the whole area
    float arc = 360;           // circle/cone sweep from +x, counter-clockwise
    Vec3 position{0, 0, 0};
    Vec3 rotation{0, 0, 0};
    Vec3 scale{1, 1, 1};
    float randomDirectionAmount = 0; // 0 along the shape, 1 fully random
    float randomPositionAmount = 0;  // random offset up to this distance
    bool alignToDirection = false;   // start rotation follows the direction of travel
};

// Extra velocity over lifetime, added to the particle's own velocity without changing it.
struct ParticleVelocityOverLifetimeModule {
    bool enabled = false;
    MinMaxCurve x = 0.f, y = 0.f, z = 0.f;
    ParticleSystemSimulationSpace space = ParticleSystemSimulationSpace::Local;
    MinMaxCurve speedModifier = 1.f; // scales the particle's own velocity
};

struct ParticleLimitVelocityOverLifetimeModule {
    bool enabled = false;
    MinMaxCurve limit = 1.f;   // speed cap
    float dampen = 0;          // 0..1: share of the excess speed removed each step
    MinMaxCurve drag = 0.f;    // linear drag, per second
};

struct ParticleColorOverLifetimeModule {
    bool enabled = false;
    MinMaxGradient color = Color::White(); // multiplies the start colour
};

struct ParticleSizeOverLifetimeModule {
    bool enabled = false;
    bool separateAxes = false;
    MinMaxCurve size = 1.f; // multiplies the start size; with separateAxes the x size
    MinMaxCurve y = 1.f, z = 1.f;
};

struct ParticleRotationOverLifetimeModule {
    bool enabled = false;
    MinMaxCurve z = 0.f; // degrees a second
};

// Smooth pseudo-random drift: each particle wanders through a scrolling value-noise field.
struct ParticleNoiseModule {
    bool enabled = false;
    MinMaxCurve strength = 1.f; // world units a second, over lifetime
    float frequency = 0.5f;
    float scrollSpeed = 0;
    bool damping = true;        // strength scales down with frequency so bigger frequencies stay calm
};

enum class ParticleSystemAnimationType { WholeSheet, SingleRow };

// The texture split into a grid of frames; frames count left to right, top row first.
struct ParticleTextureSheetAnimationModule {
    bool enabled = false;
    int numTilesX = 1, numTilesY = 1;
    ParticleSystemAnimationType animation = ParticleSystemAnimationType::WholeSheet;
    int rowIndex = 0;
    bool randomRow = true;      // SingleRow: each particle picks a row
    MinMaxCurve frameOverTime = MinMaxCurve(1.f, AnimationCurve::Linear({{0.f, 0.f}, {1.f, 1.f}})); // 0..1 of the frames
    MinMaxCurve startFrame = 0.f; // frame index offset; MinMaxCurve(0, n-1) for a random start
    int cycleCount = 1;

    int frameCount() const { return animation == ParticleSystemAnimationType::SingleRow ? numTilesX : numTilesX * numTilesY; }
};

// A short ribbon behind each particle.
struct ParticleTrailModule {
    bool enabled = false;
    float lifetime = 0.3f;          // share of the particle's lifetime a trail point lives
    float minVertexDistance = 0.1f;
    MinMaxCurve widthOverTrail = 1.f; // times the particle size, head (0) to tail (1)
    MinMaxGradient colorOverLifetime = Color::White();
    MinMaxGradient colorOverTrail = Color::White();
    bool inheritParticleColor = true;
    bool dieWithParticles = true;
};

// Kept for scripts that switch particle lights on and off; this renderer has no lights.
struct ParticleLightsModule {
    bool enabled = false;
    float ratio = 0;
    float rangeMultiplier = 1;
    float intensityMultiplier = 1;
    int maxLights = 20;
};

} // namespace engine
