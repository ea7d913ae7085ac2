// Paths of the driver's resource module, status-monitor library and bitmap module, through the test
// driver the fixture installs, and through the reference driver when it is installed.

#include "resource/LanguageSection.h"
#include "resource/LmwModule.h"
#include "resource/ModulePaths.h"
#include "resource/ResPath.h"
#include "resource/VersionPanelSource.h"
#include "registry/PrnDllPath.h"

#include "trace/TraceScope.h"

#include "ResourceTestSupport.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using vigtest::DriverChange;
using vigtest::PackageOptions;
using vigtest::ResTestDriver;

// Each test starts from the installed test package; a test that needs another shape holds a
// DriverChange for as long as it does. The helpers keep two folders apart: RTUIRES.DLL is expected
// in the driver directory, while RTLMW.DLL, RTRES409.DLL and the modules named by the profile are
// expected under the install path.
class ResPathTest : public testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so a missing package shows up
        // as this one message.
        ASSERT_TRUE(ResTestDriver::Installed())
            << "the test fixture did not install tests/win/resource/packages/restest";
    }

    // The printer name stays empty: driver name and model alone must be enough to find the
    // package.
    static vig::DriverIdentity Identity() { return {ResTestDriver::kName, ResTestDriver::kModel, L""}; }
    static std::wstring InDriverDir(const wchar_t* name) { return ResTestDriver::File(name); }
    static std::wstring InInstallDir(const wchar_t* name) { return ResTestDriver::InstallFile(name); }
};

// GetResPath takes the LMW module's answer when the named file exists. Whatever breaks that route,
// from a missing key to a refusing module, must lead to the profile's language section and not to
// a failure.
TEST_F(ResPathTest, LmwModuleFirstThenLanguageSection)
{
    const std::wstring lmwUi = InDriverDir(L"RTUIRES.DLL");
    const std::wstring english = InInstallDir(L"RTRES409.DLL");
    // Applies one change to a default package and returns the result, so each row states only what
    // differs from a complete package.
    auto with = [](auto change) {
        PackageOptions options;
        change(options);
        return options;
    };
    struct Case {
        const char* what;
        PackageOptions options;
        // The path also gives the expected return value, so a row cannot ask for success with an
        // empty path.
        std::wstring path; // empty: GetResPath fails
    } cases[] = {
        {"the LMW module names an existing module", PackageOptions(), lmwUi},
        {"the LMW module wins over the profile", with([](auto& o) { o.languageTable = false; }), lmwUi},
        {"named module missing", with([](auto& o) { o.uiModule = false; }), english},
        {"no LMWModuleI key", with([](auto& o) { o.lmwKey = false; }), english},
        {"LMW module file missing", with([](auto& o) { o.lmwFile = false; }), english},
        {"LMW module without its functions", with([](auto& o) { o.lmwExports = false; }), english},
        {"LMWInitialize refuses", with([](auto& o) { o.lmwRefuses = true; }), english},
        // Never a file of the current folder: without the driver's folder there is no module.
        {"no install path", with([](auto& o) { o.installPath = false; }), L""},
        {"no language table and no LMW module",
         with([](auto& o) { o.lmwKey = false; o.languageTable = false; }), L""},
        {"no language has its module",
         with([](auto& o) { o.lmwKey = false; o.englishModule = false; }), L""},
    };
    for (const Case& c : cases) {
        // Constructed inside the loop, so one row's package does not outlive its pass.
        const DriverChange change(c.options);
        // The old text shows that a failing call clears its output: a path left untouched would
        // still read "old" where the row expects an empty string.
        std::wstring path = L"old";
        EXPECT_EQ(vig::GetResPath(Identity(), path), !c.path.empty()) << c.what;
        EXPECT_EQ(path, c.path) << c.what;
        // The LMW module is bound only for the call.
        EXPECT_EQ(::GetModuleHandleW(InInstallDir(L"RTLMW.DLL").c_str()), nullptr) << c.what;
    }
}

