/*
 * Plays, stops, pauses, simulates and copies particle systems, and checks their state flags,
 * clocks and particle counts at chosen moments. A test builds a system through the fixture, sets
 * lifetimes, durations and bursts by hand, then steps the engine in frames of 1/60 s to points
 * just before and just after an expected event. Emission and life are separate: a system that has
 * stopped emitting still counts as playing until its last particle is gone.
 */
#include "ParticleFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"

using namespace engine;

using ParticleLifecycleTest = ParticleFixture;

TEST_F(ParticleLifecycleTest, ParticlesDieAtTheEndOfTheirLifetime) {
    auto* ps = MakeSystem();
    ps->main.startLifetime = 1.f;
    ps->emission.SetBursts({ParticleBurst(0.f, 10.f)});
    ps->Play();
    // 0.95 s is 57 frames, which leaves 0.05 s of life; the tolerance of 0.02 allows for one frame
    // (0.017 s) of difference. Six more frames reach 1.05 s, past the end.
    Run(0.95f);
    EXPECT_EQ(ps->particleCount(), 10);
    EXPECT_NEAR(ps->particles()[0].remainingLifetime, 0.05f, 0.02f);
    Run(0.1f);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleLifecycleTest, AOneShotSystemStopsAfterItsDurationAndLastParticle) {
    auto* ps = MakeSystem();
    ps->main.loop = false;
    ps->main.duration = 1;
    ps->main.startLifetime = 1.2f;
    // Born at 0.2 s and living 1.2 s, the burst dies at 1.4 s. The checks at 1.1 s fall after the
    // duration but before that death, those at 1.6 s after both.
    ps->emission.SetBursts({ParticleBurst(0.2f, 5.f)});
    ps->Play();
    Run(1.1f);
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying()); // the burst is still in the air
    Run(0.5f);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->isStopped());
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleLifecycleTest, ALoopingSystemKeepsGoing) {
    auto* ps = MakeSystem();
    ps->main.duration = 0.5f;
    ps->main.startLifetime = 0.2f;
    ps->emission.SetBursts({ParticleBurst(0.f, 3.f)});
    ps->Play();
    Run(5.f);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_TRUE(ps->isEmitting());
}

TEST_F(ParticleLifecycleTest, StopActionsRunOnceAfterTheLastParticleDies) {
    for (auto action : {ParticleSystemStopAction::Callback, ParticleSystemStopAction::Disable, ParticleSystemStopAction::Destroy}) {
        auto* ps = MakeSystem();
        ps->main.loop = false;
        ps->main.duration = 0.5f;
        // The life of 1 s outlasts the duration of 0.5 s, so at 0.9 s emission is over but no
        // action may have run yet; at 1.1 s the particles are dead and it must have.
        ps->main.startLifetime = 1.f;
        ps->main.stopAction = action;
        ps->emission.SetBursts({ParticleBurst(0.f, 5.f)});
        int calls = 0;
        ps->stopped().Add([&] { ++calls; });
        // The reference turns false once the object is destroyed, so it can still be tested after
        // the Destroy action, when ps must not be used.
        Ref<GameObject> go(ps->gameObject());
        ps->Play();
        Run(0.9f);
        ASSERT_TRUE(go);
        EXPECT_TRUE(go->activeSelf());
        EXPECT_EQ(calls, 0);
        Run(0.2f);
        switch (action) {
        case ParticleSystemStopAction::Callback:
            EXPECT_EQ(calls, 1);
            EXPECT_TRUE(go->activeSelf());
            break;
        case ParticleSystemStopAction::Disable:
            ASSERT_TRUE(go);
            EXPECT_FALSE(go->activeSelf());
            break;
        default: EXPECT_FALSE(go); break;
        }
        Run(2.f);
        if (action == ParticleSystemStopAction::Callback) {
            EXPECT_EQ(calls, 1);
        }
        // The callback holds calls by reference and that variable ends with this pass, so the
        // object has to go first.
        if (go) DestroyImmediate(go.get());
    }
}

TEST_F(ParticleLifecycleTest, ADisabledPoolObjectPlaysAgainWhenActivated) {
    auto* ps = MakeSystem();
    ps->main.playOnAwake = true;
    ps->main.loop = false;
    ps->main.duration = 0.3f;
    ps->main.startLifetime = 0.3f;
    ps->main.stopAction = ParticleSystemStopAction::Disable;
    ps->emission.SetBursts({ParticleBurst(0.f, 4.f)});
    // MakeSystem left the system stopped, so going from inactive to active is what must start it
    // through playOnAwake.
    ps->gameObject()->SetActive(false);
    ps->gameObject()->SetActive(true);
    engine.Step(kDt);
    EXPECT_EQ(ps->particleCount(), 4);
    Run(1.f);
    EXPECT_FALSE(ps->gameObject()->activeSelf());
    ps->gameObject()->SetActive(true);
    engine.Step(kDt);
    EXPECT_EQ(ps->particleCount(), 4);
}

