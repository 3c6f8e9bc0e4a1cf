/*
 * Drives the engine's frames, either in an SDL window or off-screen with no events or pacing. In a
 * window, each pass sleeps until the frame is due, turns SDL events into input, steps the engine
 * by the measured time and presents what changed. The event handler keeps held arrows, stick
 * position, finger ids and a redraw flag between events, and the loop takes that flag when it
 * decides what to present. Positions go from window points to pixels of the drawn frame with y
 * pointing up, using the size and content box of the current graphics device.
 */
#include "engine/render/WindowLoop.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Device.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {
// Letters and digits are mapped by offset, so c becomes KeyCode::A + 2; this relies on KeyCode
// listing A to Z and Alpha0 to Alpha9 in unbroken order. Keys without a mapping give None, which
// Handle drops.
KeyCode MapKey(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    switch (k) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return KeyCode::Escape;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyCode::Return;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    default: return KeyCode::None;
    }
}

// SDL numbers the middle button before the right one, so the value can't be passed through; -1
// marks buttons that Handle ignores.
int MapButton(uint8_t b) {
    switch (b) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
    }
}

// Window points to drawable pixels (they differ on high-density displays).
float PixelScale(bool vertical) {
    // A window 1280 points wide on a 2560 pixel surface gives 2. With no device, no window or a
    // zero-sized window the scale is 1, which also avoids dividing by zero.
    auto* d = GraphicsDevice::Instance();
    if (!d || !d->window()) return 1.f;
    int w = 0, h = 0;
    SDL_GetWindowSize(d->window(), &w, &h);
    if (w <= 0 || h <= 0) return 1.f;
    return vertical ? static_cast<float>(d->surfaceHeight()) / h : static_cast<float>(d->surfaceWidth()) / w;
}

// Where the drawn frame sits in the window (the letterbox band of a narrow one).
ScreenRect Content() {
    auto* d = GraphicsDevice::Instance();
    if (!d) return {0, 0, Screen::width(), Screen::height()};
    return d->contentRect();
}
} // namespace

// Window points, origin top-left, to screen pixels of the drawn frame, origin bottom-left; points on a
// letterbox bar fall outside the frame and so hit nothing.
float WindowEvents::ToScreenX(float x) const { return x * PixelScale(false) - static_cast<float>(Content().x); }
// The flip uses the height of the whole surface, and the frame's own offset comes off last. With a
// surface 1440 high, a scale of 2 and a frame starting at 50, y = 700 gives 1440 - 1400 - 50 =
// -10, just below the frame.
float WindowEvents::ToScreenY(float y) const {
    auto* d = GraphicsDevice::Instance();
    float surfaceHeight = d ? static_cast<float>(d->surfaceHeight()) : static_cast<float>(Screen::height());
    return surfaceHeight - y * PixelScale(true) - static_cast<float>(Content().y);
}

// Gives each touch the lowest free id and keeps it until the finger lifts. While the left mouse
// button is held, id 0 belongs to the mouse, so the first new touch gets 1 and the next 2; once
// finger 1 lifts, a new touch gets 1 again. An unknown finger yields -1 unless create is set.
int WindowEvents::FingerFor(long long sdlFinger, bool create) {
    if (auto it = fingers_.find(sdlFinger); it != fingers_.end()) return it->second;
    if (!create) return -1;
    int id = 0;
    auto used = [&](int candidate) {
        if (candidate == 0 && leftHeld_) return true;
        for (auto& [k, v] : fingers_)
            if (v == candidate) return true;
        return false;
    };
    while (used(id)) ++id;
    fingers_[sdlFinger] = id;
    return id;
}

// Arrows and stick add up before the clamp, so the right arrow plus a stick at 0.5 still counts as
// 1 and gives x = 0.7. Both axes at full tilt leave 1 - 0.49 - 0.49 = 0.02 under the root, so z is
// about -0.14 and the vector keeps a length of 1.
void WindowEvents::UpdateTilt() {
    float x = (arrows_[1] ? 1.f : 0.f) - (arrows_[0] ? 1.f : 0.f) + stickX_;
    float y = (arrows_[2] ? 1.f : 0.f) - (arrows_[3] ? 1.f : 0.f) + stickY_;
    x = std::clamp(x, -1.f, 1.f) * 0.7f;
    y = std::clamp(y, -1.f, 1.f) * 0.7f;
    // Lying flat the device reads -1 g on z; tilting trades z for x and y.
    float z = -std::sqrt(std::max(0.f, 1.f - x * x - y * y));
    Input::SetAcceleration({x, y, z});
}

