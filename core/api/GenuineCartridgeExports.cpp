// PrCheckGenuineCartridgeW and PrCheckGenuineCartridgeA: the genuine-cartridge query.

#include "api/CCheckGenuineCartridge.h"
#include "api/InkQueryEntry.h"
#include "api/vigcore.h"
#include "trace/TraceScope.h"

#include <optional>
#include <string>

namespace {

// The name in the system code page as UTF-16; none for a null name or one that does not convert.
std::optional<std::wstring> WideName(LPCSTR name)
{
    if (!name) return std::nullopt;
    if (name[0] == '\0') return std::wstring();
    const int length = ::MultiByteToWideChar(CP_ACP, 0, name, -1, nullptr, 0);
    if (length <= 0) return std::nullopt;
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    if (::MultiByteToWideChar(CP_ACP, 0, name, -1, wide.data(), length) != length) return std::nullopt;
    wide.resize(static_cast<std::size_t>(length - 1));
    return wide;
}

} // namespace

extern "C" int WINAPI PrCheckGenuineCartridgeW(LPCWSTR lpFriendlyName, GenuineAnswer* lpAnswer, GenuineDetail* lpDetail,
                                               LPDWORD lpDetailSize)
{
    vig::TraceScope trace(L"PrCheckGenuineCartridgeW");
    const int result = vig::RunInkWorker(
        [&] { return vig::CCheckGenuineCartridge().ProcMain(lpFriendlyName, lpAnswer, lpDetail, lpDetailSize); });
    trace.Print(L"Result : %d\n", result);
    trace.Print(L"End PrCheckGenuineCartridgeW\n");
    return result;
}

extern "C" int WINAPI PrCheckGenuineCartridgeA(LPCSTR lpFriendlyName, GenuineAnswer* lpAnswer, GenuineDetail* lpDetail,
                                               LPDWORD lpDetailSize)
{
    vig::TraceScope trace(L"PrCheckGenuineCartridgeA");
    const int result = vig::RunInkWorker([&] {
        const std::optional<std::wstring> name = WideName(lpFriendlyName);
        return vig::CCheckGenuineCartridge().ProcMain(name ? name->c_str() : nullptr, lpAnswer, lpDetail, lpDetailSize);
    });
    trace.Print(L"Result : %d\n", result);
    trace.Print(L"End PrCheckGenuineCartridgeA\n");
    return result;
}
