/*
 * Exercises small scene components on a bare engine: screen-dependent scaling and placement,
 * click, drag and touch handling, sound tiles, triggers, and simple animations. Time moves only
 * when a test runs frames, at a fixed step of one sixtieth of a second, so delays and scales can
 * be compared with worked numbers. Some tests call the pointer handlers directly, while those on
 * PointerEffectsTest inject touches and let frames deliver them. Screen size is shared state:
 * tests set it before the components read it, and the fixture resets it afterwards.
 */
#include <gtest/gtest.h>

#include "core/ClickHandler.h"
#include "core/Common/AllToggleSelector.h"
#include "core/DragDropHandler.h"
#include "core/ImageSoundBoard.h"
#include "core/MainScreen/PlayButtonAnimation.h"
#include "core/HydraulicBeltAnimator.h"
#include "core/PlayNextPart.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "core/Rigidbody2DTriggers.h"
#include "core/RyxCore3d/ClickHandler.h"
#include "core/ScreenBoundsManager.h"
#include "core/ScreenFitting.h"
#include "core/TouchBlocker.h"
#include "core/TouchScreenEffects.h"
#include "core/Vibrator.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Device.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.f / 60.f;

// Common base with one engine per test. The screen settings are static, so leaving them changed
// would alter the aspect seen by later tests.
struct SceneComponentsTest : ::testing::Test {
    Engine engine;
    void TearDown() override { Screen::ResetSettings(); }
    void Frames(int n) { engine.RunFrames(n, kFrame); }
    GameObject* Scaled(const char* name, Vec3 scale = {1, 1, 1}) {
        auto* go = GameObject::Create(name);
        go->transform()->SetLocalScale(scale);
        // Kept inactive so that a test can add components and set their fields first; what they do
        // on being enabled then happens at SetActive(true).
        go->SetActive(false);
        return go;
    }
};

// The visible half height is fixed at 5.76 units and the width follows the aspect: 2000 / 1000 =
// 2, so the half width is 5.76 * 2 = 11.52.
TEST_F(SceneComponentsTest, VisibleWorldFollowsTheAspectRatio) {
    Screen::SetResolution(2000, 1000);
    EXPECT_FLOAT_EQ(ScreenBoundsManager::GetScreenHalfHeight(), 5.76f);
    EXPECT_FLOAT_EQ(ScreenBoundsManager::GetScreenHeight(), 11.52f);
    EXPECT_FLOAT_EQ(ScreenBoundsManager::GetScreenHalfWidth(), 11.52f);
    EXPECT_FLOAT_EQ(ScreenBoundsManager::GetScreenWidth(), 23.04f);
}

// A screen size with the scale expected from each of the two scaling components.
struct AspectCase {
    int w, h;
    float screenScaler, resolutionScale;
};

TEST_F(SceneComponentsTest, ScalersAtPhoneAndTabletAspects) {
    // ScreenScaler gives the aspect relative to 1920x1080. For 2048x1536 that is 1.333 / 1.778 =
    // 0.75, and for 2400x1080 it is 2.222 / 1.778 = 1.25. The resolution based scale runs the
    // other way, growing to 1.2 on the squarer screen and shrinking to 0.8 on the longer one.
    const AspectCase cases[] = {{1920, 1080, 1.f, 1.f}, {2048, 1536, 0.75f, 1.2f}, {2400, 1080, 1.25f, 0.8f}};
    for (const AspectCase& c : cases) {
        Screen::SetResolution(c.w, c.h);
        GameObject* a = Scaled("A");
        auto* scaler = a->AddComponent<ScreenScaler>();
        GameObject* b = Scaled("B");
        b->AddComponent<ScaleControllerResolutionBased>();
        a->SetActive(true);
        b->SetActive(true);
        Frames(1);
        EXPECT_NEAR(a->transform()->localScale().x, c.screenScaler, 1e-5f) << c.w << "x" << c.h;
        EXPECT_NEAR(scaler->GetScaleFactor(), c.screenScaler, 1e-5f);
        EXPECT_NEAR(b->transform()->localScale().y, c.resolutionScale, 1e-5f) << c.w << "x" << c.h;
        DestroyImmediate(a);
        DestroyImmediate(b);
    }
}

