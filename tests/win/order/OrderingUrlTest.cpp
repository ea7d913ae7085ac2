// The ordering addresses through the library's exports, as the driver calls them: PrGetNavixUrl
// for every category from the driver's registry values and through the URL-lookup library
// (sim/navix), with the ink-level part of the ordering address read from the simulated printer, and
// PrVendSameDrvs starting the calling program (ordering_caller, OrderingCaller.cpp) once for every
// printer of the driver.

#include "ProfileValue.h"
#include "ReferencePrinter.h"
#include "RegistryValues.h"
#include "SimulatedPrinters.h"
#include "TestFiles.h"
#include "TraceCapture.h"

#include "trace/TraceScope.h"
#include "win/MessagePump.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using GetNavixUrlFunction = int(WINAPI*)(LPCWSTR, LPCWSTR, LPCWSTR, LPCWSTR, DWORD, LPCWSTR, LPDWORD, LPWSTR);

constexpr wchar_t kOrderKey[] = L"Software\\NORVA\\NORVA PX-S100 Series IO_URL";
constexpr wchar_t kSupportKey[] = L"software\\NORVA\\NORVA PX-S100 Series TS_URL\\A";
constexpr wchar_t kNavixKey[] = L"Software\\NORVA\\SimNavix";
constexpr wchar_t kCallerKey[] = L"Software\\NORVA\\SimOrderingCaller";
constexpr wchar_t kDebugKey[] = L"Software\\Norva\\VIG3\\Debug";
constexpr wchar_t kMarker[] = L"NAVIX";

// What the reference package holds (sim/driver/package) and the lookup library answers (sim/navix).
const std::wstring kOrderUrl = L"https://ink.example.test/order?model=PX-S100";
const std::wstring kIntroUrl = L"https://ink.example.test/smart-intro?model=PX-S100";
const std::wstring kPrefix = L"https://ink.example.test/go?to="; // string 31085 of the English module
const std::wstring kSupportUrl = L"https://support.example.test/px-s100";
const std::wstring kModelName = L"PX-S100 Series"; // the data file's "ModelNameI"
// The levels the simulated printer reports (BK 100, CY 45, MA not available, YE 100; the model has
// four inks, so the fifth and sixth are missing).
const std::wstring kLevels = L"&inks=6&bk=100&cy=45&ma=NA&ye=100&i5=NA&i6=NA";
const std::wstring kHeader = L"&mdl=PX-S100&geo=122";

std::wstring Lookup(const wchar_t* page, const std::wstring& rest = L"")
{
    return std::wstring(L"https://navix.example.test/") + page + L"?model=" + kModelName + rest;
}

struct Answer {
    int result = -99;
    DWORD size = 0;
    std::wstring text;
};

using vigtest::ProfileValue;

class OrderingUrlTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The library reads its trace switch when it loads.
        vigtest::LibraryLogOnAtLoad();
        s_library = ::LoadLibraryW(VIGCORE_NAME);
        if (s_library)
            s_getUrl = reinterpret_cast<GetNavixUrlFunction>(
                reinterpret_cast<void*>(::GetProcAddress(s_library, "PrGetNavixUrl")));
        std::string error;
        s_started = s_printers.Start(error);
        if (!s_started) std::fprintf(stderr, "simulated printers: %s\n", error.c_str());
    }
    static void TearDownTestSuite()
    {
        s_printers.Stop();
        vigtest::LibraryLogOff();
    }

    void SetUp() override
    {
        ASSERT_NE(s_getUrl, nullptr) << "vigcore with PrGetNavixUrl";
        ASSERT_TRUE(s_started) << s_printers.Log();
        ASSERT_TRUE(s_printers.Reset());
        ASSERT_TRUE(s_printers.Local({"ink BK 100", "ink CY 45", "ink MA n", "ink YE 100"}));
        m_nation.SetString(L"122");
        m_support.SetString(kSupportUrl);
        m_reported.Delete();
    }

    static Answer Ask(DWORD category, const wchar_t* additional = nullptr, DWORD size = 4096,
                      const wchar_t* port = vigtest::kPort)
    {
        Answer answer;
        std::vector<wchar_t> buffer(size / sizeof(wchar_t) + 1, L'\x2A2A');
        answer.size = size;
        answer.result = s_getUrl(vigtest::kPrinter, vigtest::kDriver, port, vigtest::kModel, category, additional,
                                 &answer.size, buffer.data());
        if (answer.result == 0) answer.text.assign(buffer.data());
        return answer;
    }

    static inline HMODULE s_library = nullptr;
    static inline GetNavixUrlFunction s_getUrl = nullptr;
    static inline vigtest::SimulatedPrinters s_printers;
    static inline bool s_started = false;

    vigtest::ScopedRegValue m_nation{kDebugKey, L"Debug_Nation"};
    vigtest::ScopedRegValue m_support{kSupportKey, L"TSupportURL", HKEY_LOCAL_MACHINE};
    vigtest::ScopedRegValue m_reported{kNavixKey, L"ReportedLength"};
    vigtest::ScopedRegValue m_orderUrl{kOrderKey, L"INK_OrderURL", HKEY_LOCAL_MACHINE};
    vigtest::ScopedRegValue m_smartUrl{kOrderKey, L"INK_SmartURL", HKEY_LOCAL_MACHINE};
    vigtest::ScopedRegValue m_introUrl{kOrderKey, L"INK_IntroURL", HKEY_LOCAL_MACHINE};
};