TEST_F(ParticleLifecycleTest, StopEmittingLetsParticlesFinishAndClearRemovesThem) {
    auto* ps = MakeSystem();
    ps->main.startLifetime = 1.f;
    ps->main.stopAction = ParticleSystemStopAction::Callback;
    int calls = 0;
    ps->stopped().Add([&] { ++calls; });
    ps->emission.rateOverTime = 20.f;
    ps->Play();
    // At 20 per second about 10 particles exist after 0.5 s. The oldest is then 0.5 s old, so none
    // dies in the next 0.3 s and the count must stay exactly n. The last one is gone by 1.5 s,
    // before the check at 1.8 s.
    Run(0.5f);
    int n = ps->particleCount();
    ASSERT_GT(n, 5);
    ps->Stop();
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_FALSE(ps->isEmitting());
    Run(0.3f);
    EXPECT_EQ(ps->particleCount(), n);
    Run(1.f);
    EXPECT_TRUE(ps->isStopped());
    EXPECT_EQ(calls, 1);

    ps->Play();
    Run(0.5f);
    // Clearing leaves no particles to wait for, so the second callback is expected with no frame
    // in between.
    ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isStopped());
    EXPECT_EQ(calls, 2);
}

TEST_F(ParticleLifecycleTest, PauseFreezesAndPlayResumes) {
    auto* ps = MakeSystem();
    ps->main.startLifetime = 1.f;
    ps->emission.rateOverTime = 20.f;
    ps->Play();
    Run(0.5f);
    ps->Pause();
    int n = ps->particleCount();
    float t = ps->time();
    Run(2.f);
    EXPECT_TRUE(ps->isPaused());
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), n);
    EXPECT_FLOAT_EQ(ps->time(), t);
    ps->Play();
    Run(0.2f);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_GT(ps->time(), t);
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isPlaying());
}

TEST_F(ParticleLifecycleTest, ChildrenPlayAndStopWithTheirParentWhenAsked) {
    auto* parent = MakeSystem("parent");
    auto* child = MakeSystem("child", parent->transform());
    auto* grandchild = MakeSystem("grandchild", child->transform());
    for (auto* ps : {parent, child, grandchild}) ps->emission.rateOverTime = 10.f;
    parent->Play(false);
    EXPECT_TRUE(parent->isPlaying());
    EXPECT_FALSE(child->isPlaying());
    // The parent is already playing here; Play with its default argument must still start the
    // systems below it, down to the grandchild.
    parent->Play();
    EXPECT_TRUE(child->isPlaying());
    EXPECT_TRUE(grandchild->isPlaying());
    Run(0.5f);
    parent->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    for (auto* ps : {parent, child, grandchild}) {
        EXPECT_TRUE(ps->isStopped());
        EXPECT_EQ(ps->particleCount(), 0);
    }
    parent->Play();
    parent->Stop(false);
    EXPECT_FALSE(parent->isEmitting());
    EXPECT_TRUE(child->isEmitting());
    EXPECT_TRUE(parent->IsAlive());
}

TEST_F(ParticleLifecycleTest, PlayingAOneShotAgainStartsItOver) {
    auto* ps = MakeSystem();
    ps->main.loop = false;
    ps->main.duration = 1;
    ps->emission.SetBursts({ParticleBurst(0.f, 5.f)});
    ps->Play();
    Run(0.5f);
    // With the fixture's lifetime of 100 s the first 5 particles are still there. Playing again
    // puts the clock back to 0, where the burst fires once more: 5 + 5 = 10.
    ps->Play();
    engine.Step(kDt);
    EXPECT_EQ(ps->particleCount(), 10);
}

TEST_F(ParticleLifecycleTest, SimulateFastForwardsAndPauses) {
    auto* ps = MakeSystem();
    ps->main.startLifetime = 10.f;
    ps->main.startSpeed = 1.f;
    ps->emission.SetBursts({ParticleBurst(0.f, 1.f)});
    // One call covers two seconds without engine frames. With the shape off the particle moves
    // along +y, so speed 1 gives y = 2. The later Run must not move it, because Simulate leaves
    // the system paused.
    ps->Simulate(2.f);
    EXPECT_TRUE(ps->isPaused());
    ASSERT_EQ(ps->particleCount(), 1);
    EXPECT_NEAR(ps->particles()[0].position.y, 2.f, 0.05f);
    EXPECT_NEAR(ps->time(), 2.f, 1e-3f);
    Run(1.f);
    EXPECT_NEAR(ps->particles()[0].position.y, 2.f, 0.05f);
}

