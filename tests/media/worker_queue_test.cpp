#include "media/detail/worker_queue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace sorivane::media::detail {
namespace {

// What a job leaves: its number and the thread that did it, on the heap
// so that a result nobody frees shows as a leak under the sanitizers.
struct Outcome {
    int number;
    std::thread::id thread;
};

// Jobs are numbers; a job waits while the gate is closed and takes
// `number` milliseconds less than 20, so later jobs finish sooner.
class WorkerQueueTest : public ::testing::Test {
protected:
    using Queue = WorkerQueue<int, Outcome*>;

    std::unique_ptr<Queue> MakeQueue(unsigned workers) {
        return std::make_unique<Queue>(
            workers,
            [this](const int& number) {
                ++started;
                while (!gateOpen) std::this_thread::sleep_for(std::chrono::milliseconds(1));
                std::this_thread::sleep_for(std::chrono::milliseconds(number < 20 ? 20 - number : 0));
                return new Outcome{number, std::this_thread::get_id()};
            },
            [this](Outcome*& outcome) {
                if (outcome != nullptr) ++discarded;
                delete outcome;
                outcome = nullptr;
            });
    }

    static void UntilTrue(const std::function<bool()>& done) {
        for (int i = 0; i < 5000 && !done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_TRUE(done());
    }

    std::atomic<bool> gateOpen{true};
    std::atomic<int> started{0};
    std::atomic<int> discarded{0};
};

TEST_F(WorkerQueueTest, JobsRunOffTheCallingThreadAndArePickedUpInTheOrderQueued) {
    auto queue = MakeQueue(4);
    std::vector<std::uint64_t> ids;
    for (int number = 0; number < 12; ++number) ids.push_back(queue->Submit(number));
    EXPECT_GT(queue->Pending(), 0);
    UntilTrue([&] { return queue->Pending() == 0; });
    EXPECT_EQ(queue->Untaken(), 12);

    const auto finished = queue->TakeFinished();
    ASSERT_EQ(finished.size(), ids.size());
    for (std::size_t i = 0; i < finished.size(); ++i) {
        EXPECT_EQ(finished[i].id, ids[i]);
        EXPECT_EQ(finished[i].result->number, static_cast<int>(i));
        EXPECT_NE(finished[i].result->thread, std::this_thread::get_id());
        delete finished[i].result;
    }
    EXPECT_EQ(queue->Untaken(), 0);
    EXPECT_TRUE(queue->TakeFinished().empty());
}

TEST_F(WorkerQueueTest, WaitDoesAJobNoWorkerStartedOnTheCallingThread) {
    auto queue = MakeQueue(1);
    gateOpen = false;
    const std::uint64_t blocking = queue->Submit(1);
    UntilTrue([&] { return started == 1; });  // the one worker is held
    const std::uint64_t waiting = queue->Submit(2);
    gateOpen = true;
    std::unique_ptr<Outcome> mine(queue->Wait(waiting));
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->number, 2);
    EXPECT_EQ(mine->thread, std::this_thread::get_id());
    // And a running one is waited for.
    std::unique_ptr<Outcome> theirs(queue->Wait(blocking));
    ASSERT_NE(theirs, nullptr);
    EXPECT_NE(theirs->thread, std::this_thread::get_id());
    EXPECT_EQ(queue->Wait(blocking), nullptr);  // taken already
}

TEST_F(WorkerQueueTest, JobsNotCountedAreLeftOutOfTheCounts) {
    auto queue = MakeQueue(1);
    gateOpen = false;
    queue->Submit(1, false);
    queue->Submit(2);
    EXPECT_EQ(queue->Pending(), 1);
    gateOpen = true;
    UntilTrue([&] { return queue->Pending() == 0; });
    UntilTrue([&] { return queue->Untaken() == 1; });
    for (const auto& finished : queue->TakeFinished()) delete finished.result;
}

TEST_F(WorkerQueueTest, ACancelledJobsResultIsFreedWhereverItIs) {
    auto queue = MakeQueue(1);
    gateOpen = false;
    const std::uint64_t running = queue->Submit(1);
    UntilTrue([&] { return started == 1; });
    const std::uint64_t queued = queue->Submit(2);
    queue->Cancel(queued);
    queue->Cancel(running);
    EXPECT_EQ(queue->Pending(), 0);
    bool ready = true;
    EXPECT_EQ(queue->TakeIfDone(running, &ready), nullptr);
    EXPECT_FALSE(ready);  // still running, result or not
    gateOpen = true;
    UntilTrue([&] { return discarded == 1; });
    EXPECT_EQ(started, 1);  // the queued one never ran

    const std::uint64_t done = queue->Submit(3);
    UntilTrue([&] { return queue->Untaken() == 1; });
    queue->Cancel(done);
    EXPECT_EQ(discarded, 2);
    EXPECT_EQ(queue->TakeIfDone(done, &ready), nullptr);
    EXPECT_TRUE(ready);
}

TEST_F(WorkerQueueTest, StopWithJobsPendingJoinsAndFreesEverything) {
    auto queue = MakeQueue(2);
    std::vector<std::uint64_t> ids;
    for (int number = 0; number < 40; ++number) ids.push_back(queue->Submit(number));
    UntilTrue([&] { return started >= 2; });
    queue->Stop();
    EXPECT_LT(started, 40);  // the queued jobs were dropped
    EXPECT_EQ(discarded, started.load());  // every result was freed
    EXPECT_EQ(queue->Pending(), 0);
    EXPECT_EQ(queue->Untaken(), 0);
    bool ready = false;
    EXPECT_EQ(queue->TakeIfDone(ids.back(), &ready), nullptr);
    EXPECT_TRUE(ready);
    EXPECT_EQ(queue->Wait(ids.back()), nullptr);

    // The queue works again after a stop, and its end frees what is left.
    const std::uint64_t again = queue->Submit(5);
    std::unique_ptr<Outcome> outcome(queue->Wait(again));
    ASSERT_NE(outcome, nullptr);
    EXPECT_EQ(outcome->number, 5);
    queue->Submit(6);
    queue->Submit(7);
    queue.reset();
}

}  // namespace
}  // namespace sorivane::media::detail
