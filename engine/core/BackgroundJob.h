#pragma once
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

namespace engine {

// Work done on a few background threads (pure CPU work such as painting art). Whoever needs the result
// first and finds it not yet started runs it there, so waiting on a busy pool never costs more than
// doing the work oneself.
class BackgroundJob {
public:
    virtual ~BackgroundJob() = default;
    // Runs the work unless another thread has taken it.
    void Run();
    bool Done() const { return state_.load(std::memory_order_acquire) == kDone; }
    // Runs it here if nobody has started it, else waits until it is done.
    void Wait();

protected:
    virtual void Execute() = 0;

private:
    static constexpr int kQueued = 0, kRunning = 1, kDone = 2;
    std::atomic<int> state_{kQueued};
    std::mutex mutex_;
    std::condition_variable done_;
};

template <class T>
class BackgroundJobOf : public BackgroundJob {
public:
    explicit BackgroundJobOf(std::function<T()> work) : work_(std::move(work)) {}
    // The result, waited for (or made here) first.
    T& Get() {
        Wait();
        return result_;
    }

protected:
    void Execute() override {
        result_ = work_();
        work_ = nullptr;
    }

private:
    std::function<T()> work_;
    T result_{};
};

class BackgroundWork {
public:
    // Queues the job for the background threads.
    static void Submit(std::shared_ptr<BackgroundJob> job);
    template <class T>
    static std::shared_ptr<BackgroundJobOf<T>> Start(std::function<T()> work) {
        auto job = std::make_shared<BackgroundJobOf<T>>(std::move(work));
        Submit(job);
        return job;
    }
    // Waits until nothing is queued or running (tests), at most `timeoutSeconds`; true when idle.
    static bool WaitIdle(double timeoutSeconds);
    // Drops the jobs not started (whoever needs one runs it then) and waits for the running ones, at
    // most `timeoutSeconds`: the engine does so as it ends, before the statics the jobs read go.
    static bool Drain(double timeoutSeconds);
};

} // namespace engine
