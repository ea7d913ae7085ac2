// Waiting with the message pump: what ends the wait and what it must leave for the caller's loop.
#include "win/MessagePump.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <thread>

namespace {

TEST(MessagePump, AConditionMadeTrueByAnotherThreadWithoutAMessageEndsTheWait)
{
    std::atomic<bool> done{false};
    std::thread worker([&done] {
        ::Sleep(100);
        done = true;
    });
    EXPECT_TRUE(vig::PumpMessagesUntil([&done] { return done.load(); }, 10000));
    worker.join();
}

TEST(MessagePump, WithoutTheConditionTheWaitEndsAtTheDeadline)
{
    EXPECT_FALSE(vig::PumpMessagesUntil([] { return false; }, 50));
}

TEST(MessagePump, AQuitMessageEndsTheWaitAndStaysForTheThreadsOwnLoop)
{
    ::PostQuitMessage(5);
    EXPECT_FALSE(vig::PumpMessagesUntil([] { return false; }, 10000));
    MSG msg{};
    ASSERT_TRUE(::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 5u);
}

} // namespace