void WindowEvents::Handle(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT: engine_.Quit(); break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) engine_.SetFocus(true);
        else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) engine_.SetFocus(false);
        else if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
                 e.window.event == SDL_WINDOWEVENT_RESTORED)
            needsPresent_ = true;
        else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) {
            needsPresent_ = true;
            auto* d = GraphicsDevice::Instance();
            // Screen is told only when the drawable size is reported as changed, since SDL can
            // send both size events for one resize.
            if (d && d->RefreshDrawableSize()) Screen::NotifyResized(d->width(), d->height());
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        // SDL also reports touches as mouse events under this id; they are dropped because the
        // finger events below already deliver them.
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        int b = MapButton(e.button.button);
        if (b < 0) break;
        bool down = e.type == SDL_MOUSEBUTTONDOWN;
        // Remembered so that later motion drags pointer 0 and FingerFor keeps that id away from
        // touches.
        if (b == 0) leftHeld_ = down;
        Input::InjectMouseButton(b, down, {ToScreenX(static_cast<float>(e.button.x)), ToScreenY(static_cast<float>(e.button.y))});
        break;
    }
    case SDL_MOUSEMOTION: {
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        Vec2 p{ToScreenX(static_cast<float>(e.motion.x)), ToScreenY(static_cast<float>(e.motion.y))};
        if (leftHeld_) Input::InjectPointer(0, TouchPhase::Moved, p);
        Input::InjectMouseMove(p);
        break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // Only a finger going down may claim an id; a move or lift of an unknown finger is
        // ignored.
        int id = FingerFor(static_cast<long long>(e.tfinger.fingerId), e.type == SDL_FINGERDOWN);
        if (id < 0) break;
        // Touch comes as fractions of the window.
        auto* d = GraphicsDevice::Instance();
        float sw = d ? static_cast<float>(d->surfaceWidth()) : static_cast<float>(Screen::width());
        float sh = d ? static_cast<float>(d->surfaceHeight()) : static_cast<float>(Screen::height());
        ScreenRect c = Content();
        // The y fraction runs downwards, so it is flipped before scaling: 0.25 on a surface 1000
        // high lands at 750, less the frame's offset.
        Vec2 p{e.tfinger.x * sw - static_cast<float>(c.x), (1.f - e.tfinger.y) * sh - static_cast<float>(c.y)};
        TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                           : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                    : TouchPhase::Moved;
        Input::InjectPointer(id, phase, p);
        // Freed after the Ended event has gone out under this id, so that the next touch can reuse
        // it.
        if (e.type == SDL_FINGERUP) fingers_.erase(static_cast<long long>(e.tfinger.fingerId));
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        // Auto-repeat is dropped, so holding a key counts as one press and the shake key starts
        // one burst.
        if (e.key.repeat) break;
        bool down = e.type == SDL_KEYDOWN;
        KeyCode k = MapKey(e.key.keysym.sym);
        if (k == KeyCode::None) break;
        Input::InjectKey(k, down);
        int arrow = k == KeyCode::LeftArrow ? 0 : k == KeyCode::RightArrow ? 1 : k == KeyCode::UpArrow ? 2 : k == KeyCode::DownArrow ? 3 : -1;
        if (arrow >= 0) {
            arrows_[arrow] = down;
            UpdateTilt();
        }
        if (k == kShakeKey && down) Input::Shake(Input::kShakeBurstSeconds);
        break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
        if (e.cbutton.button == SDL_CONTROLLER_BUTTON_A || e.cbutton.button == SDL_CONTROLLER_BUTTON_B ||
            e.cbutton.button == SDL_CONTROLLER_BUTTON_X || e.cbutton.button == SDL_CONTROLLER_BUTTON_Y)
            Input::Shake(Input::kShakeBurstSeconds);
        break;
    // SDL sends button and axis events only for controllers that have been opened.
    case SDL_CONTROLLERDEVICEADDED: SDL_GameControllerOpen(e.cdevice.which); break;
    case SDL_CONTROLLERAXISMOTION: {
        // The raw range reaches -32768, so v can go slightly past -1; UpdateTilt clamps it.
        float v = static_cast<float>(e.caxis.value) / 32767.f;
        if (std::fabs(v) < 0.15f) v = 0; // dead zone
        // SDL's vertical axis grows downwards, so it is negated to make pushing the stick up agree
        // with the up arrow. Other axes leave without touching the tilt.
        if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) stickX_ = v;
        else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) stickY_ = -v;
        else break;
        UpdateTilt();
        break;
    }
    default: break;
    }
}

// At 60 per second with 0.010 s elapsed, 0.0067 s remain, or 0.0057 s with vsync. Anything under a
// millisecond counts as due now, and a rate that is zero, negative or NaN turns pacing off.
double FrameDelaySeconds(double elapsed, double rate, bool vsync) {
    if (!(rate > 0)) return 0;
    double wait = 1.0 / rate - elapsed - (vsync ? 0.001 : 0.0);
    return wait >= 0.001 ? wait : 0;
}

bool EndsIdleWait(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: return true;
    default: return false;
    }
}

