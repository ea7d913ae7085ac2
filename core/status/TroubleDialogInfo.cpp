// How trouble-shooting is offered for a status: a utility of the driver, a window of its utility
// library, a page from the resource module, or nothing.

#include "status/CStatusInfo.h"

#include "base/CBaseInfo.h"
#include "comm/BdApiFunctions.h"
#include "comm/CBdApiChannel.h"
#include "comm/portable/ChannelList.h"
#include "portable/ids/TemplateIds.h"
#include "resource/LanguageSection.h"
#include "resource/ResourceModule.h"
#include "status/ModelProfileCache.h"
#include "status/StatusClassInfo.h"
#include "status/portable/StatusNumbers.h"
#include "trace/TraceScope.h"
#include "win/Handles.h"
#include "win/LibraryLoad.h"
#include "win/ProcAddress.h"

#include <cwchar>
#include <iterator>
#include <optional>

namespace vig {
namespace {

constexpr int kSupportInkReplacement = 0;
constexpr int kSupportPaperJam = 4;

using UtIsSupportTypeFn = int(WINAPI*)(const wchar_t* printerName, const wchar_t* driverName, int kind);

// A command channel of the printer that is not a network one.
bool HasLocalCommandChannel(const PrinterIdentity& printer)
{
    // ChannelList's address kinds differ for a port and a printer, so the kind has to follow what
    // OpenName returns for this printer.
    const int kind = printer.ByPort() ? kAddressByPort : kAddressByPrinter;
    const CBdApiChannel channel(kind, printer.OpenName().c_str(), kCommandChannel, kModeCommand);
    // A channel that could not be selected gives false, so ChooseUtility treats an unreachable
    // printer the same way as one on the network.
    return channel.IsSelected() && (channel.Selected().wMode & kModeNetwork) == 0;
}

// The library's answer (non-zero: supported); none when it lacks the function.
std::optional<int> IsSupportType(HMODULE utility, const PrinterIdentity& printer, int kind)
{
    const auto function = ProcAddress<UtIsSupportTypeFn>(utility, "UtIsSupportTypeW");
    if (!function) return std::nullopt;
    return function(printer.szPrinterName.c_str(), printer.szDriverName.c_str(), kind);
}

void ChoosePaperJamWindow(HMODULE utility, const PrinterIdentity& printer, StatusClassInfo& info, TraceScope& trace)
{
    // No answer counts as unsupported here, the opposite of the default ChooseUtility uses for ink
    // replacement.
    if (IsSupportType(utility, printer, kSupportPaperJam).value_or(0) == 0) return;
    trace.Print(L"Paper Jam Window\n");
    // Without the export dwType stays kTroubleNone, which sends SetTroubleDialogInfo on to the
    // resource page.
    if (ExportsProc(utility, "WndMethodPaperJamW")) info.dwType = kTroublePaperJamWindow;
}

void ChooseInkWindow(HMODULE utility, StatusClassInfo& info, TraceScope& trace)
{
    trace.Print(L"Ink Replacement Window\n");
    if (ExportsProc(utility, "WndInkReplacementW")) {
        info.dwType = kTroubleInkWindow;
        // SetTroubleDialogInfo only gets this far when the parameter is not negative, so a usable
        // value is stored.
        info.inkWindow = InkWindowParam(info.cls.row);
    }
}

bool SetupUtilityEnabled(const PrinterIdentity& printer, const std::wstring& datFileName)
{
    // The model ID is the section name. A missing file, section or key reads as 0, so the setup
    // utility is off unless the data file turns it on.
    return ::GetPrivateProfileIntW(printer.szModelID.c_str(), L"SetupUtility", 0, datFileName.c_str()) != 0;
}

// The first matching case decides and there is no second try: if the setup utility is enabled but
// its export is missing, dwType stays kTroubleNone and no ink choice is made. The paper jam test
// comes before the channel test, so a jam is handled alike on local and network printers.
void ChooseUtility(HMODULE utility, const PrinterIdentity& printer, bool localChannel, const std::wstring& datFileName,
                   StatusClassInfo& info, TraceScope& trace)
{
    const int statusNo = info.cls.row.statusNo;
    if (localChannel && statusNo == kStatusSetup && SetupUtilityEnabled(printer, datFileName)) {
        trace.Print(L"Setup Utility\n");
        if (ExportsProc(utility, "UtSetupfromVigW")) info.dwType = kTroubleSetupUtility;
    } else if (statusNo == kStatusPaperJam) {
        ChoosePaperJamWindow(utility, printer, info, trace);
    } else if (!localChannel) {
        ChooseInkWindow(utility, info, trace);
    } else if (IsSupportType(utility, printer, kSupportInkReplacement).value_or(1) != 0) {
        // A library without the question supports the utility.
        trace.Print(L"Ink Replacement Utility\n");
        if (ExportsProc(utility, "UtInkReplacementW")) info.dwType = kTroubleInkUtility;
    } else {
        // Reached only when the library itself answered 0 for a local printer.
        ChooseInkWindow(utility, info, trace);
    }
}

} // namespace

void CStatusInfo::SetTroubleDialogInfo(StatusClassInfo& pTsInfo) const
{
    TraceScope trace(L"CStatusInfo::SetTroubleDialogInfo");
    pTsInfo.dwType = kTroubleNone;
    pTsInfo.text.clear();
    pTsInfo.hTrouble = nullptr;
    pTsInfo.hTroubleModule = nullptr;
    const StatusInfoRow& row = pTsInfo.cls.row;

    wchar_t keyName[16] = {};
    std::swprintf(keyName, std::size(keyName), L"TSS%03d", static_cast<int>(row.topic));
    std::wstring section;
    const bool haveSection = m_pProfile ? m_pProfile->LanguageSection(m_szDatFileName, section)
                                        : GetLanguageSection(m_szDatFileName, section);
    if (haveSection && !section.empty() &&
        (m_pProfile ? m_pProfile->SectionNumber(m_szDatFileName, section, keyName)
                    : ::GetPrivateProfileIntW(section.c_str(), keyName, 0, m_szDatFileName.c_str())) == 0) {
        trace.Print(L"CStatusInfo::SetTroubleDialogInfo GetCurLangInt() == 0\n");
        return;
    }

    if (InkWindowParam(row) >= 0) {
        const PrinterIdentity printer = CBaseInfo::Instance().Snapshot();
        const bool localChannel = HasLocalCommandChannel(printer);
        const UniqueModule utility(LoadLibraryFromPath(printer.szUtilityDllName));
        if (utility) {
            ChooseUtility(utility.Get(), printer, localChannel, m_szDatFileName, pTsInfo, trace);
            if (pTsInfo.dwType != kTroubleNone) return;
        }
    }

    const HMODULE module = CurrentResourceModule();
    const HRSRC page = ::FindResourceW(module, MAKEINTRESOURCEW(kRcTroubleStepsBase + row.topic), RT_RCDATA);
    if (!page) {
        trace.Print(L"CStatusInfo::SetTroubleDialogInfo pTsInfo->dwType = 0 return\n");
        pTsInfo.dwType = kTroubleNone;
        return;
    }
    pTsInfo.dwType = kTroubleResourcePage;
    pTsInfo.hTrouble = page;
    pTsInfo.hTroubleModule = module;
}

} // namespace vig
