/*
 * Collects injected input in a queue and turns it into per-frame state that the static Input
 * functions read. Injecting creates the InputSystem on demand if an engine exists; reading does
 * not, and gives neutral values without one. EarlyUpdate clears the last frame's edges, applies
 * the queue with at most one press or release per finger, key or button, mirrors the primary
 * finger as the left mouse button, and then builds separate touch lists for play and for the UI.
 * Pausing the pointers hides them from play while the UI goes on receiving new ones.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <set>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// The kind decides which fields count: pointers use code, phase and value, keys code and down,
// mouse buttons code, down and value. Moves and tilts use value alone, and a shake carries its
// seconds in value.x.
struct InputEvent {
    enum Kind { Pointer, Key, MouseButton, MouseMove, Accel, Shake } kind;
    int code = 0; // finger id, key or button
    TouchPhase phase = TouchPhase::Began;
    bool down = false;
    Vec3 value{};
};

constexpr int kButtons = 3;

// The per-engine input state, stepped in the input phase.
class InputSystem : public EngineSystem {
public:
    static constexpr int kOrder = -1000;
    InputSystem() { current_ = this; }
    ~InputSystem() override {
        if (current_ == this) current_ = nullptr;
    }
    static InputSystem* Current() { return current_; }
    // The constructor sets current_, so later calls return the same system. Returns null while no
    // engine exists.
    static InputSystem* Get() {
        if (current_) return current_;
        Engine* e = Engine::Instance();
        if (!e) return nullptr;
        auto s = std::make_shared<InputSystem>();
        e->AddSystem(s, kOrder);
        return s.get();
    }
    void OnShutdown() override {
        // Reads after shutdown then fall back to neutral values instead of reaching a stale
        // pointer.
        if (current_ == this) current_ = nullptr;
    }

    void Queue(const InputEvent& e) { queue_.push_back(e); }
    void EarlyUpdate() override;

    void SetPaused(bool paused);
    void RefreshViews();

    std::vector<Touch> touches;
    bool multiTouch = true;
    // What play sees, and what the UI sees (see Input::SetPointersPaused).
    bool paused = false;
    std::vector<Touch> playTouches, uiTouches;
    std::array<bool, kButtons> playHeld{}, playDown{}, playUp{};
    Vec3 mouse{};
    Vec2 mouseDelta{};
    // Unfiltered state, before any pause hiding: held lasts until release, while down and up last
    // one frame.
    std::array<bool, kButtons> held{}, down{}, up{};
    std::array<bool, static_cast<size_t>(KeyCode::Count)> keyHeld{}, keyDown{}, keyUp{};
    Vec3 accel{}; // what is read: the held tilt, or the shake while one runs
    Vec3 tilt{};
    float shakeLeft = 0, shakeTime = 0;

private:
    void UpdateShake(float dt);
    void Apply(const InputEvent& e);
    void ApplyPointer(const InputEvent& e);
    Touch* Find(int finger) {
        for (auto& t : touches)
            if (t.fingerId == finger) return &t;
        return nullptr;
    }
    // The offsets keep finger 3 (1000003) apart from key 3 (2000003) in one set of ids. Kinds that
    // give -1 are never deferred.
    static int TargetOf(const InputEvent& e) {
        switch (e.kind) {
        case InputEvent::Pointer: return 1000000 + e.code;
        case InputEvent::Key: return 2000000 + e.code;
        case InputEvent::MouseButton: return 3000000 + e.code;
        default: return -1;
        }
    }
    static bool IsEdge(const InputEvent& e) {
        if (e.kind == InputEvent::Pointer) return e.phase != TouchPhase::Moved && e.phase != TouchPhase::Stationary;
        return e.kind == InputEvent::Key || e.kind == InputEvent::MouseButton;
    }

    static inline InputSystem* current_ = nullptr;
    std::vector<InputEvent> queue_, pending_;
    std::set<int> dropped_;       // fingers ignored while multi-touch is off
    std::set<int> beganNow_;      // fingers that began this frame
    std::optional<int> primary_;  // the finger mirrored as the left mouse button
    std::set<int> playHidden_;    // fingers held during a pause, hidden from play until they lift
    std::array<bool, kButtons> playHiddenButton_{};
    std::set<int> playLift_;      // fingers play held when the pause started, shown lifted once
    std::array<bool, kButtons> playLiftButton_{};
    std::set<int> uiCancel_;      // fingers held when the pause started, to cancel for the UI once
    std::set<int> uiHidden_;      // and then to hide from it until they lift
};

// Rebuilds what play and the UI see from the raw touches and buttons. A finger down when a pause
// starts is shown to play once as lifted, and stays hidden from it until it really lifts, even if
// the pause ends sooner. Fingers that land during a pause reach the UI but not play.
void InputSystem::RefreshViews() {
    auto ending = [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; };
    playTouches.clear();
    uiTouches.clear();
    for (const Touch& t : touches) {
        if (playLift_.count(t.fingerId)) {
            Touch c = t;
            if (!ending(c)) c.phase = TouchPhase::Canceled;
            playTouches.push_back(c);
        }
        if (paused) playHidden_.insert(t.fingerId);
        if (!playHidden_.count(t.fingerId)) playTouches.push_back(t);
        else if (ending(t)) playHidden_.erase(t.fingerId);

        if (uiCancel_.count(t.fingerId)) {
            if (!ending(t)) {
                Touch c = t;
                c.phase = TouchPhase::Canceled;
                uiTouches.push_back(c);
                uiHidden_.insert(t.fingerId);
            }
        } else if (uiHidden_.count(t.fingerId)) {
            if (ending(t)) uiHidden_.erase(t.fingerId);
        } else {
            uiTouches.push_back(t);
        }
    }
    playLift_.clear();
    uiCancel_.clear();
    // SetPaused also hides fingers that had already ended, whose touches are gone by the next
    // frame. Without this sweep such an id would stay hidden when a later touch uses it.
    std::erase_if(playHidden_, [this](int id) { return !Find(id); });
    std::erase_if(uiHidden_, [this](int id) { return !Find(id); });
    for (size_t b = 0; b < kButtons; ++b) {
        if (paused && held[b]) playHiddenButton_[b] = true;
        playHeld[b] = held[b] && !playHiddenButton_[b];
        playDown[b] = down[b] && !playHiddenButton_[b];
        // playLiftButton_ gives play one button up for what it held when the pause began; the real
        // release later stays hidden.
        playUp[b] = (up[b] && !playHiddenButton_[b]) || playLiftButton_[b];
        playLiftButton_[b] = false;
        // Cleared only after playUp is worked out, or the release of a hidden press would show up
        // in play as a button up.
        if (!held[b]) playHiddenButton_[b] = false;
    }
}

// Takes effect at once, without waiting for the next EarlyUpdate. Resuming only clears the flag:
// fingers and buttons already hidden stay so until released.
void InputSystem::SetPaused(bool value) {
    if (paused == value) return;
    paused = value;
    if (!paused) return;
    // What play holds vanishes now and reads as lifted (Canceled, button up) in the next frame.
    for (const Touch& t : playTouches) {
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) continue;
        playLift_.insert(t.fingerId);
        uiCancel_.insert(t.fingerId);
    }
    // Uses the raw list, not playTouches, so fingers play was not seeing are covered as well.
    for (const Touch& t : touches) playHidden_.insert(t.fingerId);
    playTouches.clear();
    for (size_t b = 0; b < kButtons; ++b) {
        // Must read playHeld before it is cleared below, or play would never get its button up.
        if (playHeld[b]) playLiftButton_[b] = true;
        if (held[b]) playHiddenButton_[b] = true;
        playHeld[b] = playDown[b] = playUp[b] = false;
    }
}

void InputSystem::EarlyUpdate() {
    // An ended touch stays readable for the whole frame in which it ended and is removed here, at
    // the start of the next.
    std::erase_if(touches, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    float dt = Time::unscaledDeltaTime();
    for (auto& t : touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
        t.deltaTime = dt;
    }
    down.fill(false);
    up.fill(false);
    keyDown.fill(false);
    keyUp.fill(false);
    beganNow_.clear();
    const Vec3 mouseBefore = mouse;

    // The queue and this frame's events trade lists, so both keep their room between frames.
    std::vector<InputEvent>& pending = pending_;
    pending.clear();
    pending.swap(queue_);
    std::set<int> edged, deferred;
    for (const InputEvent& e : pending) {
        int target = TargetOf(e);
        // A second press or release of the same target waits a frame, so a quick tap is not lost.
        // Began, Moved and Ended in one queue give Began with the move this frame and Ended in the
        // next. Once a target has a deferred event, its later ones are deferred too, to keep their
        // order.
        if (target >= 0 && (deferred.count(target) || (IsEdge(e) && edged.count(target)))) {
            deferred.insert(target);
            queue_.push_back(e);
            continue;
        }
        Apply(e);
        if (target >= 0 && IsEdge(e)) edged.insert(target);
    }
    // The first finger is also the left mouse button.
    if (primary_) {
        if (Touch* t = Find(*primary_)) {
            mouse = Vec3(t->position, 0);
            if (t->phase == TouchPhase::Began) {
                held[0] = true;
                down[0] = true;
            } else if (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) {
                held[0] = false;
                up[0] = true;
                // Fingers already down do not take over; the next one to begin becomes primary.
                primary_.reset();
            }
        } else {
            primary_.reset();
        }
    }
    // A press lands where it lands: only movement while held or hovering counts.
    mouseDelta = down[0] ? Vec2{} : (mouse - mouseBefore).xy();
    UpdateShake(dt);
    // Runs last because the play buttons derive from held, down and up, which the primary finger
    // has just changed.
    RefreshViews();
}

// A hand shaking a phone swings it about ten times a second; the swing's size stays at kShakeG so a
// shake reads the same in every frame of it, keeping gravity's -1 g on z.
void InputSystem::UpdateShake(float dt) {
    if (shakeLeft <= 0) {
        shakeTime = 0;
        accel = tilt;
        return;
    }
    constexpr float kSwing = 0.05f; // seconds each way
    // The direction flips every 0.05 s: at 0.06 s the quotient is 1, giving -1, and at 0.12 s it
    // is 2, giving +1.
    const float side = static_cast<int>(shakeTime / kSwing) % 2 == 0 ? 1.f : -1.f;
    // With -1 on z, this x makes the vector's length exactly kShakeG, since (k² - 1) + 1 = k².
    accel = {side * std::sqrt(Input::kShakeG * Input::kShakeG - 1.f), 0, -1};
    shakeTime += dt;
    shakeLeft -= dt;
    if (shakeLeft < 1e-4f) shakeLeft = 0; // a length of whole frames ends on its last one

}

void InputSystem::Apply(const InputEvent& e) {
    switch (e.kind) {
    case InputEvent::Pointer: ApplyPointer(e); break;
    case InputEvent::Key: {
        auto k = static_cast<size_t>(e.code);
        if (k == 0 || k >= keyHeld.size()) break;
        // A repeated press of a key already held sets no new keyDown.
        if (e.down && !keyHeld[k]) keyHeld[k] = keyDown[k] = true;
        if (!e.down && keyHeld[k]) {
            keyHeld[k] = false;
            keyUp[k] = true;
        }
        break;
    }
    case InputEvent::MouseButton: {
        auto b = static_cast<size_t>(e.code);
        mouse = e.value;
        if (e.down && !held[b]) held[b] = down[b] = true;
        if (!e.down && held[b]) {
            held[b] = false;
            up[b] = true;
        }
        break;
    }
    case InputEvent::MouseMove:
        // While a finger acts as the left button it owns the mouse position, so separate mouse
        // moves are ignored.
        if (!primary_) mouse = e.value;
        break;
    case InputEvent::Accel: tilt = e.value; break;
    // Overlapping shakes do not add up: with 0.5 s left, a request for 0.3 s changes nothing.
    case InputEvent::Shake: shakeLeft = std::max(shakeLeft, e.value.x); break;
    }
}

// Starts, moves or ends one touch. A finger refused while multi-touch is off stays ignored until
// it lifts, even if multi-touch is switched on meanwhile. Began for a finger already down is
// treated as a move.
void InputSystem::ApplyPointer(const InputEvent& e) {
    Vec2 pos = e.value.xy();
    int id = e.code;
    Touch* t = Find(id);
    bool ending = e.phase == TouchPhase::Ended || e.phase == TouchPhase::Canceled;
    if (dropped_.count(id)) {
        if (ending) dropped_.erase(id);
        return;
    }
    if (e.phase == TouchPhase::Began && !t) {
        if (!multiTouch && !touches.empty()) {
            dropped_.insert(id);
            return;
        }
        Touch nt;
        nt.fingerId = id;
        nt.position = pos;
        nt.phase = TouchPhase::Began;
        nt.deltaTime = Time::unscaledDeltaTime();
        touches.push_back(nt);
        beganNow_.insert(id);
        if (!primary_) primary_ = id;
        return;
    }
    if (!t) return; // moves and ends of a finger never seen
    if (e.phase == TouchPhase::Stationary) return;
    // Summed over the frame's events: x going from 10 to 14 to 20 gives a delta of 10, not just
    // the last step of 6.
    t->deltaPosition += pos - t->position;
    t->position = pos;
    if (ending) t->phase = e.phase;
    else if (!beganNow_.count(id)) t->phase = TouchPhase::Moved;
}

// One shared empty list, so the functions that return a reference have something lasting to refer
// to.
const std::vector<Touch>& NoTouches() {
    static const std::vector<Touch> none;
    return none;
}

bool Bit(const std::array<bool, kButtons>& a, int b) { return b >= 0 && b < kButtons && a[static_cast<size_t>(b)]; }

template <size_t N>
bool KeyBit(const std::array<bool, N>& a, KeyCode k) {
    // A negative code becomes a huge index here and fails the bounds test.
    auto i = static_cast<size_t>(k);
    return i < N && a[i];
}

void Queue(const InputEvent& e) {
    // Without an engine there is no system, and the event is dropped.
    if (InputSystem* s = InputSystem::Get()) s->Queue(e);
}

} // namespace

int Input::touchCount() { return static_cast<int>(touches().size()); }

Touch Input::GetTouch(int index) {
    const auto& t = touches();
    return index >= 0 && index < static_cast<int>(t.size()) ? t[static_cast<size_t>(index)] : Touch{};
}

const std::vector<Touch>& Input::touches() {
    InputSystem* s = InputSystem::Current();
    // This is the live list: EarlyUpdate rebuilds it and pausing clears it, so copy it if it must
    // outlast either.
    return s ? s->playTouches : NoTouches();
}

const std::vector<Touch>& Input::uiTouches() {
    InputSystem* s = InputSystem::Current();
    return s ? s->uiTouches : NoTouches();
}

void Input::SetPointersPaused(bool paused) {
    if (InputSystem* s = InputSystem::Get()) s->SetPaused(paused);
}

bool Input::pointersPaused() {
    InputSystem* s = InputSystem::Current();
    return s && s->paused;
}

bool Input::multiTouchEnabled() {
    InputSystem* s = InputSystem::Current();
    return s ? s->multiTouch : true;
}

void Input::SetMultiTouchEnabled(bool enabled) {
    if (InputSystem* s = InputSystem::Get()) s->multiTouch = enabled;
}

Vec3 Input::mousePosition() {
    InputSystem* s = InputSystem::Current();
    return s ? s->mouse : Vec3{};
}

Vec2 Input::mousePositionDelta() {
    auto* s = InputSystem::Current();
    // A pause zeroes the movement, and with it the mouse axes, while mousePosition keeps
    // reporting.
    return s && !s->paused ? s->mouseDelta : Vec2{};
}

float Input::GetAxis(std::string_view axisName) {
    if (axisName == "Mouse X") return mousePositionDelta().x * kMouseAxisSensitivity;
    if (axisName == "Mouse Y") return mousePositionDelta().y * kMouseAxisSensitivity;
    return 0;
}

bool Input::GetMouseButton(int b) { auto* s = InputSystem::Current(); return s && Bit(s->playHeld, b); }
bool Input::GetMouseButtonDown(int b) { auto* s = InputSystem::Current(); return s && Bit(s->playDown, b); }
bool Input::GetMouseButtonUp(int b) { auto* s = InputSystem::Current(); return s && Bit(s->playUp, b); }
// Keys are read unfiltered: pausing the pointers does not hide them.
bool Input::GetKey(KeyCode k) { auto* s = InputSystem::Current(); return s && KeyBit(s->keyHeld, k); }
bool Input::GetKeyDown(KeyCode k) { auto* s = InputSystem::Current(); return s && KeyBit(s->keyDown, k); }
bool Input::GetKeyUp(KeyCode k) { auto* s = InputSystem::Current(); return s && KeyBit(s->keyUp, k); }

bool Input::anyKey() {
    auto* s = InputSystem::Current();
    if (!s) return false;
    auto any = [](const auto& a) { return std::any_of(a.begin(), a.end(), [](bool b) { return b; }); };
    // A touch ending this frame still counts, because it is still in the list.
    return any(s->keyHeld) || any(s->playHeld) || !s->playTouches.empty();
}

bool Input::anyKeyDown() {
    auto* s = InputSystem::Current();
    if (!s) return false;
    auto any = [](const auto& a) { return std::any_of(a.begin(), a.end(), [](bool b) { return b; }); };
    bool began = std::any_of(s->playTouches.begin(), s->playTouches.end(), [](const Touch& t) { return t.phase == TouchPhase::Began; });
    return any(s->keyDown) || any(s->playDown) || began;
}

Vec3 Input::acceleration() {
    InputSystem* s = InputSystem::Current();
    return s ? s->accel : Vec3{};
}

void Input::InjectPointer(int fingerId, TouchPhase phase, Vec2 p) {
    Queue({InputEvent::Pointer, fingerId, phase, false, Vec3(p, 0)});
}

void Input::InjectKey(KeyCode key, bool down) {
    if (key == KeyCode::None || key >= KeyCode::Count) return;
    Queue({InputEvent::Key, static_cast<int>(key), TouchPhase::Began, down, {}});
}

// Sets the resting tilt, which is held back while a shake runs and read again once it is over.
void Input::SetAcceleration(Vec3 a) { Queue({InputEvent::Accel, 0, TouchPhase::Began, false, a}); }

void Input::Shake(float seconds) {
    // Written as a negation so that NaN is turned away too.
    if (!(seconds > 0)) return;
    Queue({InputEvent::Shake, 0, TouchPhase::Began, false, {seconds, 0, 0}});
}

bool Input::shaking() {
    InputSystem* s = InputSystem::Current();
    // Turns true only after EarlyUpdate has applied the queued shake.
    return s && s->shakeLeft > 0;
}

void Input::InjectMouseButton(int button, bool down, Vec2 p) {
    // The left button is sent as finger 0, so a click also appears as a touch and reaches the
    // button state through the primary finger.
    if (button == 0) {
        InjectPointer(0, down ? TouchPhase::Began : TouchPhase::Ended, p);
        return;
    }
    if (button < 0 || button >= kButtons) return;
    Queue({InputEvent::MouseButton, button, TouchPhase::Began, down, Vec3(p, 0)});
}

// Has no effect while a primary finger is down. A drag begun with button 0 is therefore moved with
// InjectPointer, finger 0 and phase Moved.
void Input::InjectMouseMove(Vec2 p) { Queue({InputEvent::MouseMove, 0, TouchPhase::Began, false, Vec3(p, 0)}); }

} // namespace engine
