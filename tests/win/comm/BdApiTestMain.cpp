#include "BdApiTestSupport.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    // A failing test must never stop at a message box under Wine.
    ::SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
    testing::InitGoogleTest(&argc, argv);
    // Under i386 emulation 32-bit Wine breaks at random points of longer runs. There the run keeps
    // what depends on the architecture (the functions' calling convention, the size protocol) and
    // leaves the rest to the x86-64 build, which tests the same source. The exception guard's
    // cases are left out there too: after an exception raised inside the library the emulated
    // process breaks at its next network call ("wine client error", "stack smashing detected"),
    // while the guard's own tests (seh_tests) pass there; give the filter to run them anyway.
    if (std::getenv("VIG_I386_EMULATED") != nullptr && GTEST_FLAG_GET(filter) == "*")
        GTEST_FLAG_SET(filter, "BdApiLoadTest.FirstHandleLoadsAndLastUnloads:BdApiCacheTest.SizeProtocol*:"
                               "BdApiChannelTest.StatusReplyThroughTheHandle:"
                               "BdApiChannelTest.CommandChannelSendsAndReceives");
    const int result = RUN_ALL_TESTS();
    bdapitest::StopPrinters();
    return result;
}
