/*
 * Runs a modal dialog that asks the printer about the chip of each ink position, one at a time,
 * and fills a table row from each answer. OnInit opens the command channel and sends the first
 * request; each WM_BDSENDREV message then brings OnBdSendRev to read the reply, fill the row and
 * send the next request. m_iPosition names the row being asked for and m_iState tells whether a
 * reply is expected. The ink icons follow a separate path, from the codes given to DoModal or
 * SetInkCodes. EndDialog ends the blocking thread before it closes the channel.
 */
#include "window/CInkInfoDlg.h"

#include "base/WindowMessages.h"
#include "cartridge/ChipTableLookup.h"
#include "cartridge/portable/ChipReply.h"
#include "cartridge/portable/InkInfoRows.h"
#include "comm/BdApiFunctions.h"
#include "comm/CBdApiEx2.h"
#include "comm/portable/ChannelList.h"
#include "comm/portable/CommandForm.h"
#include "comm/portable/SizeProtocol.h"
#include "portable/ids/ControlIds.h"
#include "portable/ids/StringIds.h"
#include "portable/ids/TemplateIds.h"
#include "resource/ResString.h"
#include "resource/ResourceModule.h"
#include "trace/ScopeTraceSink.h"
#include "trace/TraceScope.h"
#include "win/WinText.h"
#include "window/portable/NumberFormat.h"

#include <new>

namespace vig {

namespace {

constexpr int kLastPosition = static_cast<int>(kInkPositions) - 1;

} // namespace

CInkInfoDlg::CInkInfoDlg(HWND owner, HINSTANCE resources) : CModalDialog(kIddInkInfo, owner, resources)
{
    for (ChipEntry& entry : m_Entries) ResetChipEntry(entry);
}

CInkInfoDlg::~CInkInfoDlg()
{
    // EndDialog resets m_pCommand, so this cleanup runs only when the dialog went away by another
    // route.
    if (!m_pCommand) return;
    m_pCommand->EndBlockingThread(1);
    m_pCommand->CloseChannel();
}

int CInkInfoDlg::DoModal(const std::wstring& printerName, const std::wstring& datFileName, const InkInfoCodes& inkCodes)
{
    return DoModal(printerName, datFileName, inkCodes, kNoLogoResult);
}

int CInkInfoDlg::DoModal(const std::wstring& printerName, const std::wstring& datFileName, const InkInfoCodes& inkCodes,
                         std::int64_t logoResult)
{
    TraceScope trace(L"CInkInfoDlg::DoModal");
    m_szPrinterName = printerName;
    m_szDatFileName = datFileName;
    m_wInkCodes = inkCodes;
    m_bHasInkCodes = true;
    m_iLogoResult = logoResult;
    // State, position, icons and entries start afresh, so a second run of the same object shows
    // nothing from the run before.
    m_iState = kIdle;
    m_iPosition = 0;
    m_bIconsSet = false;
    for (ChipEntry& entry : m_Entries) ResetChipEntry(entry);
    return Run();
}

void CInkInfoDlg::SetInkCodes(const InkInfoCodes* inkCodes)
{
    // Every status brings its codes; the icons change only with them.
    if (m_bIconsSet && m_bHasInkCodes == (inkCodes != nullptr) && (!inkCodes || *inkCodes == m_wInkCodes)) return;
    // Null codes leave m_wInkCodes as it was; m_bHasInkCodes alone makes SetIcons clear the icons.
    m_bHasInkCodes = inkCodes != nullptr;
    if (inkCodes) m_wInkCodes = *inkCodes;
    m_bIconsSet = false;
    // Before the window exists only the flag is reset, and OnInit sets the icons later.
    if (m_hWnd) SetIcons();
}

void CInkInfoDlg::CloseDialog()
{
    if (m_hWnd) EndDialog();
}

LRESULT CInkInfoDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The reply arrives as a window message, so rows and state are changed on the dialog's own
    // thread.
    if (message == WM_BDSENDREV) {
        OnBdSendRev(wParam, lParam);
        return TRUE;
    }
    return CModalDialog::WindowProc(message, wParam, lParam);
}

BOOL CInkInfoDlg::OnInit()
{
    TraceScope trace(L"CInkInfoDlg::OnInitDialog");
    for (std::size_t row = 0; row < kInkPositions; ++row) {
        // Blanks the four texts of the row, so that template text does not pass for an answer
        // while requests are pending.
        for (int id : {kIdcChipDates[row], kIdcChipNames[row], kIdcChipNumbers[row], kIdcChipVerdicts[row]}) {
            ::SetDlgItemTextW(m_hWnd, id, L"");
            ::ShowWindow(::GetDlgItem(m_hWnd, id), SW_SHOW);
        }
    }
    ::ShowWindow(m_hWnd, SW_SHOW);
    // The callback gets a window that is already visible, before the channel is opened.
    if (m_OnShown) m_OnShown(m_hWnd);
    SetIcons();
    // Without a channel the dialog stays open with every row marked unknown, and no request is
    // sent.
    if (!OpenCommandChannel()) {
        for (int position = 0; position <= kLastPosition; ++position) ShowUnknown(position);
        return TRUE;
    }
    m_iPosition = 0;
    SendRequest();
    return TRUE;
}