// Three enables must give the same result as one: (2, 1, 1) * 0.75 = (1.5, 0.75, 0.75). Scaling
// from the current size each time would leave x at 2 * 0.75 * 0.75 * 0.75, about 0.84.
TEST_F(SceneComponentsTest, ScreenScalerScalesFromTheOriginalOnEveryEnable) {
    Screen::SetResolution(2048, 1536);
    GameObject* go = Scaled("Board", {2, 1, 1});
    go->AddComponent<ScreenScaler>();
    for (int i = 0; i < 3; ++i) {
        go->SetActive(true);
        Frames(1);
        go->SetActive(false);
    }
    const Vec3 s = go->transform()->localScale();
    EXPECT_FLOAT_EQ(s.x, 1.5f);
    EXPECT_FLOAT_EQ(s.y, 0.75f);
    EXPECT_FLOAT_EQ(s.z, 0.75f);
}

TEST_F(SceneComponentsTest, ScreenScalerWithTheSwitchOffScalesOnceOnItsFirstFrame) {
    Screen::SetResolution(2048, 1536);
    GameObject* go = Scaled("Once");
    // With the switch off, activation leaves the scale at 1 and the first frame applies the 0.75.
    go->AddComponent<ScreenScaler>()->scaleOnEnable = false;
    go->SetActive(true);
    EXPECT_FLOAT_EQ(go->transform()->localScale().x, 1.f);
    Frames(1);
    EXPECT_FLOAT_EQ(go->transform()->localScale().x, 0.75f);
}

TEST_F(SceneComponentsTest, PositionShifterMovesUpOnceFromTheOriginalPlace) {
    Screen::SetResolution(1920, 1080);
    GameObject* go = Scaled("Shelf");
    go->transform()->SetLocalPosition({1, -3, 0});
    go->AddComponent<PosShifterBasedOnScreen>();
    go->SetActive(true);
    // Starting at -3, the move is 0.5 * 5 = 2.5 and ends at -0.5. A second enable must not add it
    // again, which would give 2.
    EXPECT_FLOAT_EQ(go->transform()->localPosition().y, -0.5f); // shift 0 clamped up to 0.5, times 5
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_FLOAT_EQ(go->transform()->localPosition().y, -0.5f);
    EXPECT_FLOAT_EQ(go->transform()->localPosition().x, 1.f);
}

TEST_F(SceneComponentsTest, PositionShifterWritesInTheParentsSpace) {
    Screen::SetResolution(1920, 1080);
    auto* parent = GameObject::Create("Parent");
    parent->transform()->SetPosition({10, 10, 0});
    auto* go = GameObject::Create("Child", parent->transform());
    go->SetActive(false);
    go->AddComponent<PosShifterBasedOnScreen>();
    go->SetActive(true);
    // The shift of 2.5 is added in local space, so the child stands at 10 + 2.5 = 12.5 in the
    // world. Writing 2.5 as a world position would put it at -7.5 below its parent.
    EXPECT_FLOAT_EQ(go->transform()->localPosition().y, 2.5f);
    EXPECT_FLOAT_EQ(go->transform()->position().y, 12.5f);
}

TEST_F(SceneComponentsTest, PinnedToTheSceneEdges) {
    Screen::SetResolution(2000, 1000);
    auto* go = GameObject::Create("Corner");
    go->transform()->SetLocalPosition({0, 0, 4});
    auto* pin = go->AddComponent<PosAccToSceneSize>();
    // Offsets are measured from the right and top edges. At this aspect those lie at 11.52 and
    // 5.76, giving 11.52 - 1 = 10.52 and 5.76 - 0.76 = 5; z keeps its own value.
    pin->isXPos = true, pin->xOffset = -1, pin->isYPos = true, pin->yOffset = -0.76f;
    Frames(1);
    const Vec3 p = go->transform()->localPosition();
    EXPECT_FLOAT_EQ(p.x, 10.52f);
    EXPECT_FLOAT_EQ(p.y, 5.f);
    EXPECT_FLOAT_EQ(p.z, 4.f);
}