TEST_F(OrderingUrlTest, EveryCategoryFromTheDriversValuesOrThroughTheLookupLibrary)
{
    const struct {
        const char* what;
        DWORD category;
        const wchar_t* additional;
        std::wstring expected;
    } cases[] = {
        {"support page", 6, nullptr, kSupportUrl},
        {"ordering page: prefix, header and levels", 2, nullptr, kPrefix + kOrderUrl + kHeader + kLevels},
        {"promotion page", 11, nullptr, kIntroUrl},
        {"smart ordering page: the marker", 7, nullptr, Lookup(L"smart")},
        {"smart ordering page with the caller's text", 7, L"src=driver", Lookup(L"smart", L"&src=driver")},
        {"another category", 20, L"src=driver", Lookup(L"manual", L"&src=driver")},
    };
    const vigtest::TraceCapture trace;
    const DWORD calls = vigtest::ReadDword(kNavixKey, L"Calls").value_or(0);
    const DWORD frees = vigtest::ReadDword(kNavixKey, L"Frees").value_or(0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Answer answer = Ask(c.category, c.additional);
        EXPECT_EQ(answer.result, 0);
        EXPECT_EQ(answer.text, c.expected);
        EXPECT_EQ(answer.size, (c.expected.size() + 1) * sizeof(wchar_t));
    }
    // The library was asked three times, got the model name and released each of its answers.
    EXPECT_EQ(vigtest::ReadDword(kNavixKey, L"Calls").value_or(0), calls + 3);
    EXPECT_EQ(vigtest::ReadDword(kNavixKey, L"Frees").value_or(0), frees + 3);
    EXPECT_EQ(vigtest::ReadString(kNavixKey, L"LastModel"), kModelName);
    for (const wchar_t* line : {L"Category : NX_CT_ELINK", L"Category : NX_CT_BUYINK", L"Category : NX_CT_SINTRO",
                                L"Category : NX_CT_SMART", L"get printer status", L"release printer status"})
        EXPECT_GE(trace.Count(line), 1) << std::string(line, line + std::wcslen(line));
    EXPECT_GE(trace.Count(L"csNavixDll = " + vigtest::DriverDirectory() + L"\\PXNAVX32.DLL"), 1) << "full path";
}

