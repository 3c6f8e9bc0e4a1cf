#pragma once
#include <functional>
#include <map>
#include <string>

#include "engine/input/Input.h"

union SDL_Event;

namespace engine {

class Engine;

struct WindowOptions {
    std::string title = "Tinyvale";
    int width = 1280;
    int height = 720;
};

// Turns SDL window events into engine input and state: mouse (left button = finger 0), touches, keys
// (Escape and the back key are Escape), arrow keys and a gamepad stick as tilt, the shake key and a pad's
// face buttons as a short shake, focus, resize and quit.
class WindowEvents {
public:
    // Tilts never pass 1 g, so a shake needs a key of its own.
    static constexpr KeyCode kShakeKey = KeyCode::S;
    explicit WindowEvents(Engine& engine) : engine_(engine) {}
    void Handle(const SDL_Event& event);
    // Whether the window lost what it showed (uncovered, resized) since last asked: it needs the
    // frame again even when the frame did not change.
    bool TakeNeedsPresent() {
        bool n = needsPresent_;
        needsPresent_ = false;
        return n;
    }

private:
    float ToScreenX(float windowX) const;
    float ToScreenY(float windowY) const;
    void UpdateTilt();
    int FingerFor(long long sdlFinger, bool create);

    Engine& engine_;
    bool leftHeld_ = false;
    bool arrows_[4] = {false, false, false, false}; // left, right, up, down
    float stickX_ = 0, stickY_ = 0;
    std::map<long long, int> fingers_;
    bool needsPresent_ = true;
};

// How long the loop waits before its next frame, `elapsed` seconds after the last one began, so that
// frames come no faster than `rate` a second. With vsync a blocking swap already did most of the
// waiting; a display that claims vsync but does not block (a virtual one) is paced all the same, with a
// millisecond left for the swap to catch its interval.
double FrameDelaySeconds(double elapsed, double rate, bool vsync);

// Whether the event is a press or release (button, finger, key, pad button) or quit: one that ends the
// wait for the next frame at once when the screen is still, so a tap answers without waiting out the
// frame. Moves wait for the frame: they come faster than the display shows.
bool EndsIdleWait(const SDL_Event& event);

// Opens the window (unless one is open) and runs frames until the engine quits: events into input, a step
// of real frame time, `onFrame`, then Present of what changed, nothing when the frame was the same as
// the last one and the window still shows that. Between frames the loop sleeps on the window's events. Returns 0, or 1 when there is no display (the reason is
// logged in one line with how to run headless).
int RunWindowed(Engine& engine, const WindowOptions& options = {}, const std::function<void()>& onFrame = {});

// Opens the off-screen device at the given size and makes sure frames are drawn.
bool OpenHeadless(int width = 1280, int height = 720);
// One headless frame of `dt` seconds, then `onFrame` (after the frame was drawn).
void StepHeadless(Engine& engine, float dt, const std::function<void()>& onFrame = {});

} // namespace engine
