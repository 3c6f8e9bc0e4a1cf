/*
 * Pins down when the engine calls component hooks and when objects come and go. Test components
 * write a line to one shared log from their hooks, and the tests step the engine by hand and
 * compare that log with the exact order expected. Other tests cover weak references, templates,
 * component lookup, transforms and scene switches. Tests that care about a single phase clear the
 * log just before it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {
// Shared by the recording components here, so its order shows how hooks of different objects
// interleave. It outlives each test, which is why the fixture clears it.
std::vector<std::string> g_log;

class Recorder : public Component {
public:
    std::string id = "r";
    int field = 0;
    // Awake copies `field` here, which shows whether the value was set before Awake ran; -1 means
    // Awake has not run.
    int fieldSeenInAwake = -1;
    void Awake() override {
        fieldSeenInAwake = field;
        g_log.push_back(id + ":awake");
    }
    void OnEnable() override { g_log.push_back(id + ":enable"); }
    void Start() override { g_log.push_back(id + ":start"); }
    void Update() override { g_log.push_back(id + ":update"); }
    void LateUpdate() override { g_log.push_back(id + ":late"); }
    void FixedUpdate() override { g_log.push_back(id + ":fixed"); }
    void OnDisable() override { g_log.push_back(id + ":disable"); }
    void OnDestroy() override { g_log.push_back(id + ":destroy"); }
};

// Each test gets its own Engine, as gtest builds a new fixture object every time.
struct EngineTest : ::testing::Test {
    Engine engine;
    void SetUp() override { g_log.clear(); }
};
} // namespace

TEST_F(EngineTest, HooksRunInLifecycleOrder) {
    auto* go = GameObject::Create("a");
    auto* r = go->AddComponent<Recorder>();
    EXPECT_EQ(g_log, (std::vector<std::string>{"r:awake", "r:enable"})) << "created and enabled inside AddComponent";
    g_log.clear();
    engine.Step(0.02f);
    // Start waits for the first frame and comes ahead of that frame's other hooks. A step of 0.02
    // is expected to bring one fixed update.
    EXPECT_EQ(g_log, (std::vector<std::string>{"r:start", "r:fixed", "r:update", "r:late"}));
    g_log.clear();
    go->SetActive(false);
    EXPECT_EQ(g_log, (std::vector<std::string>{"r:disable"}));
    engine.Step(0.02f);
    EXPECT_EQ(g_log.size(), 1u) << "an inactive object gets no frame hooks";
    go->SetActive(true);
    g_log.clear();
    Destroy(go);
    EXPECT_TRUE(Ref<Recorder>(r)) << "destroy waits for the end of the frame";
    engine.Step(0.02f);
    // Destroy only marks the object, so it still gets a full frame of hooks before it is disabled
    // and destroyed. There is no second start, although the object was switched off and on.
    EXPECT_EQ(g_log, (std::vector<std::string>{"r:fixed", "r:update", "r:late", "r:disable", "r:destroy"}));
}

TEST_F(EngineTest, RefsReadNullAfterDestroyAndChildrenDieWithParent) {
    auto* parent = GameObject::Create("parent");
    auto* child = GameObject::Create("child", parent->transform());
    auto* comp = child->AddComponent<Recorder>();
    Ref<GameObject> pr(parent), cr(child);
    Ref<Recorder> rr(comp);
    // A reference converted to the base type must go null along with the one it came from.
    Ref<Component> asBase = rr;
    Destroy(parent);
    engine.Step(0.01f);
    EXPECT_FALSE(pr);
    EXPECT_FALSE(cr);
    EXPECT_FALSE(rr);
    EXPECT_FALSE(asBase);
    EXPECT_EQ(engine.world().ObjectCount(), 0u);
}

TEST_F(EngineTest, TimedDestroyWaitsScaledSeconds) {
    Ref<GameObject> go(GameObject::Create("t"));
    Destroy(go.get(), 1.0f);
    engine.RunFor(0.9f);
    EXPECT_TRUE(go);
    // 0.9 + 0.2 makes 1.1 seconds, past the one-second delay; at 0.9 the object had to be there
    // still.
    engine.RunFor(0.2f);
    EXPECT_FALSE(go);
}

TEST_F(EngineTest, DestroyComponentKeepsObject) {
    auto* go = GameObject::Create("o");
    auto* r = go->AddComponent<Recorder>();
    // Taken before Destroy, because the plain pointer dangles once the step has run.
    Ref<Recorder> ref(r);
    Destroy(r);
    engine.Step(0.01f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    EXPECT_TRUE(Ref<GameObject>(go));
}

TEST_F(EngineTest, InactiveAtCreationAwakesOnFirstActivation) {
    auto* parent = GameObject::Create("p");
    parent->SetActive(false);
    // The child's own flag is never switched off; it is inactive only through its parent.
    // Activating the parent must therefore reach down and wake it.
    auto* child = GameObject::Create("c", parent->transform());
    child->AddComponent<Recorder>();
    EXPECT_TRUE(g_log.empty());
    parent->SetActive(true);
    EXPECT_EQ(g_log, (std::vector<std::string>{"r:awake", "r:enable"}));
}

TEST_F(EngineTest, TemplateFieldsAreSetBeforeAwake) {
    Templates::Register("Thing", [](GameObject& root) {
        auto* r = root.AddComponent<Recorder>();
        // Outside a template, AddComponent runs Awake at once and this value would come too late.
        // While a template is being built, Awake is held back until the builder returns, then runs
        // from the root down.
        r->field = 7;
        auto* kid = GameObject::Create("Kid", root.transform());
        kid->AddComponent<Recorder>()->id = "kid";
    });
    GameObject* go = Instantiate("Thing");
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->name, "Thing(Clone)");
    EXPECT_EQ(go->GetComponent<Recorder>()->fieldSeenInAwake, 7);
    EXPECT_EQ(g_log, (std::vector<std::string>{"r:awake", "r:enable", "kid:awake", "kid:enable"}));
    GameObject* copy = Instantiate(go);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetComponentsInChildren<Recorder>().size(), 2u);
    EXPECT_EQ(Instantiate("Nope"), nullptr);
    // The register is static, so "Thing" would otherwise stay known to later tests.
    Templates::Clear();
}

TEST_F(EngineTest, FindByTypeAndInterfaceInComponentOrder) {
    // Not a Component, so a lookup by this type has to test each component's real class instead of
    // comparing it with a registered one.
    struct Marker {
        virtual ~Marker() = default;
    };
    struct A : Component, Marker {};
    struct B : Component {};
    auto* root = GameObject::Create("root");
    auto* b = root->AddComponent<B>();
    auto* a = root->AddComponent<A>();
    auto* hidden = GameObject::Create("hidden", root->transform());
    hidden->SetActive(false);
    auto* a2 = hidden->AddComponent<A>();
    // The transform comes first among an object's components, so asking for the base type finds it
    // ahead of those added later.
    EXPECT_EQ(root->GetComponent<Component>(), root->transform());
    EXPECT_EQ(root->GetComponent<B>(), b);
    EXPECT_EQ(root->GetComponent<Marker>(), static_cast<Marker*>(a));
    // The inactive child is skipped by default and counted only when true is passed, as below.
    EXPECT_EQ(root->GetComponentsInChildren<A>().size(), 1u);
    auto all = root->GetComponentsInChildren<A>(true);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1], a2);
}

TEST_F(EngineTest, TransformWorldValuesFollowParents) {
    auto* p = GameObject::Create("p");
    p->transform()->SetLocalPosition({1, 2, 0});
    p->transform()->SetLocalScale({2, 2, 1});
    p->transform()->SetLocalEulerAngles({0, 0, 90});
    auto* c = GameObject::Create("c", p->transform());
    c->transform()->SetLocalPosition({1, 0, 0});
    // The parent scales, then turns, then moves: (1, 0) becomes (2, 0), a quarter turn makes it
    // (0, 2), and adding (1, 2) gives (1, 4).
    Vec3 w = c->transform()->position();
    EXPECT_NEAR(w.x, 1, 1e-4);
    EXPECT_NEAR(w.y, 4, 1e-4);
    // Passing true keeps the world placement, so with no parent left the local scale has to take
    // over the 2 and the rotation the 90 degrees.
    c->transform()->SetParent(nullptr, true);
    EXPECT_NEAR(c->transform()->position().y, 4, 1e-4);
    EXPECT_NEAR(c->transform()->localScale().x, 2, 1e-4);
    EXPECT_NEAR(c->transform()->eulerAngles().z, 90, 1e-3);
    auto* d = GameObject::Create("d", p->transform());
    auto* e = GameObject::Create("e", d->transform());
    EXPECT_EQ(p->transform()->Find("d/e"), e->transform());
    EXPECT_EQ(p->transform()->Find("d/x"), nullptr);
}

namespace {
struct SceneProbe : Component {
    std::string id;
    void Awake() override { g_log.push_back(id + ":awake"); }
    void OnDestroy() override { g_log.push_back(id + ":destroy"); }
};
} // namespace

TEST_F(EngineTest, SceneSwitchRunsOldDestroyBeforeNewCreate) {
    // The id is assigned after AddComponent returns, yet the log below expects "two:awake": Awake
    // is held back during a scene's build function, as with templates.
    SceneManager::Register(1, "One", [] { GameObject::Create("one")->AddComponent<SceneProbe>()->id = "one"; });
    SceneManager::Register(2, "Two", [] { GameObject::Create("two")->AddComponent<SceneProbe>()->id = "two"; });
    SceneManager::sceneUnloaded().Add([](const Scene& s) { g_log.push_back("unloaded:" + s.name); });
    SceneManager::sceneLoaded().Add([](const Scene& s) { g_log.push_back("loaded:" + s.name); });
    auto* keeper = GameObject::Create("keeper");
    // Made outside a scene build, so its Awake has already run with an empty id; the log is
    // cleared before that could matter.
    keeper->AddComponent<SceneProbe>()->id = "keeper";
    DontDestroyOnLoad(keeper);
    SceneManager::LoadSceneNow(1);
    g_log.clear();
    // Only queues the switch; the old scene stays until the next step.
    auto op = SceneManager::LoadSceneAsync(2);
    bool completed = false;
    op->completed.Add([&] { completed = true; });
    EXPECT_FALSE(op->isDone);
    engine.Step(0.01f);
    EXPECT_TRUE(op->isDone);
    EXPECT_TRUE(completed);
    // The old scene is destroyed and reported unloaded before the new one is built, and the loaded
    // event follows the new objects' Awake. The keeper adds no line, since it is neither destroyed
    // nor woken again.
    EXPECT_EQ(g_log, (std::vector<std::string>{"one:destroy", "unloaded:One", "two:awake", "loaded:Two"}));
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 2);
    EXPECT_NE(GameObject::Find("keeper"), nullptr) << "persistent objects survive";
    EXPECT_EQ(GameObject::Find("one"), nullptr);
}

TEST_F(EngineTest, FocusReachesEnabledComponents) {
    struct Focus : Component {
        std::vector<bool> seen;
        void OnApplicationFocus(bool f) override { seen.push_back(f); }
    };
    auto* f = GameObject::Create("f")->AddComponent<Focus>();
    engine.SetFocus(false);
    engine.SetFocus(true);
    EXPECT_EQ(f->seen, (std::vector<bool>{false, true}));
}

TEST_F(EngineTest, SelfDestroyInsideUpdateIsSafe) {
    struct Suicide : Component {
        // The object goes while the engine is still working through the Update hooks, and ten of
        // them do so in one frame. The walk must survive entries vanishing under it, including the
        // one being called.
        void Update() override { DestroyImmediate(gameObject()); }
    };
    for (int i = 0; i < 10; ++i) GameObject::Create("s")->AddComponent<Suicide>();
    engine.RunFrames(3);
    EXPECT_EQ(engine.world().ObjectCount(), 0u);
}

namespace {
// Makes a child under its own object while being destroyed, as a hint that follows its target can.
class MakesChildOnDestroy : public Component {
public:
    // Runs in the middle of the tree's teardown, so the new object joins a parent that is already
    // on its way out.
    void OnDestroy() override { GameObject::Create("late child", transform())->AddComponent<Recorder>()->id = "late"; }
};
} // namespace

TEST_F(EngineTest, ObjectsMadeByDestroyHooksInsideTheTreeGoWithIt) {
    auto* parent = GameObject::Create("parent");
    auto* child = GameObject::Create("child", parent->transform());
    child->AddComponent<MakesChildOnDestroy>();
    engine.Step(0.02f);
    Destroy(parent);
    engine.Step(0.02f);
    // Cleared after the frame of the destruction, as the late child may log its own short life
    // there. Any line after this would mean it is still being updated.
    g_log.clear();
    engine.Step(0.02f);
    engine.Step(0.02f);
    EXPECT_TRUE(g_log.empty()) << "the late child must not live on under a freed parent";
}

namespace {
// Overrides of the frame hooks declared every way a component class may declare them.
class PrivateHooks : public Component {
public:
    std::string id;

private:
    // Access is checked against the class a call names, so a virtual call through the base reaches
    // this override although it is private.
    void Update() override { g_log.push_back(id + ":update"); }
    void LateUpdate() override { g_log.push_back(id + ":late"); }
};
class ProtectedFixed : public Component {
public:
    std::string id;

protected:
    void FixedUpdate() override { g_log.push_back(id + ":fixed"); }
};
class InheritsHooks : public Recorder {}; // every hook from its parent class
class UpdateOnly : public Component {
public:
    std::string id;
    void Update() override { g_log.push_back(id + ":update"); }
    bool CopyFieldsFrom(const Component& other) override {
        // The added mark tells a copy from its original in the log: copying "u" gives "u'". The
        // cast relies on being handed another UpdateOnly.
        id = static_cast<const UpdateOnly&>(other).id + "'";
        return true;
    }
    std::unique_ptr<Component> NewInstance() const override { return std::make_unique<UpdateOnly>(); }
};
} // namespace

TEST_F(EngineTest, FrameHooksReachEveryOverrideInCreationOrder) {
    auto* go = GameObject::Create("a");
    go->AddComponent<PrivateHooks>()->id = "p";
    go->AddComponent<ProtectedFixed>()->id = "f";
    go->AddComponent<InheritsHooks>()->id = "i";
    auto* u = go->AddComponent<UpdateOnly>();
    u->id = "u";
    GameObject* copy = Instantiate(go);
    // Uses up the start hooks, so the log below holds one ordinary frame.
    engine.Step(0.02f);
    g_log.clear();
    engine.Step(0.02f);
    // Hooks go phase by phase, and within a phase in creation order, not object by object. From
    // the copied object only "u'" appears: UpdateOnly is the one class here that defines
    // NewInstance and CopyFieldsFrom.
    EXPECT_EQ(g_log, (std::vector<std::string>{"f:fixed", "i:fixed", "p:update", "i:update", "u:update", "u':update",
                                               "p:late", "i:late"}));
    // Many objects die and their lists close up; those left keep their order and their hooks.
    std::vector<GameObject*> crowd;
    for (int i = 0; i < 200; ++i) crowd.push_back(GameObject::Create("c"));
    for (GameObject* c : crowd) c->AddComponent<UpdateOnly>()->id = "c";
    // Created after the crowd, so it sits behind 200 entries that are about to vanish and has to
    // move up without losing its place after "u".
    auto* last = GameObject::Create("z")->AddComponent<UpdateOnly>();
    last->id = "z";
    for (GameObject* c : crowd) Destroy(c);
    Destroy(copy);
    // The doomed objects still get their hooks in this frame, so the order is read from the next
    // one.
    engine.Step(0.02f);
    g_log.clear();
    engine.Step(0.02f);
    EXPECT_EQ(g_log, (std::vector<std::string>{"f:fixed", "i:fixed", "p:update", "i:update", "u:update", "z:update",
                                               "p:late", "i:late"}));
}