TEST_F(ParticleLifecycleTest, UnscaledTimeIgnoresTheTimeScaleAndSimulationSpeedScalesIt) {
    auto* scaled = MakeSystem();
    auto* unscaled = MakeSystem();
    auto* fast = MakeSystem();
    unscaled->main.useUnscaledTime = true;
    fast->main.simulationSpeed = 2;
    for (auto* ps : {scaled, unscaled, fast}) ps->Play();
    // Sixty frames are one unscaled second. At scale 0.5 the scaled clock gains 0.5 s, the
    // unscaled one 1 s and the fast one 0.5 * 2 = 1 s.
    Time::SetTimeScale(0.5f);
    engine.RunFrames(60, kDt);
    Time::SetTimeScale(1.f);
    EXPECT_NEAR(scaled->time(), 0.5f, 0.01f);
    EXPECT_NEAR(unscaled->time(), 1.f, 0.01f);
    EXPECT_NEAR(fast->time(), 1.f, 0.01f);
}

TEST_F(ParticleLifecycleTest, GetAndSetParticlesRoundTrip) {
    auto* ps = MakeSystem();
    ps->Emit(5);
    std::vector<Particle> buf;
    ASSERT_EQ(ps->GetParticles(buf), 5);
    for (auto& p : buf) p.position = {1, 2, 0};
    buf[4].remainingLifetime = 0; // dead ones are dropped
    ps->SetParticles(buf, 5);
    ASSERT_EQ(ps->particleCount(), 4);
    EXPECT_EQ(ps->particles()[0].position, (Vec3{1, 2, 0}));
}

TEST_F(ParticleLifecycleTest, ACopyKeepsItsModulesAndOneRenderer) {
    auto* ps = MakeSystem();
    ps->main.startColor = Color(0.2f, 0.4f, 0.6f, 1);
    ps->emission.SetBursts({ParticleBurst(0.f, 9.f)});
    // The renderer came along with the particle system. A copy that made its own and also cloned
    // this one would end up with two, which the size check rules out.
    ps->GetComponent<ParticleSystemRenderer>()->sortingOrder = 7;
    GameObject* copy = Instantiate(ps->gameObject());
    ASSERT_NE(copy, nullptr);
    auto* cps = copy->GetComponent<ParticleSystem>();
    ASSERT_NE(cps, nullptr);
    EXPECT_EQ(copy->GetComponents<ParticleSystemRenderer>().size(), 1u);
    EXPECT_EQ(copy->GetComponent<ParticleSystemRenderer>()->sortingOrder, 7);
    EXPECT_EQ(cps->main.startColor.color, Color(0.2f, 0.4f, 0.6f, 1));
    EXPECT_EQ(cps->emission.burstCount(), 1);
}

TEST_F(ParticleLifecycleTest, NonsenseSettingsAreLoggedAndSurvived) {
    LogCapture log;
    auto* ps = MakeSystem("odd");
    ps->main.duration = 0;
    ps->main.maxParticles = -5;
    // This asks for about 50 particles in 0.5 s, so the count of 0 does not come from a lack of
    // emission requests.
    ps->emission.rateOverTime = 100.f;
    ps->emission.SetBursts({ParticleBurst(0.f, -3.f), ParticleBurst(0.f, 5.f, 0, 0.f)});
    ps->Play();
    Run(0.5f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(log.Contains("\"odd\" has a duration of 0"));
    EXPECT_TRUE(log.Contains("\"odd\" has a negative particle limit"));
}

TEST_F(ParticleLifecycleTest, ASelfRemovingPopTemplatePlaysOnItsOwnAndGoesAway) {
    Templates::Register("TestPop", [](GameObject& root) {
        auto* ps = root.AddComponent<ParticleSystem>();
        ps->main.loop = false;
        ps->main.duration = 0.5f;
        ps->main.startLifetime = 0.4f;
        ps->main.stopAction = ParticleSystemStopAction::Destroy;
        ps->emission.rateOverTime = 0.f;
        ps->emission.SetBursts({ParticleBurst(0.f, 12.f)});
        auto* child = GameObject::Create("Sparks", root.transform())->AddComponent<ParticleSystem>();
        child->main.loop = false;
        child->main.duration = 0.5f;
        child->emission.rateOverTime = 0.f;
        child->emission.SetBursts({ParticleBurst(0.f, 3.f)});
    });
    Ref<GameObject> pop(Instantiate("TestPop"));
    ASSERT_TRUE(pop);
    engine.Step(kDt);
    EXPECT_EQ(pop->GetComponent<ParticleSystem>()->particleCount(), 12);
    auto systems = pop->GetComponentsInChildren<ParticleSystem>();
    ASSERT_EQ(systems.size(), 2u);
    EXPECT_EQ(systems[1]->particleCount(), 3);
    // 25 frames (0.42 s) have run after this: the root's particles have outlived their 0.4 s, but
    // its duration of 0.5 s is not over, so the object must remain. Twelve more frames reach 0.62
    // s and it is gone.
    Run(0.4f);
    EXPECT_TRUE(pop);
    Run(0.2f);
    EXPECT_FALSE(pop);
}