// With a limit set, the release decides by the time since the press: 0.5 s is over the limit of
// 0.3 and 0.2 s is under it. The click that follows is ignored, or a quick tap would be raised
// twice.
TEST_F(SceneComponentsTest, QuickTapLimitAndPlainClicks) {
    ui::PointerEventData e;
    auto* go = GameObject::Create("Key");
    auto* limited = go->AddComponent<RyxCore3d::ClickHandler>();
    limited->MaxClickTime = 0.3f;
    int raised = 0;
    limited->ClickEvent.AddListener([&] { ++raised; });

    limited->OnPointerDown(e);
    engine.RunFor(0.5f, kFrame);
    limited->OnPointerUp(e);
    limited->OnPointerClick(e);
    EXPECT_EQ(raised, 0) << "a long press is not a click, and the plain click is ignored with a limit";

    limited->OnPointerDown(e);
    engine.RunFor(0.2f, kFrame);
    limited->OnPointerUp(e);
    limited->OnPointerClick(e);
    EXPECT_EQ(raised, 1);

    limited->MaxClickTime = 0;
    limited->OnPointerDown(e);
    limited->OnPointerUp(e);
    limited->OnPointerClick(e);
    EXPECT_EQ(raised, 2) << "without a limit only the click counts";

    // Both handlers sit on one object, and the collider is added first because DisableClick and
    // EnableClick work by switching it off and on.
    auto* plain = go->AddComponent<BoxCollider2D>()->gameObject()->AddComponent<ClickHandler>();
    GameObject* clicked = nullptr;
    plain->OnClick = [&](GameObject* g) { clicked = g; };
    plain->OnPointerClick(e);
    EXPECT_EQ(clicked, go);
    plain->DisableClick();
    EXPECT_FALSE(go->GetComponent<BoxCollider2D>()->enabled());
    plain->EnableClick();
    EXPECT_TRUE(go->GetComponent<BoxCollider2D>()->enabled());
}

TEST_F(SceneComponentsTest, TilesPlayOneAtATimeWithAPunch) {
    // Installed before the tiles are made, since the test asks their audio sources whether they
    // are playing.
    AudioSystem::Install(engine);
    auto makeTile = [](const char* n) {
        auto* go = GameObject::Create(n);
        go->transform()->SetLocalScale({2, 2, 2});
        // The tile stays inactive until its clip is assigned, so it is complete when it first
        // becomes active.
        go->SetActive(false);
        auto* tile = go->AddComponent<ImageSoundBoard>();
        tile->soundClip = SoundSynth::Get("chime");
        go->SetActive(true);
        return tile;
    };
    ImageSoundBoard* a = makeTile("A");
    ImageSoundBoard* b = makeTile("B");
    a->PlayGame();
    engine.RunFor(0.15f, kFrame);
    // The punch multiplies the tile's own scale: 0.15 s in, a tile of size 2 is near its peak of 2
    // * 1.3 = 2.6.
    EXPECT_NEAR(a->transform()->localScale().x, 2 * 1.3f, 0.1f);
    EXPECT_TRUE(a->audioSource->isPlaying());

    // Starting one tile ends the other at once: its sound stops and its scale returns to 2 without
    // waiting for a frame. Cutting the punch short without that reset would leave the first tile
    // enlarged.
    b->PlayGame();
    EXPECT_EQ(ImageSoundBoard::activeItem(), b);
    EXPECT_FALSE(a->audioSource->isPlaying());
    EXPECT_FLOAT_EQ(a->transform()->localScale().x, 2.f);
    engine.RunFor(0.4f, kFrame);
    EXPECT_FLOAT_EQ(b->transform()->localScale().x, 2.f);
    EXPECT_FLOAT_EQ(a->transform()->localScale().x, 2.f);

    engine.RunFor(0.1f, kFrame);
    // Playing the active tile again must start a new punch, so 0.1 s later it is already above
    // 2.3.
    b->PlayGame(); // again: restarts its punch
    engine.RunFor(0.1f, kFrame);
    EXPECT_GT(b->transform()->localScale().x, 2.3f);
}