TEST_F(ResPathTest, TracesTheLmwAnswer)
{
    const std::wstring log = vig::TraceScope::LogPath();
    // The log's folder may not exist yet; everything before the last backslash is created. An
    // earlier log is then deleted, so the text searched below comes from this test alone.
    vigtest::MakeDirs(log.substr(0, log.rfind(L'\\')));
    ::DeleteFileW(log.c_str());
    PackageOptions options;
    // With the named file absent, one call leaves both traces: the path the LMW module answered
    // and the error that it does not exist.
    options.uiModule = false;
    const DriverChange change(options);
    vig::TraceScope::SetSwitchForTest(true);
    std::wstring path;
    // The result is kept and checked later, so that tracing is switched off and the log removed
    // before any expectation is evaluated.
    const bool found = vig::GetResPath(Identity(), path);
    vig::TraceScope::SetSwitchForTest(false);
    const std::wstring text = vigtest::U16LE(vigtest::ReadBytes(log));
    ::DeleteFileW(log.c_str());
    // The call still succeeds, because RTRES409.DLL of the language section takes over.
    EXPECT_TRUE(found);
    EXPECT_NE(text.find(L"GetUiResourcePath : " + InDriverDir(L"RTUIRES.DLL") + L"\n"), std::wstring::npos);
    EXPECT_NE(text.find(L"error : UiResourcePath is not exist\n"), std::wstring::npos);
}

TEST_F(ResPathTest, LmwBindingAnswersKeysOfTheDataFile)
{
    vig::CLmwModule lmw;
    ASSERT_TRUE(lmw.Bind(Identity()));
    // GetModuleHandleW adds no reference, so it tells whether the library is loaded without
    // keeping it loaded itself.
    EXPECT_NE(::GetModuleHandleW(InInstallDir(L"RTLMW.DLL").c_str()), nullptr);
    std::wstring path;
    EXPECT_TRUE(lmw.GetLibraryPath(L"User Mode Printer Driver Information", L"SADatI", path));
    EXPECT_EQ(path, InDriverDir(L"RTSETUP.INS"));
    // The path still holds RTSETUP.INS from the lookup before, so the empty string after this call
    // proves that a missing key clears it.
    EXPECT_FALSE(lmw.GetLibraryPath(L"User Mode Printer Driver Information", L"NoSuchKey", path));
    EXPECT_TRUE(path.empty());
    lmw.Unbind();
    EXPECT_FALSE(lmw.IsBound());
    // Once unbound, the same question that succeeded above must fail, and the library must have
    // left the process.
    EXPECT_FALSE(lmw.GetLibraryPath(L"User Mode Printer Driver Information", L"SADatI", path));
    EXPECT_EQ(::GetModuleHandleW(InInstallDir(L"RTLMW.DLL").c_str()), nullptr);

    vig::CLmwModule unknown;
    // Binding fails for an unknown driver name as well as for an unknown printer given without
    // driver and model.
    EXPECT_FALSE(unknown.Bind({L"No Such Driver", L"RT-1", L""}));
    EXPECT_FALSE(unknown.Bind({L"", L"", L"No Such Printer"}));
}

// Both functions join the name from the model's keys to the install path. A value that carries a
// drive or share of its own is refused, and one missing key does not affect the other.
TEST_F(ResPathTest, PrnDllAndBmpDllPaths)
{
    struct Case {
        const char* what;
        PackageOptions options;
        std::wstring prn;
        std::wstring bmp;
    } cases[] = {
        {"install path + name", PackageOptions(), InInstallDir(L"RTPRN.DLL"), InInstallDir(L"RTBMP.DLL")},
        {"no install path", [] { PackageOptions o; o.installPath = false; return o; }(), L"", L""},
        {"names that are paths of their own",
         [] { PackageOptions o; o.modelKeys = L"PrnDll=C:\\RTPRN.DLL\nBmpDll=\\\\server\\share\\RTBMP.DLL\n"; return o; }(),
         L"", L""},
        {"keys missing", [] { PackageOptions o; o.modelKeys = L""; return o; }(), L"", L""},
        {"only BmpDll", [] { PackageOptions o; o.modelKeys = L"BmpDll=PXBMP.DLL\n"; return o; }(), L"",
         InInstallDir(L"PXBMP.DLL")},
    };
    for (const Case& c : cases) {
        const DriverChange change(c.options);
        std::wstring path = L"old";
        EXPECT_EQ(vig::GetPrnDllPath(Identity(), path), !c.prn.empty()) << c.what;
        EXPECT_EQ(path, c.prn) << c.what;
        EXPECT_EQ(vig::GetBmpDllPath(Identity(), path), !c.bmp.empty()) << c.what;
        EXPECT_EQ(path, c.bmp) << c.what;
    }
    std::wstring path;
    // A model alone does not help an unknown driver, and a known driver without a model has no
    // keys to read.
    EXPECT_FALSE(vig::GetPrnDllPath({L"No Such Driver", L"RT-1", L""}, path));
    EXPECT_FALSE(vig::GetBmpDllPath({ResTestDriver::kName, L"", L""}, path));
}

