// The worker thread that the status and command channels run on: its running flag, its pauses
// that a stop cuts short, and joining from the owner but never from the thread itself.
#include "win/WorkerThread.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>

namespace {

using vig::WorkerThread;

TEST(WorkerThread, RunningFromStartUntilStopAndAPauseEndsAtTheStop)
{
    WorkerThread worker;
    std::atomic<bool> started{false};
    std::atomic<bool> sawRunning{false};
    std::atomic<int> pauses{0};
    ASSERT_TRUE(worker.Start([&] {
        sawRunning = worker.IsRunning();
        started = true;
        // Without the stop this would wait a minute per pause.
        while (worker.Pause(60000)) ++pauses;
    }));
    EXPECT_TRUE(worker.IsRunning());
    while (!started) ::Sleep(1);
    worker.Stop(true);
    EXPECT_FALSE(worker.IsRunning());
    EXPECT_FALSE(worker.Joinable());
    EXPECT_TRUE(sawRunning);
    EXPECT_EQ(pauses, 0);
    EXPECT_FALSE(worker.Pause(60000)) << "a stopped worker does not pause";
}

TEST(WorkerThread, AnEndedThreadIsJoinedBeforeAnotherStarts)
{
    WorkerThread worker;
    std::atomic<int> runs{0};
    ASSERT_TRUE(worker.Start([&] { ++runs; }));
    // The work has ended (or soon will); the thread is still the owner's to join.
    EXPECT_FALSE(worker.Start([&] { ++runs; }));
    EXPECT_TRUE(worker.IsRunning()) << "the flag stays until Stop";
    worker.Join();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(worker.Start(nullptr));
    ASSERT_TRUE(worker.Start([&] { ++runs; }));
    worker.Stop(true);
    EXPECT_EQ(runs, 2);
}

TEST(WorkerThread, TheThreadStoppingItselfIsJoinedByItsOwner)
{
    WorkerThread worker;
    std::atomic<bool> stopped{false};
    ASSERT_TRUE(worker.Start([&] {
        // As a command channel's callback ending its own channel: it cannot wait for itself.
        worker.Stop(true);
        stopped = worker.IsCurrent() && !worker.IsRunning();
    }));
    worker.Join();
    EXPECT_TRUE(stopped);
    EXPECT_FALSE(worker.Joinable());
}

TEST(WorkerThread, GoingAwayStopsAndJoins)
{
    std::atomic<bool> ended{false};
    {
        WorkerThread worker;
        ASSERT_TRUE(worker.Start([&] {
            while (worker.Pause(60000)) {
            }
            ended = true;
        }));
    }
    EXPECT_TRUE(ended);
}

} // namespace