// The boxes sit half a unit to either side of the apple, so both neighbours overlap it from the
// start. Only the basket shares its tag text, and the rock's event must stay silent despite the
// contact.
TEST_F(SceneComponentsTest, TriggersOnlyBetweenMatchingTags) {
    auto make = [](const char* n, const char* tag, Vec2 at, bool dynamic) {
        auto* go = GameObject::Create(n);
        go->transform()->SetPosition({at.x, at.y, 0});
        auto* body = go->AddComponent<Rigidbody2D>();
        body->SetBodyType(dynamic ? RigidbodyType2D::Dynamic : RigidbodyType2D::Kinematic);
        // Without gravity the dynamic apple stays where it was placed, and the overlap lasts until
        // the triggers are processed.
        body->SetGravityScale(0);
        go->AddComponent<BoxCollider2D>()->SetIsTrigger(true);
        auto* t = go->AddComponent<Rigidbody2DTriggers>();
        // Matching is set up through this field on the component; the objects' own tags aren't set
        // here.
        t->_tagToCompare = tag;
        return t;
    };
    Rigidbody2DTriggers* apple = make("Apple", "Fruit", {0, 0}, true);
    Rigidbody2DTriggers* basket = make("Basket", "Fruit", {0.5f, 0}, false);
    Rigidbody2DTriggers* rock = make("Rock", "Stone", {-0.5f, 0}, false);
    int basketEnters = 0, rockEnters = 0, appleEnters = 0;
    basket->OnTriggerEnter.AddListener([&](Collider2D*) { ++basketEnters; });
    rock->OnTriggerEnter.AddListener([&](Collider2D*) { ++rockEnters; });
    // Adds one only when the other object is the basket, so the expected 1 also checks which
    // collider is passed on.
    apple->OnTriggerEnter.AddListener([&](Collider2D* other) { appleEnters += other->gameObject()->name == "Basket"; });
    engine.RunFor(0.1f, kFrame);
    EXPECT_EQ(basketEnters, 1);
    EXPECT_EQ(appleEnters, 1);
    EXPECT_EQ(rockEnters, 0);
}

