/*
 * Checks how tasks hand results to their continuations, and that a value shared between two
 * threads is read whole. A completion source finishes a task by hand, each continuation receives
 * the finished task, and its return value or exception becomes the outcome of the next one. Waits
 * are capped so a lost continuation fails the test instead of hanging it.
 */
#include "engine/services/SharedValue.h"
#include "engine/services/Task.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>

using namespace engine;

namespace {

TEST(TaskTest, ContinuationsRunOffTheCallingThreadInChainOrder) {
    auto mainId = std::this_thread::get_id();
    TaskCompletionSource<int> source;
    // Both flags start true, so a continuation that never ran would fail the checks below.
    std::atomic<bool> firstOnMain{true}, secondOnMain{true};
    auto chain = source.GetTask()
                     .ContinueWith([&](Task<int> t) {
                         firstOnMain = std::this_thread::get_id() == mainId;
                         return t.Result() * 2;
                     })
                     .ContinueWith([&](Task<int> t) {
                         secondOnMain = std::this_thread::get_id() == mainId;
                         return std::to_string(t.Result());
                     });
    EXPECT_FALSE(chain.IsCompleted());
    // Set only after the chain is built, which makes the incomplete check above certain. 21
    // doubles to 42, then becomes text.
    source.SetResult(21);
    ASSERT_TRUE(chain.Wait(5));
    EXPECT_EQ(chain.Result(), "42");
    EXPECT_FALSE(firstOnMain.load());
    EXPECT_FALSE(secondOnMain.load());
}

TEST(TaskTest, ContinuationSeesEachOutcomeAndItsThrowFaultsTheNextTask) {
    struct Case {
        const char* name;
        std::function<void(TaskCompletionSource<void>&)> finish;
        TaskStatus seen;
    };
    std::vector<Case> cases = {
        {"done", [](auto& s) { s.SetResult(); }, TaskStatus::RanToCompletion},
        {"fault", [](auto& s) { s.SetException("boom"); }, TaskStatus::Faulted},
        {"cancel", [](auto& s) { s.SetCanceled(); }, TaskStatus::Canceled},
    };
    for (auto& c : cases) {
        TaskCompletionSource<void> s;
        c.finish(s);
        // Attached after the task finished: still runs, on a worker.
        auto next = s.GetTask().ContinueWith([](Task<void> t) { return t.Status(); });
        ASSERT_TRUE(next.Wait(5)) << c.name;
        EXPECT_EQ(next.Result(), c.seen) << c.name;
    }
    TaskCompletionSource<void> s;
    // The explicit int is needed: a body that only throws would otherwise be deduced as void.
    auto thrown = s.GetTask().ContinueWith([](Task<void>) -> int { throw std::runtime_error("bad value"); });
    s.SetResult();
    ASSERT_TRUE(thrown.Wait(5));
    EXPECT_TRUE(thrown.IsFaulted());
    EXPECT_EQ(thrown.Error(), "bad value");
    // The first outcome wins.
    EXPECT_FALSE(s.SetException("late"));
    EXPECT_TRUE(s.GetTask().IsCompletedSuccessfully());
}

TEST(TaskTest, SharedValuePublishesWholeValuesAcrossThreads) {
    SharedValue<std::string> value(std::string(1000, 'a'));
    std::atomic<bool> stop{false};
    std::thread writer([&] {
        for (int i = 0; i < 2000; ++i) value.Set(std::string(1000, i % 2 ? 'b' : 'a'));
        stop = true;
    });
    bool torn = false;
    while (!stop) {
        std::string s = value.Get();
        // A string mixing 'a' and 'b', or of another length, would mean a read overlapped a write.
        if (s.size() != 1000 || s.find_first_not_of(s[0]) != std::string::npos) torn = true;
    }
    // Joined before the locals that the writer captured by reference go out of scope.
    writer.join();
    EXPECT_FALSE(torn);
}

} // namespace
