// Simulated LMW module: opens an instance for a driver record and answers file names of the driver
// data file's section, joined to the data file's folder. See README.md.

#include "resource/LmwInterface.h"

#include <windows.h>

#include <algorithm>
#include <cwchar>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

constexpr wchar_t kSection[] = L"User Mode Printer Driver Information";

struct Instance {
    std::wstring driverName;
    std::wstring dataFile;
};

std::mutex g_lock;
// A handle is the address of an Instance. Holding them by unique_ptr keeps those addresses fixed
// when the vector grows.
std::vector<std::unique_ptr<Instance>> g_instances;

// The instance behind a handle, or null for a handle this module did not give out. Called under g_lock.
Instance* Find(HANDLE handle)
{
    for (const auto& instance : g_instances)
        if (instance.get() == handle) return instance.get();
    return nullptr;
}

// Gives an empty string for a missing key and also for a value that may be cut off: with room for
// 261 characters, a truncated read returns 260, which is not below MAX_PATH.
std::wstring ReadKey(const std::wstring& dataFile, const wchar_t* section, const wchar_t* key)
{
    std::vector<wchar_t> value(MAX_PATH + 1, L'\0');
    const DWORD length = ::GetPrivateProfileStringW(section, key, L"", value.data(),
                                                    static_cast<DWORD>(value.size()), dataFile.c_str());
    return length < MAX_PATH ? std::wstring(value.data(), length) : std::wstring();
}

std::wstring FolderOf(const std::wstring& path)
{
    // "C:\drv\A.INI" gives "C:\drv" without the trailing backslash; LMWGetLibraryPath puts it
    // back.
    const std::size_t slash = path.rfind(L'\\');
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
}

bool ValidText(const wchar_t* text) { return text && *text && std::wcslen(text) < MAX_PATH; }

} // namespace

extern "C" {

// Returns 1 and a handle, or 0 with the handle set to null where there is a place for it. The
// record's strings are copied, so the caller may free them afterwards.
DWORD WINAPI LMWInitialize(DWORD dwKind, const vig::LMWDRIVERRECORD* pRecord,
                                                 HANDLE* phInstance)
{
    if (!phInstance) return 0;
    *phInstance = nullptr;
    if (dwKind != vig::kLmwKindDriver || !pRecord || pRecord->wMark != vig::kLmwRecordMark) return 0;
    if (!ValidText(pRecord->pDriverName) || !ValidText(pRecord->pDataFilePath)) return 0;
    const DWORD attributes = ::GetFileAttributesW(pRecord->pDataFilePath);
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return 0;
    // A driver package can make the module refuse, to exercise its callers' fallback.
    if (::GetPrivateProfileIntW(kSection, L"SimLMWRefuse", 0, pRecord->pDataFilePath) != 0) return 0;

    auto instance = std::make_unique<Instance>();
    instance->driverName = pRecord->pDriverName;
    instance->dataFile = pRecord->pDataFilePath;
    // The handle is taken before the move, which leaves the local pointer null.
    std::lock_guard<std::mutex> guard(g_lock);
    *phInstance = instance.get();
    g_instances.push_back(std::move(instance));
    return 1;
}

// Destroys the instance, so the handle is dead afterwards; an unknown or null handle returns 0.
DWORD WINAPI LMWUnInitialize(HANDLE hInstance)
{
    std::lock_guard<std::mutex> guard(g_lock);
    const auto found = std::find_if(g_instances.begin(), g_instances.end(),
                                    [&](const auto& instance) { return instance.get() == hInstance; });
    if (found == g_instances.end()) return 0;
    g_instances.erase(found);
    return 1;
}

// *pdwSize counts characters: on entry the room in pPath with the terminator, on success the
// length without it. For the data file C:\drv\A.INI and the value B.DLL the path has 12
// characters, so room for 12 fails and sets 13, while 13 succeeds and sets 12.
DWORD WINAPI LMWGetLibraryPath(HANDLE hInstance, const wchar_t* pSection, const wchar_t* pKey,
                                                     wchar_t* pPath, DWORD* pdwSize)
{
    if (!pSection || !pKey || !pPath || !pdwSize || *pdwSize == 0) return 0;
    // Copied under the lock so that the file is read without it, and an LMWUnInitialize on another
    // thread cannot take the text away meanwhile.
    std::wstring dataFile;
    {
        std::lock_guard<std::mutex> guard(g_lock);
        const Instance* instance = Find(hInstance);
        if (!instance) return 0;
        dataFile = instance->dataFile;
    }
    const std::wstring name = ReadKey(dataFile, pSection, pKey);
    if (name.empty()) return 0;
    const std::wstring folder = FolderOf(dataFile);
    const std::wstring path =
        name.find(L'\\') != std::wstring::npos || folder.empty() ? name : folder + L"\\" + name;
    if (path.size() + 1 > *pdwSize) {
        *pdwSize = static_cast<DWORD>(path.size() + 1);
        ::SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    std::copy(path.begin(), path.end(), pPath);
    pPath[path.size()] = L'\0';
    *pdwSize = static_cast<DWORD>(path.size());
    return 1;
}

// Offers no information: the result is 0 for every handle, and the last error tells a known handle
// from an unknown one.
DWORD WINAPI LMWGetInformation(HANDLE hInstance, DWORD, void*, DWORD*)
{
    std::lock_guard<std::mutex> guard(g_lock);
    ::SetLastError(Find(hInstance) ? ERROR_NOT_SUPPORTED : ERROR_INVALID_HANDLE);
    return 0;
}

} // extern "C"
