/*
 * Plays the penguin game's templates with a simulated finger and stepped time, and checks which
 * entity holds a penguin once it has settled. A test opens a template or builds a small scene,
 * which sets the shared root, and then looks up penguins and entities by object name below it.
 * Drags go through Press, MoveTo and Release, after which a slide, a wall or the sea moves the
 * penguin over several frames. The waits are picked to end before, inside or after such a move.
 * Several tests catch the penguin halfway, to show that a press calls the pending move off.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Tinyvale/Games/SlideAndDrop/Entities.h"
#include "Tinyvale/Games/SlideAndDrop/Penguin.h"
#include "Tinyvale/Games/SlideAndDrop/SlideAndDropGame.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/path/CurvePath.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Material.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "support/FrameworkFixture.h"

namespace {

using namespace SlideAndDrop;

// The lookups below read root without a check, so Open or an assignment from Build has to come
// first in every test.
struct SlideAndDropTest : frameworktest::FrameworkFixture {
    engine::GameObject* root = nullptr;

    void SetUp() override {
        FrameworkFixture::SetUp();
        // With the half height of 5.76 set next, this resolution gives a half width of 5.76 * 1280
        // / 720 = 10.24, the side limit that the edge test expects.
        engine::Screen::SetResolution(1280, 720);
        camera->orthographicSize = 5.76f;
        RegisterSlideAndDrop();
    }
    void Open(const char* game) {
        root = engine::Instantiate(game);
        ASSERT_NE(root, nullptr);
        Seconds(3); // the penguins placed on a slide or over the sea have settled
    }
    // n is the number in the object's name, not an index: 4 looks for "Penguin 4". The result is
    // null when no penguin has that name.
    DropHandler* Penguin(int n) {
        for (auto* d : root->GetComponentsInChildren<DropHandler>(true))
            if (d->gameObject()->name == "Penguin " + std::to_string(n)) return d;
        return nullptr;
    }
    // Both the component type and the object's name must match, so asking for a Ground named
    // "Ocean" gives null even if an object of that name exists.
    template <class T> T* Entity(const std::string& name) {
        for (auto* e : root->GetComponentsInChildren<T>(true))
            if (e->gameObject()->name == name) return e;
        return nullptr;
    }
    engine::Vec3 At(DropHandler* d) const { return d->transform()->position(); }
    // Picks the penguin up by its middle and carries it to `to` (still held).
    void Carry(DropHandler* d, engine::Vec3 to) {
        // Read before the press, so the eight steps are measured from where the penguin rested
        // even if being picked up moves it.
        engine::Vec3 from = At(d);
        Press(from);
        // Eight equal steps rather than one jump: going from x = -6 to x = 2 moves one unit a
        // step. The last factor is 8/8, so the finger ends at the target itself.
        for (int i = 1; i <= 8; ++i) MoveTo(from + (to - from) * (static_cast<float>(i) / 8));
    }
    void DragAndDrop(DropHandler* d, engine::Vec3 to) {
        Carry(d, to);
        Release(to);
    }
    // Counts every particle system below the penguin, so the zero and one expected by the tests
    // hold only while a penguin carries no particle system besides its splashes.
    static int Splashes(DropHandler* d) {
        int n = 0;
        for (auto* ps : d->GetComponentsInChildren<engine::ParticleSystem>(true)) n += ps ? 1 : 0;
        return n;
    }
};

TEST_F(SlideAndDropTest, PenguinsStartingOverASlideOrTheSeaAreHandedOverAtOnce) {
    Open(kSlideTemplate);
    // Penguin 4 starts on the front slide's top and rides it into the sea; penguin 5 starts in the sea.
    auto* ocean = Entity<Ocean>("Ocean");
    ASSERT_NE(ocean, nullptr);
    for (int n : {4, 5}) {
        auto* p = Penguin(n);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->interactor.get(), ocean) << n;
        EXPECT_TRUE(p->isInsideWater) << n;
    }
    // The counterpart to the two above: a penguin that starts on the ice is held by the ice and
    // never marked as in the water.
    auto* onIce = Penguin(1);
    EXPECT_EQ(onIce->interactor.get(), Entity<Ground>("Ice Left"));
    EXPECT_FALSE(onIce->isInsideWater);
}

// Where a penguin is let go decides who holds it once it has settled.
TEST_F(SlideAndDropTest, ALetGoPenguinIsHandedToTheEntityUnderIt) {
    // One release point and the state expected after it. The holder is compared by object name, so
    // renaming an entity in a template means changing this table too.
    struct Case {
        const char* game;
        engine::Vec3 to;
        const char* holder; // "" for nobody
        bool inWater;
    };
    const Case cases[] = {
        {kSlideTemplate, {-6.f, 0.f, 0}, "Ice Left", false},
        {kSlideTemplate, {4.f, -4.f, 0}, "Ocean", true},
        {kSlideTemplate, {-1.9f, 2.5f, 0}, "Ocean", true},  // the left slide's top: down the slide into the sea
        {kSlideTemplate, {-2.2f, -0.6f, 0}, "", false},      // the hill's side between slides: stays put
        {kDropTemplate, {2.5f, 4.f, 0}, "Ocean", true},      // over the sea: drops to the water
        {kDropTemplate, {-8.f, 4.f, 0}, "Ice Floor", false}, // over the ice: drops to the floor
        {kDropTemplate, {-3.5f, 4.f, 0}, "Ledge", false},    // over the ledge: lands on it
    };
    // Each case plays in a newly opened game, because the penguin's holder, parent and place from
    // one case would otherwise carry over into the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.game) + " to " + std::to_string(c.to.x) + ", " + std::to_string(c.to.y));
        Open(c.game);
        auto* p = Penguin(1);
        ASSERT_NE(p, nullptr);
        DragAndDrop(p, c.to);
        // Long enough for the slowest case, in which the penguin moves to the slide's top, rides
        // down and then drops into the sea.
        Seconds(5);
        EXPECT_FALSE(p->held());
        // Tests the first character, so the empty name takes the branch for a penguin that nobody
        // holds.
        if (*c.holder) {
            ASSERT_TRUE(p->interactor);
            EXPECT_EQ(p->interactor->gameObject()->name, c.holder);
            // Being handed over also moves the penguin in the hierarchy: it becomes a child of its
            // holder, and a free one hangs below the game's root.
            EXPECT_EQ(p->transform()->parent(), p->interactor->transform());
        } else {
            EXPECT_FALSE(p->interactor);
            EXPECT_EQ(p->transform()->parent(), root->transform()) << "a free penguin stays with its game";
            EXPECT_NEAR(At(p).x, c.to.x, 0.05f);
            EXPECT_NEAR(At(p).y, c.to.y, 0.05f);
        }
        EXPECT_EQ(p->isInsideWater, c.inWater);
        engine::Destroy(root);
        // One frame for the destroyed game to go before the next case opens its own.
        Frames(1);
    }
}

TEST_F(SlideAndDropTest, AWallDropsThePenguinToItsFootAndPassesItOn) {
    Open(kDropTemplate);
    auto* wall = Entity<Wall>("Wall over the ice");
    ASSERT_NE(wall, nullptr);
    EXPECT_NEAR(wall->bottom, -2.3f, 1e-4f);
    auto* p = Penguin(2);
    DragAndDrop(p, {-8.f, 4.f, 0});
    // Checks the fall while it is under way. A penguin placed at the wall's foot at once would
    // pass the checks below but fail this one.
    Seconds(0.1f);
    EXPECT_GT(At(p).y, wall->bottom) << "still on its way down";
    Seconds(1);
    EXPECT_NEAR(At(p).y, wall->bottom, 1e-3f);
    EXPECT_NEAR(At(p).x, -8.f, 1e-3f);
    auto* floor = Entity<Ground>("Ice Floor");
    EXPECT_EQ(p->interactor.get(), floor);
    // The depth comes from the floor's own ordering at the foot's height, which shows that the
    // wall gave the penguin away and did not keep it.
    EXPECT_NEAR(At(p).z, floor->GetZOrder(wall->bottom), 1e-3f);

    // Caught on the way down, it stays in the finger and is not passed on when the drop would have ended.
    auto* q = Penguin(1);
    DragAndDrop(q, {-9.f, 4.f, 0});
    Frames(3);
    engine::Vec3 finger = At(q);
    Press(finger);
    // The first penguin was down within 1.1 seconds, so by now a landing that was still pending
    // would have pulled this one out of the finger.
    Seconds(1);
    EXPECT_NEAR(At(q).y, finger.y, 1e-3f);
    EXPECT_FALSE(q->interactor);
    Release(finger);
}

TEST_F(SlideAndDropTest, TheIceAndTheSeaDrawLowerPenguinsInFront) {
    Open(kSlideTemplate);
    auto* ice = Entity<Ground>("Ice Left");
    auto* ocean = Entity<Ocean>("Ocean");
    // z = own z - depth - 0.1 + depth * (y - bottom) / height.
    EXPECT_NEAR(ice->GetZOrder(ice->bottom), -50.1f, 1e-3f);
    // At the top the depth term cancels out: with own z 0 and depth 50 the sum is 0 - 50 - 0.1 +
    // 50 * 1 = -0.1. The smaller z at the bottom is what draws lower penguins in front.
    EXPECT_NEAR(ice->GetZOrder(ice->bottom + ice->height), -0.1f, 1e-3f);
    EXPECT_LT(ocean->GetZOrder(-5.f), ocean->GetZOrder(-3.f));
    EXPECT_NEAR(ocean->WaterLine(), -2.2f, 1e-4f);
    EXPECT_NEAR(ocean->oceanTop, -2.2f, 1e-4f);
}

TEST_F(SlideAndDropTest, APenguinDraggedToAnEdgeStaysInsideTheScreenAndUnderTheBanner) {
    Open(kSlideTemplate);
    auto* p = Penguin(1);
    // Set by hand so that the top limit differs from the bottom one. The gap counts at the top
    // edge only, as the two y checks show.
    p->bannerGapValue = 1.2f;
    // The target lies far beyond both the left and the top edge, so a single drag tests the limit
    // on both axes.
    Carry(p, {-30.f, 30.f, 0});
    EXPECT_NEAR(At(p).x, -(10.24f - p->width / 2), 1e-3f);
    EXPECT_NEAR(At(p).y, 5.76f - 1.2f - p->height / 2, 1e-3f);
    EXPECT_FLOAT_EQ(At(p).z, DropHandler::kHeldZ);
    MoveTo({30.f, -30.f, 0});
    EXPECT_NEAR(At(p).x, 10.24f - p->width / 2, 1e-3f);
    EXPECT_NEAR(At(p).y, -(5.76f - p->height / 2), 1e-3f);
    Release({30.f, -30.f, 0});
}

TEST_F(SlideAndDropTest, APenguinHeldMidSlideStaysInTheFingerAndLeavesThePath) {
    Open(kSlideTemplate);
    auto* slide = Entity<Slide>("Slide Left");
    auto* p = Penguin(2);
    DragAndDrop(p, {-1.9f, 2.5f, 0});
    // The move to the path's first point takes half a second, which leaves about 0.2 seconds of
    // riding.
    Seconds(0.7f); // onto the start and partway down
    // These two must hold before the press. If the ride had not begun or was already over, the
    // checks after it would prove nothing.
    ASSERT_EQ(p->interactor.get(), slide);
    ASSERT_TRUE(slide->path->Carries(p));
    EXPECT_EQ(p->currentAnimation, "Slide_Left");
    engine::Vec3 finger = At(p);
    Press(finger);
    // A path that still carried the penguin would have moved it well away from the finger in this
    // time.
    Seconds(2);
    EXPECT_NEAR(At(p).x, finger.x, 1e-3f) << "the path no longer places it";
    EXPECT_NEAR(At(p).y, finger.y, 1e-3f);
    EXPECT_FALSE(slide->path->Carries(p));
    EXPECT_FALSE(p->interactor);
    EXPECT_EQ(p->currentAnimation, "Idle_01");
    // Let go on the hill's side between the slides: it stays there.
    Carry(p, {-2.2f, -0.6f, 0});
    Release({-2.2f, -0.6f, 0});
    Seconds(3);
    EXPECT_NEAR(At(p).y, -0.6f, 1e-3f);
    EXPECT_FALSE(p->isInsideWater);
}

TEST_F(SlideAndDropTest, APenguinHeldOnItsWayToTheSlideTopIsNotSetGoingLater) {
    Open(kSlideTemplate);
    auto* slide = Entity<Slide>("Slide Right");
    auto* p = Penguin(3);
    DragAndDrop(p, {1.6f, 2.2f, 0});
    Seconds(0.2f); // the move to the path's first point takes 0.5 s
    engine::Vec3 finger = At(p);
    Press(finger);
    // Outlasts the 0.3 seconds left of the move to the first point, so a ride started by that
    // move's end would show up here.
    Seconds(2);
    EXPECT_FALSE(slide->path->Carries(p));
    EXPECT_NEAR(At(p).x, finger.x, 1e-3f);
    EXPECT_NEAR(At(p).y, finger.y, 1e-3f);
    Release(finger);
}

TEST_F(SlideAndDropTest, APenguinHeldMidDropStaysInTheFingerAndASecondDropReplacesTheFirst) {
    Open(kSlideTemplate);
    auto* ocean = Entity<Ocean>("Ocean");
    // Counts finished entries rather than started drops, which is how a drop that was called off
    // can be told from one that ran to its end.
    int entered = 0;
    ocean->OnEnteredWater.Add([&](DropHandler*) { ++entered; });
    auto* p = Penguin(1);
    DragAndDrop(p, {4.f, -3.f, 0});
    // The sea registers the drop during the release itself, with no frame in between, and the
    // press below removes it just as promptly.
    EXPECT_TRUE(ocean->Dropping(p));
    Frames(2); // inside the 0.15 s hop
    engine::Vec3 finger = At(p);
    Press(finger);
    EXPECT_FALSE(ocean->Dropping(p));
    Seconds(1);
    EXPECT_EQ(entered, 0) << "the drop was called off";
    EXPECT_FALSE(p->isInsideWater);
    EXPECT_NEAR(At(p).x, finger.x, 1e-3f);
    EXPECT_NEAR(At(p).y, finger.y, 1e-3f);
    // Letting go over the sea starts a new drop, and one frame later it is still running when the
    // direct call below asks for another.
    Release(finger);
    Frames(1);
    // Handed to the sea again before the first drop ended: one drop, one entry.
    ocean->DropPenguinIntoOcean(p);
    // The second request replaces the entry of the first. Two entries for one penguin would report
    // the water entered twice.
    EXPECT_EQ(ocean->iObjectsDictionary.size(), 1u);
    Seconds(1);
    EXPECT_EQ(entered, 1);
    EXPECT_TRUE(p->isInsideWater);
    EXPECT_TRUE(ocean->iObjectsDictionary.empty());
}

TEST_F(SlideAndDropTest, PickedOutOfTheWaterAPenguinLooksPlainAndStopsBobbingAndEverySplashGoes) {
    Open(kSlideTemplate);
    auto* ocean = Entity<Ocean>("Ocean");
    auto* p = Penguin(5);
    ASSERT_TRUE(p->isInsideWater);
    // In the water: its own copy of the sea's material on every picture, the line just under its middle.
    ASSERT_TRUE(p->waterData.waterMat);
    // With a copy of its own, a penguin's water line can be changed without touching the sea's
    // material or that of another penguin.
    EXPECT_NE(p->waterData.waterMat, ocean->waterMaterial);
    EXPECT_TRUE(p->waterData.waterMat->waterLineEnabled);
    for (auto& r : p->spriteRenderersList) EXPECT_EQ(r->material, p->waterData.waterMat);
    EXPECT_TRUE(p->wave->activeSelf());
    EXPECT_TRUE(p->floatRoutine.IsRunning());
    float y0 = At(p).y;
    Seconds(0.6f);
    EXPECT_NE(At(p).y, y0) << "it bobs";
    EXPECT_EQ(Splashes(p), 0) << "the splash of its first drop removed itself";

    engine::Vec3 from = At(p);
    Press(from);
    EXPECT_FALSE(p->isInsideWater);
    EXPECT_FALSE(p->floatRoutine.IsRunning());
    EXPECT_FALSE(p->waterData.waterMat);
    // Clearing the penguin's copy is not enough: each picture must also be given a material
    // without the water line, or it would still look half sunk.
    for (auto& r : p->spriteRenderersList) EXPECT_FALSE(r->material->waterLineEnabled);
    EXPECT_FALSE(p->wave->activeSelf());
    EXPECT_FALSE(p->interactor);
    Release(from);
    // Long enough for the new splash to appear and too short for it to have removed itself, which
    // the three seconds below allow for.
    Frames(2);
    EXPECT_EQ(Splashes(p), 1) << "let go over the sea again, it splashes again";
    Seconds(3);
    EXPECT_TRUE(p->isInsideWater);
    EXPECT_EQ(Splashes(p), 0);
}

// A slide whose path ends over nothing: the penguin stays at the path's end, and a second ride of the
// same penguin is the only one its path carries.
TEST_F(SlideAndDropTest, APathEndingOverNothingLeavesThePenguinAtItsEnd) {
    int interaction = engine::LayerMask::NameToLayer("Interaction Layer");
    root = Build([interaction](engine::GameObject& g) {
        auto* slideGo = engine::GameObject::Create("Test Slide", g.transform());
        // The slide gets the layer and a box collider so that a penguin let go on it can be
        // matched to it. The one-unit box sits around the origin, where the rides below start.
        slideGo->layer = interaction;
        slideGo->AddComponent<engine::BoxCollider2D>()->SetSize({1, 1});
        auto* pathGo = engine::GameObject::Create("Path", slideGo->transform());
        auto* curve = pathGo->AddComponent<engine::CurvePath>();
        // The last point is where the penguin must come to rest, at x = 4 and y = -1, well outside
        // the slide's box.
        curve->SetPoints({{0, 0, 0}, {2, -1, 0}, {4, -1, 0}});
        auto* path = pathGo->AddComponent<IOPath>();
        path->curvePath = curve;
        path->speedLimit = 10;
        auto* slide = slideGo->AddComponent<Slide>();
        slide->path = path;
        slide->slideType = SlideType::Right;
        auto* penguin = engine::Instantiate(kPenguinTemplate, g.transform());
        penguin->name = "Penguin 1";
        // Outside the slide's box, so the penguin starts with nobody holding it.
        penguin->transform()->SetPosition({-4, 3, 0});
    });
    Frames(2);
    auto* slide = Entity<Slide>("Test Slide");
    auto* p = Penguin(1);
    ASSERT_TRUE(slide && p);
    EXPECT_FALSE(p->interactor) << "let go over nothing at the start";
    int completed = 0;
    slide->path->OnPathCompleted.Add([&](IObject*) { ++completed; });
    for (int ride = 1; ride <= 2; ++ride) {
        DragAndDrop(p, {0, 0, 0});
        // Just past the half second of the move to the first point, so the ride has begun but is
        // not finished.
        Seconds(0.6f);
        EXPECT_TRUE(slide->path->Carries(p));
        // On the second ride this fails if the first one left its entry behind.
        EXPECT_EQ(slide->path->child.size(), 1u);
        Seconds(2);
        EXPECT_EQ(completed, ride);
        EXPECT_TRUE(slide->path->child.empty());
        EXPECT_NEAR(At(p).x, 4, 1e-3f);
        EXPECT_NEAR(At(p).y, -1, 1e-3f);
        EXPECT_EQ(p->interactor.get(), slide) << "nothing under the end takes it";
    }
}

TEST_F(SlideAndDropTest, ASlideIgnoresWhatIsNotAPenguinAndWaterLookSettersNeedAMaterial) {
    Open(kSlideTemplate);
    auto* slide = Entity<Slide>("Slide Front");
    // An IOPath can be handed to the slide like a penguin but is no DropHandler, so the slide must
    // leave its holder and its place alone.
    auto* other = Build([](engine::GameObject& g) { g.AddComponent<IOPath>(); })->GetComponent<IOPath>();
    engine::Vec3 before = other->transform()->position();
    slide->HandleObject(other);
    Seconds(1);
    EXPECT_FALSE(other->interactor);
    EXPECT_EQ(other->transform()->position(), before);

    // Without a material both setters must do nothing: they may neither fail nor create one.
    WaterData none;
    none.SetWaterHeight(3);
    none.SetWaterColor(engine::Color::White());
    EXPECT_FALSE(none.waterMat);
}

// A sea built without its box: one error, and penguins still drop in where they are, once per drop.
TEST_F(SlideAndDropTest, AnOceanWithoutItsBoxSaysSoOnceAndStillTakesPenguins) {
    // Has to exist before the scene is built, or an error logged during the build would be missed.
    engine::LogCapture log;
    root = Build([](engine::GameObject& g) {
        g.AddComponent<Ocean>()->waterMaterial = engine::Material::Create("water");
        auto* penguin = engine::Instantiate(kPenguinTemplate, g.transform());
        penguin->name = "Penguin 1";
        penguin->transform()->SetPosition({3, -2, 0});
    });
    Frames(2);
    auto* ocean = root->GetComponent<Ocean>();
    auto* p = Penguin(1);
    int entered = 0;
    ocean->OnEnteredWater.Add([&](DropHandler*) { ++entered; });
    for (int drop = 1; drop <= 2; ++drop) {
        ocean->DropPenguinIntoOcean(p);
        Seconds(1);
        EXPECT_EQ(entered, drop);
        EXPECT_TRUE(p->isInsideWater);
        EXPECT_NEAR(At(p).x, 3, 1e-3f);
        // Takes the penguin away from the sea again, so that the second drop starts from the same
        // state as the first and counts as a new entry.
        ocean->OnChildRemoved(p);
    }
    EXPECT_EQ(log.Count("has no box collider"), 1);
}

} // namespace