// Adds a main camera, one object with a collider, and the touch effects component. Tests give
// world positions and ScreenOf turns them into the pixel positions that injected touches need.
struct PointerEffectsTest : SceneComponentsTest {
    TouchScreenEffects* fx = nullptr;
    int made = 0;
    void SetUp() override {
        Screen::SetResolution(1280, 720);
        auto* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->transform()->SetPosition({0, 0, -10});
        cam->AddComponent<Camera>();
        // The builder counts how many bursts are made, so a test can tell that none was created
        // without searching the scene.
        Templates::Register("TapBurst", [this](GameObject&) { ++made; });
        auto* target = GameObject::Create("Balloon");
        target->transform()->SetPosition({3, 0, 0});
        // The box is two units wide around x = 3, so it covers x from 2 to 4. A touch at 3.5 is
        // still on it, while one at -3 hits nothing.
        target->AddComponent<BoxCollider2D>()->SetSize({2, 2});
        fx = GameObject::Create("Effects")->AddComponent<TouchScreenEffects>();
        fx->tapEffectTemplate = "TapBurst";
        Frames(1);
    }
    Vec2 ScreenOf(Vec3 world) {
        Vec3 s = Camera::main()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
};

// A press on empty space must neither start a hold nor create a burst.
TEST_F(PointerEffectsTest, TouchOffTheEffectLayersArmsNothing) {
    Input::InjectPointer(0, TouchPhase::Began, ScreenOf({-3, 0, 0}));
    Frames(1);
    EXPECT_FALSE(fx->isHolded);
    EXPECT_EQ(made, 0);
    Input::InjectPointer(0, TouchPhase::Ended, ScreenOf({-3, 0, 0}));
    Frames(1);
}

TEST_F(PointerEffectsTest, PressOnAColliderShowsABurstThatGoesAway) {
    Input::InjectPointer(0, TouchPhase::Began, ScreenOf({3, 0, 0}));
    Frames(1);
    EXPECT_TRUE(fx->isHolded);
    EXPECT_EQ(made, 1);
    // The tolerance of 0.02 units allows for the trip from world to screen position and back.
    EXPECT_NEAR(fx->dragStartPos.x, 3.f, 0.02f);
    GameObject* burst = GameObject::Find("TapBurst(Clone)");
    ASSERT_NE(burst, nullptr);
    // The burst is expected to be destroyed, after which the plain pointer would dangle; a Ref
    // tests false instead.
    Ref<GameObject> burstRef = burst;

    Input::InjectPointer(0, TouchPhase::Moved, ScreenOf({3.5f, 0.5f, 0}));
    Frames(1);
    EXPECT_NEAR(fx->dragUpdatePos.x, 3.5f, 0.02f);
    Input::InjectPointer(0, TouchPhase::Ended, ScreenOf({3.5f, 0.5f, 0}));
    Frames(1);
    EXPECT_FALSE(fx->isHolded);
    EXPECT_NEAR(fx->dragEndPos.y, 0.5f, 0.02f);
    engine.RunFor(1.1f, kFrame);
    EXPECT_FALSE(burstRef);

    // Switching the effect off suppresses just the burst: the hold still starts, and the count
    // stays at 1.
    fx->SetCanShowTapEffect(false);
    Input::InjectPointer(0, TouchPhase::Began, ScreenOf({3, 0, 0}));
    Frames(1);
    EXPECT_TRUE(fx->isHolded);
    EXPECT_EQ(made, 1);
}

TEST_F(PointerEffectsTest, GameplayTouchIsLoggedOncePerTouch) {
    GameObject::Create("Blocker")->AddComponent<TouchBlocker>();
    LogCapture log;
    Input::InjectPointer(0, TouchPhase::Began, {10, 10});
    Frames(1);
    // Five moves follow one press, so logging per frame instead of per touch would give a count
    // above 1.
    for (int i = 0; i < 5; ++i) {
        Input::InjectPointer(0, TouchPhase::Moved, {20.f + i, 10});
        Frames(1);
    }
    Input::InjectPointer(0, TouchPhase::Ended, {30, 10});
    Frames(2);
    EXPECT_EQ(log.Count("Gameplay touch allowed"), 1);
}

TEST_F(SceneComponentsTest, PlayButtonLoopPausesInPlaceAndRestartsFromTheTop) {
    using namespace Tinyvale::MainApp::Scripts::MainScreen::ScreenPanels::HomeScreen;
    auto* go = GameObject::Create("PlayButton");
    auto* anim = go->AddComponent<PlayButtonAnimation>();
    // The keyframe durations add up to one loop of 7/6 s, which is the period used below to come
    // back to the same step.
    float total = 0;
    for (const Keyframe& k : anim->keyframes) total += k.duration;
    EXPECT_NEAR(total, 7.f / 6.f, 1e-5f);
    // One frame lets the component start, so the times that follow are measured from the top of
    // the loop.
    Frames(1);
    engine.RunFor(1.f / 6.f, kFrame);
    EXPECT_NEAR(go->transform()->localScale().x, 1.1375f, 0.02f);
    engine.RunFor(7.f / 6.f, kFrame); // a whole loop later it is back at the same step
    EXPECT_NEAR(go->transform()->localScale().x, 1.1375f, 0.03f);

    // Here true means paused. The scale must stay exactly where it was for half a second rather
    // than jump back to the first keyframe.
    anim->SetAnimationState(true);
    const Vec3 frozen = go->transform()->localScale();
    engine.RunFor(0.5f, kFrame);
    EXPECT_EQ(go->transform()->localScale().x, frozen.x);

    // Releasing the pause starts over: 1/6 s later the scale matches the first measurement.
    // Carrying on from the frozen place would put it about 1/3 s into the loop.
    anim->SetAnimationState(false);
    engine.RunFor(1.f / 6.f, kFrame);
    EXPECT_NEAR(go->transform()->localScale().x, 1.1375f, 0.02f);
    EXPECT_NEAR(go->transform()->localScale().y, 0.8375f, 0.02f);
}

TEST_F(SceneComponentsTest, NextPartAppearsAfterItsDelay) {
    auto* next = GameObject::Create("Fireworks2");
    next->SetActive(false);
    auto* part = GameObject::Create("Fireworks1")->AddComponent<PlayNextPart>();
    part->objNext = next;
    part->delaySecond = 1.5f;
    // The checks at 1.4 s and 1.6 s lie on either side of the 1.5 s delay, so an early or a late
    // activation fails.
    engine.RunFor(1.4f, kFrame);
    EXPECT_FALSE(next->activeSelf());
    engine.RunFor(0.2f, kFrame);
    EXPECT_TRUE(next->activeSelf());
}

TEST_F(SceneComponentsTest, TheBeltsTextureScrollsSidewaysWithTimeInItsOwnMaterial) {
    auto shared = std::make_shared<engine::Material>();
    auto* belt = GameObject::Create("Belt");
    auto* renderer = belt->AddComponent<engine::SpriteRenderer>();
    // Both renderers begin with the same material, so scrolling the shared one would move the
    // other belt too. The animator has to write to the renderer's own instance.
    renderer->material = shared;
    auto* other = GameObject::Create("Other Belt")->AddComponent<engine::SpriteRenderer>();
    other->material = shared;
    auto* animator = belt->AddComponent<HydraulicBeltAnimator>();
    animator->_moveSpeed = 0.5f;
    engine.RunFor(1.f, kFrame);
    const engine::Vec2 offset = renderer->materialInstance().GetTextureOffset(HydraulicBeltAnimator::MainTex);
    // The offset follows from the current time multiplied by the speed, about 1 * 0.5 = 0.5 here,
    // and isn't built up from frame steps.
    EXPECT_NEAR(offset.x, engine::Time::time() * 0.5f, 1e-4f);
    EXPECT_GT(offset.x, 0.4f);
    EXPECT_FLOAT_EQ(offset.y, 0.f);
    EXPECT_FLOAT_EQ(shared->textureOffset.x, 0.f) << "the other belts keep theirs";
    EXPECT_FLOAT_EQ(other->materialInstance().textureOffset.x, 0.f);
}

TEST_F(SceneComponentsTest, MasterToggleSetsTheGroup) {
    auto* master = GameObject::Create("All");
    auto* own = master->AddComponent<ui::Toggle>();
    auto* selector = master->AddComponent<Tinyvale::MainApp::Scripts::Common::AllToggleSelector>();
    std::vector<ui::Toggle*> toggles;
    for (int i = 0; i < 3; ++i) {
        auto* t = GameObject::Create("T")->AddComponent<ui::Toggle>();
        // The group starts mixed, with the middle toggle on. Flipping each one could not make them
        // all equal, so the test proves that the master's state is copied.
        t->SetIsOn(i == 1);
        toggles.push_back(t);
        selector->togglesToTurnOn.emplace_back(t);
    }
    Frames(1);
    own->SetIsOn(false);
    selector->ToggleAll();
    for (auto* t : toggles) EXPECT_FALSE(t->isOn());
    own->SetIsOn(true);
    selector->ToggleAll();
    for (auto* t : toggles) EXPECT_TRUE(t->isOn());
}

TEST_F(SceneComponentsTest, VibratorAsksTheDevice) {
    // The device keeps its record statically, so it is cleared before the two vibrations are
    // counted.
    Device::Reset();
    Vibrator::Vibrate(50);
    EXPECT_EQ(Device::LastVibrationMs(), 50);
    Vibrator::Vibrate(1000);
    EXPECT_EQ(Device::LastVibrationMs(), 1000);
    EXPECT_EQ(Device::VibrationCount(), 2);
    Vibrator::Cancel();
    EXPECT_TRUE(Vibrator::isAndroid());
}

} // namespace

