/*
 * Prepares the machine for tests that read the registry and the spooler's driver directory, and
 * puts it back afterwards. The registry guard saves a value when it is built, lets the test
 * overwrite or delete it, and writes the saved bytes back in its destructor. The driver fixture
 * finds the spooler's directory, puts a minimal set of files there and registers them; the package
 * writer then replaces files through the fixture, which keeps them on its list for deletion. Check
 * that registration succeeded before writing a package, since the directory stays empty when the
 * spooler does not name one.
 */
#include "ResourceTestSupport.h"

#include "TestFiles.h"

#include <winspool.h>

namespace vigtest {

std::wstring SimModule(const wchar_t* fileName) { return ProgramDir() + L"\\" + fileName; }

void CopyFileTo(const std::wstring& from, const std::wstring& to) { ::CopyFileW(from.c_str(), to.c_str(), FALSE); }

ScopedRegValue::ScopedRegValue(HKEY root, std::wstring subKey, std::wstring name)
    : m_root(root), m_subKey(std::move(subKey)), m_name(std::move(name))
{
    // The first call asks for the size, the second reads the bytes. RRF_NOEXPAND keeps an
    // expandable string as it is stored, variables and type included, so that the same value can
    // be written back.
    DWORD bytes = 0;
    if (::RegGetValueW(m_root, m_subKey.c_str(), m_name.c_str(), RRF_RT_ANY | RRF_NOEXPAND, &m_type, nullptr,
                       &bytes) == ERROR_SUCCESS) {
        m_data.resize(bytes);
        m_hadValue = ::RegGetValueW(m_root, m_subKey.c_str(), m_name.c_str(), RRF_RT_ANY | RRF_NOEXPAND, &m_type,
                                    m_data.empty() ? nullptr : m_data.data(), &bytes) == ERROR_SUCCESS;
        return;
    }
    // Remember the outermost missing key so that it goes again afterwards.
    std::wstring path;
    // Tries ever longer prefixes of the key: for Software\NORVA\BDAPIInfo first Software, then
    // Software\NORVA, then the whole path. If NORVA is missing, Software\NORVA is recorded.
    // Nothing is recorded when the key exists and lacks just the value.
    for (std::size_t pos = 0; pos != std::wstring::npos;) {
        const std::size_t next = m_subKey.find(L'\\', pos);
        path = m_subKey.substr(0, next);
        HKEY key = nullptr;
        if (::RegOpenKeyExW(m_root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) {
            m_firstMissingKey = path;
            break;
        }
        ::RegCloseKey(key);
        pos = next == std::wstring::npos ? next : next + 1;
    }
}

ScopedRegValue::~ScopedRegValue()
{
    if (m_hadValue)
        Write(m_type, m_data.data(), static_cast<DWORD>(m_data.size()));
    else
        Delete();
    if (!m_firstMissingKey.empty()) ::RegDeleteTreeW(m_root, m_firstMissingKey.c_str());
}

void ScopedRegValue::Write(DWORD type, const void* data, DWORD bytes)
{
    HKEY key = nullptr;
    if (::RegCreateKeyExW(m_root, m_subKey.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return;
    ::RegSetValueExW(key, m_name.c_str(), 0, type, static_cast<const BYTE*>(data), bytes);
    ::RegCloseKey(key);
}

void ScopedRegValue::SetText(const std::wstring& text)
{
    // The size is in bytes and includes the closing null: "1.5" makes 4 characters, 8 bytes.
    Write(REG_SZ, text.c_str(), static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
}

void ScopedRegValue::SetNumber(DWORD number) { Write(REG_DWORD, &number, sizeof number); }

void ScopedRegValue::Delete()
{
    HKEY key = nullptr;
    if (::RegOpenKeyExW(m_root, m_subKey.c_str(), 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS) return;
    ::RegDeleteValueW(key, m_name.c_str());
    ::RegCloseKey(key);
}

TestDriver::TestDriver()
{
    wchar_t folder[MAX_PATH] = {};
    DWORD needed = 0;
    if (!::GetPrinterDriverDirectoryW(nullptr, nullptr, 1, reinterpret_cast<BYTE*>(folder), sizeof folder, &needed))
        return;
    // Version 3 drivers live in the subdirectory "3", which matches cVersion below.
    m_dir = std::wstring(folder) + L"\\3";
    MakeDirs(m_dir);
    // The spooler wants the files it is told about to exist; any module does for the driver itself.
    Copy(SimModule(L"PXBMP.DLL"), L"RTDRV.DLL");
    Write(L"RTDATA.DAT", "[User Mode Printer Driver Information]\r\nSADatI=RTSETUP.INS\r\n");
    std::wstring driverPath = File(L"RTDRV.DLL");
    std::wstring dataFile = File(L"RTDATA.DAT");
    std::wstring name = kName;
    DRIVER_INFO_3W info = {};
    info.cVersion = 3;
    info.pName = name.data();
    info.pDriverPath = driverPath.data();
    info.pDataFile = dataFile.data();
    info.pConfigFile = driverPath.data();
    // A registration left over from an earlier run counts as success, and the destructor then
    // removes it.
    m_registered = ::AddPrinterDriverW(nullptr, 3, reinterpret_cast<BYTE*>(&info)) ||
                   ::GetLastError() == ERROR_PRINTER_DRIVER_ALREADY_INSTALLED;
}

TestDriver::~TestDriver()
{
    std::wstring name = kName;
    if (m_registered) ::DeletePrinterDriverW(nullptr, nullptr, name.data());
    // The list can hold a name twice, as it does RTDATA.DAT after WritePackage; the second
    // deletion just fails.
    for (const std::wstring& file : m_files) ::DeleteFileW(File(file.c_str()).c_str());
}

void TestDriver::Write(const wchar_t* name, const std::string& text)
{
    WriteBytes(File(name), text);
    m_files.push_back(name);
}

void TestDriver::Copy(const std::wstring& from, const wchar_t* name)
{
    CopyFileTo(from, File(name));
    m_files.push_back(name);
}

void TestDriver::Remove(const wchar_t* name) const { ::DeleteFileW(File(name).c_str()); }

void WritePackage(TestDriver& driver, const PackageOptions& options)
{
    std::string data = "[User Mode Printer Driver Information]\r\nSADatI=RTSETUP.INS\r\n"
                       "VIG3UIRESModuleI=RTUIRES.DLL\r\n";
    if (options.lmwKey) data += "LMWModuleI=RTLMW.DLL\r\n";
    if (options.lmwRefuses) data += "SimLMWRefuse=1\r\n";
    driver.Write(L"RTDATA.DAT", data);

    std::string script = "[Install]\r\n"
                         "REGPATH = DRV, \"HKEY_LOCAL_MACHINE\\Software\\NORVA\\VIG3\\Driver\\VIG Resource Test Driver\"\r\n"
                         "REGENTER = DRV, \"ModelID\", \"RT-1\"\r\n"
                         "REGENTER = DRV, \"Profile\", DRIVERDIR+\"\\RTPROF.INI\"\r\n";
    if (options.installPath) script += "REGENTER = DRV, \"InstallPath\", DRIVERDIR\r\n";
    // The further entries come last because they use the alias DRV, which the REGPATH line
    // defines.
    script += options.scriptEntries;
    driver.Write(L"RTSETUP.INS", script);

    std::string profile;
    // The model keys bring no section header of their own: they follow [RT-1] directly and so
    // belong to that section.
    if (!options.languageTable.empty()) profile += "[Language]\r\n" + options.languageTable;
    profile += "[ENU]\r\nResDll = RTRES409.DLL\r\n[DEU]\r\nResDll = RTRES407.DLL\r\n[RT-1]\r\n" + options.modelKeys;
    driver.Write(L"RTPROF.INI", profile);

    // Each module is removed before its option is looked at, so that a second call with the option
    // turned off leaves no copy from the first.
    driver.Remove(L"RTLMW.DLL");
    if (options.lmwFile) driver.Copy(SimModule(options.lmwExports ? L"PXLMW.DLL" : L"PXBMP.DLL"), L"RTLMW.DLL");
    driver.Remove(L"RTUIRES.DLL");
    if (options.uiModule) driver.Copy(SimModule(L"PXRES407.DLL"), L"RTUIRES.DLL");
    driver.Remove(L"RTRES409.DLL");
    if (options.englishModule) driver.Copy(SimModule(L"PXRES409.DLL"), L"RTRES409.DLL");
}

} // namespace vigtest
