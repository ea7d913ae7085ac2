// The version panel's inputs as gathered from a test driver, its files and the registry.

#include "resource/VersionPanelSource.h"

#include "ResourceTestSupport.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <winspool.h>

#include <string>

namespace {

using vigtest::PackageOptions;
using vigtest::ScopedRegValue;
using vigtest::TestDriver;

// The same path as the REGPATH line that WritePackage puts into the install script, without the
// root. Its last part equals TestDriver::kName; change all three together.
constexpr wchar_t kDriverKey[] = L"Software\\NORVA\\VIG3\\Driver\\VIG Resource Test Driver";
constexpr wchar_t kInfoKey[] = L"Software\\NORVA\\BDAPIInfo";

// Cuts each UTF-16 unit to one byte, which is enough for version texts in ASCII. A missing text
// becomes "(none)" and so stays distinct from an empty one.
std::string Narrow(const std::optional<std::u16string>& text)
{
    return text ? std::string(text->begin(), text->end()) : std::string("(none)");
}

// The simulated driver package installs its launcher into the driver directory that the test driver
// shares: it is set aside while the test puts a file of its own under that name, and put back after
// the test driver has deleted that file.
class ScopedFileAside {
public:
    // When the directory is unknown or holds no such file, nothing is moved and the destructor has
    // nothing to do. A copy left aside by an earlier run is overwritten.
    explicit ScopedFileAside(const wchar_t* name)
    {
        wchar_t folder[MAX_PATH] = {};
        DWORD needed = 0;
        if (!::GetPrinterDriverDirectoryW(nullptr, nullptr, 1, reinterpret_cast<BYTE*>(folder), sizeof folder, &needed))
            return;
        m_path = std::wstring(folder) + L"\\3\\" + name;
        m_aside = m_path + L".aside";
        m_moved = ::MoveFileExW(m_path.c_str(), m_aside.c_str(), MOVEFILE_REPLACE_EXISTING) != FALSE;
    }
    ~ScopedFileAside()
    {
        if (!m_moved) return;
        ::DeleteFileW(m_path.c_str());
        ::MoveFileExW(m_aside.c_str(), m_path.c_str(), MOVEFILE_REPLACE_EXISTING);
    }
    ScopedFileAside(const ScopedFileAside&) = delete;
    ScopedFileAside& operator=(const ScopedFileAside&) = delete;

private:
    std::wstring m_path;
    std::wstring m_aside;
    bool m_moved = false;
};

TEST(VersionPanelSource, GathersFromProfileFilesAndRegistry)
{
    // Must be declared before the driver: locals are destroyed in reverse order, so the driver
    // deletes its VGRUN01.EXE first and the installed one then returns to a free name.
    const ScopedFileAside installedLauncher(L"VGRUN01.EXE");
    TestDriver driver;
    ASSERT_TRUE(driver.Registered());
    PackageOptions options;
    options.scriptEntries = "REGENTER = DRV, \"BDAPI_VERSION\", 0x4\r\n"
                            "REGENTER = DRV, \"N_SRCV\", DRIVERDIR+\"\\RTSRCV.EXE\"\r\n";
    vigtest::WritePackage(driver, options);
    driver.Copy(vigtest::SimModule(L"PXLMW.DLL"), L"RTSRCV.EXE");
    driver.Copy(vigtest::SimModule(L"PXRES409.DLL"), L"VGRUN01.EXE"); // the launcher's default name

    // Values of the driver key and the communication library's installation, put back afterwards.
    ScopedRegValue file(HKEY_LOCAL_MACHINE, kDriverKey, L"BDAPI32");
    ScopedRegValue agent(HKEY_LOCAL_MACHINE, kDriverKey, L"SAgentType");
    ScopedRegValue addOn(HKEY_LOCAL_MACHINE, kDriverKey, L"ADDNETWORK_NAME");
    ScopedRegValue base(HKEY_LOCAL_MACHINE, kInfoKey, L"BDAPIVersion");
    ScopedRegValue version(HKEY_LOCAL_MACHINE, kInfoKey, L"Version");
    ScopedRegValue v2(HKEY_LOCAL_MACHINE, kInfoKey, L"BDAPI2Version");
    ScopedRegValue v4(HKEY_LOCAL_MACHINE, kInfoKey, L"BDAPI4Version");
    // The four version values written here all differ, so a value read from the wrong name is
    // noticed.
    file.SetText(L"BDAPI4.DLL");
    agent.SetNumber(1);
    addOn.SetText(L"NetAddOn");
    base.SetText(L"1.5");
    version.SetText(L"1.0");
    v2.SetText(L"2.1");
    v4.SetText(L"4.2");

    const vig::DriverIdentity id{TestDriver::kName, TestDriver::kModel, L""};
    vig::VersionPanelInputs inputs = vig::GatherVersionPanelInputs(id);
    // Comes from NVWVER in the default model keys of PackageOptions.
    EXPECT_EQ(Narrow(inputs.driverVersion), "9.8.7");
    EXPECT_EQ(Narrow(inputs.launcherVersion), "1.20.409");
    EXPECT_EQ(Narrow(inputs.srcvVersion), "3.0.2.0");
    EXPECT_EQ(Narrow(inputs.libraryVersion), "(none)") << "the test program has no version resource";
    EXPECT_EQ(inputs.comm.generation, 4u);
    EXPECT_TRUE(inputs.comm.fileName == u"BDAPI4.DLL");
    EXPECT_TRUE(inputs.comm.driverKeyPresent);
    EXPECT_TRUE(inputs.comm.agent);
    EXPECT_TRUE(inputs.comm.addOn);
    EXPECT_TRUE(inputs.comm.infoKeyPresent);
    EXPECT_TRUE(inputs.comm.bdApiVersion == u"1.5");
    EXPECT_TRUE(inputs.comm.version == u"1.0");
    EXPECT_TRUE(inputs.comm.bdApi2Version == u"2.1");
    EXPECT_TRUE(inputs.comm.bdApi4Version == u"4.2");
    // With a library named in the driver key no probe takes place; the second half of the test,
    // without that value, expects one.
    EXPECT_EQ(inputs.comm.envInfo, vig::EnvInfoProbe::NotProbed);
    const vig::VersionPanelDecision decision = vig::DecideVersionPanel(inputs);
    // The line combines BDAPI4Version, 4.2, with BDAPIVersion, 1.5; the values 1.0 and 2.1 do not
    // appear in it.
    EXPECT_EQ(Narrow(decision.commLibrary.text), "Ver. 4.2 / 1.5");
    EXPECT_EQ(Narrow(decision.driver.text), "Ver. 9.8.7");

    // Sources gone: the lines keep the dialog's texts; the default library name is probed.
    options.modelKeys = "PrnDll = RTPRN.DLL\r\n";
    // Writes the profile again without NVWVER. The script entries are unchanged, so N_SRCV still
    // names RTSRCV.EXE, and that file has to be removed separately, as WritePackage does not touch
    // it or the launcher.
    vigtest::WritePackage(driver, options);
    driver.Remove(L"VGRUN01.EXE");
    driver.Remove(L"RTSRCV.EXE");
    file.Delete();
    // The value stays present with the number 0, which must count as no agent just as a missing
    // value would.
    agent.SetNumber(0);
    addOn.SetText(L"");
    inputs = vig::GatherVersionPanelInputs(id);
    EXPECT_EQ(Narrow(inputs.driverVersion), "(none)");
    EXPECT_EQ(Narrow(inputs.launcherVersion), "(none)");
    EXPECT_EQ(Narrow(inputs.srcvVersion), "(none)");
    EXPECT_TRUE(inputs.comm.fileName == u"BDAPI.DLL");
    EXPECT_FALSE(inputs.comm.agent);
    EXPECT_FALSE(inputs.comm.addOn);
    // Accepts whatever the probe found and checks just that it ran, so the result does not depend
    // on the libraries of the machine.
    EXPECT_NE(inputs.comm.envInfo, vig::EnvInfoProbe::NotProbed);
}

// Without a driver key the gathering still gives usable inputs: generation 0, no agent and the
// default library name.
TEST(VersionPanelSource, UnknownDriverHasNoDriverKey)
{
    const vig::CommLibraryInputs comm = vig::GatherCommLibraryInputs({L"No Such Driver", L"X", L""});
    EXPECT_EQ(comm.generation, 0u);
    EXPECT_FALSE(comm.driverKeyPresent);
    EXPECT_FALSE(comm.agent);
    EXPECT_TRUE(comm.fileName == u"BDAPI.DLL");
}

} // namespace