TEST_F(ResPathTest, TooLongNamesFail)
{
    PackageOptions options;
    options.lmwKey = false;
    // With the extension the names are 304 and 254 characters long, so the two calls fail at
    // different limits.
    options.modelKeys = L"PrnDll=" + std::wstring(300, L'P') + L".DLL\nBmpDll=" + std::wstring(250, L'B') + L".DLL\n";
    const DriverChange change(options);
    std::wstring path;
    EXPECT_FALSE(vig::GetPrnDllPath(Identity(), path)); // longer than a profile value may be
    EXPECT_FALSE(vig::GetBmpDllPath(Identity(), path)); // fits alone, not with the install path
    EXPECT_TRUE(path.empty());
}

// The reference driver package, when the test prefix has it installed.
TEST(ReferenceDriver, ResourceModulesThroughThePrinter)
{
    const vig::DriverIdentity id{L"NORVA PX-S100 Series", L"PX-S100", L"NORVA PX-S100"};
    std::wstring install;
    // Finding the install path doubles as the check for the package; after it, a missing file is a
    // failure and no longer a reason to skip.
    if (!vig::GetInstallPath(id, install)) GTEST_SKIP() << "the reference driver is not installed";

    // Compares without regard to case. The length test must come first: with a text shorter than
    // the tail, the unsigned subtraction would wrap and point far outside the string. The tails
    // passed in start with a backslash, so the whole file name has to match.
    auto endsWith = [](const std::wstring& text, const std::wstring& tail) {
        return text.size() >= tail.size() && ::lstrcmpiW(text.c_str() + text.size() - tail.size(), tail.c_str()) == 0;
    };
    std::wstring path;
    ASSERT_TRUE(vig::GetResPath(id, path));
    EXPECT_TRUE(endsWith(path, L"\\PXUIRES.DLL")) << "through the LMW module";
    EXPECT_NE(::GetFileAttributesW(path.c_str()), INVALID_FILE_ATTRIBUTES);

    // The profile's route: English for an English user, and for a Japanese one while the package has
    // no Japanese module.
    std::wstring profile;
    ASSERT_TRUE(vig::GetProfilePath(id, profile));
    for (LANGID language : {LANGID(0x0409), LANGID(0x0411)}) {
        std::wstring section;
        EXPECT_TRUE(vig::GetLanguageSection(profile, section, language));
        EXPECT_EQ(section, L"ENU") << std::hex << language;
    }
    EXPECT_EQ(vig::ReadProfileText(profile, L"ENU", L"ResDll"), L"PXRES409.DLL");
    // The name is appended without a separator, so GetInstallPath must return a folder that ends
    // in a backslash.
    EXPECT_NE(::GetFileAttributesW((install + L"PXRES409.DLL").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_NE(::GetFileAttributesW((install + L"PXRES407.DLL").c_str()), INVALID_FILE_ATTRIBUTES);

    ASSERT_TRUE(vig::GetBmpDllPath(id, path));
    EXPECT_EQ(path, install + L"PXBMP.DLL");
    ASSERT_TRUE(vig::GetPrnDllPath(id, path));
    // Only the file name is checked here, unlike the bitmap module above, whose full path must be
    // the install path plus its name.
    EXPECT_TRUE(endsWith(path, L"\\vigcore.dll"));

    const vig::VersionPanelInputs inputs = vig::GatherVersionPanelInputs(id);
    EXPECT_TRUE(inputs.driverVersion == u"5.00");
    EXPECT_EQ(inputs.comm.generation, 4u);
}

} // namespace
