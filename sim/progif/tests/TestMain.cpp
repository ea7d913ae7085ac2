#include <gtest/gtest.h>

#include <windows.h>

int main(int argc, char** argv)
{
    // A failing test must never stop at a message box under Wine.
    ::SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
    testing::InitGoogleTest(&argc, argv);
#if defined(__i386__) || defined(_M_IX86)
    // The i386 build runs what depends on the architecture: the ordinals, the calling convention
    // of every function with each kind of argument, and the size rule. The rest is the same source
    // and runs in the x86-64 build.
    if (GTEST_FLAG_GET(filter) == "*")
        GTEST_FLAG_SET(filter, "*ExportsByOrdinal*:*FollowsAJob*:*SizeRule*:*CommandsAndAcknowledgements*");
#endif
    return RUN_ALL_TESTS();
}
