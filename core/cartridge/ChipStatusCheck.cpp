#include "cartridge/ChipStatusCheck.h"

#include "base/CBaseInfo.h"
#include "base/WindowMessages.h"
#include "cartridge/portable/ChipCheckPlan.h"
#include "cartridge/portable/InkQueryResults.h"
#include "comm/CBdStatChannel.h"
#include "status/CPrinterStatus.h"
#include "status/CStatusInfo.h"
#include "trace/ScopeTraceSink.h"
#include "trace/TraceScope.h"

#include <new>

namespace vig {
namespace {

// A reply this short holds no field at all.
constexpr std::size_t kMaxUselessReply = 10;
constexpr int kInkPositionCount = static_cast<int>(kInkPositions);

} // namespace

ChipStatusCheck::ChipStatusCheck() = default;

ChipStatusCheck::~ChipStatusCheck()
{
    // Null when no run got as far as making a channel. Otherwise the worker is ended before the
    // channel is closed, since it holds this object's address and would call back into it.
    if (!m_pStatChannel) return;
    m_pStatChannel->EndStatusThread(1);
    m_pStatChannel->CloseChannel();
}

int ChipStatusCheck::CheckPrnStatus(const std::wstring& printerName, int mode)
{
    TraceScope trace(L"ChipStatusCheck::CheckPrnStatus");
    BeginRun();
    m_szPrinterName = printerName;
    m_iMode = mode;
    m_bValid = 0;
    m_iHandled = 0;
    m_dwRcMask = 0;
    m_Flags.fill(0);
    m_pStatus.reset();
    trace.Print(L"PrinterName = %s\n", printerName.c_str());
    {
        TraceScope init(L"ChipStatusCheck::Initialize");
        init.Print(L"Printer = %s\n", printerName.c_str());
        if (printerName.empty()) return kInkEmptyName;
        try {
            m_pStatChannel = std::make_unique<CBdStatChannel>(kAddressByPrinter, printerName.c_str());
        } catch (const std::bad_alloc&) {
            return kInkNoMemory;
        }
        if (!m_pStatChannel->IsEnable()) {
            init.Print(L"Bdapi disabled\n");
            return kCheckLibraryDisabled;
        }
    }
    return Run(trace, L"Faild to create window\n");
}

void ChipStatusCheck::WaitForWorker() { m_pStatChannel->WaitStatusThread(); }

void ChipStatusCheck::StopWorker(bool wait)
{
    // May be called before a channel exists, hence the test.
    if (m_pStatChannel) m_pStatChannel->EndStatusThread(wait ? 1 : 0);
}

bool ChipStatusCheck::Start(HWND window)
{
    TraceScope trace(L"ChipStatusCheck::OnInitDialog");
    ClearEnding();
    if (m_pStatChannel->OpenStatusChannel() != kChannelOpened) {
        End(kInkNoChannel);
        return false;
    }
    // `this` travels as the LPARAM that WorkerNotice casts back, so the object has to outlive the
    // worker.
    if (m_pStatChannel->StartStatusThread(window, &WorkerNotice, reinterpret_cast<LPARAM>(this)) != 1) {
        End(kCheckNoStatus);
        return false;
    }
    return true;
}

void CALLBACK ChipStatusCheck::WorkerNotice(LPARAM self, UINT message, WPARAM wParam, LPARAM lParam)
{
    reinterpret_cast<ChipStatusCheck*>(self)->NoticeOnWorker(message, wParam, lParam);
}

void ChipStatusCheck::OnNotify(UINT message, WPARAM wParam, LPARAM)
{
    if (message == WM_RESULT_BDSTATUS)
        OnResultBDStatus(wParam);
    else if (message == WM_RESULT_BDSTCHANNEL)
        OnResultBDStChannel();
}

void ChipStatusCheck::OnResultBDStatus(WPARAM wParam)
{
    TraceScope trace(L"ChipStatusCheck::OnResultBDStatus");
    // m_iHandled is set before the reply is handled, so a second status notice is dropped.
    if (Ending() || m_iHandled != 0) return;
    const std::vector<BYTE>& reply = m_pStatChannel->LastReply();
    // A reply of 10 bytes is refused; one of 11 goes on to the parser.
    if (ResultOfMessage(wParam) <= 0 || reply.size() <= kMaxUselessReply) return End(kCheckNoStatus);
    m_iHandled = 2;
    Handle(reply.data(), reply.size());
}

void ChipStatusCheck::Handle(const std::uint8_t* reply, std::size_t length)
{
    TraceScope trace(L"ChipWrDlg::OnResultBDStatus");
    CStatusInfo statusInfo(CBaseInfo::Instance().Snapshot().szDatFileName.c_str());
    const ChannelEntry& channel = m_pStatChannel->Selected();
    const int network = (channel.wMode & kModeNetwork) != 0 ? 1 : 0;
    m_pStatus.reset(
        statusInfo.CreateStatusObject(channel.dwChannel, reply, static_cast<unsigned long>(length), 0, network, 0));
    if (!m_pStatus || !m_pStatus->HasReply() || m_pStatus->Buff().byInkCount != kInkPositionCount)
        return End(kCheckNoStatus);

    const std::uint32_t logo = m_pStatus->Buff().dwField24Bits;
    trace.Print(L"LOGO result : %#x\n", logo);
    if (logo == kFieldAbsent) return End(kInkOk);
    m_bValid = 1;
    const std::uint32_t rc = m_pStatus->Buff().dwField0EBits;
    trace.Print(L"RCcode : %#x\n", rc);
    if (const std::optional<std::uint32_t> mask = StatusCheckMask(m_iMode, rc)) {
        if (m_iMode == kCheckRcPositions) m_dwRcMask = *mask;
        TraceScope flags(L"ChipWrDlg::CheckLOGOflagErr");
        ScopeTraceSink sink(flags);
        CheckLOGOflagErr(logo, *mask, m_Flags, SinkIfOn(sink));
    }
    trace.Print(L"Exit ChipWrDlg::OnResultBDStatus\n");
    End(kInkOk);
}

void ChipStatusCheck::OnResultBDStChannel()
{
    TraceScope trace(L"ChipStatusCheck::OnResultBDStChannel");
    if (Ending()) return;
    End(kInkNoChannel);
}

} // namespace vig
