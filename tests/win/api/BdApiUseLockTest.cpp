// The system-wide try-lock around the communication library's use by the live ink queries.
#include "api/BdApiUseLock.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace {

TEST(BdApiUseLock, OneHolderAndOnlyItReleases)
{
    constexpr DWORD kFirst = 101;
    constexpr DWORD kSecond = 202;
    ASSERT_TRUE(vig::TakeBdApiUseLock(kFirst));
    // Held: nobody else gets it, not even the holder again, and only the holder releases it.
    EXPECT_FALSE(vig::TakeBdApiUseLock(kSecond));
    EXPECT_FALSE(vig::TakeBdApiUseLock(kFirst));
    vig::ReleaseBdApiUseLock(kSecond);
    EXPECT_FALSE(vig::TakeBdApiUseLock(kSecond));
    vig::ReleaseBdApiUseLock(kFirst);
    EXPECT_TRUE(vig::TakeBdApiUseLock(kSecond));
    vig::ReleaseBdApiUseLock(kSecond);
}

TEST(BdApiUseLock, AnotherProcessHoldingTheNameMeansBusy)
{
    // Whoever else has the named mutex open, here a handle of our own standing for another process.
    HANDLE other = ::CreateMutexW(nullptr, FALSE, L"VIGPIC_MUTEX_BDAPI");
    ASSERT_NE(other, nullptr);
    EXPECT_FALSE(vig::TakeBdApiUseLock(7));
    ::CloseHandle(other);
    EXPECT_TRUE(vig::TakeBdApiUseLock(7));
    vig::ReleaseBdApiUseLock(7);
}

} // namespace
