// PrGetNavixUrl and PrVendSameDrvs: the driver's ordering, promotion and support addresses, and the
// start of the driver's ink-order program for every printer of its driver.

#include "api/vigcore.h"

#include "api/CGetPrinterStatus.h"
#include "base/CBaseInfo.h"
#include "order/CNavixUrl.h"
#include "order/InkOrderSettings.h"
#include "order/InkStatusUrl.h"
#include "order/SameDriverLaunch.h"
#include "order/portable/UrlAnswer.h"
#include "portable/ids/StringIds.h"
#include "registry/PreferredSubKeyValue.h"
#include "registry/UsrDatRegistry.h"
#include "registry/UsrDatSession.h"
#include "resource/ResString.h"
#include "resource/ResourceModuleScope.h"
#include "status/portable/StatusParser.h"
#include "trace/TraceScope.h"
#include "win/Handles.h"
#include "win/WinText.h"

#include <cstdint>
#include <new>
#include <string>

namespace {

using vig::TraceScope;
namespace order = vig::order;

// The categories the driver's own values answer; any other goes to the URL-lookup library.
constexpr DWORD kCategorySupport = 6;
constexpr DWORD kCategoryOrder = 2;
constexpr DWORD kCategorySmart = 7;
constexpr DWORD kCategoryIntro = 11;

// A value that sends the question on to the URL-lookup library.
constexpr wchar_t kMarker[] = L"NAVIX";

const wchar_t* Safe(LPCWSTR text) { return text ? text : L""; }

struct UrlQuery {
    std::wstring printerName;
    std::wstring driverName;
    DWORD category;
    std::wstring additional;
    bool hasAdditional;
    std::uint32_t& sizeBytes;
    void* buffer;
};

int CopyAnswer(const std::wstring& url, UrlQuery& query, TraceScope& trace)
{
    const int result = order::CopyUrlAnswer(vig::ToU16(url), query.sizeBytes, query.buffer);
    trace.Print(L"NavixUrl : %s\n", url.c_str());
    trace.Print(L"nSize : %d\n", static_cast<int>(query.sizeBytes));
    trace.Print(L"nRes : %d\n", result);
    return result;
}

int AskLookupLibrary(const UrlQuery& query, const std::wstring& additional, bool hasAdditional)
{
    order::CNavixUrl lookup;
    return lookup.GetNavixUrl(query.printerName, query.category, hasAdditional ? additional.c_str() : nullptr,
                              query.sizeBytes, query.buffer);
}

// The ink-level part from one status of the printer; every level unknown when none comes.
std::wstring InkStatusOfPrinter(const std::wstring& printerName, bool withHeader, TraceScope& trace)
{
    trace.Print(L"get printer status\n");
    vig::StatusBuff buff{};
    BYTE* reply = nullptr;
    {
        vig::CGetPrinterStatus query;
        const int length = query.ProcMain(printerName, &reply);
        const vig::UniqueGlobal owned(reinterpret_cast<HGLOBAL>(reply));
        if (length <= 0 || !reply ||
            !vig::StatusParser::ConvertStatusInfo(buff, reply, static_cast<std::size_t>(length)))
            buff = vig::StatusBuff{};
    }
    trace.Print(L"release printer status\n");
    return order::GetInkStatusURL(buff, withHeader);
}

int OrderingPage(UrlQuery& query, TraceScope& trace)
{
    trace.Print(L"Category : NX_CT_BUYINK\n");
    std::wstring url;
    if (!order::GetNewInkOrderURL(L"INK_OrderURL", query.driverName, order::kParamDriverName, url))
        return order::kUrlNotFound;
    const vig::ResourceModuleScope resources(vig::CBaseInfo::Instance().Snapshot().szResourceName);
    const bool withLevels = resources.IsLoaded() && order::IsInkStatusUrlOn();
    if (url == kMarker) {
        std::wstring additional = query.additional;
        bool hasAdditional = query.hasAdditional;
        if (withLevels) {
            std::wstring levels = InkStatusOfPrinter(query.printerName, false, trace);
            if (!levels.empty() && levels.front() == L'&') levels.erase(0, 1);
            // The levels go in front of the caller's text, as one more parameter of it.
            if (!levels.empty()) {
                additional = additional.empty() ? levels : levels + L"&" + additional;
                hasAdditional = true;
            }
        }
        return AskLookupLibrary(query, additional, hasAdditional);
    }
    std::wstring text = vig::ResText(vig::kIdsOrderAddressPrefix) + url;
    if (withLevels) text += InkStatusOfPrinter(query.printerName, true, trace);
    return CopyAnswer(text, query, trace);
}

// A stored address as it is, or the URL-lookup library's for the marker.
int StoredOrAskedPage(UrlQuery& query, const std::wstring& url, TraceScope& trace)
{
    if (url == kMarker) return AskLookupLibrary(query, query.additional, query.hasAdditional);
    return CopyAnswer(url, query, trace);
}

int SupportPage(UrlQuery& query, TraceScope& trace)
{
    trace.Print(L"Category : NX_CT_ELINK\n");
    const std::wstring url = vig::FindPreferredSubKeyValue(vig::SupportUrlKeyPath(query.driverName), L"TSupportURL",
                                                           [](const std::wstring& text) { return !text.empty(); });
    if (url.empty()) return order::kUrlNotFound;
    return StoredOrAskedPage(query, url, trace);
}

int IntroductionPage(UrlQuery& query, TraceScope& trace)
{
    trace.Print(L"Category : NX_CT_SINTRO\n");
    std::wstring url;
    if (!order::GetSmrtVendiIntroURL(L"INK_IntroURL", query.driverName, order::kParamDriverName, url))
        return order::kUrlNotFound;
    trace.Print(L"Introduction URL = %s\n", url.c_str());
    return StoredOrAskedPage(query, url, trace);
}

int SmartOrderingPage(UrlQuery& query, TraceScope& trace)
{
    trace.Print(L"Category : NX_CT_SMART\n");
    std::wstring url;
    if (!order::GetNewInkOrderURL(L"INK_SmartURL", query.driverName, order::kParamDriverName, url))
        return order::kUrlNotFound;
    return StoredOrAskedPage(query, url, trace);
}

int AnswerUrlQuery(UrlQuery& query, TraceScope& trace)
{
    switch (query.category) {
    case kCategorySupport:
        return SupportPage(query, trace);
    case kCategoryIntro:
        return IntroductionPage(query, trace);
    case kCategoryOrder:
        return OrderingPage(query, trace);
    case kCategorySmart:
        return SmartOrderingPage(query, trace);
    default:
        return AskLookupLibrary(query, query.additional, query.hasAdditional);
    }
}

} // namespace