bool CInkInfoDlg::OpenCommandChannel()
{
    TraceScope trace(L"CInkInfoDlg::OpenCommandChannel");
    try {
        m_pCommand = std::make_unique<CBdApiEx2>(kAddressByPrinter, m_szPrinterName.c_str());
    } catch (const std::bad_alloc&) {
        return false;
    }
    trace.Print(L"Ok : 1\n");
    // From here on m_pCommand stays set when a step fails, so EndDialog or the destructor still
    // closes what was opened.
    if (!m_pCommand->IsEnable()) return false;
    trace.Print(L"Ok : 2\n");
    // A printer with a command channel of its own is asked there; a network printer without one over
    // its channel 0x4 in SNMP, when it is a print server that takes the request.
    if (!m_pCommand->IsSelected() && m_pCommand->SelectChannel(kCommandChannel, kModeCommand) == 1) {
        trace.Print(L"Local Ok : 1\n");
        const int opened = m_pCommand->OpenChannel();
        trace.Print(L"Channel Open : iRet=%d\n", opened);
        if (opened <= 0) return false;
        trace.Print(L"Local Ok : 2\n");
    } else {
        // Reached when a channel is already selected or when the local one could not be; an
        // existing selection is kept.
        if (!m_pCommand->IsSelected() && m_pCommand->SelectChannel(kNetworkChannel, kModeCommand) != 1) return false;
        trace.Print(L"Net Ok : 1\n");
        const int opened = m_pCommand->OpenChannel();
        trace.Print(L"Channel Open : iRet=%d\n", opened);
        if (opened <= 0) {
            trace.Print(L"Error : Channel Open : iRet=%d\n", opened);
            return false;
        }
        trace.Print(L"Net Ok : 2\n");
        if (m_pCommand->CheckPrintServer() != kPrintServerD4) return false;
        trace.Print(L"Net Ok : 3\n");
    }
    // Started last, once the channel is open, because requests are queued only after this function
    // succeeds.
    return m_pCommand->StartBlockingThread(m_hWnd, nullptr, nullptr) == 1;
}

void CInkInfoDlg::SetIcons()
{
    if (m_bIconsSet) return;
    // The bitmap module comes first, and the dialog's own resource module serves when there is
    // none.
    HMODULE module = CurrentBitmapModule();
    if (!module) module = m_hInstance;
    for (std::size_t position = 0; position < kInkPositions; ++position) {
        // A code without an icon, or no codes at all, gives 0; the null handle then removes an
        // icon set earlier.
        const int icon = m_bHasInkCodes ? InkInfoIcon(m_wInkCodes[position]) : 0;
        // Icons loaded by LoadIcon are the module's own and are never destroyed.
        HICON handle = icon != 0 && module ? ::LoadIconW(module, MAKEINTRESOURCEW(icon)) : nullptr;
        ::SendDlgItemMessageW(m_hWnd, kIdcInkIcons[position], STM_SETICON, reinterpret_cast<WPARAM>(handle), 0);
    }
    m_bIconsSet = true;
}

void CInkInfoDlg::SendRequest()
{
    // Queries number slots from 1 while rows count from 0, so m_iPosition 0 asks for slot 1.
    if (m_pCommand && m_pCommand->QueueSlotQuery(m_iPosition + 1) == 1) {
        m_iState = kWaiting;
        return;
    }
    ShowUnknown(m_iPosition);
    m_iState = kFinished;
}

