#include "ResourceTestSupport.h"

#include <windows.h>

namespace vigtest {

namespace {

constexpr wchar_t kDataSection[] = L"User Mode Printer Driver Information";

// The installed text without the lines that hold `marker`.
std::string WithoutLines(const std::vector<unsigned char>& bytes, const std::string& marker)
{
    const std::string text(bytes.begin(), bytes.end());
    std::string kept;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find('\n', start);
        const std::size_t next = end == std::string::npos ? text.size() : end + 1;
        const std::string line = text.substr(start, next - start);
        if (line.find(marker) == std::string::npos) kept += line;
        start = next;
    }
    return kept;
}

} // namespace

std::wstring SimModule(const wchar_t* fileName) { return ProgramDir() + L"\\" + fileName; }

bool ResTestDriver::Installed()
{
    return DriverInstalled(kName) && Exists(File(L"RTDATA.DAT")) && Exists(InstallFile(L"RTLMW.DLL"));
}

std::wstring ResTestDriver::File(const wchar_t* name) { return DriverDirectory() + L"\\" + name; }

std::wstring ResTestDriver::InstallFile(const wchar_t* name) { return DriverDirectory() + L"\\RTEST\\" + name; }

DriverChange::DriverChange(const PackageOptions& options)
    : m_data(ResTestDriver::File(L"RTDATA.DAT")), m_script(ResTestDriver::File(L"RTSETUP.INS")),
      m_profile(ResTestDriver::InstallFile(L"RTPROF.INI"))
{
    const std::wstring data = ResTestDriver::File(L"RTDATA.DAT");
    if (!options.lmwKey)
        ::WritePrivateProfileStringW(kDataSection, L"LMWModuleI", nullptr, data.c_str());
    else if (!options.lmwExports)
        ::WritePrivateProfileStringW(kDataSection, L"LMWModuleI", L"RTNOLMW.DLL", data.c_str());
    if (options.lmwRefuses) ::WritePrivateProfileStringW(kDataSection, L"SimLMWRefuse", L"1", data.c_str());

    if (!options.installPath) {
        const std::wstring script = ResTestDriver::File(L"RTSETUP.INS");
        WriteProfileFile(script, WithoutLines(ReadBytes(script), "\"InstallPath\""));
    }

    const std::wstring profile = ResTestDriver::InstallFile(L"RTPROF.INI");
    if (!options.languageTable) ::WritePrivateProfileStringW(L"Language", nullptr, nullptr, profile.c_str());
    if (options.modelKeys) WriteProfileSection(profile, ResTestDriver::kModel, *options.modelKeys);

    const std::pair<bool, std::wstring> files[] = {
        {options.lmwFile, ResTestDriver::InstallFile(L"RTLMW.DLL")},
        {options.uiModule, ResTestDriver::File(L"RTUIRES.DLL")},
        {options.englishModule, ResTestDriver::InstallFile(L"RTRES409.DLL")},
    };
    for (const auto& [present, path] : files)
        if (!present) m_missing.push_back(std::make_unique<MovedAside>(path));
}

} // namespace vigtest