TEST_F(OrderingUrlTest, TheMarkerSendsEachCategoryToTheLookupLibrary)
{
    m_orderUrl.SetString(kMarker);
    m_introUrl.SetString(kMarker);
    m_support.SetString(kMarker);
    const struct {
        const char* what;
        DWORD category;
        const wchar_t* additional;
        std::wstring expected;
    } cases[] = {
        {"support page", 6, nullptr, Lookup(L"support")},
        // The levels without their leading "&" and no header, in front of the caller's text.
        {"ordering page", 2, nullptr, Lookup(L"buy", kLevels)},
        {"ordering page with the caller's text", 2, L"src=driver", Lookup(L"buy", kLevels + L"&src=driver")},
        {"promotion page", 11, nullptr, Lookup(L"smart-intro")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Answer answer = Ask(c.category, c.additional);
        EXPECT_EQ(answer.result, 0);
        EXPECT_EQ(answer.text, c.expected);
    }
    // Without the ink-level part the caller's text goes on alone.
    const ProfileValue off(L"EnableStatUrl", L"0");
    EXPECT_EQ(Ask(2, L"src=driver").text, Lookup(L"buy", L"&src=driver"));
    EXPECT_EQ(Ask(2).text, Lookup(L"buy"));
}

TEST_F(OrderingUrlTest, TheInkLevelPartFollowsTheModelsSwitchesAndTakesItsTextsAsText)
{
    EXPECT_EQ(Ask(2).text, kPrefix + kOrderUrl + kHeader + kLevels);
    {
        const ProfileValue noHeader(L"EnableStUrlHdr", L"0");
        EXPECT_EQ(Ask(2).text, kPrefix + kOrderUrl + kLevels);
    }
    {
        const ProfileValue off(L"EnableStatUrl", L"0");
        EXPECT_EQ(Ask(2).text, kPrefix + kOrderUrl);
    }
    {
        // The model's text is inserted as it stands: its "%" are never read as conversions.
        const ProfileValue model(L"IOURLMDL", L"PX%s%d%n%%S100%");
        EXPECT_EQ(Ask(2).text, kPrefix + kOrderUrl + L"&mdl=PX%s%d%n%%S100%&geo=122" + kLevels);
    }
    {
        // An unknown nation counts as 0.
        m_nation.Delete();
        vigtest::ScopedRegValue geo(L"Control Panel\\International\\Geo", L"Nation");
        geo.Delete();
        EXPECT_EQ(Ask(2).text, kPrefix + kOrderUrl + L"&mdl=PX-S100&geo=0" + kLevels);
        m_nation.SetString(L"122");
    }
    // Every level the printer does not report as a percentage is "NA" (the levels 252-255).
    ASSERT_TRUE(s_printers.Local({"ink BK r", "ink CY i", "ink MA n", "ink YE w"}));
    EXPECT_EQ(Ask(2).text, kPrefix + kOrderUrl + kHeader + L"&inks=6&bk=NA&cy=NA&ma=NA&ye=NA&i5=NA&i6=NA");
}

TEST_F(OrderingUrlTest, TheSizeProtocolAndWhatIsNotFound)
{
    // A 20-character address: 42 bytes with its terminator.
    m_introUrl.SetString(L"https://a.test/12345");
    std::vector<wchar_t> buffer(32, L'\x2A2A');
    DWORD size = 10;
    EXPECT_EQ(s_getUrl(vigtest::kPrinter, vigtest::kDriver, vigtest::kPort, vigtest::kModel, 11, nullptr, &size,
                       buffer.data()),
              2);
    EXPECT_EQ(size, 42u);
    EXPECT_TRUE(std::all_of(buffer.begin(), buffer.end(), [](wchar_t c) { return c == L'\x2A2A'; }))
        << "the buffer is untouched";
    size = 42;
    EXPECT_EQ(s_getUrl(vigtest::kPrinter, vigtest::kDriver, vigtest::kPort, vigtest::kModel, 11, nullptr, &size,
                       buffer.data()),
              0);
    EXPECT_EQ(std::wstring(buffer.data()), L"https://a.test/12345");
    EXPECT_EQ(buffer[21], L'\x2A2A');
    // The lookup library's answers follow the same protocol.
    const Answer small = Ask(7, nullptr, 10);
    EXPECT_EQ(small.result, 2);
    EXPECT_EQ(small.size, (Lookup(L"smart").size() + 1) * sizeof(wchar_t));

    // Nothing for the category: 1, and the size as it was.
    m_support.Delete();
    EXPECT_EQ(Ask(6).result, 1) << "no support address";
    EXPECT_EQ(Ask(6).size, 4096u);
    EXPECT_EQ(Ask(0).result, 1) << "a category the lookup library does not know";
    m_smartUrl.Delete();
    EXPECT_EQ(Ask(7).result, 1) << "no smart ordering page";
    m_introUrl.SetString(L"");
    EXPECT_EQ(Ask(11).result, 1) << "an empty promotion page";
    m_orderUrl.Delete();
    EXPECT_EQ(Ask(2).result, 1) << "no ordering page";
    // A printer that cannot be stored.
    EXPECT_EQ(Ask(2, nullptr, 4096, L"").result, -1);
}

TEST_F(OrderingUrlTest, ALookupLibraryThatMisreportsItsLengthIsNotReadPast)
{
    const std::wstring smart = Lookup(L"smart");
    const struct {
        DWORD reported;
        int result;
        std::wstring text;
    } cases[] = {
        {5000, 0, smart},             // longer than its text: the text ends at its terminator
        {0x7FFFFFFF, 0, smart},       // far beyond any address
        {12, 0, smart.substr(0, 12)}, // shorter: only what it reported
        {0, 1, L""},                  // nothing
        {0xFFFFFFFF, 1, L""},         // negative
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "reported " << c.reported);
        m_reported.SetDword(c.reported);
        const Answer answer = Ask(7);
        EXPECT_EQ(answer.result, c.result);
        EXPECT_EQ(answer.text, c.text);
    }
}