void CInkInfoDlg::OnBdSendRev(WPARAM channelHandle, LPARAM size)
{
    TraceScope trace(L"CInkInfoDlg::OnBdSendRev");
    if (!m_pCommand) return;
    // A negative handle counts as 0, since a direct cast to WPARAM would turn it into a huge
    // value. Messages from another channel are ignored.
    const int handle = m_pCommand->OpenChannelHandle();
    if (channelHandle != static_cast<WPARAM>(handle < 0 ? 0 : handle)) return;
    if (m_iPosition > kLastPosition) {
        m_iState = kFinished;
        return;
    }
    // A message that arrives while no request is pending must not advance the row.
    if (m_iState != kWaiting) return;
    CommandItem item;
    const bool got = m_pCommand->CopyFrontReply(item) == 1;
    // The reply is removed before the next query, so that the front of the queue then belongs to
    // the next row.
    if (got) m_pCommand->DropFrontReply();
    // The span points into item, which therefore has to live until parsing is done.
    const std::span<const std::uint8_t> reply = got ? item.reply.Bytes() : std::span<const std::uint8_t>();
    trace.Print(L"CHIP reply : %s\n", got ? FromCodePage(TextOfAnswer(reply)).c_str() : L"NULL");
    trace.Print(L"CHIP reply length : %d\n", static_cast<int>(size));
    // Both the size in the message and the copied bytes must be non-empty before the reply is
    // parsed.
    if (size <= 0 || reply.empty()) {
        ShowUnknown(m_iPosition);
    } else {
        m_iState = kFinished;
        ChipEntry& entry = m_Entries[static_cast<std::size_t>(m_iPosition)];
        int parsed = kChipParseFailed;
        {
            ScopeTraceSink sink(trace);
            parsed = ParseChipReply(reply, entry, SinkIfOn(sink));
        }
        trace.Print(L"Analyze CHIP reply result : %d\n", parsed);
        if (parsed == kChipParsed)
            FillRow(m_iPosition);
        else
            ShowUnknown(m_iPosition);
    }
    // The position advances after a bad reply too, so one unreadable chip does not hold up the
    // rows after it. Past kLastPosition no further request goes out.
    ++m_iPosition;
    if (m_iPosition > kLastPosition) {
        m_iState = kFinished;
        return;
    }
    SendRequest();
}

void CInkInfoDlg::ShowUnknown(int position)
{
    const auto row = static_cast<std::size_t>(position);
    const std::wstring unknown = ResText(kIdsUnknownValue, m_hInstance);
    // Date, name and number share the unknown text, while the verdict column has a pending text of
    // its own.
    for (int id : {kIdcChipDates[row], kIdcChipNames[row], kIdcChipNumbers[row]})
        ::SetDlgItemTextW(m_hWnd, id, unknown.c_str());
    ::SetDlgItemTextW(m_hWnd, kIdcChipVerdicts[row], ResText(kIdsVerdictPending, m_hInstance).c_str());
}

// Builds the four columns independently from the parsed entry. A failed cartridge lookup leaves
// name and number empty, a missing date leaves the date empty, and the closing loop puts the
// unknown text in each empty column, so one gap does not hide the other values.
void CInkInfoDlg::FillRow(int position)
{
    TraceScope trace(L"CInkInfoDlg::CheckLOGOflagErr");
    const auto row = static_cast<std::size_t>(position);
    const ChipEntry& entry = m_Entries[row];
    std::wstring name, number, date, verdict;
    if (const std::optional<CartridgeMatch> match =
            LookupCartridge(m_szDatFileName, entry.wChipCode1, entry.wChipCode2)) {
        name = match->name;
        number = ResText(CartridgeNumberString(match->series == ChipSeries::Black, match->index), m_hInstance);
    }
    if (const std::optional<ChipDate> made = ChipProductionDate(entry)) {
        // The format comes from the driver's module: only its number inserts are filled.
        date = ToWide(FormatNumbers(ToU16(ResText(kIdsProductionDate, m_hInstance)), {made->year, made->month}));
    }
    const ChipVerdict chosen = ChooseChipVerdict(entry, m_iLogoResult, position);
    if (m_iLogoResult != kNoLogoResult) trace.Print(L"LOGO result : %#x\n", static_cast<unsigned>(m_iLogoResult));
    // A nonzero string number takes the verdict from the resources; otherwise the text comes
    // ready-made in logoText.
    verdict = chosen.stringId != 0 ? ResText(static_cast<UINT>(chosen.stringId), m_hInstance) : ToWide(chosen.logoText);
    const std::wstring unknown = ResText(kIdsUnknownValue, m_hInstance);
    // Holds pointers to the strings, so the loop sees the values filled in above.
    const std::pair<int, std::wstring*> columns[] = {
        {kIdcChipDates[row], &date},
        {kIdcChipNames[row], &name},
        {kIdcChipNumbers[row], &number},
        {kIdcChipVerdicts[row], &verdict},
    };
    for (const auto& [id, text] : columns)
        ::SetDlgItemTextW(m_hWnd, id, text->empty() ? unknown.c_str() : text->c_str());
}

void CInkInfoDlg::OnCommand(int id, UINT)
{
    // Both buttons close the dialog the same way, with the same result from End.
    if (id == IDOK || id == IDCANCEL) EndDialog();
}

void CInkInfoDlg::OnClose() { EndDialog(); }

void CInkInfoDlg::EndDialog()
{
    TraceScope trace(L"CInkInfoDlg::OnCancel");
    if (m_pCommand) {
        // The thread is ended while its channel is still open. With m_pCommand then reset, a reply
        // message still in the queue is dropped by OnBdSendRev and the destructor has nothing left
        // to close.
        m_pCommand->EndBlockingThread(1);
        m_pCommand->CloseChannel();
        m_pCommand.reset();
    }
    End(kClosed);
}

} // namespace vig
