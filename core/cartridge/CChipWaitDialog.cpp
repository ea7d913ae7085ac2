#include "cartridge/CChipWaitDialog.h"

#include "cartridge/ChipCheckRegion.h"
#include "cartridge/ChipIIStatusCheck.h"
#include "cartridge/ChipStatusCheck.h"
#include "cartridge/LogoWarning.h"
#include "cartridge/portable/ChipCheckPlan.h"
#include "cartridge/portable/NationTable.h"
#include "progress/CProgressMeter.h"
#include "status/CPrinterStatus.h"
#include "trace/ScopeTraceSink.h"
#include "trace/TraceScope.h"

namespace vig {

namespace {

constexpr int kNoNation = -1;

// The status reply's RC code and logo check result; absent both when the check kept no reply.
struct ReplyCodes {
    std::uint32_t dwRcCode = kFieldAbsent;
    std::uint32_t dwLogo = kFieldAbsent;
};

ReplyCodes CodesOf(const ChipStatusCheck& status)
{
    ReplyCodes codes;
    if (const CPrinterStatus* reply = status.Status()) {
        codes.dwRcCode = reply->Buff().dwField0EBits;
        codes.dwLogo = reply->Buff().dwField24Bits;
    }
    return codes;
}

// The wait dialog stands over the middle of its owner while the check runs.
void ShowOverOwner(HWND dialog, HWND owner)
{
    RECT box{};
    RECT area{};
    if (!::GetWindowRect(dialog, &box)) return;
    if (!owner || !::IsWindowVisible(owner) || !::GetWindowRect(owner, &area))
        ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    const int x = area.left + ((area.right - area.left) - (box.right - box.left)) / 2;
    const int y = area.top + ((area.bottom - area.top) - (box.bottom - box.top)) / 2;
    ::SetWindowPos(dialog, HWND_TOP, x, y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    ::UpdateWindow(dialog);
}

} // namespace

int CChipWaitDialog::DoModal(const std::wstring& printerName, const std::wstring& infoFile, CProgressMeter* meter)
{
    TraceScope trace(L"CChipWaitDialog::DoModal");
    if (!meter) return kNoDecision;
    m_pMeter = meter;
    m_szPrinterName = printerName;
    m_szInfoFileName = infoFile;
    trace.Print(L"csPrinterName = %s, csInfoFileName = %s\n", m_szPrinterName.c_str(), m_szInfoFileName.c_str());
    if (!Initialize(trace)) return kNoDecision;

    const int ended = RunWindow(m_hOwner);
    return ended == kGoOn || ended == kCancelJob ? ended : kNoDecision;
}

bool CChipWaitDialog::Initialize(TraceScope& trace)
{
    TraceScope init(L"CChipWaitDialog::Initialize");
    if (m_szPrinterName.empty()) return false;
    m_Today = ReadCheckToday(trace);
    return true;
}

void CChipWaitDialog::OnInitDialog(HWND dialog)
{
    TraceScope trace(L"CChipWaitDialog::OnInitDialog");
    ClearEnding();
    m_bWarningShowing = false;
    DWORD reason = 0;
    if (!m_pMeter->GetWaitReason(&reason)) return Finish(kNoDecision);
    ShowOverOwner(dialog, m_hOwner);
    Work(dialog, trace);
}

void CChipWaitDialog::Work(HWND dialog, TraceScope& trace)
{
    m_bRegionalRule = IsRegionalRuleOn(m_szInfoFileName);
    trace.Print(m_bRegionalRule ? L"MKIWT On\n" : L"MKIWT Off\n");

    ChipStatusCheck status;
    status.SetOwner(dialog);
    if (const int result = status.CheckPrnStatus(m_szPrinterName, kCheckAllPositions); result != 0) {
        trace.Print(L"Error ChipStatusCheck : %d\n", result);
        return Finish(kNoDecision);
    }
    const ReplyCodes codes = CodesOf(status);
    trace.Print(L"RCcode : %#x\n", codes.dwRcCode);
    trace.Print(L"LOGO result : %#x\n", codes.dwLogo);

    if (m_bRegionalRule) {
        const int nation = ReadUserNation(trace);
        if (nation != kNoNation) {
            const NationRule rule = LookupNation(nation);
            m_nFamily = rule.nFamily;
            m_nSchedule = rule.nSchedule;
            m_nDialogFlag = rule.nDialogFlag;
            if (RcAsksNoCheck(codes.dwRcCode) &&
                !IsCheckDue(m_nSchedule, codes.dwRcCode, ReadLastCheck(m_szPrinterName), m_Today))
                return Finish(kNoDecision);
            return RegionalCheck(dialog, status, trace);
        }
    }
    PlainCheck(dialog, status, trace);
}

void CChipWaitDialog::RegionalCheck(HWND dialog, const ChipStatusCheck& status, TraceScope& trace)
{
    if (CodesOf(status).dwLogo != kFieldAbsent) return DispErrorAndSendEXCmd(dialog, status.Flags());
    ChipIIStatusCheck chips(m_szInfoFileName);
    chips.SetOwner(dialog);
    if (const int result = chips.CheckComInkStatus(m_szPrinterName, kCheckAllPositions, 0); result != 0) {
        trace.Print(L"Error ChipIIStatusCheck : %d\n", result);
        return Finish(kNoDecision);
    }
    DispErrorAndSendEXCmd(dialog, chips.Flags());
}

void CChipWaitDialog::PlainCheck(HWND dialog, const ChipStatusCheck& status, TraceScope& trace)
{
    const ReplyCodes codes = CodesOf(status);
    if (codes.dwRcCode == kFieldAbsent) return Finish(kNoDecision);
    const std::uint32_t mask = codes.dwRcCode == 0 ? kAllPositions : codes.dwRcCode;
    if (codes.dwLogo != kFieldAbsent) {
        LogoFlags flags{};
        {
            TraceScope scope(L"ChipWrDlg::CheckLOGOflagErr");
            ScopeTraceSink sink(scope);
            CheckLOGOflagErr(codes.dwLogo, mask & kAllPositions, flags, SinkIfOn(sink));
        }
        return DispErrorAndSendEXCmd(dialog, flags);
    }
    ChipIIStatusCheck chips(m_szInfoFileName);
    chips.SetOwner(dialog);
    if (const int result = chips.CheckComInkStatus(m_szPrinterName, kCheckRcPositions, 0); result != 0) {
        trace.Print(L"Error ChipIIStatusCheck : %d\n", result);
        return Finish(kNoDecision);
    }
    trace.Print(L"Exit CChipWaitDialog::OnResultBDStatus\n");
    DispErrorAndSendEXCmd(dialog, chips.Flags());
}

void CChipWaitDialog::DispErrorAndSendEXCmd(HWND dialog, const LogoFlags& flags)
{
    TraceScope trace(L"CChipWaitDialog::DispErrorAndSendEXCmd");
    if (Ending()) return Finish(kNoDecision);
    if (!AnyLogoError(flags)) {
        trace.Print(L"Check result : all OK\n");
        return Finish(kGoOn);
    }
    m_bWarningShowing = true;
    // The warning stands in the wait dialog's place.
    ::ShowWindow(dialog, SW_HIDE);
    const int answer = ShowLogoWarning(trace, m_nFamily, m_hOwner, m_pMeter, m_nDialogFlag, flags);
    m_bWarningShowing = false;
    if (answer == kNoDecision || answer == kCancelJob) return Finish(answer);
    if (answer == kGoOn) {
        StoreLastCheck(m_szPrinterName, m_Today);
        return Finish(kGoOn);
    }
    Finish(kNoDecision);
}

} // namespace vig
