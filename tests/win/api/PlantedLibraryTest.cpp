// Libraries planted where a program runs: this program lives in a folder of its own with only the
// library (vigcore) beside it, and runs in a folder that holds a library under each of the names the
// library loads (BDAPI.DLL, the older generations' BDAPI3.DLL and BDAPI4.DLL, the utility library),
// which is also first on PATH. The planted libraries leave a mark when they are loaded; the
// monitoring session, the one-shot status query and the version panel's sources load none of them,
// and the driver's own communication library still serves its printer.
#include "ReferencePrinter.h"
#include "SimulatedPrinters.h"
#include "TestFiles.h"

#include "resource/VersionPanelSource.h"
#include "win/ProcAddress.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

namespace {

using vigtest::kDriver;
using vigtest::kModel;
using vigtest::kPort;
using vigtest::kPrinter;

// A test driver that names "BDAPI3.DLL", which it does not install, and states no generation.
constexpr wchar_t kOldPrinter[] = L"VIG BiDi V3 Printer";
constexpr wchar_t kOldDriver[] = L"VIG BiDi V3 Test Driver";
constexpr wchar_t kOldPort[] = L"BIDI301";
constexpr wchar_t kOldModel[] = L"BIDI-3";

const wchar_t* const kPlantedNames[] = {L"BDAPI.DLL", L"BDAPI3.DLL", L"BDAPI4.DLL", L"PXUTIL.DLL"};

struct Library {
    using StartFn = int(WINAPI*)(HWND, LPCWSTR, LPCWSTR, LPCWSTR, LPCWSTR, LPCWSTR, LPCWSTR, LPVOID);
    using ChannelFn = int(WINAPI*)(LPDWORD);
    using StatusFn = int(WINAPI*)(int, LPDWORD, LPDWORD, LPDWORD, LPINT, LPINT);
    using EndFn = int(WINAPI*)();
    using QueryFn = int(WINAPI*)(LPCWSTR, LPBYTE*, LPBYTE);
    using ReleaseFn = void(WINAPI*)(LPBYTE);

    HMODULE module = nullptr;
    StartFn start = nullptr;
    ChannelFn channel = nullptr;
    StatusFn status = nullptr;
    EndFn end = nullptr;
    QueryFn query = nullptr;
    ReleaseFn release = nullptr;

    // By its full path: the test is about what the library loads, not how it is found.
    bool Load()
    {
        module = ::LoadLibraryW((vigtest::ProgramDir() + L"\\" + VIGCORE_NAME).c_str());
        return module &&
               vig::BindProc(module, "PrMonitoringStart", start) & vig::BindProc(module, "PrGetChannel", channel) &
                   vig::BindProc(module, "PrGetStatus", status) & vig::BindProc(module, "PrMonitoringEnd", end) &
                   vig::BindProc(module, "PrGetPrinterStatus2", query) &
                   vig::BindProc(module, "PrReleasePrinterStatus", release);
    }
};

class PlantedLibraries : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_folder = vigtest::FreshTempDir(L"planted");
        const std::wstring standIn = vigtest::ProgramDir() + L"\\STANDIN.DLL";
        for (const wchar_t* name : kPlantedNames)
            if (!::CopyFileW(standIn.c_str(), (s_folder + L"\\" + name).c_str(), FALSE)) s_error = "planting";
        ::SetCurrentDirectoryW(s_folder.c_str());
        wchar_t path[32767] = {};
        ::GetEnvironmentVariableW(L"PATH", path, 32767);
        ::SetEnvironmentVariableW(L"PATH", (s_folder + L";" + path).c_str());
        if (!s_library.Load())
            s_error = "vigcore with its exports";
        else if (!s_printers.Start(s_error, 1500))
            s_error = "simulator: " + s_error;
    }
    static void TearDownTestSuite() { s_printers.Stop(); }

    void SetUp() override
    {
        ASSERT_TRUE(s_error.empty()) << s_error;
        for (const wchar_t* name : kPlantedNames) ::DeleteFileW((s_folder + L"\\" + name + L".ran").c_str());
    }

    // The planted libraries that were loaded.
    static std::vector<std::wstring> Marks()
    {
        std::vector<std::wstring> marks;
        for (const wchar_t* name : kPlantedNames)
            if (vigtest::Exists(s_folder + L"\\" + name + L".ran")) marks.push_back(name);
        return marks;
    }
    static std::string Names(const std::vector<std::wstring>& names)
    {
        std::string text;
        for (const std::wstring& name : names) text += std::string(name.begin(), name.end()) + " ";
        return text;
    }

    static inline std::wstring s_folder;
    static inline std::string s_error;
    static inline Library s_library;
    static inline vigtest::SimulatedPrinters s_printers;
};

