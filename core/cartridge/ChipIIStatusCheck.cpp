#include "cartridge/ChipIIStatusCheck.h"

#include "cartridge/portable/ChipCheckPlan.h"
#include "cartridge/portable/ChipReply.h"
#include "cartridge/portable/InkQueryResults.h"
#include "comm/CBdApiEx2.h"
#include "comm/portable/CommandForm.h"
#include "comm/portable/SizeProtocol.h"
#include "status/CPrinterStatus.h"
#include "trace/ScopeTraceSink.h"
#include "trace/TraceScope.h"
#include "win/WinText.h"

#include <new>

namespace vig {
namespace {

// Both delays are slept on the thread that runs the step, so a dialog's message loop stands still
// meanwhile.
constexpr DWORD kFirstRequestDelayMs = 800;
constexpr DWORD kRetryDelayMs = 1500;
// Requests for one position that a print server may answer with replies that do not parse.
constexpr int kMaxRequestsPerPosition = 3;

// The channel of the chip requests: the local command channel, or, on a network printer that has
// none, channel 0x4 with the command bits.
void SelectChipChannel(CBdApiEx2& channel)
{
    if (channel.SelectChannel(kCommandChannel, kModeCommand) == 1) return;
    // The result is not looked at here; Initialize tests the selection with UsableChipChannel
    // afterwards.
    channel.SelectChannel(kNetworkChannel, kModeCommand);
}

bool UsableChipChannel(const CBdApiEx2& channel)
{
    if (!channel.IsSelected()) return false;
    const ChannelEntry& entry = channel.Selected();
    const bool network = (entry.wMode & kModeNetwork) != 0;
    // A network entry must be exactly the network channel, while a local one only needs the
    // command bit among its channel bits.
    if (network) return entry.dwChannel == kNetworkChannel;
    return (entry.dwChannel & kCommandChannel) != 0;
}

} // namespace

ChipIIStatusCheck::ChipIIStatusCheck(std::wstring datFile) : m_szDatFile(std::move(datFile))
{
    for (ChipEntry& entry : m_Entries) ResetChipEntry(entry);
}

ChipIIStatusCheck::~ChipIIStatusCheck()
{
    if (!m_pCmdChannel) return;
    // The worker is ended first, with waiting, so that it no longer uses the channel when that is
    // cancelled and closed.
    m_pCmdChannel->EndBlockingThread(1);
    if (const int handle = m_pCmdChannel->OpenChannelHandle(); handle >= 0) m_pCmdChannel->BDReceiveCancel(handle);
    m_pCmdChannel->CloseChannel();
}

int ChipIIStatusCheck::CheckComInkStatus(const std::wstring& printerName, int mode, int allowMissingRc)
{
    TraceScope trace(L"ChipIIStatusCheck::CheckComInkStatus");
    BeginRun();
    m_szPrinterName = printerName;
    m_iMode = mode;
    m_bAllowMissingRc = allowMissingRc;
    m_iChecked = 0;
    if (!UseWindow()) m_StatusCheck.SetUseWindow(false);
    m_StatusCheck.SetOwner(Owner());
    if (const int status = m_StatusCheck.CheckPrnStatus(printerName, mode); status != kInkOk) return status;
    if (const int init = Initialize(); init != kInkOk) return init;
    return Run(trace, L"Failed to create window\n");
}

void ChipIIStatusCheck::WaitForWorker() { m_pCmdChannel->WaitBlockingThread(); }

void ChipIIStatusCheck::StopWorker(bool wait)
{
    // The channel is null until Initialize has made it.
    if (m_pCmdChannel) m_pCmdChannel->EndBlockingThread(wait ? 1 : 0);
}

int ChipIIStatusCheck::Initialize()
{
    TraceScope trace(L"ChipIIStatusCheck::Initialize");
    if (m_szPrinterName.empty()) return kInkEmptyName;
    try {
        m_pCmdChannel = std::make_unique<CBdApiEx2>(kAddressByPrinter, m_szPrinterName.c_str());
    } catch (const std::bad_alloc&) {
        return kInkNoMemory;
    }
    if (!m_pCmdChannel->IsEnable()) return kCheckLibraryDisabled;
    // A channel the constructor already selected is kept; UsableChipChannel still has to accept
    // it.
    if (!m_pCmdChannel->IsSelected()) SelectChipChannel(*m_pCmdChannel);
    trace.Print(L"Channel = %#x, Mode = %#x\n", static_cast<unsigned>(m_pCmdChannel->Selected().dwChannel),
                static_cast<unsigned>(m_pCmdChannel->Selected().wMode));
    return UsableChipChannel(*m_pCmdChannel) ? kInkOk : kInkNoChannel;
}

bool ChipIIStatusCheck::Start(HWND window)
{
    TraceScope trace(L"ChipIIStatusCheck::OnInitDialog");
    ClearEnding();
    if (m_pCmdChannel->OpenChannel() <= 0) {
        End(kInkNoChannel);
        return false;
    }
    // Over the network only a print server of the "D4" command set takes the request.
    if (m_pCmdChannel->OpenChannelNumber() == kNetworkChannel && m_pCmdChannel->CheckPrintServer() != kPrintServerD4) {
        End(kInkNoChannel);
        return false;
    }
    m_Parse.fill(0);
    m_Flags.fill(0);
    for (ChipEntry& entry : m_Entries) ResetChipEntry(entry);
    m_iRetry = 0;
    m_iRequestState = kIdle;
    if (m_pCmdChannel->StartBlockingThread(window, &WorkerNotice, this) != 1) {
        End(kCheckCommandFailed);
        return false;
    }
    ::Sleep(kFirstRequestDelayMs);

    const CPrinterStatus* status = m_StatusCheck.Status();
    const std::uint32_t rc = status ? status->Buff().dwField0EBits : kFieldAbsent;
    const ChipReadPlan plan = PlanChipReads(m_iMode, rc, m_bAllowMissingRc != 0);
    if (!plan.ok) {
        trace.Print(L"RCcode is missing\n");
        End(kCheckNothingToRead);
        return false;
    }
    m_dwCheckMask = plan.checkMask;
    m_dwPendingMask = plan.pendingMask;
    const int position = LowestPendingPosition(m_dwPendingMask);
    if (position < 0) {
        End(kCheckNothingToRead);
        return false;
    }
    if (!SendRequest(position)) return false;
    m_iRequestState = kReading;
    return true;
}

// On false the check has already been ended with its result, so callers simply return.
bool ChipIIStatusCheck::SendRequest(int position)
{
    m_iPosition = position;
    ++m_iRetry;
    // Positions count from 0 and slots from 1: position 0 asks for slot 1.
    if (m_pCmdChannel->QueueSlotQuery(position + 1) == 1) return true;
    End(kCheckCommandFailed);
    return false;
}

void CALLBACK ChipIIStatusCheck::WorkerNotice(LPVOID self, UINT message, WPARAM wParam, LPARAM lParam)
{
    static_cast<ChipIIStatusCheck*>(self)->NoticeOnWorker(message, wParam, lParam);
}

void ChipIIStatusCheck::OnNotify(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_BDSENDREV) OnResultCmdSendRev(wParam, lParam);
}

