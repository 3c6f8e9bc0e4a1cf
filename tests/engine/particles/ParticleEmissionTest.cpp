/*
 * Checks when and how many particles a system emits: from timed bursts, over time, over distance
 * and by direct calls. Each test configures a system, starts it with Play or Emit, advances the
 * engine and counts the particles still alive. That count equals the number emitted only while
 * none has died, so the run times and lifetimes matter to the expected numbers.
 */
#include <set>

#include "ParticleFixture.h"
#include "engine/core/Random.h"

using namespace engine;

using ParticleEmissionTest = ParticleFixture;

TEST_F(ParticleEmissionTest, BurstsFireTheirCountAtTheirTimeAndRepeatByCycles) {
    auto* ps = MakeSystem();
    ps->main.duration = 3;
    ps->main.loop = false;
    // The second burst fires 5 particles three times, 0.25 s apart: at 1.0, 1.25 and 1.5 s. With
    // the 10 from 0.5 s the total climbs 10, 15, 20, 25, and the checks sit just before or after
    // those times.
    ps->emission.SetBursts({ParticleBurst(0.5f, 10.f), ParticleBurst(1.0f, 5.f, 3, 0.25f)});
    ps->Play();
    struct Check {
        float at;
        int count;
    } timeline[] = {{0.45f, 0}, {0.55f, 10}, {0.95f, 10}, {1.05f, 15}, {1.2f, 15}, {1.3f, 20}, {1.55f, 25}, {2.9f, 25}};
    float now = 0;
    for (const auto& c : timeline) {
        // The table holds absolute times while Run takes a length, so only the difference is run.
        Run(c.at - now);
        now = c.at;
        EXPECT_EQ(ps->particleCount(), c.count) << "at " << c.at;
    }
}

TEST_F(ParticleEmissionTest, BurstAtTimeZeroFiresOnTheFirstFrameAndAgainEachLoop) {
    auto* ps = MakeSystem();
    ps->main.duration = 1;
    ps->main.startLifetime = 0.5f;
    ps->emission.SetBursts({ParticleBurst(0.f, 7.f)});
    ps->Play();
    engine.Step(kDt);
    EXPECT_EQ(ps->particleCount(), 7);
    // Longer than the 0.5 s lifetime but short of the 1 s loop, so the count must fall to zero
    // before the burst repeats.
    Run(0.6f);
    EXPECT_EQ(ps->particleCount(), 0);
    Run(0.5f); // past the loop point
    EXPECT_EQ(ps->particleCount(), 7);
}

TEST_F(ParticleEmissionTest, RandomBurstCountStaysWithinItsRangeAndReachesBothEnds) {
    std::set<int> seen;
    for (int i = 0; i < 60; ++i) {
        auto* ps = MakeSystem();
        ps->emission.SetBursts({ParticleBurst(0.f, MinMaxCurve(3.f, 6.f))});
        ps->Play();
        engine.Step(kDt);
        seen.insert(ps->particleCount());
        // Removes this round's system so that later rounds do not keep stepping it.
        DestroyImmediate(ps->gameObject());
    }
    EXPECT_EQ(*seen.begin(), 3);
    EXPECT_EQ(*seen.rbegin(), 6);
    // Four distinct counts between 3 and 6 mean that 4 and 5 came up as well.
    EXPECT_EQ(seen.size(), 4u);
}

TEST_F(ParticleEmissionTest, RateOverTimeAveragesTheRateWhateverTheFrameRate) {
    for (float dt : {1.f / 30.f, 1.f / 60.f, 1.f / 144.f, 0.1f}) {
        auto* ps = MakeSystem();
        ps->emission.rateOverTime = 50.f;
        // Far above the 200 expected, so the cap cannot hide a wrong rate.
        ps->main.maxParticles = 100000;
        ps->Play();
        Run(4.f, dt);
        EXPECT_NEAR(ps->particleCount(), 200, 2) << "dt " << dt;
        // Particles born within one long frame are spread over it, not all the same age.
        std::set<int> ages;
        for (const auto& p : ps->particles()) ages.insert(static_cast<int>(p.age() * 1000));
        // Ages are compared in whole milliseconds. At 50 a second births lie 20 ms apart, so
        // nearly all ages differ. Births only at frame starts would give just 40 ages in 4 s at dt
        // 0.1.
        EXPECT_GT(ages.size(), static_cast<size_t>(ps->particleCount() * 9 / 10)) << "dt " << dt;
        DestroyImmediate(ps->gameObject());
    }
}

TEST_F(ParticleEmissionTest, RateOverDistanceFollowsTheEmitter) {
    auto* ps = MakeSystem();
    ps->emission.rateOverDistance = 4.f; // four a unit
    ps->Play();
    // One frame at rest comes before the first move.
    engine.Step(kDt);
    for (int i = 0; i < 50; ++i) {
        ps->transform()->SetPosition({0.1f * static_cast<float>(i + 1), 0, 0});
        engine.Step(kDt);
    }
    // 50 moves of 0.1 make 5 units, and 5 * 4 = 20.
    EXPECT_NEAR(ps->particleCount(), 20, 1);
}

