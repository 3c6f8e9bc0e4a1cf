/*
 * Simulates a water surface as a row of spring nodes and draws it as quads between them.
 * StartWater builds the nodes, quads and triggers, then starts a routine that runs SimulateStep
 * once per fixed update. A body entering a segment's trigger reaches Splash, which only adds to a
 * node's velocity; the next steps turn that into movement, pass it to the neighbours and rewrite
 * the meshes. The node arrays share one index and one length, with one mesh fewer than nodes, so
 * they must be resized together.
 */
#include "Tinyvale/Games/PopToFill/WaterManager.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace PopToFill::Scripts {

int WaterManager::RoundHalfEven(float v) {
    float f = std::floor(v);
    float d = v - f;
    int i = static_cast<int>(f);
    if (d > 0.5f) return i + 1;
    if (d < 0.5f) return i;
    return (i % 2 == 0) ? i : i + 1;
}

// A width of 2.5 rounds to 2 and gives 4 segments; 0.5 rounds to 0 and gives none. Negative widths
// are held at 0.
int WaterManager::SegmentCount(float width) { return std::max(0, lineNodesOn1Width * RoundHalfEven(width)); }

void WaterManager::StartWater() {
    float y = transform()->position().y;
    SpawnWater(LeftPosition, Width, y + TopPosition, y + BottomPosition);
    StartCoroutine(Physics());
}

// The node row is empty until SpawnWater has run, so enabling an unbuilt body starts nothing;
// StartWater starts the first routine itself.
void WaterManager::OnEnable() {
    if (!xpositions.empty()) StartCoroutine(Physics());
}

void WaterManager::SpawnWater(float Left, float Width, float Top, float Bottom) {
    auto* box = gameObject()->AddComponent<engine::BoxCollider2D>();
    box->SetOffset({Left + Width / 2, (Top + Bottom) / 2});
    box->SetSize({Width, Top - Bottom});
    box->SetIsTrigger(true);

    const int edges = SegmentCount(Width);
    const int nodes = edges + 1;
    xpositions.assign(nodes, 0.f);
    ypositions.assign(nodes, Top);
    velocities.assign(nodes, 0.f);
    accelerations.assign(nodes, 0.f);
    leftDeltas_.assign(nodes, 0.f);
    rightDeltas_.assign(nodes, 0.f);
    meshobjects.clear();
    colliders.clear();
    meshes.clear();
    baseheight = Top;
    bottom = Bottom;
    // With no segments there is still one node, placed at Left; the test avoids dividing by zero.
    // A width of 3 gives 6 segments and 7 nodes, 0.5 apart.
    for (int i = 0; i < nodes; ++i) xpositions[i] = Left + (edges > 0 ? i * Width / edges : 0.f);

    for (int i = 0; i < edges; ++i) {
        auto mesh = std::make_shared<engine::Mesh>();
        mesh->vertices = {{xpositions[i], ypositions[i], z},
                          {xpositions[i + 1], ypositions[i + 1], z},
                          {xpositions[i], bottom, z},
                          {xpositions[i + 1], bottom, z}};
        mesh->uv = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
        // UpdateMeshes writes the vertices in this same order, and WaterSegmentRenderer recognises
        // a segment by exactly this index list. Change them together, or it falls back to drawing
        // the quad whole.
        mesh->triangles = {0, 1, 3, 3, 2, 0};
        meshes.push_back(mesh);

        engine::GameObject* drawn = watermesh.empty() ? nullptr : engine::Instantiate(watermesh);
        if (!drawn) {
            drawn = engine::GameObject::Create("WaterMesh");
            drawn->AddComponent<engine::MeshRenderer>();
        }
        // The vertices already hold the full node positions, so the drawable must sit at the
        // origin unrotated before it is parented.
        drawn->transform()->SetPosition({0, 0, 0});
        drawn->transform()->SetRotation(engine::Quat::Identity());
        auto* filter = drawn->GetComponent<engine::MeshFilter>();
        if (!filter) filter = drawn->AddComponent<engine::MeshFilter>();
        filter->mesh = mesh;
        if (watermeshMaterial)
            if (auto* r = drawn->GetComponent<engine::MeshRenderer>()) r->material = watermeshMaterial;
        drawn->transform()->SetParent(transform(), true);
        meshobjects.emplace_back(drawn);

        auto* trigger = engine::GameObject::Create("Trigger");
        trigger->AddComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
        trigger->transform()->SetParent(transform(), true);
        trigger->transform()->SetPosition({Left + (i + 0.5f) * Width / edges, Top - 0.5f, 0});
        trigger->transform()->SetLocalScale({Width / edges, 1, 1});
        auto* detector = trigger->AddComponent<WaterDetector>();
        detector->_waterManager = engine::Ref<WaterManager>(this);
        detector->toRandomSplash = toRandomSplash;
        detector->TagToCompare = TagToCompare;
        colliders.emplace_back(trigger);
    }
}

