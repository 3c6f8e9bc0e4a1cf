/*
 * Feeds hand-built SDL events to WindowEvents::Handle and checks what the engine makes of them.
 * For input the path is Handle, then Frame() to step the engine, then a read of the static Input
 * state, so an input check placed before the Frame() would test the previous state. Focus, quit
 * and present requests are read straight after Handle, with no step between. The two pacing
 * helpers, FrameDelaySeconds and EndsIdleWait, are called directly from tables of cases and need
 * no engine.
 */
#include <SDL2/SDL.h>
#include <cmath>
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Screen.h"
#include "engine/render/WindowLoop.h"

using namespace engine;

namespace {
struct WindowEventsTest : ::testing::Test {
    // Must stay declared before events, which is constructed from it; members are initialised in
    // declaration order.
    Engine engine;
    WindowEvents events{engine};
    void SetUp() override {
        GraphicsDevice::Ensure();
        // The expected pixel positions below depend on this size: y flips as 300 - y, and finger
        // coordinates scale by 400 and 300.
        Screen::SetResolution(400, 300);
    }
    void Frame() { engine.Step(1.f / 60.f); }
    static SDL_Event Button(uint32_t type, uint8_t button, int x, int y) {
        // Value-initialising zeroes the fields not set here, so button.which is 0 and not
        // SDL_TOUCH_MOUSEID, and the event counts as a real mouse.
        SDL_Event e{};
        e.type = type;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    static SDL_Event Key(uint32_t type, SDL_Keycode sym) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        return e;
    }
};
} // namespace

TEST_F(WindowEventsTest, LeftButtonDragIsFingerZeroWithYFromTheBottom) {
    events.Handle(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20));
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    // SDL measures y from the top and Input from the bottom: 300 - 20 = 280.
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(10, 280));
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 50;
    move.motion.y = 20;
    events.Handle(move);
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::mousePosition(), Vec3(50, 280, 0));
    events.Handle(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 50, 20));
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // Touch-synthesised mouse events are ignored: touches arrive as touches.
    SDL_Event fake = Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 1);
    fake.button.which = SDL_TOUCH_MOUSEID;
    events.Handle(fake);
    Frame();
    // The released touch may still be reported in the frame that handles its end, so a further
    // frame passes before the count is expected to be 0.
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(WindowEventsTest, BackKeyIsEscapeArrowsTiltAndQuitStops) {
    events.Handle(Key(SDL_KEYDOWN, SDLK_AC_BACK));
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    events.Handle(Key(SDL_KEYDOWN, SDLK_RIGHT));
    Frame();
    EXPECT_TRUE(Input::GetKey(KeyCode::RightArrow));
    EXPECT_GT(Input::acceleration().x, 0.3f);
    EXPECT_LT(Input::acceleration().z, 0.f);
    events.Handle(Key(SDL_KEYUP, SDLK_RIGHT));
    Frame();
    // One frame after the release the tilt is fully gone, leaving the rest reading of 1 g along
    // negative z.
    EXPECT_FLOAT_EQ(Input::acceleration().x, 0.f);
    EXPECT_FLOAT_EQ(Input::acceleration().z, -1.f);

    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    events.Handle(focus);
    EXPECT_FALSE(engine.focused());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    events.Handle(quit);
    EXPECT_TRUE(engine.quitRequested());
}

// Arrows and sticks tilt at most 1 g; the shake key and a pad's face buttons send a short burst past it.
TEST_F(WindowEventsTest, ShakeKeyAndPadButtonsSendAShortBurst) {
    // Steps 60 frames, one simulated second, and counts those above 2 g. That also lets a burst
    // run out, so each count starts with none left from the one before.
    auto shakenFrames = [&] {
        int n = 0;
        for (int i = 0; i < 60; ++i) {
            Frame();
            if (Input::acceleration().Length() > 2.f) ++n;
        }
        return n;
    };
    events.Handle(Key(SDL_KEYDOWN, SDLK_RIGHT));
    events.Handle(Key(SDL_KEYDOWN, SDLK_UP));
    Frame();
    // Two arrows held together must not add up beyond 1 g; the extra 0.001 only absorbs float
    // rounding.
    EXPECT_LE(Input::acceleration().Length(), 1.001f);
    events.Handle(Key(SDL_KEYDOWN, SDLK_s));
    // The release arrives before any frame is stepped, so the burst has to run on its own time and
    // not on the key being held.
    events.Handle(Key(SDL_KEYUP, SDLK_s));
    const int burst = static_cast<int>(std::lround(Input::kShakeBurstSeconds * 60));
    // One frame of slack covers rounding where the burst starts or ends between steps.
    EXPECT_NEAR(shakenFrames(), burst, 1);
    EXPECT_GT(Input::acceleration().x, 0.3f); // the held tilt is back
    SDL_Event pad{};
    pad.type = SDL_CONTROLLERBUTTONDOWN;
    pad.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    events.Handle(pad);
    EXPECT_NEAR(shakenFrames(), burst, 1);
    pad.cbutton.button = SDL_CONTROLLER_BUTTON_START; // not a shake
    events.Handle(pad);
    EXPECT_EQ(shakenFrames(), 0);
}

