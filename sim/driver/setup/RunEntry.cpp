#include "RunEntry.h"

#include "Owned.h"
#include "SetupError.h"

#include <windows.h>

#include <algorithm>
#include <cwchar>
#include <string_view>
#include <vector>

namespace vigsim {

namespace {

constexpr wchar_t kRunKey[] = L"software\\Microsoft\\Windows\\CurrentVersion\\Run";

// As the library does before it writes a printer's entry: the parameter file that the entry written
// before names after "/FU" is deleted, so that each new entry does not leave the old file behind.
void DeleteEarlierParameterFile(const std::wstring& printer)
{
    std::vector<wchar_t> data(32768, L'\0');
    DWORD bytes = static_cast<DWORD>((data.size() - 1) * sizeof(wchar_t));
    if (::RegGetValueW(HKEY_CURRENT_USER, kRunKey, printer.c_str(), RRF_RT_REG_SZ, nullptr, data.data(), &bytes) !=
        ERROR_SUCCESS)
        return;
    const std::wstring line(data.data(), std::wcslen(data.data()));
    constexpr std::wstring_view kFileOption = L"/FU \"";
    const std::size_t option = line.find(kFileOption);
    if (option == std::wstring::npos) return;
    const std::size_t start = option + kFileOption.size();
    const std::size_t end = line.find(L'"', start);
    if (end == std::wstring::npos || end == start) return;
    ::DeleteFileW(line.substr(start, end - start).c_str());
}

} // namespace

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
    DeleteEarlierParameterFile(printer);
    const std::wstring data = trayProgram + L" /FU \"" + path + L"\" /EF \"HKCU\"";
    const LSTATUS status =
        ::RegSetKeyValueW(HKEY_CURRENT_USER, kRunKey, printer.c_str(), REG_SZ,
                          data.c_str(), static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t)));
    if (status != ERROR_SUCCESS) {
        ::DeleteFileW(path);
        throw SetupError(L"cannot write the log-on entry, error " + std::to_wstring(status));
    }
    return data;
}

std::vector<std::wstring> StartLogOnEntries()
{
    std::vector<std::wstring> started;
    OwnedRegistryKey key;
    // A key that cannot be opened gives an empty list, not an error.
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, kRunKey, 0, KEY_READ, key.Receive()) != ERROR_SUCCESS) return started;
    for (DWORD index = 0;; ++index) {
        wchar_t name[256] = {};
        DWORD nameLength = 256;
        DWORD type = 0;
        // A command line is at most 32767 characters.
        std::vector<wchar_t> data(32768, L'\0');
        // One element is held back so that the buffer ends in a zero, as registry text need not be
        // terminated.
        DWORD bytes = static_cast<DWORD>((data.size() - 1) * sizeof(wchar_t));
        const LSTATUS status = ::RegEnumValueW(key.Get(), index, name, &nameLength, nullptr, &type,
                                               reinterpret_cast<BYTE*>(data.data()), &bytes);
        if (status == ERROR_NO_MORE_ITEMS) break;
        if (status != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) continue;
        std::wstring line(data.data(), std::min<std::size_t>(bytes / sizeof(wchar_t), data.size() - 1));
        // The byte count usually includes the terminator: "a" reports 4 bytes and gives 2
        // characters, cut to 1 here.
        line.resize(std::wcslen(line.c_str()));
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION info{};
        // CreateProcessW may write into its command line, so it gets a copy and the original stays
        // intact for the report.
        std::wstring writable = line;
        if (::CreateProcessW(nullptr, writable.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info)) {
            ::CloseHandle(info.hThread);
            ::CloseHandle(info.hProcess);
            started.push_back(line);
        } else {
            started.push_back(line + L" (not started: error " + std::to_wstring(::GetLastError()) + L")");
        }
    }
    return started;
}

} // namespace vigsim
