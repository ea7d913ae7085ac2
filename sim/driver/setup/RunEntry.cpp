#include "RunEntry.h"

#include "Owned.h"
#include "SetupError.h"

#include <windows.h>

namespace vigsim {

std::wstring WriteRunEntry(const std::wstring& printer, const std::wstring& port, const std::wstring& model,
                           const std::wstring& trayProgram)
{
    wchar_t folder[MAX_PATH] = {};
    wchar_t path[MAX_PATH] = {};
    const DWORD length = ::GetTempPathW(MAX_PATH, folder);
    if (length == 0 || length >= MAX_PATH || ::GetTempFileNameW(folder, L"N_S", 0, path) == 0)
        throw SetupError(L"no temporary file for the log-on entry");
    const std::wstring text = L"/P" + std::to_wstring(printer.size()) + L" \"" + printer + L"\"\n/O" +
                              std::to_wstring(port.size()) + L" \"" + port + L"\"\n/M \"" + model + L"\"";
    DWORD written = 0;
    const DWORD bytes = static_cast<DWORD>(text.size() * sizeof(wchar_t));
    bool whole = false;
    {
        const OwnedFile file(::CreateFileW(path, GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                                           FILE_ATTRIBUTE_TEMPORARY, nullptr));
        whole = file && ::WriteFile(file.Get(), text.data(), bytes, &written, nullptr) && written == bytes;
    }
    if (!whole) {
        ::DeleteFileW(path);
        throw SetupError(L"cannot write the log-on entry's parameter file " + std::wstring(path));
    }
    const std::wstring data = trayProgram + L" /FU \"" + path + L"\" /EF \"HKCU\"";
    const LSTATUS status =
        ::RegSetKeyValueW(HKEY_CURRENT_USER, L"software\\Microsoft\\Windows\\CurrentVersion\\Run", printer.c_str(), REG_SZ,
                          data.c_str(), static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t)));
    if (status != ERROR_SUCCESS) {
        ::DeleteFileW(path);
        throw SetupError(L"cannot write the log-on entry, error " + std::to_wstring(status));
    }
    return data;
}

} // namespace vigsim
