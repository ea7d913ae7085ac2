// Paths of the driver's resource module, status-monitor library and bitmap module, through a test
// driver registered with the spooler, and through the reference driver when it is installed.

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

#include <memory>
#include <string>

namespace {

using vigtest::PackageOptions;
using vigtest::TestDriver;

class ResPathTest : public testing::Test {
protected:
    static void SetUpTestSuite() { s_driver = std::make_unique<TestDriver>(); }
    static void TearDownTestSuite() { s_driver.reset(); }
    void SetUp() override { ASSERT_TRUE(s_driver->Registered()) << "the spooler refused the test driver"; }

    static TestDriver& Driver() { return *s_driver; }
    static vig::DriverIdentity Identity() { return {TestDriver::kName, TestDriver::kModel, L""}; }
    static std::wstring InDriverDir(const wchar_t* name) { return s_driver->File(name); }

private:
    static inline std::unique_ptr<TestDriver> s_driver;
};

TEST_F(ResPathTest, LmwModuleFirstThenLanguageSection)
{
    const std::wstring lmwUi = InDriverDir(L"RTUIRES.DLL");
    const std::wstring english = InDriverDir(L"RTRES409.DLL");
    auto with = [](auto change) {
        PackageOptions options;
        change(options);
        return options;
    };
    struct Case {
        const char* what;
        PackageOptions options;
        std::wstring path; // empty: GetResPath fails
    } cases[] = {
        {"the LMW module names an existing module", PackageOptions(), lmwUi},
        {"the LMW module wins over the profile", with([](auto& o) { o.languageTable.clear(); }), lmwUi},
        {"named module missing", with([](auto& o) { o.uiModule = false; }), english},
        {"no LMWModuleI key", with([](auto& o) { o.lmwKey = false; }), english},
        {"LMW module file missing", with([](auto& o) { o.lmwFile = false; }), english},
        {"LMW module without its functions", with([](auto& o) { o.lmwExports = false; }), english},
        {"LMWInitialize refuses", with([](auto& o) { o.lmwRefuses = true; }), english},
        {"no install path: relative to the current folder",
         with([](auto& o) { o.installPath = false; }), L".\\RTRES409.DLL"},
        {"no language table and no LMW module",
         with([](auto& o) { o.lmwKey = false; o.languageTable.clear(); }), L""},
        {"no language has its module",
         with([](auto& o) { o.lmwKey = false; o.englishModule = false; }), L""},
    };
    for (const Case& c : cases) {
        vigtest::WritePackage(Driver(), c.options);
        std::wstring path = L"old";
        EXPECT_EQ(vig::GetResPath(Identity(), path), !c.path.empty()) << c.what;
        EXPECT_EQ(path, c.path) << c.what;
        // The LMW module is bound only for the call.
        EXPECT_EQ(::GetModuleHandleW(InDriverDir(L"RTLMW.DLL").c_str()), nullptr) << c.what;
    }
}

TEST_F(ResPathTest, TracesTheLmwAnswer)
{
    const std::wstring log = vig::TraceScope::LogPath();
    vigtest::MakeDirs(log.substr(0, log.rfind(L'\\')));
    ::DeleteFileW(log.c_str());
    PackageOptions options;
    options.uiModule = false;
    vigtest::WritePackage(Driver(), options);
    vig::TraceScope::SetSwitchForTest(true);
    std::wstring path;
    const bool found = vig::GetResPath(Identity(), path);
    vig::TraceScope::SetSwitchForTest(false);
    const std::wstring text = vigtest::U16LE(vigtest::ReadBytes(log));
    ::DeleteFileW(log.c_str());
    EXPECT_TRUE(found);
    EXPECT_NE(text.find(L"GetUiResourcePath : " + InDriverDir(L"RTUIRES.DLL") + L"\n"), std::wstring::npos);
    EXPECT_NE(text.find(L"error : UiResourcePath is not exist\n"), std::wstring::npos);
}

TEST_F(ResPathTest, LmwBindingAnswersKeysOfTheDataFile)
{
    vigtest::WritePackage(Driver(), PackageOptions());
    vig::CLmwModule lmw;
    ASSERT_TRUE(lmw.Bind(Identity()));
    EXPECT_NE(::GetModuleHandleW(InDriverDir(L"RTLMW.DLL").c_str()), nullptr);
    std::wstring path;
    EXPECT_TRUE(lmw.GetLibraryPath(L"User Mode Printer Driver Information", L"SADatI", path));
    EXPECT_EQ(path, InDriverDir(L"RTSETUP.INS"));
    EXPECT_FALSE(lmw.GetLibraryPath(L"User Mode Printer Driver Information", L"NoSuchKey", path));
    EXPECT_TRUE(path.empty());
    lmw.Unbind();
    EXPECT_FALSE(lmw.IsBound());
    EXPECT_FALSE(lmw.GetLibraryPath(L"User Mode Printer Driver Information", L"SADatI", path));
    EXPECT_EQ(::GetModuleHandleW(InDriverDir(L"RTLMW.DLL").c_str()), nullptr);

    vig::CLmwModule unknown;
    EXPECT_FALSE(unknown.Bind({L"No Such Driver", L"RT-1", L""}));
    EXPECT_FALSE(unknown.Bind({L"", L"", L"No Such Printer"}));
}

TEST_F(ResPathTest, PrnDllAndBmpDllPaths)
{
    struct Case {
        const char* what;
        PackageOptions options;
        std::wstring prn;
        std::wstring bmp;
    } cases[] = {
        {"install path + name", PackageOptions(), InDriverDir(L"RTPRN.DLL"), InDriverDir(L"RTBMP.DLL")},
        {"no install path", [] { PackageOptions o; o.installPath = false; return o; }(), L".\\RTPRN.DLL",
         L".\\RTBMP.DLL"},
        {"keys missing", [] { PackageOptions o; o.modelKeys.clear(); return o; }(), L"", L""},
        {"only BmpDll", [] { PackageOptions o; o.modelKeys = "BmpDll=PXBMP.DLL\r\n"; return o; }(), L"",
         InDriverDir(L"PXBMP.DLL")},
    };
    for (const Case& c : cases) {
        vigtest::WritePackage(Driver(), c.options);
        std::wstring path = L"old";
        EXPECT_EQ(vig::GetPrnDllPath(Identity(), path), !c.prn.empty()) << c.what;
        EXPECT_EQ(path, c.prn) << c.what;
        EXPECT_EQ(vig::GetBmpDllPath(Identity(), path), !c.bmp.empty()) << c.what;
        EXPECT_EQ(path, c.bmp) << c.what;
    }
    std::wstring path;
    EXPECT_FALSE(vig::GetPrnDllPath({L"No Such Driver", L"RT-1", L""}, path));
    EXPECT_FALSE(vig::GetBmpDllPath({TestDriver::kName, L"", L""}, path));
}

TEST_F(ResPathTest, TooLongNamesFail)
{
    PackageOptions options;
    options.lmwKey = false;
    options.modelKeys = "PrnDll = " + std::string(300, 'P') + ".DLL\r\nBmpDll = " + std::string(250, 'B') + ".DLL\r\n";
    vigtest::WritePackage(Driver(), options);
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
    if (!vig::GetInstallPath(id, install)) GTEST_SKIP() << "the reference driver is not installed";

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
    EXPECT_NE(::GetFileAttributesW((install + L"PXRES409.DLL").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_NE(::GetFileAttributesW((install + L"PXRES407.DLL").c_str()), INVALID_FILE_ATTRIBUTES);

    ASSERT_TRUE(vig::GetBmpDllPath(id, path));
    EXPECT_EQ(path, install + L"PXBMP.DLL");
    ASSERT_TRUE(vig::GetPrnDllPath(id, path));
    EXPECT_TRUE(endsWith(path, L"\\vigcore.dll"));

    const vig::VersionPanelInputs inputs = vig::GatherVersionPanelInputs(id);
    EXPECT_TRUE(inputs.driverVersion == u"5.00");
    EXPECT_EQ(inputs.comm.generation, 4u);
}

} // namespace
