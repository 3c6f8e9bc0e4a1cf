#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position{};      // screen pixels, origin bottom-left
    Vec2 deltaPosition{}; // since the previous frame
    float deltaTime = 0;
    int tapCount = 1;
    TouchPhase phase = TouchPhase::Began;
};

enum class KeyCode {
    None,
    Escape, // also the device back key
    Space, Return, Backspace, Tab,
    LeftArrow, RightArrow, UpArrow, DownArrow,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Count
};

// Raw input of the current frame. Everything that arrives (window events, injected script or test input)
// becomes visible at the next frame's input phase; down and up edges last exactly one frame, and a press
// and release within one frame still shows as a press this frame and a release the next. On a desktop the
// mouse's left button is finger 0, and the first touch is mirrored as the mouse.
class Input {
public:
    static int touchCount();
    static Touch GetTouch(int index); // a default Touch for an index out of range
    static const std::vector<Touch>& touches();
    // Off: only the first finger is seen until it lifts.
    static bool multiTouchEnabled();
    static void SetMultiTouchEnabled(bool enabled);

    static Vec3 mousePosition();
    // How far the pointer moved this frame, in screen pixels: zero in the frame a finger comes down (it
    // did not travel there) and while pointers are paused.
    static Vec2 mousePositionDelta();
    // The pointer's movement as an input axis: "Mouse X" and "Mouse Y" are mousePositionDelta scaled by
    // kMouseAxisSensitivity (so about a tenth of the pixels moved); 0 for any other name.
    static constexpr float kMouseAxisSensitivity = 0.1f;
    static float GetAxis(std::string_view axisName);
    static bool GetMouseButton(int button);     // 0 left, 1 right, 2 middle
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKey();     // a key or mouse button or finger is held
    static bool anyKeyDown(); // one went down this frame

    // Device tilt in g; zero before the first reading. While a shake runs it reads the shake instead.
    static Vec3 acceleration();
    // A shake of the device for `seconds` (of unscaled time, from the next frame): the acceleration swings
    // from side to side at kShakeG, well past anything a tilt reaches (tilts never pass 1 g), then reads
    // the held tilt again. A second shake while one runs lasts as long as the longer of the two. Desktop keys and pad buttons send
    // a burst of kShakeBurstSeconds.
    static constexpr float kShakeG = 2.5f;
    static constexpr float kShakeBurstSeconds = 0.3f;
    static void Shake(float seconds);
    static bool shaking();

    // Pointers paused for play (a modal popup over a game): while paused, the pointer queries above show no
    // finger and no button. Fingers held when the pause starts vanish at once and read as lifted (Canceled,
    // button up) in the next frame, so strokes and drags end; any finger held during the pause stays hidden
    // until it lifts, so a press on the popup never lands in the game. Keys and tilt are not paused.
    static void SetPointersPaused(bool paused);
    static bool pointersPaused();
    // The fingers the UI event system serves, which the pause leaves alone (the popup needs them), except
    // that fingers held when the pause starts are canceled once and then ignored until they lift.
    static const std::vector<Touch>& uiTouches();

    // Injection, for the window loop, headless scripts and tests.
    static void InjectPointer(int fingerId, TouchPhase phase, Vec2 screenPixels);
    static void InjectKey(KeyCode key, bool down);
    static void SetAcceleration(Vec3 acceleration); // the held tilt
    // Buttons other than the left one, and pointer motion with no button held.
    static void InjectMouseButton(int button, bool down, Vec2 screenPixels);
    static void InjectMouseMove(Vec2 screenPixels);
};

} // namespace engine
