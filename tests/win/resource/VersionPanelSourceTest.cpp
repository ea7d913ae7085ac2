// The version panel's inputs as gathered from the test driver the fixture installs, its files and the
// registry.

#include "resource/VersionPanelSource.h"

#include "RegistryValues.h"
#include "ResourceTestSupport.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using vigtest::DriverChange;
using vigtest::MovedAside;
using vigtest::PackageOptions;
using vigtest::ResTestDriver;
using vigtest::ScopedRegValue;

constexpr wchar_t kDriverKey[] = L"Software\\NORVA\\VIG3\\Driver\\VIG Resource Test Driver";
constexpr wchar_t kInfoKey[] = L"Software\\NORVA\\BDAPIInfo";

std::string Narrow(const std::optional<std::u16string>& text)
{
    return text ? std::string(text->begin(), text->end()) : std::string("(none)");
}

TEST(VersionPanelSource, GathersFromProfileFilesAndRegistry)
{
    // The driver's install script says "BDAPI_VERSION" 0x4 and "N_SRCV" RTSRCV.EXE (a copy of the
    // simulated LMW module); its install folder holds the launcher under its default name (a copy of
    // PXRES409.DLL).
    ASSERT_TRUE(ResTestDriver::Installed()) << "the test fixture did not install tests/win/resource/packages/restest";

    // Values of the driver key and the communication library's installation, put back afterwards.
    ScopedRegValue file(kDriverKey, L"BDAPI32", HKEY_LOCAL_MACHINE);
    ScopedRegValue agent(kDriverKey, L"SAgentType", HKEY_LOCAL_MACHINE);
    ScopedRegValue addOn(kDriverKey, L"ADDNETWORK_NAME", HKEY_LOCAL_MACHINE);
    ScopedRegValue base(kInfoKey, L"BDAPIVersion", HKEY_LOCAL_MACHINE);
    ScopedRegValue version(kInfoKey, L"Version", HKEY_LOCAL_MACHINE);
    ScopedRegValue v2(kInfoKey, L"BDAPI2Version", HKEY_LOCAL_MACHINE);
    ScopedRegValue v4(kInfoKey, L"BDAPI4Version", HKEY_LOCAL_MACHINE);
    file.SetString(L"BDAPI4.DLL");
    agent.SetDword(1);
    addOn.SetString(L"NetAddOn");
    base.SetString(L"1.5");
    version.SetString(L"1.0");
    v2.SetString(L"2.1");
    v4.SetString(L"4.2");

    const vig::DriverIdentity id{ResTestDriver::kName, ResTestDriver::kModel, L""};
    vig::VersionPanelInputs inputs = vig::GatherVersionPanelInputs(id);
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
    EXPECT_EQ(inputs.comm.envInfo, vig::EnvInfoProbe::NotProbed);
    const vig::VersionPanelDecision decision = vig::DecideVersionPanel(inputs);
    EXPECT_EQ(Narrow(decision.commLibrary.text), "Ver. 4.2 / 1.5");
    EXPECT_EQ(Narrow(decision.driver.text), "Ver. 9.8.7");

    // Sources gone: the lines keep the dialog's texts; the default library name is probed.
    PackageOptions options;
    options.modelKeys = L"PrnDll=RTPRN.DLL\n";
    const DriverChange change(options);
    const MovedAside launcher(ResTestDriver::InstallFile(L"VGRUN01.EXE"));
    const MovedAside srcv(ResTestDriver::InstallFile(L"RTSRCV.EXE"));
    ASSERT_TRUE(launcher.Moved() && srcv.Moved());
    file.Delete();
    agent.SetDword(0);
    addOn.SetString(L"");
    inputs = vig::GatherVersionPanelInputs(id);
    EXPECT_EQ(Narrow(inputs.driverVersion), "(none)");
    EXPECT_EQ(Narrow(inputs.launcherVersion), "(none)");
    EXPECT_EQ(Narrow(inputs.srcvVersion), "(none)");
    EXPECT_TRUE(inputs.comm.fileName == u"BDAPI.DLL");
    EXPECT_FALSE(inputs.comm.agent);
    EXPECT_FALSE(inputs.comm.addOn);
    EXPECT_NE(inputs.comm.envInfo, vig::EnvInfoProbe::NotProbed);
}

TEST(VersionPanelSource, UnknownDriverHasNoDriverKey)
{
    const vig::CommLibraryInputs comm = vig::GatherCommLibraryInputs({L"No Such Driver", L"X", L""});
    EXPECT_EQ(comm.generation, 0u);
    EXPECT_FALSE(comm.driverKeyPresent);
    EXPECT_FALSE(comm.agent);
    EXPECT_TRUE(comm.fileName == u"BDAPI.DLL");
}

} // namespace
