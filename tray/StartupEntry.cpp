#include "StartupEntry.h"

#include "portable/RunEntryText.h"
#include "registry/PrinterKeyLookup.h"
#include "registry/RegistryKey.h"
#include "trace/TrayLog.h"
#include "win/WinText.h"

namespace vig {

void DeleteStartupReg(const std::wstring& printerName, const std::wstring& parameterFile)
{
    TrayLog(L"DeleteStartupReg");
    RegistryKey run(HKEY_CURRENT_USER, kRunKeyPath, KEY_ALL_ACCESS);
    if (!run.Open()) return;
    if (!printerName.empty()) {
        ::RegDeleteValueW(run.Handle(), printerName.c_str());
        return;
    }
    if (parameterFile.empty()) return;
    for (DWORD index = 0;; ++index) {
        const std::wstring name = run.EnumValue(index);
        if (name.empty()) return;
        const std::wstring data = run.ReadString(name.c_str(), L"");
        if (data.empty()) return;
        // Deleting a value shifts the indexes of those after it, so the search stops here instead
        // of going on with the next index.
        if (data.find(parameterFile) != std::wstring::npos) {
            ::RegDeleteValueW(run.Handle(), name.c_str());
            return;
        }
    }
}

void DelOldIconRegFile(const std::wstring& valueName)
{
    RegistryKey run(HKEY_CURRENT_USER, kRunKeyPath);
    if (!run.Open()) return;
    const std::wstring data = run.ReadString(valueName.c_str(), L"");
    const std::wstring file = ToWide(ParameterFileOfRunEntry(ToU16(data)));
    if (file.empty()) return;
    TrayLogPair(L"DelOldIconRegFile", file.c_str());
    // The library writes the file's full path; a name the current folder would complete is not its.
    if (IsFullPath(file) && FileExists(file)) ::DeleteFileW(file.c_str());
}

void DisableIconReg(const std::wstring& printerName, const std::wstring& portName)
{
    std::wstring path;
    if (!FindPrinterKey(printerName, portName, path)) return;
    RegistryKey key(HKEY_CURRENT_USER, path, KEY_ALL_ACCESS);
    if (key.Open()) key.WriteNumber(L"TrayIconEnable", 0);
}

} // namespace vig