// Adds to the nearest node's velocity, so splashes between two steps sum up. Positions outside the
// row are ignored, and fewer than two nodes would make the division below one by zero. Segment
// triggers sit midway between nodes, so the half-even tie picks the node: on a row from 0 to 4
// with 9 nodes, 0.75 maps to 1.5 and 1.25 to 2.5, both node 2.
void WaterManager::Splash(float xpos, float velocity) {
    const int n = static_cast<int>(xpositions.size());
    if (n < 2) return;
    if (xpos < xpositions.front() || xpos > xpositions.back()) return;
    int index = RoundHalfEven((xpos - xpositions.front()) / (xpositions.back() - xpositions.front()) * (n - 1));
    if (index < 0 || index >= n) return;
    velocities[index] += velocity;
}

void WaterManager::UpdateMeshes() {
    // Written in place: the four vertices of every segment are overwritten, nothing is allocated.
    for (size_t i = 0; i < meshes.size(); ++i) {
        auto& v = meshes[i]->vertices;
        v[0] = {xpositions[i], ypositions[i], z};
        v[1] = {xpositions[i + 1], ypositions[i + 1], z};
        v[2] = {xpositions[i], bottom, z};
        v[3] = {xpositions[i + 1], bottom, z};
    }
}

// Averages the two nodes around _x without weighting by distance. Left of the row it gives the
// first node's height; at or past the last node it gives 0, which is a fallback and not the still
// level.
float WaterManager::GetWaterLevel(float _x) const {
    for (size_t i = 0; i < xpositions.size(); ++i)
        if (xpositions[i] > _x) return i == 0 ? ypositions[0] : (ypositions[i] + ypositions[i - 1]) / 2;
    return 0;
}

void WaterManager::SimulateStep() {
    const int n = static_cast<int>(xpositions.size());
    for (int i = 0; i < n; ++i) {
        // There is no time delta: velocities are in units per fixed step, so the constants are
        // tied to the step rate. Height moves by the old velocity before the new force is added. A
        // node resting 1 above baseheight gets force 0.02 and velocity -0.02, and drops to 0.98 on
        // the next step, before spreading.
        float force = springconstant * (ypositions[i] - baseheight) + velocities[i] * damping;
        accelerations[i] = -force;
        ypositions[i] += velocities[i];
        velocities[i] += accelerations[i];
    }
    std::fill(leftDeltas_.begin(), leftDeltas_.end(), 0.f);
    std::fill(rightDeltas_.begin(), rightDeltas_.end(), 0.f);
    // Each pass works out all differences before moving any height, so the result does not depend
    // on node order. If a node stands 1 above two level inner neighbours, each neighbour rises
    // 0.05 and the node sinks 0.1, to 0.9; velocities change by the same amounts.
    for (int pass = 0; pass < numberOfWaterPhysicsPasses; ++pass) {
        for (int i = 0; i < n; ++i) {
            if (i > 0) {
                leftDeltas_[i] = spread * (ypositions[i] - ypositions[i - 1]);
                velocities[i - 1] += leftDeltas_[i];
            }
            if (i < n - 1) {
                rightDeltas_[i] = spread * (ypositions[i] - ypositions[i + 1]);
                velocities[i + 1] += rightDeltas_[i];
            }
        }
        for (int i = 0; i < n; ++i) {
            if (i > 0) ypositions[i - 1] += leftDeltas_[i];
            if (i < n - 1) ypositions[i + 1] += rightDeltas_[i];
        }
    }
    UpdateMeshes();
}

// The loop has no exit of its own; it ends when the object stops its routines, and OnEnable then
// starts a new one.
engine::Routine WaterManager::Physics() {
    while (true) {
        co_await engine::WaitForFixedUpdate{};
        SimulateStep();
    }
}

void WaterDetector::Initialize(WaterManager* waterManager, bool canRandomSplash) {
    _waterManager = engine::Ref<WaterManager>(waterManager);
    toRandomSplash = canRandomSplash;
}

// Only a body whose WaterTriggerDetector carries the same tag counts, and it needs a rigidbody
// because the wave's strength comes from its mass.
void WaterDetector::OnTriggerEnter2D(engine::Collider2D* other) {
    auto* water = _waterManager.get();
    if (!water || !other) return;
    auto* toucher = other->gameObject()->GetComponent<WaterTriggerDetector>();
    if (!toucher || toucher->tagToCompare != TagToCompare) return;
    auto* body = other->attachedRigidbody();
    if (!body) return;
    // The node row lives in the water's own frame, and so does this trigger's local x: a body that has
    // been moved after building still splashes the node under it.
    const float x = transform()->localPosition().x;
    // A constant 10 replaces the body's velocity here, so the push is upward even for a falling
    // body: mass 1 with effectMassOnWave 0.01 adds 0.1. This branch does not call OnSplashAction.
    if (toRandomSplash) {
        water->Splash(x, body->mass() * 10 * water->effectMassOnWave);
        return;
    }
    water->Splash(x, body->velocity().y * body->mass() * water->effectMassOnWave);
    water->lastSplasher = engine::Ref<engine::GameObject>(other->gameObject());
    if (water->OnSplashAction) water->OnSplashAction();
    water->lastSplasher.Reset();
}

// The counterpart of WaterDetector's check, seen from the touching body: clearing canTrigger
// silences all three events, but the water still splashes.
void WaterTriggerDetector::Raise(engine::Collider2D* other, engine::Event<>& event) {
    if (!canTrigger || !other) return;
    auto* detector = other->gameObject()->GetComponent<WaterDetector>();
    if (detector && detector->TagToCompare == tagToCompare) event.Invoke();
}

} // namespace PopToFill::Scripts
