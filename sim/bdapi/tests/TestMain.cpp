#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    // A failing test must never stop at a message box under Wine.
    ::SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
    testing::InitGoogleTest(&argc, argv);
    // Under i386 emulation, 32-bit Wine itself breaks at random points of longer runs (see
    // BdApiSimTest.cpp). There the i386 build runs what depends on the architecture, the exports'
    // calling convention, the size protocol, the replies (also over SNMP) and the raised fault, and
    // leaves the rest to the x86-64 build, which tests the same source. The tests are filtered rather than
    // skipped: runs of skipped tests broke Wine there as well.
    if (std::getenv("VIG_I386_EMULATED") != nullptr && GTEST_FLAG_GET(filter) == "*")
        GTEST_FLAG_SET(filter, "*DeviceId*:*ChannelLists*:*EachFormat*:*FollowsThePrinter*:*RefusedCalls*:"
                               "*AreCounted*:*FaultHookRaises*:*FaultHookLeaves*:*SnmpStatusRequest*");
    return RUN_ALL_TESTS();
}
