#include "engine/routine/Routine.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
struct RoutineAccess {
    static std::vector<std::shared_ptr<RoutineState>>& List(Component* c) { return c->routines_; }
};
namespace {

struct Entry {
    std::shared_ptr<RoutineState> state;
    std::coroutine_handle<> leaf;
    detail::Wait wait;
    int64_t frame;
};

struct Lists {
    std::vector<Entry> frame, fixed, endOfFrame;
    std::vector<Entry> spare; // scratch for RunList, empty between runs
    // States of routines with no owner component, kept alive while they run.
    std::vector<std::shared_ptr<RoutineState>> ownerless;
};
Lists g;

void Finish(const std::shared_ptr<RoutineState>& s) {
    if (s->root) {
        auto root = s->root;
        s->root = {};
        root.destroy();
    }
    if (s->owner) {
        auto& list = RoutineAccess::List(s->owner);
        auto it = std::find(list.begin(), list.end(), s);
        if (it != list.end()) list.erase(it);
    } else {
        std::erase(g.ownerless, s);
    }
}

void Resume(const std::shared_ptr<RoutineState>& s, std::coroutine_handle<> h) {
    s->running = true;
    h.resume();
    s->running = false;
    if (s->done || s->stopped) Finish(s);
}

bool Gone(const Entry& e) { return e.state->stopped || e.state->done || !e.state->root; }

bool HasPredicate(const Entry& e) {
    return e.wait.kind == detail::WaitKind::Until || e.wait.kind == detail::WaitKind::While;
}

bool Ready(const Entry& e) {
    using K = detail::WaitKind;
    int64_t now = Time::frameCount();
    switch (e.wait.kind) {
    case K::Frame: return now > e.frame;
    case K::Seconds: return now > e.frame && Time::time() >= e.wait.target;
    case K::Realtime: return now > e.frame && Time::unscaledTime() >= e.wait.target;
    case K::Until: return now > e.frame && e.wait.pred();
    case K::While: return now > e.frame && !e.wait.pred();
    default: return true;
    }
}

// `spare` is an empty vector kept between frames: swapping with it instead of building a new list
// each frame keeps both allocations alive, so thousands of waiting routines cost no allocation.
void RunList(std::vector<Entry>& list, std::vector<Entry>& spare, bool checkReady) {
    if (list.empty()) return;
    std::vector<Entry>& current = spare;
    current.swap(list); // resumed routines register into the (now empty) list
    size_t kept = 0;
    for (size_t i = 0; i < current.size(); ++i) {
        Entry& e = current[i];
        // Timed waits are tested on the entry alone, so a frame touches the state (a cache miss for
        // each of thousands of routines) only of those that wake; a stopped one just waits out its
        // time. Predicates may read objects that died with a stopped routine: test the state first.
        bool ready = true;
        if (checkReady) {
            if (HasPredicate(e) && Gone(e)) continue;
            try {
                ready = Ready(e);
            } catch (const std::exception& ex) {
                Log::Error(std::string("A routine's wait condition failed: ") + ex.what());
                Finish(e.state);
                continue;
            }
        }
        if (ready && Gone(e)) continue;
        if (ready) {
            auto state = std::move(e.state);
            Resume(state, e.leaf);
        } else {
            if (kept != i) current[kept] = std::move(e);
            ++kept;
        }
    }
    current.erase(current.begin() + static_cast<std::ptrdiff_t>(kept), current.end());
    // Entries registered while resuming went into `list`; keep the waiting ones ahead of them.
    current.insert(current.end(), std::make_move_iterator(list.begin()), std::make_move_iterator(list.end()));
    list.clear();
    list.swap(current);
}

} // namespace

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("A routine failed and was stopped: ") + e.what());
    } catch (...) {
        Log::Error("A routine failed and was stopped");
    }
    if (state) state->stopped = true;
}

void detail::Register(Routine::Handle h, Wait wait) {
    RoutineState* raw = h.promise().state;
    if (!raw || raw->stopped) return;
    auto s = raw->weak_from_this().lock();
    if (!s) return;
    Entry e{s, h, std::move(wait), Time::frameCount()};
    switch (e.wait.kind) {
    case WaitKind::EndOfFrame: g.endOfFrame.push_back(std::move(e)); break;
    case WaitKind::Fixed: g.fixed.push_back(std::move(e)); break;
    default: g.frame.push_back(std::move(e)); break;
    }
}

void WaitForSeconds::await_suspend(Routine::Handle h) {
    detail::Register(h, detail::Wait{detail::WaitKind::Seconds, double(Time::time()) + seconds, {}});
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) {
    detail::Register(h, detail::Wait{detail::WaitKind::Realtime, double(Time::unscaledTime()) + seconds, {}});
}

Coroutine RoutineScheduler::Start(Routine routine, Component* owner) {
    if (!routine.Valid()) return {};
    if (owner && (!owner->IsAlive() || !owner->gameObject() || !owner->gameObject()->activeInHierarchy())) {
        Log::Warning("A routine could not start because its object '" + (owner->gameObject() ? owner->gameObject()->name : std::string("?")) +
                     "' is inactive");
        return {};
    }
    auto h = routine.Release();
    auto s = std::make_shared<RoutineState>();
    s->owner = owner;
    s->root = h;
    h.promise().state = s.get();
    if (owner) RoutineAccess::List(owner).push_back(s);
    else g.ownerless.push_back(s);
    Coroutine handle(s);
    Resume(s, h);
    return handle;
}

void RoutineScheduler::Stop(const std::shared_ptr<RoutineState>& s) {
    if (!s || s->stopped || s->done) return;
    s->stopped = true;
    if (!s->running) Finish(s);
}

void RoutineScheduler::StopAllOf(Component* owner) {
    if (!owner || RoutineAccess::List(owner).empty()) return;
    auto copy = RoutineAccess::List(owner);
    for (auto& s : copy) Stop(s);
}

void RoutineScheduler::RunFrame() { RunList(g.frame, g.spare, true); }
void RoutineScheduler::RunFixed() { RunList(g.fixed, g.spare, false); }
void RoutineScheduler::RunEndOfFrame() { RunList(g.endOfFrame, g.spare, false); }

void RoutineScheduler::Clear() {
    auto ownerless = g.ownerless;
    for (auto& s : ownerless) Stop(s);
    g = Lists{};
}

size_t RoutineScheduler::Pending() { return g.frame.size() + g.fixed.size() + g.endOfFrame.size(); }

} // namespace engine