TEST_F(ParticleEmissionTest, MaxParticlesCapsEveryKindOfEmission) {
    auto* ps = MakeSystem();
    ps->main.maxParticles = 25;
    ps->emission.rateOverTime = 1000.f;
    ps->emission.SetBursts({ParticleBurst(0.f, 100.f)});
    ps->Play();
    Run(1.f);
    EXPECT_EQ(ps->particleCount(), 25);
    ps->Emit(10);
    // Emit is called on a full system and must add nothing.
    EXPECT_EQ(ps->particleCount(), 25);
}

TEST_F(ParticleEmissionTest, StartDelayHoldsBackEmission) {
    auto* ps = MakeSystem();
    ps->main.startDelay = 1.f;
    ps->emission.SetBursts({ParticleBurst(0.f, 4.f)});
    ps->Play();
    Run(0.9f);
    EXPECT_EQ(ps->particleCount(), 0);
    // A system waiting out its delay already counts as playing.
    EXPECT_TRUE(ps->isPlaying());
    Run(0.2f);
    // Burst times count from the end of the delay, so the burst at 0 shows up between 0.9 and 1.1
    // s.
    EXPECT_EQ(ps->particleCount(), 4);
}

TEST_F(ParticleEmissionTest, PrewarmStartsALoopAsIfItHadRunACycle) {
    auto* ps = MakeSystem();
    ps->main.duration = 2;
    ps->main.prewarm = true;
    ps->main.startLifetime = 1.f;
    ps->emission.rateOverTime = 30.f;
    ps->Play();
    engine.Step(kDt);
    // A 2 s cycle emits 60, but with a 1 s lifetime only the last second's 30 are still alive.
    EXPECT_NEAR(ps->particleCount(), 30, 2);
    // The simulated cycle does not show in the clock, which has moved by one frame only.
    EXPECT_NEAR(ps->time(), kDt, 1e-5f);
}

TEST_F(ParticleEmissionTest, EmitAddsParticlesNowWithOverrides) {
    auto* ps = MakeSystem();
    ps->main.startColor = Color(0, 1, 0, 1);
    ps->Emit(3);
    EXPECT_EQ(ps->particleCount(), 3);
    EXPECT_TRUE(ps->isPlaying()); // they live out their lives even though the system was never played

    EmitParams params;
    params.position = Vec3{2, 3, 0};
    params.startColor = Color(1, 0, 0, 1);
    params.startLifetime = 0.5f;
    params.velocity = Vec3{1, 0, 0};
    ps->Emit(params, 2);
    ASSERT_EQ(ps->particleCount(), 5);
    // New particles join at the back, so the front one still has the system's own green.
    const Particle& p = ps->particles().back();
    EXPECT_EQ(p.position, (Vec3{2, 3, 0}));
    EXPECT_EQ(p.startColor, Color(1, 0, 0, 1));
    EXPECT_EQ(ps->particles().front().startColor, Color(0, 1, 0, 1));
    Run(0.25f);
    // 2 + 1 * 0.25 = 2.25.
    EXPECT_NEAR(ps->particles().back().position.x, 2.25f, 0.02f);
    Run(0.5f);
    // After 0.75 s the two with the 0.5 s override are gone and the first three remain.
    EXPECT_EQ(ps->particleCount(), 3);
}

TEST_F(ParticleEmissionTest, AFixedSeedRepeatsTheSameParticles) {
    auto make = [&] {
        auto* ps = MakeSystem();
        // The fixed seed is set on both systems, with the automatic one switched off.
        ps->useAutoRandomSeed = false;
        ps->randomSeed = 42;
        ps->main.startSpeed = MinMaxCurve(1.f, 5.f);
        ps->main.startColor = MinMaxGradient(Color(1, 0, 0, 1), Color(0, 0, 1, 1));
        ps->shape.enabled = true;
        ps->shape.shapeType = ParticleSystemShapeType::Circle;
        ps->emission.SetBursts({ParticleBurst(0.f, 20.f)});
        return ps;
    };
    auto* a = make();
    auto* b = make();
    Random::Range(0, 100); // the app-wide generator moving on must not matter
    a->Play();
    b->Play();
    Run(0.5f);
    ASSERT_EQ(a->particleCount(), 20);
    ASSERT_EQ(b->particleCount(), 20);
    for (int i = 0; i < 20; ++i) {
        // Compared index by index, so the order of the particles has to repeat as well.
        EXPECT_EQ(a->particles()[i].position, b->particles()[i].position);
        EXPECT_EQ(a->particles()[i].startColor, b->particles()[i].startColor);
    }
    // Playing again from a stop repeats them too.
    Vec3 first = a->particles()[0].velocity;
    // Clearing removes the old particles, so index 0 below belongs to the new run.
    a->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    a->Play();
    engine.Step(kDt);
    // The first velocity was read after 0.5 s and this one after a single frame, so the check
    // relies on velocity not changing with age.
    EXPECT_EQ(a->particles()[0].velocity, first);
}