extern "C" int WINAPI PrGetNavixUrl(LPCWSTR PrinterName, LPCWSTR DriverName, LPCWSTR PortName, LPCWSTR ModelID,
                                    DWORD Category, LPCWSTR Additional, LPDWORD lpdwSize, LPWSTR lpBuffer)
{
    TraceScope trace(L"PrGetNavixUrl");
    const vig::UsrDatSession session(vig::UsrDatRegistry::kByDriver, Safe(DriverName));
    if (vig::CBaseInfo::Instance().SetPrinterInformation(PrinterName, DriverName, PortName, ModelID, nullptr, nullptr) <
        0)
        return -1;
    trace.Print(L"PrGetNavixUrl");
    if (!lpdwSize) {
        trace.Print(L"no size\n");
        return order::kUrlNotFound;
    }
    std::uint32_t size = *lpdwSize;
    UrlQuery query{Safe(PrinterName), Safe(DriverName), Category, Safe(Additional), Additional != nullptr, size,
                   lpBuffer};
    int result = order::kUrlNotFound;
    try {
        result = AnswerUrlQuery(query, trace);
    } catch (const std::bad_alloc&) {
        trace.Print(L"NaviX Error = %d\n", ERROR_NOT_ENOUGH_MEMORY);
        return order::kUrlNotFound;
    }
    if (result != order::kUrlNotFound) *lpdwSize = size;
    return result;
}

extern "C" int WINAPI PrVendSameDrvs(LPCWSTR DriverName, LPCWSTR ModelID, LPCWSTR Mode)
{
    TraceScope trace(L"PrVendSameDrvs");
    trace.Print(L"PrVendSameDrvs\n");
    try {
        vig::order::ExecuteInkOrderWithSameDrivers(Safe(DriverName), Safe(ModelID), Safe(Mode));
    } catch (const std::bad_alloc&) {
        trace.Print(L"no memory\n");
    }
    return 1;
}
