#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraShake.h"
#include "engine/tween/TransformTweens.h"

using namespace engine;

namespace {

struct CameraShakeTest : ::testing::Test {
    Engine engine;
    GameObject* cam = nullptr;
    CameraShakeImpulseSource* source = nullptr;
    void SetUp() override {
        cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->AddComponent<Camera>();
        cam->transform()->SetPosition({0.3f, -0.7f, -10});
        source = GameObject::Create("Boom")->AddComponent<CameraShakeImpulseSource>();
        source->amplitude = 0.4f;
        source->duration = 0.5f;
    }
    void Run(float s) { engine.RunFor(s, 1.f / 60.f); }
};

TEST_F(CameraShakeTest, AFiredImpulseShakesTheMainCameraAndSettlesItBackExactly) {
    const Vec3 rest = cam->transform()->position();
    source->GenerateImpulse();
    auto* listener = cam->GetComponent<CameraShakeListener>();
    ASSERT_NE(listener, nullptr) << "the main camera gets a listener on first use";
    float farthest = 0;
    for (int i = 0; i < 20; ++i) {
        Run(1.f / 60.f);
        farthest = std::max(farthest, (cam->transform()->position() - rest).Length());
    }
    EXPECT_GT(farthest, 0.05f);
    EXPECT_LE(farthest, 0.4f * 1.5f);
    EXPECT_TRUE(listener->IsShaking());
    Run(0.5f);
    EXPECT_FALSE(listener->IsShaking());
    EXPECT_EQ(cam->transform()->position(), rest) << "bit for bit where it stood";
}

TEST_F(CameraShakeTest, OverlappingImpulsesAndAMovingCameraEndWhereTheMoveLeftIt) {
    source->GenerateImpulse();
    Run(0.1f);
    source->GenerateImpulse();
    // The camera's own move goes on under the shake and is kept.
    DoMove(cam->transform(), {4, 2, -10}, 0.2f).SetEase(Ease::Linear);
    Run(1.5f);
    EXPECT_FALSE(cam->GetComponent<CameraShakeListener>()->IsShaking());
    EXPECT_EQ(cam->transform()->position(), (Vec3{4, 2, -10}));
}

TEST_F(CameraShakeTest, ADisabledListenerPutsTheCameraBackAndASourceWithoutCameraDoesNothing) {
    const Vec3 rest = cam->transform()->position();
    source->GenerateImpulse();
    Run(0.05f);
    auto* listener = cam->GetComponent<CameraShakeListener>();
    listener->SetEnabled(false);
    EXPECT_EQ(cam->transform()->position(), rest);
    EXPECT_FALSE(listener->IsShaking());
    Destroy(cam);
    Run(0.02f);
    source->GenerateImpulse(); // no camera at all: nothing, no crash
    Run(0.1f);
}

} // namespace
