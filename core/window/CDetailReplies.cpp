// The status window and its command channels: the replies the channels' workers report, the job
// reset the window sends, and cancelling a job's print data when the printer asks for it.
#include "window/CDetail.h"

#include "base/CBaseInfo.h"
#include "portable/ids/ControlIds.h"
#include "portable/ids/TimerIds.h"
#include "resource/ResString.h"
#include "status/portable/StatusBuff.h"
#include "trace/TraceScope.h"
#include "win/WinText.h"
#include "window/StatusWindowSettings.h"
#include "window/portable/InkRemainingReply.h"
#include "window/portable/JobNameCheck.h"
#include "window/portable/NumberFormat.h"
#include "window/portable/RemainingPrintsMessage.h"
#include "window/portable/ResetReply.h"

#include <algorithm>
#include <span>
#include <string>

namespace vig {

namespace {

// The limit itself still counts as low: a level of 50 sets inkLow, 51 does not.
constexpr unsigned kHalfFull = 50;

// A missing channel and one that is not open (negative handle) both read as 0, so the trace can
// print all three without tests.
int HandleOf(const std::unique_ptr<CBdApiEx2>& channel)
{
    return channel ? std::max(channel->OpenChannelHandle(), 0) : 0;
}

// A printer reached through a share of another computer.
bool IsSharedPrinter(const std::wstring& printerName) { return printerName.rfind(L"\\\\", 0) == 0; }

// Bytes outside printable ASCII become dots, so 41 00 42 (hex) prints as "A.B" and a zero byte
// cannot cut the trace line short.
std::wstring Printable(std::span<const std::uint8_t> bytes)
{
    std::wstring text;
    for (std::uint8_t byte : bytes) text.push_back(byte >= 0x20 && byte < 0x7F ? byte : L'.');
    return text;
}

} // namespace

void CDetail::OnBdSendRev(WPARAM channelHandle, LPARAM result)
{
    TraceScope trace(L"CDetail::OnBdSendRev");
    if (m_iEndFlag == 1) {
        trace.Print(L"process thread end:return 0\n");
        return;
    }
    const int handle = static_cast<int>(channelHandle);
    trace.Print(L"CommandChannelHandle : %d\n", HandleOf(m_pCommand));
    trace.Print(L"ChipRemainChannelHandle : %d\n", HandleOf(m_pInkInfo));
    trace.Print(L"ResetCommandChannelHandle : %d\n", HandleOf(m_pReset));
    CBdApiEx2* channel = nullptr;
    for (std::unique_ptr<CBdApiEx2>* candidate : {&m_pCommand, &m_pInkInfo, &m_pReset}) {
        if (*candidate && HandleOf(*candidate) == handle) {
            channel = candidate->get();
            break;
        }
    }
    if (!channel) return;
    CommandItem item;
    if (!channel->CopyFrontReply(item)) return;
    channel->DropFrontReply();
    trace.Print(L"Result = %d\n", static_cast<int>(result));
    trace.Print(L"Buffer : %s\n", Printable(item.reply.Bytes()).c_str());
    if (channel == m_pInkInfo.get()) {
        if (result > 0) OnInkRemainingReply(item);
    } else if (channel == m_pReset.get()) {
        m_ResetRetry.OnReply(m_hWnd, item, result);
    }
    // Command channel: the buttons are not greyed while a command travels, so "pe:01:" and "pj:01:"
    // have nothing to lift.
}

void CDetail::OnInkRemainingReply(const CommandItem& item)
{
    const InkRemaining counts = ReadInkRemainingReply(item.reply.Bytes());
    bool inkLow = false;
    if (m_pPrinterStatus && m_pPrinterStatus->HasReply()) {
        const StatusBuff& buff = m_pPrinterStatus->Buff();
        const std::size_t inks = std::min<std::size_t>(
            {static_cast<std::size_t>(std::max(CurrentModelSettings().nInkColorNum, 0)), buff.byInkCount, kMaxInks});
        for (std::size_t i = 0; i < inks; ++i)
            if (buff.byInkLevel[i] <= kHalfFull) inkLow = true;
    }
    const RemainingPrintsMessage message = ChooseRemainingPrintsMessage(inkLow, counts.first, counts.second);
    std::wstring text;
    if (message.stringId != 0) {
        LoadResString(text, message.stringId);
        if (message.number >= 0) text = ToWide(FormatNumbers(ToU16(text), {message.number}));
    }
    ::SetDlgItemTextW(m_hWnd, kIdcRemainingPrints, text.c_str());
}

bool CDetail::SendResetCommand(bool send)
{
    TraceScope trace(L"CDetail::SendResetCommand");
    if (!m_pReset) return false;
    // Cancelling print data is decided afresh with each status; a person's command waits for the
    // channel instead (CResetRetry).
    if (!send && m_pReset->OpenChannelHandle() < 0) return false;
    std::uint8_t hostBytes[kJobHostInfoCopyBytes] = {};
    const DWORD jobId = m_Jobs.JobToReset(trace, hostBytes);
    const HostInfo host = ReadHostInfo(std::span<const std::uint8_t>(hostBytes, kHostInfoBytes));
    trace.Print(L"Current Job ID : 0x%08X\n", jobId);
    trace.Print(L"HostInfo : length %d, type %d, name %s\n", hostBytes[0], hostBytes[1], Printable(host.name).c_str());
    if (host.name.empty()) {
        trace.Print(L"HostInfo is invalid\n");
        return false;
    }
    if (!send && !StatusReportsJob(trace, jobId, host)) return false;
    trace.Print(L"Send command !!\n");
    m_ResetRetry.Send(m_hWnd, *m_pReset, jobId, host);
    return true;
}

bool CDetail::StatusReportsJob(TraceScope& trace, DWORD jobId, const HostInfo& host)
{
    trace.Print(L"CPrinterStatus::GetStatusJobID\n");
    const bool hasJob =
        m_pPrinterStatus && m_pPrinterStatus->HasReply() && m_pPrinterStatus->Buff().dwField19Value != 0;
    const DWORD statusJob = hasJob ? m_pPrinterStatus->Buff().dwField19Value : 0;
    trace.Print(L"Status Reply Job ID = 0x%x\n", statusJob);
    if (!hasJob) return false;
    trace.Print(L"Status Job ID : 0x%08X\n", statusJob);
    bool checkName = true;
    if (NetworkFlag() != 0) {
        trace.Print(L"Network connection !!\n");
    } else if (IsSharedPrinter(m_szPrinterName)) {
        trace.Print(L"Share connection !!\n");
        checkName = CPrinterStatus::IsEMFSpool(jobId, m_szPrinterName.c_str(), m_szPortName.c_str()) == 0;
    } else {
        trace.Print(L"Local connection !!\n");
        checkName = false;
    }
    bool nameMatches = true;
    if (checkName) {
        trace.Print(L"Check Job Name !!\n");
        const auto& replyName = m_pPrinterStatus->Buff().byField19Data;
        nameMatches = SameJobName(host, std::span<const std::uint8_t>(replyName.data(), replyName.size()));
        trace.Print(L"Job name is %s !!\n", nameMatches ? L"Enable" : L"Disable");
    } else {
        trace.Print(L"Check Job Name through !!\n");
    }
    trace.Print(L"Check Job ID !!\n");
    const bool idMatches = statusJob == jobId;
    trace.Print(L"Job ID is %s !!\n", idMatches ? L"Enable" : L"Disable");
    return nameMatches && idMatches;
}

void CDetail::CancelPrintingData(int type)
{
    TraceScope trace(L"CDetail::CancelPrintingData");
    trace.Print(L"Type : %d\n", type);
    if (m_ProgressMeter.GetJobCount() == 0) return;
    if (!SendResetCommand(false)) return;
    m_DialogView.DisableStop();
    m_DialogView.DisablePause();
    m_Jobs.CancelFollowedJob(true);
}

} // namespace vig
