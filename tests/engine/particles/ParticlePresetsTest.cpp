/*
 * Spawns presets by name and applies them to an existing system, checking that spawned objects
 * remove themselves while configured systems stay.
 */
#include <gtest/gtest.h>

#include "ParticleFixture.h"
#include "engine/core/Object.h"
#include "engine/particles/ParticlePresets.h"

using namespace engine;

namespace {
using ParticlePresetsTest = ParticleFixture;

TEST_F(ParticlePresetsTest, EveryOneShotPresetShowsParticlesAndRemovesItself) {
    for (const std::string name : {"FireworkBurst", "Fountain", "Confetti"}) {
        SCOPED_TRACE(name);
        Ref<GameObject> go(ParticlePresets::Spawn(name, {1, 2, 0}, Color{1, 0, 0, 1}));
        ASSERT_TRUE(go);
        auto* ps = go->GetComponent<ParticleSystem>();
        // No Play call is needed: a spawned preset runs by itself. After the longer run below ps
        // may be gone, so only the reference is read.
        Run(0.3f);
        EXPECT_GT(ps->particleCount(), 5);
        EXPECT_EQ(go->transform()->position(), (Vec3{1, 2, 0}));
        Run(6.f);
        EXPECT_FALSE(go) << "gone once its last particle died";
    }
}

TEST_F(ParticlePresetsTest, TheTrailRunsUntilStoppedThenGoes) {
    Ref<GameObject> go(ParticlePresets::Spawn("SparkleTrail", {}, Color::White()));
    auto* ps = go->GetComponent<ParticleSystem>();
    Run(5.f);
    ASSERT_TRUE(go);
    EXPECT_GT(ps->particleCount(), 0);
    // Five seconds did not end the trail, so it needs this Stop. The remaining particles may
    // finish before the object goes.
    ps->Stop();
    Run(2.f);
    EXPECT_FALSE(go);
}

TEST_F(ParticlePresetsTest, ConfigureTintsAndUnknownNamesChangeNothing) {
    auto* ps = MakeSystem();
    EXPECT_TRUE(ParticlePresets::Configure(*ps, "FireworkBurst", Color{0, 1, 0, 1}));
    EXPECT_EQ(ps->main.startColor.color, (Color{0, 1, 0, 1}));
    EXPECT_EQ(ps->main.stopAction, ParticleSystemStopAction::None) << "a configured system is kept for reuse";
    float before = ps->main.duration;
    EXPECT_FALSE(ParticlePresets::Configure(*ps, "NoSuchLook"));
    EXPECT_EQ(ps->main.duration, before);
    EXPECT_EQ(ParticlePresets::Spawn("NoSuchLook", {}), nullptr);
    // Adding or removing a preset means changing this count.
    EXPECT_EQ(ParticlePresets::Names().size(), 4u);
}
} // namespace
