/*
 * Checks a printer's cartridges in stages, each of which returns its own code as soon as it fails.
 * Arguments and the registry session come first, then the driver, port and model, whose values go
 * into the shared CBaseInfo to yield the module names. With both modules loaded, CAtlasWaitDlg
 * runs the check. Its findings are gathered in local records and copied to the caller at the very
 * end.
 */
#include "api/CCheckGenuineCartridge.h"

#include "api/InkModelCheck.h"
#include "api/VigDrvRegData.h"
#include "base/CBaseInfo.h"
#include "cartridge/CAtlasWaitDlg.h"
#include "cartridge/portable/InkQueryResults.h"
#include "datfile/DriverPaths.h"
#include "registry/SpoolerPrinter.h"
#include "registry/UsrDatSession.h"
#include "resource/ResourceModuleScope.h"
#include "trace/TraceScope.h"

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

namespace vig {

namespace {

constexpr int kNoPrinterName = -50;
constexpr int kNoSizePointer = -51;
constexpr int kNoSession = -1;
constexpr int kBufferSize = -62;
constexpr int kNoPort = -53;
constexpr int kNoModules = -55;

const wchar_t* OrEmpty(LPCWSTR text) { return text ? text : L""; }

} // namespace

int CCheckGenuineCartridge::ProcMain(LPCWSTR printerName, GenuineAnswer* answer, GenuineDetail* detail,
                                     LPDWORD detailSize, bool useWindow)
{
    TraceScope trace(L"CCheckGenuineCartridge::ProcMain");
    trace.Print(L"lpFriendlyName = %s\n", OrEmpty(printerName));
    if (!printerName || printerName[0] == L'\0') {
        trace.Print(L"Error lpFriendlyName\n");
        return kNoPrinterName;
    }
    if (!detailSize) {
        trace.Print(L"Error lpDetailSize\n");
        return kNoSizePointer;
    }
    const std::wstring printer = printerName;
    // A named local, so the session lasts until the function returns and spans the registry reads
    // below.
    const UsrDatSession session(printer);
    if (!session.Opened()) return kNoSession;

    CAtlasWaitDlg atlas;
    atlas.SetUseWindow(useWindow);
    // Null records end here too, so a caller can pass them with any size to learn the needed one
    // from *detailSize. A larger size is accepted.
    if (*detailSize < kDetailSize || !answer || !detail) {
        *detailSize = kDetailSize;
        trace.Print(L"Error CHIP_ERR_BUFFSIZE\n");
        return kBufferSize;
    }

    PrinterSummary summary;
    // A failed query may leave some fields filled; the reset makes it end as a missing driver
    // below.
    if (!QueryPrinterSummary(printer, summary)) summary = {};
    trace.Print(L"Driver = %s, Port = %s\n", summary.driverName.c_str(), summary.portName.c_str());
    if (summary.driverName.empty()) return kInkNoDriver;
    if (summary.portName.empty()) return kNoPort;
    trace.Print(L"G_csCommonKey = %s\n", DriverKeyPath(summary.driverName).c_str());
    std::wstring modelId;
    if (GetVigDrvRegData(printer, L"ModelID", modelId) != 0) modelId.clear();
    trace.Print(L"ModelID = %s\n", modelId.c_str());
    if (modelId.empty()) return kInkNoModelId;

    CBaseInfo::Instance().SetPrinterInformation(printer.c_str(), summary.driverName.c_str(), summary.portName.c_str(),
                                                modelId.c_str(), nullptr, nullptr);
    // Taken after SetPrinterInformation, since the module names depend on it. It is a copy, so the
    // names used below stay fixed for this call.
    const PrinterIdentity identity = CBaseInfo::Instance().Snapshot();
    if (identity.szResourceName.empty() || identity.szBmpResName.empty()) return kNoModules;

    const int model = CheckInkModel(printer, modelId, trace);
    if (model < 0) return model;

    // Freed, and the previous modules current again, on every way out from here.
    const ResourceModuleScope resources(identity.szResourceName);
    if (!resources.IsLoaded()) return kNoModules;
    // Declared second, so it is released before the text module. Both scopes must outlive DoModal.
    const ResourceModuleScope bitmaps(identity.szBmpResName, ResourceModuleScope::Role::kBitmaps);
    if (!bitmaps.IsLoaded()) return kNoModules;

    atlas.DoModal(printer);
    // The outcome is read from Result(); what DoModal returns is not used.
    if (const int result = atlas.Result(); result != kInkOk) {
        trace.Print(L"Error AtlasCHIPcheck Result = %d\n", result);
        return result;
    }

    GenuineAnswer out{};
    out.dwLogoError = atlas.AnyLogoError() ? 1 : 0;
    out.dwDecision = static_cast<DWORD>(atlas.Decision());
    GenuineDetail record{};
    record.dwCount = kInkPositions;
    // Holds the address of the caller's array, not the local one, which is gone after the return.
    // A caller that copies the record elsewhere still has a pointer into the original buffer.
    record.qwEntries = static_cast<ULONGLONG>(reinterpret_cast<std::uintptr_t>(&detail->aEntry[0]));
    for (std::size_t p = 0; p < kInkPositions; ++p) {
        const CAtlasWaitDlg::Position& position = atlas.Positions()[p];
        record.aEntry[p].byInkCode = position.byInkCode;
        record.aEntry[p].byInkColour = position.byInkColour;
        record.aEntry[p].dwLogoError = position.dwLogoError;
        trace.Print(L"Result idx : %d, m1 = %#x, m2 = %#x, LogoError = %s\n", static_cast<int>(p), position.byInkCode,
                    position.byInkColour, position.dwLogoError == 1 ? L"Error" : L"Nomal");
    }
    // Both records are complete before the first copy, so no earlier return leaves the caller with
    // half an answer.
    std::memcpy(answer, &out, sizeof out);
    std::memcpy(detail, &record, sizeof record);
    return kInkOk;
}

} // namespace vig