int RunWindowed(Engine& engine, const WindowOptions& options, const std::function<void()>& onFrame) {
    GraphicsDevice* dev = GraphicsDevice::Instance();
    // An open headless device doesn't count as a window, so a windowed one is created in its
    // place.
    if (!dev || dev->headless()) dev = GraphicsDevice::CreateWindowed(options.title, options.width, options.height);
    if (!dev) return 1;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) Log::Info("No gamepad support; arrow keys tilt and the S key shakes instead");
    Screen::NotifyResized(dev->width(), dev->height());
    // An idle screen costs nothing to show again: unchanged frames are not drawn, moving parts are
    // drawn again in their box only, and the window is sent only frames that changed.
    RenderSystem* renderSystem = RenderSystem::Get();
    if (renderSystem) renderSystem->SetSkipUnchangedFrames(true);
    // Its redraw flag starts set, so the first frame is presented whole even if it compares as
    // unchanged.
    WindowEvents events(engine);
    // Set before the window existed, the switch takes effect now.
    Device::SetScreenNeverSleeps(Device::ScreenNeverSleeps());
    // Without vsync (a window with no GL of its own has none) the loop paces itself instead of
    // spinning: to the app's target rate, never above the display's (frames it cannot show).
    const bool vsync = dev->vsync();
    SDL_DisplayMode mode{};
    int index = SDL_GetWindowDisplayIndex(dev->window());
    // An unknown display or a refresh rate reported as 0 falls back to 60. On a 60 Hz display, a
    // target of 30 then gives 30, while 120 stays at 60.
    double rate = index >= 0 && SDL_GetCurrentDisplayMode(index, &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate : 60.0;
    if (const int target = Device::TargetFrameRate(); target > 0) rate = std::min(rate, static_cast<double>(target));
    const std::string partial = dev->partialPresentName();
    Log::Info("Frame pacing: " + std::string(vsync ? "vsync" : std::to_string(static_cast<int>(rate)) + " per second") +
              "; changed parts shown " + (partial.empty() ? "as whole frames" : "alone (" + partial + ")") +
              (dev->imageWindow() ? "; frames drawn off-screen by the software rasteriser, the window has no GL of its own" : "") +
              "; screen saver " + (Device::ScreenNeverSleeps() ? "off" : "on"));
    uint64_t last = SDL_GetPerformanceCounter();
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    bool still = false; // the last frame changed nothing
    while (!engine.quitRequested()) {
        // Asleep on the window's events until the frame is due; on a still screen a press ends the
        // wait at once.
        SDL_Event e;
        for (bool woken = false; !woken;) {
            // Measured afresh after each event, so a stream of mouse moves can't push the frame
            // back.
            const double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - last) / freq;
            const double wait = FrameDelaySeconds(elapsed, rate, vsync);
            if (wait <= 0) break;
            if (!SDL_WaitEventTimeout(&e, std::max(1, static_cast<int>(wait * 1000.0)))) break;
            events.Handle(e);
            // The event has been handled by now, so the step that follows already sees the press.
            woken = still && EndsIdleWait(e);
        }
        while (SDL_PollEvent(&e)) events.Handle(e);
        if (engine.quitRequested()) break;
        uint64_t now = SDL_GetPerformanceCounter();
        float dt = static_cast<float>(static_cast<double>(now - last) / freq);
        // Taken before the step, so the time spent stepping and drawing counts towards the next
        // frame's wait.
        last = now;
        // A stall of two seconds advances the game by just 0.1 s, so objects don't leap after a
        // pause.
        engine.Step(std::clamp(dt, 0.f, 0.1f));
        if (onFrame) onFrame();
        // The window gets what changed: nothing, the boxes redrawn, or (uncovered, resized, or frames
        // not compared) the whole frame.
        RenderSystem* rs = RenderSystem::Current();
        // Without a render system, or when frames aren't compared, there is no proof that nothing
        // changed, so the frame counts as changed.
        const bool changed = !rs || !rs->skipUnchangedFrames() || rs->frameChanged();
        still = !changed;
        // The flag is asked for first so that it is cleared on each pass; behind the other tests,
        // short-circuiting could leave it set for a later frame.
        if (events.TakeNeedsPresent() || !rs || !rs->skipUnchangedFrames()) {
            dev->Present();
        } else if (changed) {
            dev->Present(rs->redrawnRects());
        }

    }
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    return 0;
}

// An existing headless device is resized and kept; otherwise a new one is created. Screen takes
// its size from the device rather than from the arguments.
bool OpenHeadless(int width, int height) {
    GraphicsDevice* dev = GraphicsDevice::Instance();
    if (dev && dev->headless()) dev->Resize(width, height);
    else dev = GraphicsDevice::CreateHeadless(width, height);
    if (!dev) return false;
    Screen::NotifyResized(dev->width(), dev->height());
    RenderSystem::Get();
    return true;
}

// Here dt is passed on unclamped and no clock is read, so the caller alone decides how much time a
// frame covers.
void StepHeadless(Engine& engine, float dt, const std::function<void()>& onFrame) {
    RenderSystem::Get();
    engine.Step(dt);
    if (onFrame) onFrame();
}

} // namespace engine
