#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>

// A program may narrow its run under i386 emulation further by defining this filter.
#ifndef VIG_I386_TEST_FILTER
#define VIG_I386_TEST_FILTER "-*WithTimeOuts"
#endif

int main(int argc, char** argv)
{
    // A failing test must never stop at a message box under Wine.
    ::SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
    testing::InitGoogleTest(&argc, argv);
    // Under i386 emulation 32-bit Wine breaks in long socket waits, and even at a skipped test;
    // tests named "...WithTimeOuts" are left out there (the x86-64 build runs the same code).
    if (std::getenv("VIG_I386_EMULATED") != nullptr && GTEST_FLAG_GET(filter) == "*")
        GTEST_FLAG_SET(filter, VIG_I386_TEST_FILTER);
    return RUN_ALL_TESTS();
}