TEST_F(WindowEventsTest, FingersGetSmallIdsOfTheirOwn) {
    // SDL gives finger positions as fractions of the window, 0 to 1, with y from the top.
    auto finger = [&](uint32_t type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        events.Handle(e);
    };
    finger(SDL_FINGERDOWN, 9001, 0.5f, 0.5f);
    finger(SDL_FINGERDOWN, 77, 0.25f, 0.f);
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    // 0.25 * 400 = 100, and y 0 is the top edge, which is 300 when counted from the bottom.
    EXPECT_EQ(Input::GetTouch(1).position, Vec2(100, 300));
    finger(SDL_FINGERUP, 9001, 0.5f, 0.5f);
    Frame();
    Frame();
    finger(SDL_FINGERDOWN, 5, 0.1f, 0.1f);
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    // Index and fingerId differ here: the finger still held keeps id 1 and moves to index 0, while
    // the new one is listed after it with id 0.
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0); // the freed id is reused
}

// Frames never come faster than the display shows them, even where vsync is claimed but the swap does
// not wait (a virtual display), while a swap that did wait is not delayed further.
TEST(FrameDelay, PacesToTheRateWhateverVsyncSays) {
    // Without vsync the wait is the rest of the interval, 1/rate - elapsed, and never below zero.
    // With vsync it is 1 ms shorter, so a swap returning at 0.0166 s of a 0.01667 s interval gets
    // no extra delay.
    struct Case {
        double elapsed, rate;
        bool vsync;
        double want;
    } cases[] = {
        {0.002, 60, false, 1.0 / 60 - 0.002},
        {0.002, 60, true, 1.0 / 60 - 0.003}, // vsync claimed, swap returned at once
        {0.0166, 60, true, 0},               // the swap waited for the interval
        {0.020, 60, false, 0},               // a slow frame goes on at once
        {0.001, 0, false, 0},                // no rate known: no pacing
        {0.0, 300, false, 1.0 / 300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.elapsed << " s at " << c.rate << (c.vsync ? " with vsync" : ""));
        EXPECT_NEAR(FrameDelaySeconds(c.elapsed, c.rate, c.vsync), c.want, 1e-9);
    }
}

TEST_F(WindowEventsTest, AWindowThatLostItsPictureAsksForTheFrameAgain) {
    // The first frame is always shown; after that only an uncovered, restored or resized window
    // needs an unchanged frame again.
    EXPECT_TRUE(events.TakeNeedsPresent());
    // Taking the request also clears it, so a second call with no event between returns false.
    EXPECT_FALSE(events.TakeNeedsPresent());
    for (uint8_t what : {SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_SHOWN, SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_SIZE_CHANGED}) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        events.Handle(e);
        // The cast makes a failure print the event number; a uint8_t would be streamed as a
        // character.
        EXPECT_TRUE(events.TakeNeedsPresent()) << static_cast<int>(what);
        EXPECT_FALSE(events.TakeNeedsPresent());
    }
    SDL_Event moved{};
    moved.type = SDL_WINDOWEVENT;
    moved.window.event = SDL_WINDOWEVENT_MOVED;
    events.Handle(moved);
    EXPECT_FALSE(events.TakeNeedsPresent());
}

TEST(IdleWait, PressesEndItAndMovesWaitForTheFrame) {
    struct Case {
        uint32_t type;
        bool ends;
    };
    // Presses, releases and quit cut the wait short; motion, stick and window events do not. Only
    // the type is set, so the answer has to come from that alone.
    const Case cases[] = {
        {SDL_MOUSEBUTTONDOWN, true}, {SDL_MOUSEBUTTONUP, true},       {SDL_FINGERDOWN, true},
        {SDL_FINGERUP, true},        {SDL_KEYDOWN, true},             {SDL_KEYUP, true},
        {SDL_QUIT, true},            {SDL_CONTROLLERBUTTONDOWN, true}, {SDL_MOUSEMOTION, false},
        {SDL_FINGERMOTION, false},   {SDL_CONTROLLERAXISMOTION, false}, {SDL_WINDOWEVENT, false},
    };
    for (const Case& c : cases) {
        SDL_Event e{};
        e.type = c.type;
        EXPECT_EQ(EndsIdleWait(e), c.ends) << c.type;
    }
}
