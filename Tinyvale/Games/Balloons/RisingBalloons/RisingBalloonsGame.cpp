#include "Tinyvale/Games/Balloons/RisingBalloons/RisingBalloonsGame.h"

#include <algorithm>
#include <memory>

#include "Tinyvale/Games/Balloons/Common/BalloonTemplates.h"
#include "Tinyvale/Games/Balloons/RisingBalloons/BalloonFrequencyController.h"
#include "Tinyvale/Games/Balloons/RisingBalloons/BalloonSpawnner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"
#include "core/ScreenBoundsManager.h"

namespace RisingBalloons {

namespace {


void AddBackdrop(engine::GameObject& root) {
    // A soft sky: a pale wash over the whole view and a few clouds.
    auto* sky = engine::GameObject::Create("Sky", root.transform());
    auto* r = sky->AddComponent<engine::SpriteRenderer>();
    r->sprite = engine::SpriteCache::Get("Circle", 64, 64);
    r->color = {0.74f, 0.9f, 1.f, 1};
    r->sortingOrder = -100; // under the balloons, which share the default layer
    sky->transform()->SetLocalScale({60, 60, 1});
    const engine::Vec3 clouds[] = {{-6, 3.6f, 0}, {5.5f, 2.4f, 0}, {-1.5f, -2.8f, 0}, {8, -3.8f, 0}};
    for (const auto& at : clouds) {
        auto* cloud = engine::GameObject::Create("Cloud", root.transform());
        cloud->transform()->SetLocalPosition(at);
        cloud->transform()->SetLocalScale({2.2f, 2.2f, 1});
        auto* c = cloud->AddComponent<engine::SpriteRenderer>();
        c->sprite = engine::SpriteCache::Get("Cloud", 120, 62.5f);
        c->color = {1, 1, 1, 0.9f};
        c->sortingOrder = -99;
    }
}

void BuildRisingBalloons(engine::GameObject& root) {
    if (!engine::Camera::main()) {
        // Run on its own (outside the game screen) the game brings its own camera.
        auto* cam = engine::GameObject::Create("Main Camera", root.transform());
        cam->tag = "MainCamera";
        cam->transform()->SetPosition({0, 0, -10});
        cam->AddComponent<engine::Camera>();
    }
    AddBackdrop(root);
    auto family = std::make_shared<BalloonDataSO>(
        BalloonTemplates::MakeColourfulFamily(BalloonTemplates::kRisingBalloon, kBalloonSpeed));
    float slowest = kBalloonSpeed;
    for (const auto& e : family->balloonData) slowest = std::min(slowest, e.balloonMoveSpeed);

    auto* balloons = engine::GameObject::Create("Balloons", root.transform());
    auto* spawner = root.AddComponent<BalloonSpawnner>();
    spawner->balloonDataSO = family;
    spawner->balloonParent = engine::Ref<engine::Transform>(balloons->transform());
    spawner->balloonSpawnInterval = 1.2f;
    spawner->_initialYPos = -(ScreenBoundsManager::GetScreenHalfHeight() + kSpawnMargin);
    spawner->balloonDestroyTime = CrossingLifetime(slowest);
    spawner->spawnOnStart = true;
    spawner->isDoSortOrderThing = true;
    auto* freq = root.AddComponent<BalloonFrequencyController>();
    freq->balloonSpawnner = engine::Ref<BalloonSpawnner>(spawner);
}

} // namespace

float CrossingLifetime(float slowestSpeed) {
    // From the spawn height below the screen to the same distance above it, plus the longest
    // balloon-and-string so it is out of sight before it goes.
    float distance = 2 * (ScreenBoundsManager::GetScreenHalfHeight() + kSpawnMargin) + BalloonTemplates::kBalloonHeight +
                     BalloonTemplates::kStringLength;
    return distance / std::max(slowestSpeed, 0.1f);
}

void RegisterRisingBalloons() {
    BalloonTemplates::RegisterBalloonTemplates();
    engine::Templates::Register(kTemplate, BuildRisingBalloons);
}

} // namespace RisingBalloons
