#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/BigInteger.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Transform;
} // namespace engine

class PointManager;

// Keeps bugs coming in from beyond the edges, counts the score and ends the game.
class BugSplatGameManager : public engine::Component {
public:
    static BugSplatGameManager* Instance() { return instance_.get(); }

    // Template data.
    engine::Ref<PointManager> pointManager;
    engine::Ref<engine::GameObject> gameOverUI;
    std::vector<std::string> bugTemplates;
    int maxBugsOnScreen = 10;
    float spawnPadding = 2;
    engine::BindableEvent<> GameOver;
    // Builds the game again under the same parent (the game screen's host keeps its root).
    std::function<void(engine::Transform* parent)> rebuild;

    // Run time.
    std::vector<engine::Ref<engine::GameObject>> activeBugs;
    bool isGameOver = false;
    bool canSpawn = true;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    std::vector<engine::GameObject*> GetActiveBugs() const;
    void RegisterManualSpawn(engine::GameObject* bug);
    void AddScore(int64_t amount);
    void RemoveBugFromList(engine::GameObject* bug);
    void RemoveBug(engine::GameObject* bug);
    void SetSpawningEnabled(bool state) { canSpawn = state; }
    void TriggerGameOver();
    // A fresh game in place of this one, inside the same game screen; the best score stays stored.
    void RestartGame();

    engine::Vec3 GetRandomOffscreenPosition(bool isAnt) const;

private:
    void SpawnBug();
    void PruneDead();
    static inline engine::Ref<BugSplatGameManager> instance_;
};

// Coloured splats that grow, wait and fade.
class SplatManager : public engine::Component {
public:
    static SplatManager* Instance() { return instance_.get(); }

    // Template data.
    std::vector<std::string> splatTemplates;
    float initialDelay = 2;
    float fadeDuration = 1.5f;

    void Awake() override;
    void OnDestroy() override;
    void SpawnSplat(engine::Vec3 position, engine::Color bugColor, float scaleMultiplier);

private:
    static inline engine::Ref<SplatManager> instance_;
};
