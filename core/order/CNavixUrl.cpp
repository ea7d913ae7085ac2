#include "order/CNavixUrl.h"

#include "datfile/DriverFiles.h"
#include "order/portable/UrlAnswer.h"
#include "trace/TraceScope.h"
#include "win/Handles.h"
#include "win/LibraryLoad.h"
#include "win/ProcAddress.h"
#include "win/WinText.h"

#include <new>
#include <optional>

namespace vig::order {

namespace {

using GetUrlFunction = int(WINAPI*)(DWORD category, LPCWSTR modelName, LPCWSTR additional, LPWSTR* url);
using FreeUrlFunction = void(WINAPI*)(LPWSTR url);

// The library's answer buffer, released the library's way (or with GlobalFree when the library has
// no function for it) before the library is unloaded.
class LibraryUrl {
public:
    explicit LibraryUrl(FreeUrlFunction release) noexcept : m_pRelease(release) {}
    ~LibraryUrl()
    {
        if (!m_pUrl) return;
        if (m_pRelease)
            m_pRelease(m_pUrl);
        else
            ::GlobalFree(m_pUrl);
    }
    LibraryUrl(const LibraryUrl&) = delete;
    LibraryUrl& operator=(const LibraryUrl&) = delete;

    LPWSTR* Put() noexcept { return &m_pUrl; }
    const wchar_t* Get() const noexcept { return m_pUrl; }

private:
    FreeUrlFunction m_pRelease;
    LPWSTR m_pUrl = nullptr;
};

std::wstring ModelName(const DriverFiles& files, TraceScope& trace)
{
    std::wstring model = ReadDriverInfoKey(files, L"ModelNameI");
    if (model.empty()) {
        wchar_t text[MAX_PATH] = {};
        const DWORD length = ::GetPrivateProfileStringW(files.driverName.c_str(), L"DeviceName", L"", text, MAX_PATH,
                                                        files.dataFile.c_str());
        if (length < MAX_PATH - 1) model.assign(text, length);
    }
    trace.Print(L"Model name = %s\n", model.c_str());
    return model;
}

// The data file's folder + "NavixModuleI32", or "NavixModuleI" when that is missing or empty; only a
// bare file name counts, so that the library always comes from the driver's folder.
std::wstring LibraryPath(const DriverFiles& files, TraceScope& trace)
{
    std::wstring name = ReadDriverInfoKey(files, L"NavixModuleI32");
    if (name.empty()) name = ReadDriverInfoKey(files, L"NavixModuleI");
    const std::size_t slash = files.dataFile.rfind(L'\\');
    std::wstring path;
    if (!name.empty() && IsBareFileName(name) && slash != std::wstring::npos)
        path = JoinPath(std::wstring_view(files.dataFile).substr(0, slash), name);
    trace.Print(L"csNavixDll = %s\n", path.c_str());
    return path;
}

} // namespace

int CNavixUrl::GetNavixUrl(const std::wstring& printerName, DWORD category, const wchar_t* additional,
                           std::uint32_t& sizeBytes, void* buffer)
{
    TraceScope trace(L"CNavixUrl::GetNavixUrl");
    trace.Print(L"Additional = %s\n", additional ? additional : L"(null)");
    m_szUrl.clear();
    DriverFiles files;
    if (!FindDriverFilesByPrinter(printerName, files)) return kUrlNotFound;
    const std::wstring model = ModelName(files, trace);
    const std::wstring path = LibraryPath(files, trace);
    if (path.empty()) return kUrlNotFound;
    {
        const UniqueModule library(LoadLibraryFromPath(path));
        const auto getUrl = ProcAddress<GetUrlFunction>(library.Get(), "NX_GetURLW");
        if (!getUrl) {
            trace.Print(L"NX_GetURLW not found\n");
            return kUrlNotFound;
        }
        LibraryUrl url(ProcAddress<FreeUrlFunction>(library.Get(), "NX_freeW"));
        const int reported = getUrl(category, model.c_str(), additional, url.Put());
        trace.Print(L"nUrlSize = %d\n", reported);
        const std::optional<std::size_t> length = LookupUrlLength(url.Get(), reported);
        if (!length) return kUrlNotFound;
        try {
            m_szUrl.assign(url.Get(), *length);
        } catch (const std::bad_alloc&) {
            trace.Print(L"NaviX Error = %d\n", ERROR_NOT_ENOUGH_MEMORY);
            return kUrlNotFound;
        }
        trace.Print(L"lpURLPtr = %s\n", m_szUrl.c_str());
    }
    const int result = CopyUrlAnswer(ToU16(m_szUrl), sizeBytes, buffer);
    trace.Print(L"nSize = %d\n", static_cast<int>(sizeBytes));
    return result;
}

} // namespace vig::order