namespace {

// Runs touches through the pointer event system, with the click and drag handlers on the same
// object, to show that one gesture isn't taken for the other.
TEST_F(PointerEffectsTest, RealTapsAndDragsReachWorldObjects) {
    auto* go = GameObject::Find("Balloon");
    auto* click = go->AddComponent<ClickHandler>();
    int clicks = 0;
    click->OnClick = [&](GameObject* g) { clicks += g == go; };
    auto* drag = go->AddComponent<DragDropHandler>();
    std::vector<Vec3> starts, moves, ends;
    drag->OnStart = [&](GameObject*, Vec3 p) { starts.push_back(p); };
    drag->OnDragUpdate = [&](GameObject*, Vec3 p) { moves.push_back(p); };
    drag->OnComplete = [&](GameObject*, Vec3 p) { ends.push_back(p); };
    ui::UiSystem::Get(); // the app always has canvases, which start the pointer events; this scene has none
    Frames(1);

    const Vec2 at = ScreenOf({3, 0, 0});
    Input::InjectPointer(0, TouchPhase::Began, at);
    Frames(1);
    // A tap that doesn't move gives one click and no drag start.
    Input::InjectPointer(0, TouchPhase::Ended, at);
    Frames(2);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(starts.empty());

    click->DisableClick();
    Input::InjectPointer(0, TouchPhase::Began, at);
    Frames(1);
    Input::InjectPointer(0, TouchPhase::Ended, at);
    Frames(2);
    EXPECT_EQ(clicks, 1) << "no collider, no clicks";
    // Dragging finds the object through the same collider, so it has to be back on before the next
    // press.
    click->EnableClick();

    Input::InjectPointer(0, TouchPhase::Began, at);
    Frames(1);
    // Four steps of 40 pixels take the finger 160 pixels to the right, with one frame each so that
    // the moves are seen separately.
    for (int i = 1; i <= 4; ++i) {
        Input::InjectPointer(0, TouchPhase::Moved, at + Vec2{40.f * i, 0});
        Frames(1);
    }
    Input::InjectPointer(0, TouchPhase::Ended, at + Vec2{160, 0}); // off the balloon
    Frames(2);
    ASSERT_EQ(starts.size(), 1u);
    ASSERT_FALSE(moves.empty());
    ASSERT_EQ(ends.size(), 1u);
    // The drag callbacks report screen pixels with z at 0, not world positions, so the end is
    // compared with the pixel where the finger lifted.
    EXPECT_NEAR(ends[0].x, at.x + 160, 0.5f);
    EXPECT_NEAR(ends[0].y, at.y, 0.5f);
    EXPECT_FLOAT_EQ(ends[0].z, 0.f);
    EXPECT_EQ(clicks, 1) << "a drag that ends off the object is not a click";
}

} // namespace