void ChipIIStatusCheck::OnResultCmdSendRev(WPARAM wParam, LPARAM lParam)
{
    TraceScope trace(L"Enter ChipIIStatusCheck::OnResultCmdSendRev");
    if (Ending()) return;
    const int handle = m_pCmdChannel->OpenChannelHandle();
    if (wParam != static_cast<WPARAM>(handle < 0 ? 0 : handle)) return;
    const int received = static_cast<int>(lParam);
    if (received <= 0) {
        trace.Print(L"BDAPI function call error. return value = %d\n", received);
        return End(kCheckCommandFailed);
    }
    if (m_iRequestState != kReading || m_iPosition < 0) {
        trace.Print(L"Exit ChipIIStatusCheck::OnResultCmdSendRev\n");
        return;
    }

    CommandItem item;
    const bool got = m_pCmdChannel->CopyFrontReply(item) == 1;
    m_pCmdChannel->DropFrontReply();
    const std::span<const std::uint8_t> reply = got ? item.reply.Bytes() : std::span<const std::uint8_t>();
    trace.Print(L"CHIP reply : %s\n", got ? FromCodePage(TextOfAnswer(reply)).c_str() : L"NULL");
    trace.Print(L"CHIP reply length : %d\n", static_cast<int>(reply.size()));
    const auto position = static_cast<std::size_t>(m_iPosition);
    int parsed = kChipParseFailed;
    {
        TraceScope parse(L"ChipIIStatusCheck::AnalyzeChipReply");
        ScopeTraceSink sink(parse);
        parsed = ParseChipReply(reply, m_Entries[position], SinkIfOn(sink));
    }
    m_Parse[position] = parsed;

    // A print server's reply that does not parse is asked for again; a printer's own is passed over.
    if (m_pCmdChannel->PrintServerType() == kPrintServerD4 && parsed != kChipParsed) {
        if (m_iRetry >= kMaxRequestsPerPosition) return End(kCheckChipUnreadable);
        ::Sleep(kRetryDelayMs);
        SendRequest(LowestPendingPosition(m_dwPendingMask));
        return;
    }
    m_iRetry = 0;
    m_dwPendingMask &= ~(1u << position);
    if (const int next = LowestPendingPosition(m_dwPendingMask); next >= 0) {
        SendRequest(next);
        return;
    }
    m_iRequestState = kFinished;
    CheckLOGOstringErr();
    End(kInkOk);
}

void ChipIIStatusCheck::CheckLOGOstringErr()
{
    TraceScope trace(L"ChipIIStatusCheck::CheckLOGOstringErr");
    ScopeTraceSink sink(trace);
    m_iChecked = vig::CheckLOGOstringErr(m_Parse, m_Entries, m_dwCheckMask, m_Flags, SinkIfOn(sink));
}

} // namespace vig
