// The launcher stand-in as the simulated driver installs it: what it records of its options and
// parameter file, which files it deletes, how it answers the requests it cannot serve, and how it
// opens a status window through the driver's status-monitor library.

#include "datfile/DriverPaths.h"
#include "launch/LauncherStart.h"
#include "launch/ParameterFile.h"
#include "portable/ParameterText.h"
#include "win/WinText.h"

#include "ReferencePrinter.h"
#include "RegTestDriver.h"
#include "RegistryValues.h"
#include "TestFiles.h"
#include "win/Handles.h"

#include <gtest/gtest.h>

#include <optional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Key under HKEY_CURRENT_USER that both sides use: the launcher leaves the record of its latest
// run here, and the tests set Quiet in it.
constexpr wchar_t kSimKey[] = L"Software\\NORVA\\SimLauncher";
constexpr wchar_t kStubKey[] = L"Software\\NORVA\\VIGLauncherTest\\PrnDll";
constexpr DWORD kTimeoutMs = 120000;

// Used for failure messages only, since it loses text: each code unit from 0x80 up becomes a
// question mark.
std::string Narrow(const std::wstring& text)
{
    std::string out;
    for (wchar_t c : text) out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    return out;
}

// Asks for the size first and then for the data. A missing value and one of another type both give
// nullopt, so callers can tell them from an empty text.
std::optional<std::wstring> UserText(const wchar_t* key, const wchar_t* name)
{
    DWORD size = 0;
    if (::RegGetValueW(HKEY_CURRENT_USER, key, name, RRF_RT_REG_SZ, nullptr, nullptr, &size) != ERROR_SUCCESS)
        return std::nullopt;
    std::wstring value(size / sizeof(wchar_t), L'\0');
    if (::RegGetValueW(HKEY_CURRENT_USER, key, name, RRF_RT_REG_SZ, nullptr, value.data(), &size) != ERROR_SUCCESS)
        return std::nullopt;
    // The size is in bytes and counts the terminating zero: "abc" comes back as 8 bytes, that is 4
    // characters, and is cut to 3. The test for 0 keeps the subtraction from wrapping around.
    value.resize(size / sizeof(wchar_t) > 0 ? size / sizeof(wchar_t) - 1 : 0);
    return value;
}

std::optional<DWORD> UserNumber(const wchar_t* key, const wchar_t* name)
{
    DWORD value = 0;
    DWORD size = sizeof value;
    if (::RegGetValueW(HKEY_CURRENT_USER, key, name, RRF_RT_REG_DWORD, nullptr, &value, &size) != ERROR_SUCCESS)
        return std::nullopt;
    return value;
}

// A missing value gives an empty list, so a caller can't tell it from a stored list without
// entries.
std::vector<std::wstring> UserTexts(const wchar_t* key, const wchar_t* name)
{
    DWORD size = 0;
    std::vector<std::wstring> values;
    if (::RegGetValueW(HKEY_CURRENT_USER, key, name, RRF_RT_REG_MULTI_SZ, nullptr, nullptr, &size) != ERROR_SUCCESS)
        return values;
    std::wstring data(size / sizeof(wchar_t), L'\0');
    if (::RegGetValueW(HKEY_CURRENT_USER, key, name, RRF_RT_REG_MULTI_SZ, nullptr, data.data(), &size) != ERROR_SUCCESS)
        return values;
    // Each entry ends with a zero and the list with one more. For "R", 0, "E", 0, 0 the loop takes
    // R at 0 and E at 2, then stops at 4, where an entry would begin with a zero.
    for (std::size_t at = 0; at < data.size() && data[at] != L'\0';) {
        const std::size_t end = data.find(L'\0', at);
        values.push_back(data.substr(at, end - at));
        at = end + 1;
    }
    return values;
}

// The replacement text lets a test expect that a value is absent with the same comparison it uses
// for present ones.
std::wstring Record(const wchar_t* name) { return UserText(kSimKey, name).value_or(L"(none)"); }

// Failure shows as an empty path, which SetUp turns into a failed assertion.
std::wstring InstalledLauncher()
{
    std::wstring path;
    vig::GetDriverFilePath(L"N_SRUN", L"VGRUN01.EXE", {vigtest::kDriver, vigtest::kModel, vigtest::kPrinter}, path);
    return path;
}