TEST_F(PlantedLibraries, TheSessionUsesTheDriversLibraryAndNoPlantedOne)
{
    // The driver's own file serves the printer.
    ASSERT_EQ(s_library.start(nullptr, kPrinter, kDriver, kPort, kModel, nullptr, nullptr, nullptr), 0);
    DWORD channel = 0;
    EXPECT_EQ(s_library.channel(&channel), 0);
    DWORD popup = 0, sound = 0, printing = 0;
    int real = -1, simple = -1;
    EXPECT_EQ(s_library.status(0, &popup, &sound, &printing, &real, &simple), 1);
    EXPECT_EQ(real, 1) << "the idle printer is ready";
    wchar_t loaded[MAX_PATH] = {};
    ::GetModuleFileNameW(::GetModuleHandleW(L"BDAPI.DLL"), loaded, MAX_PATH);
    EXPECT_EQ(_wcsicmp(loaded, (vigtest::DriverDirectory() + L"\\BDAPI.DLL").c_str()), 0);
    EXPECT_EQ(s_library.end(), 0);

    // A driver whose named file is missing: the search for "BDAPI.DLL" reaches neither this folder
    // nor PATH, and finds none in the program's and the system's folders.
    EXPECT_EQ(s_library.start(nullptr, kOldPrinter, kOldDriver, kOldPort, kOldModel, nullptr, nullptr, nullptr), 1);
    EXPECT_TRUE(Marks().empty()) << Names(Marks());
}

TEST_F(PlantedLibraries, TheOneShotQueryLoadsNoPlantedLibrary)
{
    LPBYTE buffer = nullptr;
    const int result = s_library.query(kPrinter, &buffer, nullptr);
    EXPECT_GT(result, 0);
    s_library.release(buffer);
    // An older generation's bare name: not in the program's or the system's folders, so none.
    buffer = nullptr;
    EXPECT_EQ(s_library.query(kOldPrinter, &buffer, nullptr), -53);
    s_library.release(buffer);
    EXPECT_TRUE(Marks().empty()) << Names(Marks());
}

TEST_F(PlantedLibraries, TheVersionPanelProbesTheDriversLibrary)
{
    const vig::CommLibraryInputs comm = vig::GatherCommLibraryInputs({kDriver, kModel, kPrinter});
    EXPECT_TRUE(comm.fileName == u"BDAPI.DLL");
    EXPECT_NE(comm.envInfo, vig::EnvInfoProbe::NotProbed);
    EXPECT_NE(comm.envInfo, vig::EnvInfoProbe::NotLoaded) << "the driver's library is found";
    EXPECT_TRUE(Marks().empty()) << Names(Marks());
}

// The planted files are where the standard search looks: a bare load finds them.
TEST_F(PlantedLibraries, TheStandardSearchWouldFindThem)
{
    const HMODULE planted = ::LoadLibraryW(L"BDAPI3.DLL");
    ASSERT_NE(planted, nullptr);
    ::FreeLibrary(planted);
    EXPECT_EQ(Names(Marks()), "BDAPI3.DLL ");
}

} // namespace
