#pragma once
#include <chrono>
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "engine/services/TaskRunner.h"

namespace engine {

enum class TaskStatus { Running, RanToCompletion, Faulted, Canceled };

template <class T = void>
class Task;
template <class T = void>
class TaskCompletionSource;

namespace detail {
template <class T>
struct TaskValue {
    using type = T;
};
template <>
struct TaskValue<void> {
    using type = std::monostate;
};

template <class T>
struct TaskState {
    std::mutex m;
    std::condition_variable cv;
    TaskStatus status = TaskStatus::Running;
    typename TaskValue<T>::type value{};
    std::string error;
    std::vector<std::function<void()>> continuations;
};

template <class T>
struct IsTask : std::false_type {};
template <class T>
struct IsTask<Task<T>> : std::true_type {};
} // namespace detail

// The result of an asynchronous service call. Continuations attached with ContinueWith run on a
// worker thread (TaskRunner) once the task has finished, whatever its outcome, as the outside SDKs'
// task continuations do; they must not touch scene objects.
template <class T>
class Task {
public:
    using Value = typename detail::TaskValue<T>::type;

    Task() = default;
    explicit Task(std::shared_ptr<detail::TaskState<T>> s) : s_(std::move(s)) {}

    bool Valid() const { return static_cast<bool>(s_); }
    TaskStatus Status() const {
        if (!s_) return TaskStatus::Faulted;
        std::lock_guard lock(s_->m);
        return s_->status;
    }
    // Finished in any way (done, failed or cancelled).
    bool IsCompleted() const { return Status() != TaskStatus::Running; }
    bool IsCompletedSuccessfully() const { return Status() == TaskStatus::RanToCompletion; }
    bool IsFaulted() const { return Status() == TaskStatus::Faulted; }
    bool IsCanceled() const { return Status() == TaskStatus::Canceled; }
    // The value of a task that ran to completion; a default value otherwise.
    Value Result() const {
        if (!s_) return Value{};
        std::lock_guard lock(s_->m);
        return s_->value;
    }
    std::string Error() const {
        if (!s_) return "no task";
        std::lock_guard lock(s_->m);
        return s_->error;
    }

    // Blocks the calling thread until the task has finished, at most `timeoutSeconds`. For tests and
    // tools; a continuation must not wait on another task.
    bool Wait(double timeoutSeconds) const {
        if (!s_) return true;
        std::unique_lock lock(s_->m);
        return s_->cv.wait_for(lock, std::chrono::duration<double>(timeoutSeconds),
                               [&] { return s_->status != TaskStatus::Running; });
    }

    // `fn(finishedTask)` runs on a worker; the returned task carries its result, or its exception
    // as a fault. A continuation that returns a task is not unwrapped.
    template <class F>
    auto ContinueWith(F fn) const -> Task<std::invoke_result_t<F, Task<T>>> {
        using U = std::invoke_result_t<F, Task<T>>;
        TaskCompletionSource<U> next;
        Task<T> self = *this;
        auto run = [fn = std::move(fn), self, next]() mutable {
            try {
                if constexpr (std::is_void_v<U>) {
                    fn(self);
                    next.SetResult();
                } else {
                    next.SetResult(fn(self));
                }
            } catch (const std::exception& e) {
                next.SetException(e.what());
            } catch (...) {
                next.SetException("unknown exception");
            }
        };
        if (!s_) {
            TaskRunner::Run(std::move(run));
            return next.GetTask();
        }
        {
            std::lock_guard lock(s_->m);
            if (s_->status == TaskStatus::Running) {
                s_->continuations.push_back(std::move(run));
                return next.GetTask();
            }
        }
        TaskRunner::Run(std::move(run));
        return next.GetTask();
    }

    static Task FromResult(Value v = Value{}) {
        TaskCompletionSource<T> s;
        if constexpr (std::is_void_v<T>) s.SetResult();
        else s.SetResult(std::move(v));
        return s.GetTask();
    }
    static Task FromError(std::string message) {
        TaskCompletionSource<T> s;
        s.SetException(std::move(message));
        return s.GetTask();
    }

private:
    std::shared_ptr<detail::TaskState<T>> s_;
};

// The producing side of a Task. The first Set* wins; later ones answer false.
template <class T>
class TaskCompletionSource {
public:
    TaskCompletionSource() : s_(std::make_shared<detail::TaskState<T>>()) {}
    Task<T> GetTask() const { return Task<T>(s_); }

    template <class... A>
    bool SetResult(A&&... value) {
        return Finish(TaskStatus::RanToCompletion, [&](detail::TaskState<T>& s) {
            if constexpr (!std::is_void_v<T>) s.value = typename detail::TaskValue<T>::type(std::forward<A>(value)...);
        });
    }
    bool SetException(std::string message) {
        return Finish(TaskStatus::Faulted, [&](detail::TaskState<T>& s) { s.error = std::move(message); });
    }
    bool SetCanceled() {
        return Finish(TaskStatus::Canceled, [](detail::TaskState<T>& s) { s.error = "canceled"; });
    }

private:
    template <class Setter>
    bool Finish(TaskStatus status, Setter&& set) {
        // A waiter may drop the last other reference as soon as it sees the new status, and this
        // source may go with it: work on a copy, and notify before unlocking.
        auto state = s_;
        std::vector<std::function<void()>> continuations;
        {
            std::lock_guard lock(state->m);
            if (state->status != TaskStatus::Running) return false;
            set(*state);
            state->status = status;
            continuations.swap(state->continuations);
            state->cv.notify_all();
        }
        for (auto& c : continuations) TaskRunner::Run(std::move(c));
        return true;
    }
    std::shared_ptr<detail::TaskState<T>> s_;
};

} // namespace engine