namespace {

// Where a touch begins decides its kind until it ends. A finger that slides off a button onto the
// playfield must not start counting as gameplay halfway.
TEST_F(PointerEffectsTest, ATouchThatBeganOnTheUiIsNotGameplay) {
    auto* canvasGo = GameObject::Create("Canvas");
    canvasGo->AddComponent<ui::RectTransform>();
    canvasGo->AddComponent<ui::Canvas>()->renderMode = ui::RenderMode::ScreenSpaceOverlay;
    canvasGo->AddComponent<ui::GraphicRaycaster>();
    auto* button = GameObject::Create("Button", canvasGo->transform());
    auto* rt = button->AddComponent<ui::RectTransform>();
    // Anchors and pivot at the corner make the size and position plain pixels: the button covers 0
    // to 200 on both axes. The press at (50, 50) lands on it and (900, 400) doesn't.
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0, 0});
    rt->SetSizeDelta({200, 200});
    rt->SetAnchoredPosition({0, 0});
    button->AddComponent<ui::Graphic>();
    auto* blocker = GameObject::Create("Blocker")->AddComponent<TouchBlocker>();
    // The canvas and button need to be set up before the first touch is tested against them.
    Frames(2);

    LogCapture log;
    Input::InjectPointer(0, TouchPhase::Began, {50, 50});
    Frames(1);
    Input::InjectPointer(0, TouchPhase::Moved, {900, 400}); // leaving the UI does not make it count
    Frames(1);
    EXPECT_TRUE(blocker->touchStartedOnUI);
    EXPECT_FALSE(blocker->gameplayTouch());
    Input::InjectPointer(0, TouchPhase::Ended, {900, 400});
    Frames(1);
    // The end of the touch clears the mark, so the next one is judged afresh.
    EXPECT_FALSE(blocker->touchStartedOnUI);
    EXPECT_FALSE(log.Contains("Gameplay touch allowed"));

    // The same spot that didn't count for the sliding touch counts now, because this touch begins
    // there.
    Input::InjectPointer(0, TouchPhase::Began, {900, 400});
    Frames(1);
    EXPECT_TRUE(blocker->gameplayTouch());
    EXPECT_TRUE(log.Contains("Gameplay touch allowed"));
    Input::InjectPointer(0, TouchPhase::Ended, {900, 400});
    Frames(1);
}

} // namespace
