#include "engine/core/BackgroundJob.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

using namespace engine;

// Every job is done once, by a background thread or by whoever waits first, and its result reaches
// the one who waits; nothing runs twice however many threads wait.
TEST(BackgroundJobs, EachJobRunsOnceAndItsResultReachesEveryWaiter) {
    std::atomic<int> runs{0};
    std::vector<std::shared_ptr<BackgroundJobOf<int>>> jobs;
    for (int i = 0; i < 64; ++i)
        jobs.push_back(BackgroundWork::Start<int>([i, &runs] {
            ++runs;
            return i * i;
        }));
    std::vector<std::thread> waiters;
    std::atomic<int> wrong{0};
    for (int t = 0; t < 3; ++t)
        waiters.emplace_back([&] {
            for (int i = 63; i >= 0; --i) wrong += jobs[static_cast<size_t>(i)]->Get() != i * i;
        });
    for (auto& w : waiters) w.join();
    EXPECT_EQ(wrong.load(), 0);
    EXPECT_TRUE(BackgroundWork::WaitIdle(10));
    EXPECT_EQ(runs.load(), 64);
}

// A job nobody has started is done by the one who waits for it, so a busy pool never stalls a waiter.
TEST(BackgroundJobs, AWaiterRunsAJobNotYetStartedItself) {
    BackgroundJobOf<std::thread::id> job([] { return std::this_thread::get_id(); });
    EXPECT_FALSE(job.Done());
    EXPECT_EQ(job.Get(), std::this_thread::get_id());
    EXPECT_TRUE(job.Done());
}

// A job that throws is logged and done with an empty result, never left for a waiter to hang on.
TEST(BackgroundJobs, AFailingJobEndsWithAnEmptyResult) {
    auto job = BackgroundWork::Start<std::vector<int>>([]() -> std::vector<int> { throw std::runtime_error("no paint"); });
    EXPECT_TRUE(job->Get().empty());
    EXPECT_TRUE(job->Done());
}
