// PrGetNavixUrl and PrVendSameDrvs: the driver's ordering, promotion and support addresses, and the
// start of the driver's ink-order program for every printer of its driver.

#include "api/vigcore.h"

#include "api/CGetPrinterStatus.h"
#include "base/CBaseInfo.h"
#include "order/CNavixUrl.h"
#include "order/InkStatusUrl.h"
#include "order/SameDriverLaunch.h"
#include "order/portable/UrlAnswer.h"
#include "portable/ids/StringIds.h"
#include "registry/InkOrderKey.h"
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

// A text value of the driver's ordering key, read directly or through the user-data library.
bool OrderingValue(const wchar_t* valueName, const std::wstring& driverName, std::wstring& value)
{
    value.clear();
    vig::UsrDatRegistry key(vig::InkOrderKeyPath(driverName), KEY_READ);
    if (!key.Open()) return false;
    value = key.ReadString(valueName, L"");
    return !value.empty();
}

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

bool InkStatusSwitchedOn()
{
    const vig::PrinterIdentity id = vig::CBaseInfo::Instance().Snapshot();
    if (id.szDatFileName.empty() || vig::ResText(vig::kIdsInkStatusUrl).empty()) return false;
    return ::GetPrivateProfileIntW(id.szModelID.c_str(), L"EnableStatUrl", 0, id.szDatFileName.c_str()) == 1;
}

int OrderingPage(UrlQuery& query, TraceScope& trace)
{
    trace.Print(L"Category : NX_CT_BUYINK\n");
    std::wstring url;
    if (!OrderingValue(L"INK_OrderURL", query.driverName, url)) return order::kUrlNotFound;
    const vig::ResourceModuleScope resources(vig::CBaseInfo::Instance().Snapshot().szResourceName);
    const bool withLevels = resources.IsLoaded() && InkStatusSwitchedOn();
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

int SupportPage(UrlQuery& query, TraceScope& trace)
{
    trace.Print(L"Category : NX_CT_ELINK\n");
    const std::wstring url = vig::FindPreferredSubKeyValue(vig::SupportUrlKeyPath(query.driverName), L"TSupportURL",
                                                           [](const std::wstring& text) { return !text.empty(); });
    if (url.empty()) return order::kUrlNotFound;
    if (url == kMarker) return AskLookupLibrary(query, query.additional, query.hasAdditional);
    return CopyAnswer(url, query, trace);
}

// The smart ordering page and its promotion: the value, else the URL-lookup library for the marker.
int OrderingValuePage(UrlQuery& query, const wchar_t* valueName, TraceScope& trace)
{
    std::wstring url;
    if (!OrderingValue(valueName, query.driverName, url)) return order::kUrlNotFound;
    if (query.category == kCategoryIntro) trace.Print(L"Introduction URL = %s\n", url.c_str());
    if (url == kMarker) return AskLookupLibrary(query, query.additional, query.hasAdditional);
    return CopyAnswer(url, query, trace);
}

int AnswerUrlQuery(UrlQuery& query, TraceScope& trace)
{
    switch (query.category) {
    case kCategorySupport:
        return SupportPage(query, trace);
    case kCategoryIntro:
        trace.Print(L"Category : NX_CT_SINTRO\n");
        return OrderingValuePage(query, L"INK_IntroURL", trace);
    case kCategoryOrder:
        return OrderingPage(query, trace);
    case kCategorySmart:
        trace.Print(L"Category : NX_CT_SMART\n");
        return OrderingValuePage(query, L"INK_SmartURL", trace);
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