// Runs the launcher with these arguments and waits for it; its exit code, or -1.
int RunLauncher(const std::wstring& launcher, const std::wstring& arguments)
{
    // The path is quoted because it may hold spaces and no separate application name is passed.
    // CreateProcessW may write into the command line, so it needs this modifiable string.
    std::wstring command = L"\"" + launcher + L"\" " + arguments;
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!::CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return -1;
    const vig::UniqueHandle thread(process.hThread);
    const vig::UniqueHandle handle(process.hProcess);
    // Running out of time gives the same -1 as a failed start; the tests expect exit codes 0 to 3
    // only, so either one fails them.
    if (::WaitForSingleObject(handle.Get(), kTimeoutMs) != WAIT_OBJECT_0) return -1;
    DWORD exitCode = 0;
    ::GetExitCodeProcess(handle.Get(), &exitCode);
    return static_cast<int>(exitCode);
}

// Asks for the full path, not the bare name, so the tests can pass the result to the launcher and
// check the same file afterwards. It uses EXPECT because ASSERT can't be used in a function that
// returns a value.
std::wstring WriteFile(const std::wstring& text)
{
    std::wstring path;
    EXPECT_TRUE(vig::WriteParameterFile(text, path, false));
    return path;
}

std::wstring Wide(const std::u16string& text) { return vig::ToWide(text); }

std::wstring LengthOption(const wchar_t* name, const std::wstring& value)
{
    return Wide(vig::LengthOption(vig::ToU16(name), vig::ToU16(value)));
}

// The zero becomes part of the string's length and so reaches the file; one written inside a plain
// literal would end the text during conversion.
std::wstring WithZero(std::wstring text)
{
    text.push_back(L'\0');
    return text;
}

class LauncherSimTest : public testing::Test {
protected:
    void SetUp() override
    {
        // With Quiet set the launcher records that its message box was not shown, so the runs
        // don't have to wait for a box to close.
        vigtest::WriteDword(kSimKey, L"Quiet", 1);
        m_launcher = InstalledLauncher();
        // A fatal failure here keeps the test body from running with an empty path; TearDown still
        // runs.
        ASSERT_FALSE(m_launcher.empty()) << "the driver package has no launcher";
    }
    void TearDown() override { vigtest::DeleteValue(kSimKey, L"Quiet"); }

    std::wstring m_launcher;
};

TEST_F(LauncherSimTest, TheDriverPackageInstallsTheLauncherWhereItsScriptPoints)
{
    wchar_t dir[MAX_PATH] = {};
    DWORD needed = 0;
    // The buffer size is wanted in bytes, hence sizeof and not MAX_PATH. The null server and
    // environment mean this machine and its current environment.
    ASSERT_TRUE(::GetPrinterDriverDirectoryW(nullptr, nullptr, 1, reinterpret_cast<BYTE*>(dir), sizeof dir, &needed));
    EXPECT_EQ(m_launcher, std::wstring(dir) + L"\\3\\VGRUN01.EXE");
    std::wstring viaScript;
    // Looks the entry up for the network printer, while m_launcher was found for kPrinter: both
    // must lead to the same file.
    ASSERT_TRUE(
        vig::GetDriverRegString(L"N_SRUN", {vigtest::kDriver, vigtest::kModel, vigtest::kNetPrinter}, viaScript));
    EXPECT_EQ(viaScript, m_launcher);
}

TEST_F(LauncherSimTest, TheStatusWindowsTrayEntryRequestThroughTheLibrarysStart)
{
    // Read before the start, so the loop below can tell this run from earlier ones. It waits for
    // the count and for LastOutcome together, at most 1200 times 100 ms, the same two minutes as
    // kTimeoutMs.
    const DWORD calls = UserNumber(kSimKey, L"Calls").value_or(0);
    const std::wstring text = Wide(vig::EntryIconRequestText(u"NORVA PX-S100"));
    std::wstring name;
    ASSERT_TRUE(vig::WriteParameterFile(text, name, true));
    const std::wstring path = vig::ParameterFilePath(name);
    ASSERT_TRUE(vig::StartLauncher(m_launcher, name));
    // Not waited for by the start: the record tells when it is done.
    for (int i = 0;
         i < 1200 && !(UserNumber(kSimKey, L"Calls").value_or(0) == calls + 1 && UserText(kSimKey, L"LastOutcome"));
         ++i)
        ::Sleep(100);

    EXPECT_EQ(UserNumber(kSimKey, L"Calls").value_or(0), calls + 1);
    EXPECT_EQ(Record(L"LastCommandLine"), m_launcher + L" /FU \"" + name + L"\"");
    // Options from the command line come first, then those of the file in their order. A flag
    // without a value is recorded by its name alone.
    EXPECT_EQ(UserTexts(kSimKey, L"LastOptions"),
              (std::vector<std::wstring>{L"FU=" + name, L"TD", L"P=NORVA PX-S100"}));
    EXPECT_EQ(Record(L"LastFileName"), path) << "the bare name is found in the temporary folder";
    EXPECT_EQ(Record(L"LastFileText"), text);
    EXPECT_EQ(Record(L"LastRequest"), L"EntryIcon");
    EXPECT_EQ(Record(L"LastOutcome"), L"message box not shown (Quiet)");
    EXPECT_FALSE(vigtest::Exists(path)) << "the launcher deletes the file it read";
}

