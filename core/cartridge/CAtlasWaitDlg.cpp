#include "cartridge/CAtlasWaitDlg.h"

#include "base/CBaseInfo.h"
#include "cartridge/ChipCheckRegion.h"
#include "cartridge/ChipIIStatusCheck.h"
#include "cartridge/ChipStatusCheck.h"
#include "cartridge/LogoWarning.h"
#include "cartridge/portable/ChipCheckPlan.h"
#include "cartridge/portable/InkQueryResults.h"
#include "cartridge/portable/NationTable.h"
#include "status/CPrinterStatus.h"
#include "trace/ScopeTraceSink.h"
#include "trace/TraceScope.h"

namespace vig {

namespace {

constexpr int kNoNation = -1;
constexpr int kNoFamily = 0;

} // namespace

int CAtlasWaitDlg::DoModal(const std::wstring& printerName)
{
    TraceScope trace(L"CAtlasWaitDlg::DoModal");
    m_iResult = kInkOk;
    m_szPrinterName = printerName;
    if (m_szPrinterName.empty()) {
        m_iResult = kInkNullArgument;
        return kGoOn;
    }
    m_bAnyLogoError = false;
    m_iDecision = kGoOn;
    m_Positions = {};
    ClearEnding();
    if (m_bUseWindow) {
        bool created = false;
        RunWindow(nullptr, &created);
        if (created) return kGoOn;
        trace.Print(L"Failed to create dialog window\n");
        m_bUseWindow = false;
    } else {
        trace.Print(L"Not create window\n");
    }
    Work(nullptr, trace);
    return kGoOn;
}

void CAtlasWaitDlg::OnInitDialog(HWND dialog)
{
    TraceScope trace(L"CAtlasWaitDlg::OnInitDialog");
    Work(dialog, trace);
}

void CAtlasWaitDlg::Work(HWND dialog, TraceScope& trace)
{
    ChipStatusCheck status;
    status.SetUseWindow(m_bUseWindow);
    status.SetOwner(dialog);
    if (const int result = status.CheckPrnStatus(m_szPrinterName, kCheckAllPositions); result != 0) {
        m_iResult = kCheckNoStatus;
        trace.Print(L"Error ChipStatusCheck : %d\n", result);
        return Finish(kGoOn);
    }
    const CPrinterStatus* reply = status.Status();
    if (!reply) {
        m_iResult = kCheckNoStatus;
        return Finish(kGoOn);
    }
    const StatusBuff& buff = reply->Buff();
    for (std::size_t p = 0; p < m_Positions.size(); ++p) {
        m_Positions[p].byInkCode = static_cast<std::uint8_t>(buff.wInkCode[p]);
        m_Positions[p].byInkColour = static_cast<std::uint8_t>(buff.wInkCode[kMaxInks + p]);
        trace.Print(L"Ink field m1 = %#x, m2 = %#x\n", m_Positions[p].byInkCode, m_Positions[p].byInkColour);
    }
    std::uint32_t rc = buff.dwField0EBits;
    if (rc == kFieldAbsent || rc == 0) rc = kAllPositions;
    trace.Print(L"RCcode = %#x\n", rc);
    if ((rc & kAllPositions) == 0) {
        m_iResult = kCheckNothingToRead;
        return Finish(kGoOn);
    }
    const std::uint32_t logo = buff.dwField24Bits;
    trace.Print(L"LOGO result : %#x\n", logo);
    if (logo == kFieldAbsent) {
        ChipIIStatusCheck chips(CBaseInfo::Instance().Snapshot().szDatFileName);
        chips.SetUseWindow(m_bUseWindow);
        chips.SetOwner(dialog);
        if (const int result = chips.CheckComInkStatus(m_szPrinterName, kCheckRcPositions, 1); result != 0) {
            trace.Print(L"Error ChipIIStatusCheck : %d\n", result);
            m_iResult = kCheckCommandFailed;
            return Finish(kGoOn);
        }
        DispError(dialog, chips.Flags());
        trace.Print(L"Exit CAtlasWaitDlg::OnResultBDStatus\n");
        return;
    }
    LogoFlags flags{};
    {
        TraceScope scope(L"ChipWrDlg::CheckLOGOflagErr");
        ScopeTraceSink sink(scope);
        CheckLOGOflagErr(logo, rc & kAllPositions, flags, SinkIfOn(sink));
    }
    DispError(dialog, flags);
}

void CAtlasWaitDlg::DispError(HWND dialog, const LogoFlags& flags)
{
    TraceScope trace(L"CAtlasWaitDlg::DispError");
    if (Ending()) return Finish(kGoOn);
    for (std::size_t p = 0; p < m_Positions.size(); ++p) m_Positions[p].dwLogoError = flags[p];
    m_bAnyLogoError = vig::AnyLogoError(flags);
    m_iDecision = kGoOn;
    if (!m_bAnyLogoError) {
        trace.Print(L"Check result : all OK\n");
        return Finish(kGoOn);
    }
    trace.Print(L"Check result : logo error occured\n");
    if (!m_bUseWindow) return Finish(kGoOn);
    int family = kNoFamily;
    int dialogFlag = 0;
    if (IsRegionalRuleOn(CBaseInfo::Instance().Snapshot().szDatFileName)) {
        if (const int nation = ReadUserNation(trace); nation != kNoNation) {
            const NationRule rule = LookupNation(nation);
            family = rule.nFamily;
            dialogFlag = rule.nDialogFlag;
        }
    }
    if (ShowLogoWarning(trace, family, dialog, nullptr, dialogFlag, flags) == kCancel) {
        m_iDecision = kCancel;
        return Finish(kCancel);
    }
    Finish(kGoOn);
}

} // namespace vig
