/*
 * Builds the surroundings the status tests share: a temporary folder with the test libraries, a
 * model profile, a mapping to a printer nobody answers for, and a resource module made current for
 * a scope. The folder is made on first use, and the other parts build their paths from it.
 * UseProfile writes the profile and then sets the process-wide identity from it. Each call
 * overwrites the same file and identity, so only the latest profile is in force, and a test must
 * call it before building the status object that relies on it.
 */
#include "StatusTestSetup.h"

#include "TestFiles.h"
#include "base/CBaseInfo.h"
#include "resource/ResourceModule.h"

#include <gtest/gtest.h>

namespace statustest {
namespace {

// The utility is named relative to the driver's install folder: climb to the root of its drive.
std::string RelativeToDriverDirectory(const std::wstring& path)
{
    const std::wstring from = vigtest::DriverDirectory();
    // Compares the drive part, such as "C:\", without regard to case. A relative path cannot lead
    // from one drive to another.
    EXPECT_EQ(_wcsnicmp(from.c_str(), path.c_str(), 3), 0) << "the test folder must be on the driver's drive";
    std::string relative;
    // One step up for each backslash, plus one for the last folder: "C:\a\b" leaves "a\b", which
    // gives one step here and one below, two in all. This count relies on the folder having no
    // trailing backslash.
    for (wchar_t c : from.substr(3))
        if (c == L'\\') relative += "..\\";
    relative += "..\\";
    for (wchar_t c : path.substr(3)) relative += static_cast<char>(c);
    return relative;
}

} // namespace

const std::wstring& TestFolder()
{
    // A local static, so the folder is created and filled once per process and later calls return
    // the same path.
    static const std::wstring folder = [] {
        const std::wstring dir = vigtest::FreshTempDir(L"vigstatus");
        for (const wchar_t* name : {kUtilityFull, kUtilityQuestionOnly, kUtilityNoQuestion, L"VIGSTRES.DLL"})
            ::CopyFileW((vigtest::ProgramDir() + L"\\" + name).c_str(), (dir + L"\\" + name).c_str(), FALSE);
        return dir;
    }();
    return folder;
}

std::wstring UseProfile(const ProfileOptions& options)
{
    const std::wstring dat = TestFolder() + L"\\STATUSTEST.INI";
    std::string text;
    // The trouble keys belong to the language section, so leaving the section out drops them too,
    // whatever troubleKeys holds.
    if (options.languageSection) text += "[Language]\r\nENU = 09, 01\r\n[ENU]\r\nResDll=VIGSTRES.DLL\r\n" + options.troubleKeys;
    text += "[PX-S100]\r\nUTILITY=" + RelativeToDriverDirectory(TestFolder() + L"\\" + options.utility) + "\r\n";
    if (options.inkColorNum >= 0) text += "INKCOLORNUM=" + std::to_string(options.inkColorNum) + "\r\n";
    text += "SetupUtility=" + std::to_string(options.setupUtility) + "\r\n";
    vigtest::WriteProfileFile(dat, text);
    const std::wstring res = TestFolder() + L"\\VIGSTRES.DLL";
    // The profile must already be on disk here, since its path is handed over with the identity.
    EXPECT_EQ(vig::CBaseInfo::Instance().SetPrinterInformation(kPrinter, kDriver, kPort, kModel, dat.c_str(),
                                                               res.c_str()),
              1);
    // The utility is found relative to the install folder; without one it cannot be found at all.
    EXPECT_FALSE(vig::CBaseInfo::Instance().Snapshot().szInstallPath.empty()) << "no InstallPath for the reference printer";
    return dat;
}

void UseUnreachablePrinter()
{
    // The mapping file is written once, but the variable is set on each call, because other tests
    // point it elsewhere or remove it.
    static const std::wstring mapping = [] {
        const std::wstring path = TestFolder() + L"\\BDAPISIM.INI";
        // Port 1 on loopback: nothing listens there, so each query fails at once.
        vigtest::WriteBytes(path, "[Printers]\r\nNORVA PX-S100=127.0.0.1:1\r\n[Ports]\r\nUSB001=127.0.0.1:1\r\n"
                                  "[Options]\r\nTimeout=500\r\n");
        return path;
    }();
    ::SetEnvironmentVariableW(L"BDAPISIM_INI", mapping.c_str());
}

CurrentTestResources::CurrentTestResources() : m_module(vig::LoadResourceModule(TestFolder() + L"\\VIGSTRES.DLL"))
{
    EXPECT_TRUE(m_module) << "VIGSTRES.DLL";
    m_previous = vig::SetCurrentResourceModule(m_module.Get());
}

// The destructor body runs before the members are destroyed, so the previous module is current
// again before m_module lets go of its own.
CurrentTestResources::~CurrentTestResources() { vig::SetCurrentResourceModule(m_previous); }

} // namespace statustest