TEST_F(LauncherSimTest, RequestsItCannotServeAreRecordedAndTheirFilesDeleted)
{
    struct Case {
        const char* what;
        std::wstring text;
        std::wstring request;
        // What the launcher should record after FU. The digits behind an option name are the
        // length of its value and are dropped: /P13 "NORVA PX-S100" has 13 characters between the
        // quotes and is recorded as P=NORVA PX-S100.
        std::vector<std::wstring> fileOptions;
    } cases[] = {
        {"the tray icon's preferences",
         L"/P13 \"NORVA PX-S100\"\n/O6 \"USB001\"\n/M7 \"PX-S100\"\n/E",
         L"Preferences",
         {L"P=NORVA PX-S100", L"O=USB001", L"M=PX-S100", L"E"}},
        {"the status window's launcher button, with its terminating zero",
         WithZero(L"/P13 \"NORVA PX-S100\"\n/D20 \"NORVA PX-S100 Series\"\n/M7 \"PX-S100\"\n/HWND \"65552\"\n/SPL"),
         L"LauncherPanel",
         {L"P=NORVA PX-S100", L"D=NORVA PX-S100 Series", L"M=PX-S100", L"HWND=65552", L"SPL"}},
        {"a flag it has no meaning for", L"/P \"NORVA PX-S100\"\n/R\n", L"Other", {L"P=NORVA PX-S100", L"R"}},
        {"no printer and no port", L"/M \"PX-S100\"\n", L"NoPrinter", {L"M=PX-S100"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::wstring path = WriteFile(c.text);
        // A request that can't be served still counts as a normal end, so the exit code is 0.
        EXPECT_EQ(RunLauncher(m_launcher, L"/FU \"" + path + L"\""), 0);
        std::vector<std::wstring> options{L"FU=" + path};
        options.insert(options.end(), c.fileOptions.begin(), c.fileOptions.end());
        EXPECT_EQ(UserTexts(kSimKey, L"LastOptions"), options);
        // The recorded text stops at the first zero. Without one, find returns npos and substr
        // keeps the whole text.
        EXPECT_EQ(Record(L"LastFileText"), c.text.substr(0, c.text.find(L'\0')));
        EXPECT_EQ(Record(L"LastRequest"), c.request);
        EXPECT_EQ(Record(L"LastOutcome"), L"message box not shown (Quiet)");
        // No status window was asked for, so there must be no view record, not even one left by an
        // earlier run.
        EXPECT_EQ(Record(L"LastView"), L"(none)");
        EXPECT_FALSE(vigtest::Exists(path));
    }
}

// The file stays when EF names HKCU or HKLM, whether on the command line or in the file itself.
// Any other value, here HKCR, leaves the usual deletion in place.
TEST_F(LauncherSimTest, ALogOnEntrysFileIsKept)
{
    struct Case {
        const char* what;
        std::wstring text;      // of the file
        std::wstring arguments; // after the file's "/FU"
        bool kept;
    } cases[] = {
        {"HKCU on the command line", L"/P \"NORVA PX-S100\"\n/E\n", L" /EF \"HKCU\"", true},
        {"HKLM in the file", L"/P \"NORVA PX-S100\"\n/EF \"HKLM\"\n/E\n", L"", true},
        {"another list", L"/P \"NORVA PX-S100\"\n/E\n", L" /EF \"HKCR\"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::wstring path = WriteFile(c.text);
        EXPECT_EQ(RunLauncher(m_launcher, L"/FU \"" + path + L"\"" + c.arguments), 0);
        EXPECT_EQ(Record(L"LastRequest"), L"Preferences");
        // Checked before the test deletes the file itself; for the case that isn't kept, that
        // deletion finds nothing and its result is ignored.
        EXPECT_EQ(vigtest::Exists(path), c.kept);
        ::DeleteFileW(path.c_str());
    }
}

TEST_F(LauncherSimTest, AParameterFileThatCannotBeReadEndsTheRun)
{
    EXPECT_EQ(RunLauncher(m_launcher, L"/FU \"N_Snosuchfile.tmp\""), 3);
    EXPECT_EQ(Record(L"LastOutcome"), L"parameter file not found: N_Snosuchfile.tmp");
    // Earlier runs did record a request, so this also demands that a run doesn't leave old values
    // standing.
    EXPECT_EQ(Record(L"LastRequest"), L"(none)");
    // The command line is recorded even though the file's own options could not be added.
    EXPECT_EQ(UserTexts(kSimKey, L"LastOptions"), std::vector<std::wstring>{L"FU=N_Snosuchfile.tmp"});
}

// The status window of the registry tests' printer, through a stand-in status-monitor library.
class LauncherStatusWindowTest : public LauncherSimTest {
protected:
    void SetUp() override
    {
        LauncherSimTest::SetUp();
        const vigtest::RegTestInstall& install = vigtest::FindRegTestDriver();
        ASSERT_TRUE(install.ok) << Narrow(install.error);
        m_installDir = install.installDir;
        m_profile = install.profilePath;
        // Has to be created before UseLibrary changes the profile, because its release in TearDown
        // is what ends the change.
        m_restoredProfile = std::make_unique<vigtest::RestoredFile>(m_profile);
        // The test's own pointer size picks the build of the library, 4 bytes meaning the 32-bit
        // one. Both are installed under the single name LTPRN.DLL.
        const std::wstring built = vigtest::ProgramDir() + (sizeof(void*) == 4 ? L"\\LTPRN32.DLL" : L"\\LTPRN.DLL");
        // A failed copy is accepted if a file of that name is already there, for instance one in
        // use that can't be overwritten.
        ASSERT_TRUE(::CopyFileW(built.c_str(), (m_installDir + L"\\LTPRN.DLL").c_str(), FALSE) ||
                    vigtest::Exists(m_installDir + L"\\LTPRN.DLL"));
        ::RegDeleteTreeW(HKEY_CURRENT_USER, kStubKey);
    }
    void TearDown() override
    {
        // The pointer is still null if SetUp stopped early, and resetting it then does nothing.
        m_restoredProfile.reset();
        ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\NORVA\\VIGLauncherTest");
        LauncherSimTest::TearDown();
    }
    void UseLibrary(const std::wstring& name) { vigtest::WriteRegTestProfile(L"PrnDll=" + name + L"\n"); }

    std::wstring m_installDir;
    std::wstring m_profile;
    std::unique_ptr<vigtest::RestoredFile> m_restoredProfile;
};

TEST_F(LauncherStatusWindowTest, ThePrintersIdentityGoesToPrStartView)
{
    UseLibrary(L"LTPRN.DLL");
    const std::wstring printer = vigtest::kRegTestPrinter;
    const std::wstring expectedCall = L"2|" + printer + L"|" + vigtest::kRegTestDriver + L"|" + vigtest::kRegTestPort +
                                      L"|" + vigtest::kRegTestModel + L"|" + m_profile + L"||no block|0";
    struct Case {
        const char* what;
        std::wstring text;
    } cases[] = {
        {"the tray icon's request: the driver comes from the spooler",
         LengthOption(L"P", printer) + L"\n" + LengthOption(L"O", vigtest::kRegTestPort) + L"\n" +
             LengthOption(L"M", vigtest::kRegTestModel) + L"\n"},
        {"every name given, quoted", L"/P \"" + printer + L"\"\n/D \"" + vigtest::kRegTestDriver + L"\"\n/O \"" +
                                         vigtest::kRegTestPort + L"\"\n/M \"" + vigtest::kRegTestModel + L"\"\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ::RegDeleteTreeW(HKEY_CURRENT_USER, kStubKey);
        // The stub's key was cleared just before, so a Call left by the previous case can't
        // satisfy this one.
        const std::wstring path = WriteFile(c.text);
        EXPECT_EQ(RunLauncher(m_launcher, L"/FU \"" + path + L"\""), 0);
        EXPECT_EQ(Record(L"LastRequest"), L"StatusWindow");
        EXPECT_EQ(UserText(kStubKey, L"Call").value_or(L"(not called)"), expectedCall);
        // The launcher's own record has the same fields up to the empty resource name, then the
        // library's full path. Cutting at the first double bar works only while none of the names
        // before it is empty.
        EXPECT_EQ(Record(L"LastView"),
                  expectedCall.substr(0, expectedCall.find(L"||") + 2) + m_installDir + L"\\LTPRN.DLL");
        EXPECT_EQ(UserNumber(kSimKey, L"LastViewResult"), 0u);
        EXPECT_EQ(Record(L"LastOutcome"), L"PrStartView returned 0");
        EXPECT_FALSE(vigtest::Exists(path));
    }
}

TEST_F(LauncherStatusWindowTest, WhatGoesWrongIsRecordedAndEndsTheRun)
{
    const std::wstring request =
        L"/P \"" + std::wstring(vigtest::kRegTestPrinter) + L"\"\n/M \"" + vigtest::kRegTestModel + L"\"\n";
    struct Case {
        const char* what;
        std::wstring library;
        DWORD stubResult;
        std::wstring text;
        // 1 when PrStartView reports a failure, 2 when the run doesn't get as far as calling it.
        int exitCode;
        std::wstring outcome; // its beginning
    } cases[] = {
        {"the window cannot start", L"LTPRN.DLL", 1, request, 1, L"PrStartView returned 1"},
        {"a library without PrStartView", L"NOEXPORT.DLL", 0, request, 2, L"PrStartView missing"},
        {"no such library", L"MISSING.DLL", 0, request, 2, L"library not loaded: " + m_installDir + L"\\MISSING.DLL"},
        {"no such printer", L"LTPRN.DLL", 0, L"/P \"No Such Printer\"\n", 2, L"driver files not found: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UseLibrary(c.library);
        // Written for every case, also when it is 0, because the 1 of the first case would
        // otherwise stay in the key.
        vigtest::WriteDword(kStubKey, L"Result", static_cast<DWORD>(c.stubResult));
        const std::wstring path = WriteFile(c.text);
        EXPECT_EQ(RunLauncher(m_launcher, L"/FU \"" + path + L"\""), c.exitCode);
        EXPECT_EQ(Record(L"LastRequest"), L"StatusWindow");
        // Only the beginning is compared, since an outcome may go on with details the table
        // doesn't give.
        EXPECT_EQ(Record(L"LastOutcome").substr(0, c.outcome.size()), c.outcome) << Narrow(Record(L"LastOutcome"));
        EXPECT_FALSE(vigtest::Exists(path));
    }
}

TEST_F(LauncherSimTest, ItsMessageBoxClosesItself)
{
    // Undoes what SetUp wrote, so that this run does show its box.
    vigtest::DeleteValue(kSimKey, L"Quiet");
    const std::wstring path = WriteFile(L"/P \"NORVA PX-S100\"\n/E\n");
    // RunLauncher would block until the process ends, and the box has to be looked for while it is
    // still running.
    std::wstring command = L"\"" + m_launcher + L"\" /FU \"" + path + L"\"";
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    ASSERT_TRUE(
        ::CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process));
    const vig::UniqueHandle thread(process.hThread);
    const vig::UniqueHandle handle(process.hProcess);
    HWND box = nullptr;
    // Looks for up to 600 times 50 ms, about 30 seconds, and gives up sooner if the process has
    // ended. The class #32770 is that of Windows dialogs, which message boxes use.
    for (int i = 0; i < 600 && !box && ::WaitForSingleObject(handle.Get(), 0) == WAIT_TIMEOUT; ++i) {
        box = ::FindWindowW(L"#32770", L"VGRUN01 (simulated launcher)");
        if (!box) ::Sleep(50);
    }
    EXPECT_NE(box, nullptr) << "no message box";
    // Nothing here presses a button, so the process can end in time only if the box closes without
    // help.
    ASSERT_EQ(::WaitForSingleObject(handle.Get(), kTimeoutMs), WAIT_OBJECT_0) << "the message box stayed";
    // Starts at a value other than 0, so a failed query can't pass for a clean exit.
    DWORD exitCode = 99;
    ::GetExitCodeProcess(handle.Get(), &exitCode);
    EXPECT_EQ(exitCode, 0u);
    EXPECT_EQ(Record(L"LastOutcome"), L"message box");
}

} // namespace
