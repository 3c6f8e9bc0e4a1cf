/*
 * Checks two singleton bases: one whose newest copy takes over a static accessor and leaves it
 * empty when destroyed, and one that is created on first read and outlives scene loads.
 * AddComponent runs Awake before it returns, so registration can be checked at once, while
 * destruction and LoadScene are followed by an engine step before the accessor is read. Accessors
 * are static, so each test counts on the previous engine's objects being gone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "utils/GameUtils/PersistentSingletonBehaviour.h"
#include "utils/GameUtils/SingletonBehaviour.h"

using namespace engine;
using NUX::GameUtils::PersistentSingletonBehaviour;
using NUX::GameUtils::SingletonBehaviour;

namespace Toys {
// Sits in a named namespace because the qualified type name becomes both the object's name and
// part of the log line checked below.
struct Keeper : PersistentSingletonBehaviour<Keeper> {
    int awakes = 0;
    void Awake() override {
        PersistentSingletonBehaviour<Keeper>::Awake();
        ++awakes;
    }
};
} // namespace Toys
using Toys::Keeper;

namespace {
struct Manager : SingletonBehaviour<Manager> {
    std::string id;
};
// A second class on the same template, to show that the accessor is kept per class and not shared.
struct OtherManager : SingletonBehaviour<OtherManager> {};

// Overrides the creation hook the way game hosts do.
struct Host : SingletonBehaviour<Host> {
    bool sawItselfRegistered = false;
    void Awake() override {
        // The base hook has to run first: the next line checks that it has already made this copy
        // the instance.
        SingletonBehaviour<Host>::Awake();
        sawItselfRegistered = Instance() == this;
    }
};


Manager* MakeManager(const std::string& id) {
    auto* m = GameObject::Create("manager " + id)->AddComponent<Manager>();
    // Awake has already run by now, so the id is only readable after creation, never inside the
    // hook.
    m->id = id;
    return m;
}

struct SingletonTest : ::testing::Test {
    Engine engine;
};
} // namespace

TEST_F(SingletonTest, LastCreatedCopyWinsAndEachClassHasItsOwn) {
    EXPECT_EQ(Manager::Instance(), nullptr);
    Manager* a = MakeManager("a");
    EXPECT_EQ(Manager::Instance(), a);
    Manager* b = MakeManager("b");
    // The first copy is still alive here; the newer one simply takes its place in the accessor.
    EXPECT_EQ(Manager::Instance(), b);
    EXPECT_EQ(OtherManager::Instance(), nullptr);
    auto* other = GameObject::Create("other")->AddComponent<OtherManager>();
    EXPECT_EQ(OtherManager::Instance(), other);
    EXPECT_EQ(Manager::Instance(), b);
}

TEST_F(SingletonTest, DestroyingAStrayCopyKeepsTheLiveInstance) {
    Manager* a = MakeManager("a");
    Manager* b = MakeManager("b");
    Destroy(a->gameObject());
    // The step lets the destruction go through. The older copy's clean-up must compare itself with
    // the registered one before clearing anything.
    engine.Step(0.02f);
    ASSERT_EQ(Manager::Instance(), b) << "the copy that was not registered must not clear the accessor";
    Destroy(b->gameObject());
    engine.Step(0.02f);
    EXPECT_EQ(Manager::Instance(), nullptr);
}

TEST_F(SingletonTest, DerivedCreationHookSeesItselfRegistered) {
    auto* h = GameObject::Create("host")->AddComponent<Host>();
    EXPECT_TRUE(h->sawItselfRegistered);
}

TEST_F(SingletonTest, InstanceFollowsSceneSwitches) {
    SceneManager::Register(1, "First", [] { MakeManager("first"); });
    SceneManager::Register(2, "Second", [] { MakeManager("second"); });
    SceneManager::Register(3, "Empty", [] {});
    SceneManager::LoadSceneNow(1);
    ASSERT_NE(Manager::Instance(), nullptr);
    EXPECT_EQ(Manager::Instance()->id, "first");

    // Unlike LoadSceneNow, this load is carried out by the following step. The old manager goes
    // and the new one arrives in that same step, and the accessor must end on the new one.
    SceneManager::LoadScene(2);
    engine.Step(0.02f);
    ASSERT_NE(Manager::Instance(), nullptr);
    EXPECT_EQ(Manager::Instance()->id, "second");

    SceneManager::LoadScene(3);
    engine.Step(0.02f);
    EXPECT_EQ(Manager::Instance(), nullptr) << "a scene with no copy reads empty";
}

TEST_F(SingletonTest, InvokeRunsOnALaterFrameAndDiesWithItsObject) {
    Manager* m = MakeManager("a");
    int calls = 0;
    m->Invoke([&] { ++calls; }, 0.f);
    EXPECT_EQ(calls, 0) << "never inside the call";
    engine.Step(0.02f);
    EXPECT_EQ(calls, 1);

    m->Invoke([&] { ++calls; }, 0.5f);
    // 0.3 s is short of the 0.5 s delay, so the call is still pending when its object is
    // destroyed. The next run passes 0.8 s in total, when it would have fired.
    engine.RunFor(0.3f, 0.02f);
    Destroy(m->gameObject());
    engine.RunFor(0.5f, 0.02f);
    EXPECT_EQ(calls, 1);
}

TEST_F(SingletonTest, PersistentInstanceIsMadeOnceOnFirstRead) {
    LogCapture log;
    Keeper* k = Keeper::Instance();
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->gameObject()->name, "Toys::Keeper");
    // One Awake shows that creation on first read goes through the normal component path exactly
    // once.
    EXPECT_EQ(k->awakes, 1);
    EXPECT_EQ(log.Count("Creating singleton instance of Toys::Keeper"), 1);
    EXPECT_EQ(Keeper::Instance(), k);
    EXPECT_EQ(log.Count("Creating singleton instance"), 1) << "a second read neither creates nor logs";
}

TEST_F(SingletonTest, PersistentInstanceSurvivesScenesAndLaterCopiesRemoveThemselves) {
    SceneManager::Register(1, "First", [] {
        auto* go = GameObject::Create("keeper in first");
        go->AddComponent<Keeper>();
    });
    SceneManager::Register(2, "Second", [] {
        auto* go = GameObject::Create("keeper in second");
        go->AddComponent<Keeper>();
        // An innocent neighbour: if only the duplicate Keeper component were removed, this Manager
        // would survive and stay registered.
        go->AddComponent<Manager>(); // goes with its object
    });
    SceneManager::LoadSceneNow(1);
    Keeper* first = Keeper::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject()->name, "keeper in first");

    SceneManager::LoadScene(2);
    engine.Step(0.02f);
    // The first step loads the scene and wakes the duplicate; the second gives its
    // self-destruction a frame to finish.
    engine.Step(0.02f);
    EXPECT_EQ(Keeper::Instance(), first) << "the first copy stays across the switch";
    EXPECT_EQ(GameObject::Find("keeper in second"), nullptr) << "the duplicate's whole object is destroyed";
    EXPECT_EQ(Manager::Instance(), nullptr);
}
