/*
 * Exercises the component and object helpers inside a live Engine: delayed and conditional calls,
 * lists of children, get-or-add of a component, and an exception text built from an object's
 * place. The fixture gives each test a fresh engine and a host object. Time moves when the test
 * steps that engine, so call counters are read after a chosen number of frames. Two classes share
 * the name CustomExtensions, one global and one in Library::Extensions, so the latter is brought
 * in per test body and the global one is written with a leading ::.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "utils/CustomExtensions.h"
#include "utils/Extensions/BehaviourExtensions.h"
#include "utils/Extensions/CustomExtensions.h"

using namespace engine;
using Library::Extensions::BehaviourExtensions;

namespace {
struct Host : Component {};
// The counter shows how many times an initialiser ran on this component, not merely whether it
// ran.
struct Marker : Component {
    int initialised = 0;
};

struct ExtensionsTest : ::testing::Test {
    Engine engine;
    Host* host = nullptr;
    void SetUp() override { host = GameObject::Create("host")->AddComponent<Host>(); }
    GameObject* ParentWithThreeChildren(bool markSecond) {
        auto* parent = GameObject::Create("parent");
        for (const char* n : {"one", "two", "three"}) {
            auto* c = GameObject::Create(n, parent->transform());
            if (markSecond && std::string(n) == "two") c->AddComponent<Marker>();
        }
        return parent;
    }
};
} // namespace

TEST_F(ExtensionsTest, InvokeWaitsAtLeastAFrameAndTheGivenDelay) {
    int calls = 0;
    BehaviourExtensions::Invoke(host, [&] { ++calls; }, 0.f);
    EXPECT_EQ(calls, 0);
    engine.Step(0.02f);
    EXPECT_EQ(calls, 1);

    BehaviourExtensions::Invoke(host, [&] { ++calls; }, 0.1f);
    // Four steps of 0.02 reach 0.08 s, short of the 0.1 s delay; the next two reach 0.12 s and let
    // the call through.
    engine.RunFor(0.08f, 0.02f);
    EXPECT_EQ(calls, 1);
    engine.RunFor(0.04f, 0.02f);
    EXPECT_EQ(calls, 2);

    BehaviourExtensions::Invoke(host, {}, 0.f); // waits, then does nothing
    engine.Step(0.02f);
}

TEST_F(ExtensionsTest, InvokeNeverRunsOnceItsObjectIsGone) {
    int calls = 0;
    BehaviourExtensions::Invoke(host, [&] { ++calls; }, 0.5f);
    Destroy(host->gameObject());
    // The run lasts twice the 0.5 s delay, so a call that had survived its host would have been
    // counted.
    engine.RunFor(1.f, 0.02f);
    EXPECT_EQ(calls, 0);
}

TEST_F(ExtensionsTest, WaitUntilAndInvokeCallsOnceTheConditionHoldsAndCanBeStopped) {
    bool ready = false;
    int calls = 0;
    Coroutine handle = BehaviourExtensions::WaitUntilAndInvoke(host, [&] { return ready; }, [&] { ++calls; });
    engine.RunFrames(3);
    EXPECT_EQ(calls, 0);
    ready = true;
    engine.Step(0.02f);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(handle.IsRunning());

    ready = false;
    Coroutine stopped = BehaviourExtensions::WaitUntilAndInvoke(host, [&] { return ready; }, [&] { ++calls; });
    // Stopping comes before ready turns true; otherwise the three frames below would raise calls
    // to 2.
    host->StopCoroutine(stopped);
    ready = true;
    engine.RunFrames(3);
    EXPECT_EQ(calls, 1);

    LogCapture log;
    // The condition already holds, but the empty action means no coroutine is started: the handle
    // is not running and one message is logged.
    EXPECT_FALSE(BehaviourExtensions::WaitUntilAndInvoke(host, [] { return true; }, {}).IsRunning());
    EXPECT_EQ(log.Count("needs a live component, a condition and an action"), 1);
}

TEST_F(ExtensionsTest, ChildListsKeepChildOrderAndEmptyEntries) {
    using Library::Extensions::CustomExtensions;
    GameObject* parent = ParentWithThreeChildren(true);
    auto objects = CustomExtensions::GetChildObjects(parent);
    ASSERT_EQ(objects.size(), 3u);
    EXPECT_EQ(objects[2]->name, "three");
    auto markers = CustomExtensions::GetChildComponents<Marker>(parent->transform());
    ASSERT_EQ(markers.size(), 3u);
    EXPECT_EQ(markers[0], nullptr);
    EXPECT_NE(markers[1], nullptr);
    EXPECT_EQ(markers[2], nullptr);

    // The list starts with one null entry, so the three appended results sit at 1 to 3 and the
    // marker of child "two" moves from index 1 to 2.
    std::vector<Marker*> list{nullptr};
    ::CustomExtensions::AddAllChildComponents(list, parent);
    EXPECT_EQ(list.size(), 4u) << "appends to what the list held";
    EXPECT_EQ(list[2], markers[1]);
}

TEST_F(ExtensionsTest, GetOrAddComponentInitialisesOnlyWhatItAdds) {
    using Library::Extensions::CustomExtensions;
    auto* go = GameObject::Create("thing");
    Marker* added = CustomExtensions::GetOrAddComponent<Marker>(go, [](Marker* m) { ++m->initialised; });
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->initialised, 1);
    Marker* again = CustomExtensions::GetOrAddComponent<Marker>(go, [](Marker* m) { ++m->initialised; });
    EXPECT_EQ(again, added);
    EXPECT_EQ(added->initialised, 1);
}

TEST_F(ExtensionsTest, ThrowExceptionNamesTheObjectsPlace) {
    using Library::Extensions::CustomExtensions;
    auto* canvas = GameObject::Create("Canvas");
    auto* panel = GameObject::Create("Panel", canvas->transform());
    auto* button = GameObject::Create("Button", panel->transform());
    try {
        CustomExtensions::ThrowException(button, "No image", "Awake", "/src/Game/Ui/PlayButton.cs");
        FAIL() << "must throw";
    } catch (const std::runtime_error& e) {
        // The text joins the message, the path from the root object, the source file's name
        // without folders or extension, and the method.
        EXPECT_STREQ(e.what(), "No image at Canvas/Panel/Button => PlayButton => Awake");
    }
    EXPECT_THROW(CustomExtensions::ThrowException(button, "here"), std::runtime_error);
    Library::Extensions::ObjectExtensions::LogInEditor(*button, "nothing is written");
}