TEST_F(OrderingUrlTest, TheLookupLibraryIsFoundThroughTheDataFileInItsFolderOnly)
{
    const std::wstring dir = vigtest::DriverDirectory();
    const std::wstring dataFile = dir + L"\\PXS100.DAT";
    const vigtest::RestoredFile restored(dataFile);
    constexpr wchar_t kSection[] = L"User Mode Printer Driver Information";
    const auto set = [&](const wchar_t* key, const wchar_t* value) {
        ASSERT_TRUE(::WritePrivateProfileStringW(kSection, key, value, dataFile.c_str()));
    };
    // The 32-bit name first; when it is empty, the other one. The model's name: "ModelNameI", else the
    // driver section's "DeviceName".
    set(L"NavixModuleI32", L"");
    set(L"ModelNameI", L"");
    EXPECT_EQ(Ask(7).text, L"https://navix.example.test/smart?model=NORVA PX-S100");
    set(L"NavixModuleI32", L"PXNAVXMISSING.DLL");
    EXPECT_EQ(Ask(7).result, 1) << "the named library is missing";
    // Only a file of the data file's folder: no other folder, no search.
    for (const wchar_t* name : {L"..\\3\\PXNAVX.DLL", L"C:\\windows\\system32\\PXNAVX.DLL", L"sub\\PXNAVX.DLL"}) {
        set(L"NavixModuleI32", name);
        EXPECT_EQ(Ask(7).result, 1) << std::string(name, name + std::wcslen(name));
    }
    // A library that does not look up addresses.
    set(L"NavixModuleI32", L"PXBMP.DLL");
    EXPECT_EQ(Ask(7).result, 1);
    // A library without NX_freeW: its answer is released with GlobalFree.
    set(L"NavixModuleI32", L"PXNAVXNF.DLL");
    set(L"ModelNameI", L"PX-S100 Series");
    const DWORD frees = vigtest::ReadDword(kNavixKey, L"Frees").value_or(0);
    EXPECT_EQ(Ask(7).text, Lookup(L"smart"));
    EXPECT_EQ(vigtest::ReadDword(kNavixKey, L"Frees").value_or(0), frees);
}

