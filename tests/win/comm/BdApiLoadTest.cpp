// Loading the communication library by reference count, and which file is loaded.
#include "BdApiTestSupport.h"
#include "TestFiles.h"

#include "comm/CBdApi.h"

#include <gtest/gtest.h>

namespace {

using namespace bdapitest;
using vig::CBdApi;
using vig::CBdApiBase;

class BdApiLoadTest : public BdApiTest {};

TEST_F(BdApiLoadTest, FirstHandleLoadsAndLastUnloads)
{
    TraceCapture trace;
    CBdApiBase& base = CBdApiBase::Instance();
    {
        CBdApi first;
        EXPECT_EQ(base.RefCount(), 1);
        EXPECT_TRUE(first.IsEnable());
        EXPECT_TRUE(SamePath(LoadedLibraryPath(), vigtest::DriverDirectory() + L"\\BDAPI.DLL")) << LoadedLibraryPath();
        {
            CBdApi second;
            EXPECT_EQ(base.RefCount(), 2);
            EXPECT_TRUE(second.IsEnable());
        }
        EXPECT_EQ(base.RefCount(), 1);
        EXPECT_TRUE(base.IsLoaded());
        EXPECT_TRUE(first.IsEnable());
    }
    EXPECT_EQ(base.RefCount(), 0);
    EXPECT_FALSE(base.IsLoaded());
    EXPECT_FALSE(base.IsEnabled());
    EXPECT_EQ(::GetModuleHandleW(L"BDAPI.DLL"), nullptr);

    // One initialisation for both handles, released once (the library answers -1 to a release
    // without an initialisation), and the file named by the driver's install script.
    EXPECT_EQ(trace.Count(L"After:BDInitialize(), m_hBdApi : 0, m_bEnable : 1\n"), 1) << Narrow(trace.Text());
    EXPECT_EQ(trace.Count(L"After:BDRelease(), result : 0\n"), 1);
    EXPECT_EQ(trace.Count(L"After:FreeLibrary()\n"), 1);
    EXPECT_EQ(trace.Count(L"Before:LoadLibrary(BDAPI.DLL)\n"), 1);
    EXPECT_EQ(trace.Count(L"[2nd]LoadLibrary"), 0);

    // The next handle loads and initialises the library again.
    CBdApi again;
    EXPECT_TRUE(again.IsEnable());
    EXPECT_EQ(trace.Count(L"After:BDInitialize(), m_hBdApi : 0, m_bEnable : 1\n"), 2);
}

TEST_F(BdApiLoadTest, SessionReferenceKeepsTheLibraryLoaded)
{
    CBdApiBase& base = CBdApiBase::Instance();
    base.AddRef();
    { CBdApi handle; }
    EXPECT_EQ(base.RefCount(), 1);
    EXPECT_TRUE(base.IsEnabled());
    EXPECT_FALSE(LoadedLibraryPath().empty());

    base.Release();
    base.Release(); // never below 0
    EXPECT_EQ(base.RefCount(), 0);
    base.Destroy();
    EXPECT_FALSE(base.IsLoaded());
    base.Destroy(); // nothing loaded: nothing to do
    EXPECT_FALSE(base.IsLoaded());
}

TEST_F(BdApiLoadTest, UnloadKeepsTheDeviceIdAndDropsTheChannelList)
{
    CBdApiBase& base = CBdApiBase::Instance();
    std::wstring first;
    {
        CBdApi handle;
        first = handle.GetDeviceID(vig::kAddressByPrinter, kLocalPrinter);
        EXPECT_EQ(first, kDeviceId);
        EXPECT_EQ(base.BDGetAvailableChannel(vig::kAddressByPrinter, kLocalPrinter), 2);
    }
    EXPECT_EQ(base.ChannelCount(), -1);
    EXPECT_TRUE(base.ChannelList().empty());
    // Not enabled: nothing is answered, not even from the cache.
    EXPECT_EQ(base.BDGetDeviceID(vig::kAddressByPrinter, kLocalPrinter), L"");

    ASSERT_TRUE(Sim({"printer local", "set deviceid MFG:NORVA;MDL:CHANGED;"}));
    CBdApi handle;
    EXPECT_EQ(handle.GetDeviceID(vig::kAddressByPrinter, kLocalPrinter), first);
    // The channel list is asked anew: the network printer has one channel.
    EXPECT_EQ(base.BDGetAvailableChannel(vig::kAddressByPrinter, kNetworkPrinter), 1);
}

// Which file the binding loads for a driver: the install path followed by the driver's "BDAPI32",
// else the library found by the standard search (this program's folder holds one).
struct LoadCase {
    const char* why;
    const wchar_t* printer;
    const wchar_t* driver;
    const wchar_t* named; // the file tried in the driver directory; null when none is tried
    bool fromDriverDirectory;
};

const LoadCase kLoadCases[] = {
    {"the driver's library", kLocalPrinter, kDriver, L"BDAPI.DLL", true},
    {"a file that is no library", L"VIG BiDi V7 Printer", L"VIG BiDi V7 Test Driver", L"BIDI7.DAT", false},
    {"a missing file", L"VIG BiDi V3 Printer", L"VIG BiDi V3 Test Driver", L"BDAPI3.DLL", false},
    {"no file named", L"VIG BiDi Plain Printer", L"VIG BiDi Plain Test Driver", nullptr, false},
    {"no such printer", L"No Such Printer", L"No Such Driver", nullptr, false},
};

TEST_F(BdApiLoadTest, LibraryFileComesFromTheDriverOrTheStandardSearch)
{
    for (const LoadCase& c : kLoadCases) {
        SCOPED_TRACE(c.why);
        UseIdentity(c.printer, c.driver, L"BIDI:", L"BIDI-TEST");
        TraceCapture trace;
        {
            CBdApi handle;
            EXPECT_TRUE(handle.IsEnable());
            const std::wstring expected =
                (c.fromDriverDirectory ? vigtest::DriverDirectory() : vigtest::ProgramDir()) + L"\\BDAPI.DLL";
            EXPECT_TRUE(SamePath(LoadedLibraryPath(), expected)) << LoadedLibraryPath();
            // Whichever file it is, it serves the printers.
            EXPECT_EQ(handle.GetDeviceID(vig::kAddressByPrinter, kLocalPrinter), kDeviceId);
        }
        CBdApiBase::Instance().ClearDeviceIdForTest();
        EXPECT_EQ(trace.Count(L"Before:[2nd]LoadLibrary(BDAPI.DLL)\n"), c.fromDriverDirectory ? 0 : 1)
            << Narrow(trace.Text());
        if (c.named) {
            // The install path and the name with nothing put between them.
            EXPECT_EQ(trace.Count(L"strBdapiFileName = " + vigtest::DriverDirectory() + L"\\" + c.named + L"\n"), 1)
                << Narrow(trace.Text());
        } else {
            EXPECT_EQ(trace.Count(L"strBdapiFileName"), 0);
        }
    }
}

} // namespace
