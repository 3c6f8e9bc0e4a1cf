/*
 * Feeds made-up finger events into the input system and checks which object hears them. The
 * fixture sets up a tagged camera and installs the pointer input. Tests then place boxes with
 * colliders in the world, and a finger helper turns a world point into a screen point, injects it
 * and steps the engine so that the event is delivered. Recorders on the boxes write what they hear
 * into one shared log, whose order and content the tests compare.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerInput.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Records what it hears, with its object's name.
struct Recorder : Component, IPointerDownHandler, IDragHandler, IPointerUpHandler {
    // Points to the fixture's log and must be set before the first event, since the handlers use
    // it unchecked. Box does this as it adds the component.
    std::vector<std::string>* log = nullptr;
    void OnPointerDown(PointerEventData&) override { log->push_back(gameObject()->name + " down"); }
    void OnDrag(PointerEventData&) override { log->push_back(gameObject()->name + " drag"); }
    void OnPointerUp(PointerEventData&) override { log->push_back(gameObject()->name + " up"); }
};

struct PointerInputTest : ::testing::Test {
    Engine engine;
    Camera* camera = nullptr;
    std::vector<std::string> log;

    void SetUp() override {
        auto* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->transform()->SetPosition({0, 0, -10});
        camera = cam->AddComponent<Camera>();
        PointerInput::Install();
        // One frame lets the new objects start before a test sends its first touch.
        engine.Step(0.01f);
    }
    // Runs before the fixture's members are destroyed, so the engine is still there while the
    // input is removed.
    void TearDown() override { PointerInput::Uninstall(); }

    GameObject* Box(const char* name, Vec3 at) {
        auto* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        // A size of 2 reaches 1 unit to either side of the centre.
        go->AddComponent<BoxCollider2D>()->SetSize({2, 2});
        go->AddComponent<Recorder>()->log = &log;
        return go;
    }
    Vec2 Screen(Vec3 w) {
        Vec3 s = camera->WorldToScreenPoint(w);
        return {s.x, s.y};
    }
    void Finger(TouchPhase phase, Vec3 w) {
        // Injecting only queues up the touch for the frame that follows, so the step has to come
        // after it.
        Input::InjectPointer(0, phase, Screen(w));
        engine.Step(0.01f);
    }
};

TEST_F(PointerInputTest, APressGoesToTheNearestColliderAndTheDrawnOnTopOneAtEqualDepth) {
    // The boxes overlap at the pressed point x = 0.25: A covers -1 to 1 and B covers -0.5 to 1.5.
    // What arrange changes therefore decides the winner. In the first case B at z -1 is 9 units
    // from the camera and A is 10.
    struct Case {
        const char* what;
        std::function<void(GameObject* a, GameObject* b)> arrange;
        const char* winner;
    };
    const Case cases[] = {
        {"nearer z", [](GameObject* a, GameObject* b) { b->transform()->SetPosition({0, 0, -1}); }, "B"},
        {"renderer order",
         [](GameObject* a, GameObject* b) {
             a->AddComponent<SpriteRenderer>()->sortingOrder = 5;
             b->AddComponent<SpriteRenderer>()->sortingOrder = 2;
         },
         "A"},
        {"renderer layer over order",
         [](GameObject* a, GameObject* b) {
             a->AddComponent<SpriteRenderer>()->sortingOrder = 50;
             // B keeps its default order and still beats A's 50, because the sorting layer is
             // compared before the order.
             b->AddComponent<SpriteRenderer>()->SetSortingLayerName("Foreground");
         },
         "B"},
        {"sorting group of a parent",
         [](GameObject* a, GameObject* b) {
             a->AddComponent<SpriteRenderer>()->sortingOrder = 9;
             auto* parent = GameObject::Create("Group");
             // B has no renderer of its own here. It wins through its parent's group, whose 20 is
             // set against A's 9.
             parent->AddComponent<SortingGroup>()->sortingOrder = 20;
             b->transform()->SetParent(parent->transform(), true);
         },
         "B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* a = Box("A", {0, 0, 0});
        auto* b = Box("B", {0.5f, 0, 0});
        c.arrange(a, b);
        log.clear();
        Finger(TouchPhase::Began, {0.25f, 0, 0});
        Finger(TouchPhase::Ended, {0.25f, 0, 0});
        // Exactly two entries: the losing box hears nothing, and a press that does not move sends
        // no drag.
        ASSERT_EQ(log.size(), 2u);
        EXPECT_EQ(log[0], std::string(c.winner) + " down");
        EXPECT_EQ(log[1], std::string(c.winner) + " up");
        // Removed at once, so that these boxes cannot catch the touches of the next case.
        DestroyImmediate(a);
        DestroyImmediate(b);
    }
}

TEST_F(PointerInputTest, DragsAreSentOnlyWhileTheFingerMovesAndUpGoesToThePressedObject) {
    Box("A", {0, 0, 0});
    Finger(TouchPhase::Began, {0, 0, 0});
    Finger(TouchPhase::Moved, {0.5f, 0, 0});
    // Box A ends at x = 1, so the finger has left it, but the drag still goes to the object that
    // was pressed.
    Finger(TouchPhase::Moved, {4, 0, 0});
    int drags = static_cast<int>(std::count(log.begin(), log.end(), "A drag"));
    EXPECT_EQ(drags, 2);
    engine.RunFrames(10, 0.01f); // held still
    EXPECT_EQ(std::count(log.begin(), log.end(), "A drag"), drags);
    Finger(TouchPhase::Ended, {4, 0, 0}); // off the collider
    EXPECT_EQ(log.back(), "A up");
}

TEST_F(PointerInputTest, LayersOutsideTheMaskAreNotHit) {
    // Installs again over the fixture's setup, this time with a mask of every layer but one.
    PointerInput::Install(~LayerMask::GetMask("Interaction Layer"));
    // Nearer to the camera than the other box, so it would take the press if its layer were not
    // masked out.
    auto* hidden = Box("Hidden", {0, 0, -1});
    hidden->layer = LayerMask::NameToLayer("Interaction Layer");
    Box("Seen", {0, 0, 0});
    Finger(TouchPhase::Began, {0, 0, 0});
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log[0], "Seen down");
}

} // namespace