// PrVendSameDrvs: the calling program from a folder with a blank in its name, so that only a quoted
// path (or the application name) starts it.
class SameDriversTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_dir = L"C:\\vig ordering test";
        vigtest::MakeDirs(m_dir);
        m_program = m_dir + L"\\ink order.exe";
        ASSERT_TRUE(::CopyFileW((vigtest::ProgramDir() + L"\\ordering_caller.exe").c_str(), m_program.c_str(), FALSE));
        // A program that a path cut at its first blank would start.
        ASSERT_TRUE(::CopyFileW((vigtest::ProgramDir() + L"\\ordering_caller.exe").c_str(), L"C:\\vig.exe", FALSE));
        vigtest::DeleteTree(kCallerKey);
    }
    void TearDown() override
    {
        ::DeleteFileW(m_program.c_str());
        ::DeleteFileW(L"C:\\vig.exe");
        ::RemoveDirectoryW(m_dir.c_str());
        vigtest::DeleteTree(kCallerKey);
    }

    // Runs the calling program until it ends; its exit code (the export's result), -1 when it did not end.
    long Call(const wchar_t* mode) const
    {
        std::wstring command = L"\"" + m_program + L"\" call \"" + vigtest::ProgramDir() + L"\\" + VIGCORE_NAME +
                               L"\" \"" + vigtest::kDriver + L"\" \"" + vigtest::kModel + L"\" \"" + mode + L"\"";
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        PROCESS_INFORMATION process{};
        if (!::CreateProcessW(m_program.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                              &process))
            return -1;
        DWORD code = static_cast<DWORD>(-1);
        if (::WaitForSingleObject(process.hProcess, 60000) != WAIT_OBJECT_0 ||
            !::GetExitCodeProcess(process.hProcess, &code))
            code = static_cast<DWORD>(-1);
        ::CloseHandle(process.hThread);
        ::CloseHandle(process.hProcess);
        return static_cast<long>(code);
    }

    // The command lines of the starts recorded, once `count` have come (or what came within 60 s).
    static std::multiset<std::wstring> Starts(DWORD count)
    {
        vig::PumpMessagesUntil([&] { return vigtest::ReadDword(kCallerKey, L"Count").value_or(0) >= count; }, 60000);
        std::multiset<std::wstring> starts;
        const DWORD recorded = vigtest::ReadDword(kCallerKey, L"Count").value_or(0);
        for (DWORD i = 1; i <= recorded; ++i)
            starts.insert(vigtest::ReadString(kCallerKey, (L"Start" + std::to_wstring(i)).c_str()).value_or(L""));
        return starts;
    }

    std::wstring Expected(const wchar_t* flag, const wchar_t* printer, const wchar_t* port) const
    {
        return L"\"" + m_program + L"\" " + flag + L" /T \"MENU\" /P \"" + printer + L"\" /O\"" + port + L"\" /D \"" +
               vigtest::kDriver + L"\" /M \"" + vigtest::kModel + L"\"";
    }

    std::wstring m_dir;
    std::wstring m_program;
};

TEST_F(SameDriversTest, MenuStartsTheCallerOncePerPrinterOfTheDriverWithItsPathQuoted)
{
    // The driver's ink-shop library is installed: smart mode.
    EXPECT_EQ(Call(L"MENU"), 1);
    EXPECT_EQ(Starts(2), (std::multiset<std::wstring>{Expected(L"/ASMRT", vigtest::kPrinter, vigtest::kPort),
                                                      Expected(L"/ASMRT", vigtest::kNetPrinter, vigtest::kNetPort)}));
    vigtest::DeleteTree(kCallerKey);
    {
        const vigtest::MovedAside away(vigtest::DriverDirectory() + L"\\PXVENDI.DLL");
        ASSERT_TRUE(away.Moved());
        EXPECT_EQ(Call(L"MENU"), 1);
        EXPECT_EQ(Starts(2), (std::multiset<std::wstring>{Expected(L"/A", vigtest::kPrinter, vigtest::kPort),
                                                          Expected(L"/A", vigtest::kNetPrinter, vigtest::kNetPort)}));
    }
}

TEST_F(SameDriversTest, OtherModesStartNothing)
{
    vigtest::LibraryLogOnAtLoad();
    for (const wchar_t* mode : {L"AUTO20", L"AUTO00", L"menu", L""}) EXPECT_EQ(Call(mode), 1);
    // The log starts with a byte-order mark.
    const std::wstring log = vigtest::U16LE(vigtest::ReadBytes(vig::TraceScope::LogPath()), 2);
    vigtest::LibraryLogOff();
    EXPECT_NE(log.find(L"Mode = \"AUTO20\""), std::wstring::npos) << "the calls were made";
    EXPECT_EQ(log.find(L"StartProgram"), std::wstring::npos) << "nothing was started";
    EXPECT_EQ(vigtest::ReadDword(kCallerKey, L"Count"), std::nullopt);
}

} // namespace
