#include "launch/ParameterFile.h"

#include "trace/TraceScope.h"
#include "win/Handles.h"
#include "win/WinText.h"

#include <windows.h>

namespace vig {

std::wstring TempFolder()
{
    wchar_t folder[kMaxPathChars] = {};
    const DWORD length = ::GetTempPathW(kMaxPathChars, folder);
    // When the buffer is too small the call returns the size it needs, so a large result means no
    // folder was stored.
    if (length == 0 || length >= kMaxPathChars) return {};
    return folder;
}

bool WriteParameterFile(const std::wstring& text, std::wstring& fileName, bool bareName)
{
    TraceScope trace(L"WriteParameterFile");
    fileName.clear();
    const std::wstring folder = TempFolder();
    wchar_t path[kMaxPathChars] = {};
    if (folder.empty() || ::GetTempFileNameW(folder.c_str(), L"N_S", 0, path) == 0) {
        trace.Print(L"error : no temporary file %u\n", static_cast<unsigned>(::GetLastError()));
        return false;
    }
    // The temporary-file function made the file; it is created anew for the one write.
    UniqueHandle file(
        ::CreateFileW(path, GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_TEMPORARY, nullptr));
    const auto size = static_cast<DWORD>(text.size() * sizeof(wchar_t));
    DWORD written = 0;
    const bool ok = file && ::WriteFile(file.Get(), text.data(), size, &written, nullptr) && written == size;
    // Closed before the failure branch, since the handle does not share deletion and an open one
    // would make the delete fail.
    file.Reset();
    if (!ok) {
        trace.Print(L"error : cannot write %s\n", path);
        ::DeleteFileW(path);
        return false;
    }
    const std::wstring full = path;
    fileName = bareName ? full.substr(full.rfind(L'\\') + 1) : full;
    trace.Print(L"FileName : %s\n", fileName.c_str());
    return true;
}

std::wstring ParameterFilePath(const std::wstring& fileName)
{
    if (fileName.empty() || fileName.find_first_of(L"\\/:") != std::wstring::npos) return fileName;
    // A bare name is never taken from the current folder.
    const std::wstring folder = TempFolder();
    return folder.empty() ? std::wstring() : folder + fileName;
}

bool DeleteParameterFile(const std::wstring& fileName)
{
    const std::wstring path = ParameterFilePath(fileName);
    return !path.empty() && ::DeleteFileW(path.c_str()) != FALSE;
}

} // namespace vig
