#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/Object.h"

namespace engine {

class Component;

// Shared by the owner's list and the scheduler's wait entries; it finds its own shared handle when a
// routine waits, without a search through its owner.
struct RoutineState : std::enable_shared_from_this<RoutineState> {
    Component* owner = nullptr; // null for routines the engine runs on its own
    std::coroutine_handle<> root;
    bool running = false;
    bool stopped = false;
    bool done = false;
};

// A routine is a C++20 coroutine: `Routine Blink() { co_await WaitForSeconds(0.5f); ... }`.
// Start it with Component::StartCoroutine; co_await another Routine to run it nested.
class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        std::coroutine_handle<> parent;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto& p = h.promise();
                if (p.state && p.state->stopped) return std::noop_coroutine();
                if (p.parent) return p.parent;
                if (p.state) p.state->done = true;
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = o.h_;
            o.h_ = {};
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }

    bool Valid() const { return static_cast<bool>(h_); }
    Handle Release() {
        Handle h = h_;
        h_ = {};
        return h;
    }

    // Awaiting a routine runs it nested: it starts at once and the caller goes on when it ends.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) {
        h_.promise().parent = parent;
        h_.promise().state = parent.promise().state;
        return h_;
    }
    void await_resume() const noexcept {}

private:
    Handle h_;
};

// Handle to a started routine; empty when the routine could not start.
class Coroutine {
public:
    Coroutine() = default;
    explicit Coroutine(std::shared_ptr<RoutineState> s) : s_(s) {}
    bool IsRunning() const {
        auto s = s_.lock();
        return s && !s->done && !s->stopped;
    }
    explicit operator bool() const { return !s_.expired(); }
    std::shared_ptr<RoutineState> State() const { return s_.lock(); }

private:
    std::weak_ptr<RoutineState> s_;
};

namespace detail {
enum class WaitKind { Frame, Seconds, Realtime, Until, While, EndOfFrame, Fixed };
struct Wait {
    WaitKind kind = WaitKind::Frame;
    double target = 0;
    std::function<bool()> pred;
};
void Register(Routine::Handle h, Wait wait);
} // namespace detail

template <detail::WaitKind K>
struct SimpleWait {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { detail::Register(h, detail::Wait{K, 0, {}}); }
    void await_resume() const noexcept {}
};
using NextFrame = SimpleWait<detail::WaitKind::Frame>;
using WaitForEndOfFrame = SimpleWait<detail::WaitKind::EndOfFrame>;
using WaitForFixedUpdate = SimpleWait<detail::WaitKind::Fixed>;

// Scaled game time.
struct WaitForSeconds {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
    float seconds;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

// The awaiters below keep their data on the heap behind a plain pointer, so that they are trivially
// destructible: GCC 12 can destroy a temporary awaiter of a co_await twice, which must not matter.

// Polled once a frame, from the next frame on.
struct WaitUntil {
    std::function<bool()>* pred;
    explicit WaitUntil(std::function<bool()> p) : pred(new std::function<bool()>(std::move(p))) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) {
        std::unique_ptr<std::function<bool()>> owned(std::exchange(pred, nullptr));
        if (owned) detail::Register(h, detail::Wait{detail::WaitKind::Until, 0, std::move(*owned)});
    }
    void await_resume() const noexcept {}
};

struct WaitWhile {
    std::function<bool()>* pred;
    explicit WaitWhile(std::function<bool()> p) : pred(new std::function<bool()>(std::move(p))) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) {
        std::unique_ptr<std::function<bool()>> owned(std::exchange(pred, nullptr));
        if (owned) detail::Register(h, detail::Wait{detail::WaitKind::While, 0, std::move(*owned)});
    }
    void await_resume() const noexcept {}
};

// Waits for a routine started elsewhere to end (or be stopped).
// Not an aggregate on purpose: GCC 12 destroys a brace-initialised aggregate operand of co_await
// twice, which here released the routine's weak handle twice and corrupted the heap.
struct WaitForRoutine {
    std::weak_ptr<RoutineState>* routine;
    explicit WaitForRoutine(const Coroutine& c) : routine(new std::weak_ptr<RoutineState>(c.State())) {}
    bool await_ready() const noexcept {
        auto s = routine ? routine->lock() : nullptr;
        return !s || s->done || s->stopped;
    }
    void await_suspend(Routine::Handle h) {
        std::weak_ptr<RoutineState> w = *routine;
        delete routine;
        routine = nullptr;
        detail::Register(h, detail::Wait{detail::WaitKind::Until, 0, [w] {
                                             auto s = w.lock();
                                             return !s || s->done || s->stopped;
                                         }});
    }
    void await_resume() noexcept {
        delete routine;
        routine = nullptr;
    }
};

// Runs every routine of the engine in the phases of the main loop.
class RoutineScheduler {
public:
    static Coroutine Start(Routine routine, Component* owner);
    static void Stop(const std::shared_ptr<RoutineState>& state);
    static void StopAllOf(Component* owner);
    static void RunFrame();
    static void RunFixed();
    static void RunEndOfFrame();
    static void Clear();
    static size_t Pending();
};

} // namespace engine
