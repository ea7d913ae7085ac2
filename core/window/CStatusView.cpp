/*
 * Fills and lays out the upper part of the status window from a printer status and the current
 * job. Initialize must succeed first: it measures the dialog's controls, and SetMode later places
 * the message from those measurements. SetViewStatus writes texts and pictures, while
 * ApplyModeControls and ApplyTrouble work out from the stored flags what is visible and enabled,
 * so the mode, Show and Enable can change in any order.
 */
#include "window/CStatusView.h"

#include "progress/CProgressInfo.h"
#include "resource/ResString.h"
#include "resource/ResourceModule.h"
#include "status/CPrinterStatus.h"
#include "trace/TraceScope.h"
#include "win/WinText.h"

namespace vig {

namespace {

constexpr int kTitlePoints = 12;

// The dialog's font at `points` points.
HFONT FontFromDialog(HWND dialog, int points)
{
    LOGFONTW font{};
    const auto dialogFont = reinterpret_cast<HFONT>(::SendMessageW(dialog, WM_GETFONT, 0, 0));
    if (!dialogFont || ::GetObjectW(dialogFont, sizeof(font), &font) == 0) ::lstrcpynW(font.lfFaceName, L"MS Shell Dlg", LF_FACESIZE);
    const HDC dc = ::GetDC(dialog);
    // A negative height asks for the character height without internal leading, which is what a
    // point size means: 12 points at 96 dpi give -MulDiv(12, 96, 72) = -16. Width 0 lets the font
    // mapper pick a matching width, as the dialog font's own belongs to another height.
    font.lfHeight = -::MulDiv(points, ::GetDeviceCaps(dc, LOGPIXELSY), 72);
    font.lfWidth = 0;
    ::ReleaseDC(dialog, dc);
    return ::CreateFontIndirectW(&font);
}

std::wstring DocumentName(const CProgressInfo* job)
{
    if (!job || !job->IsValid()) return {};
    JobRecord record{};
    if (!job->GetProgressData(record, 1)) return {};
    return ToWide(JobText(record.szDocument));
}

} // namespace

bool CStatusView::Initialize(HWND dialog, HINSTANCE resources, const ViewNames& names)
{
    TraceScope trace(L"CStatusView::Initialize");
    if (!CDialogViewBase::Initialize(dialog, resources, names)) return false;
    if (!HasControls({kIdcStatusBanner, kIdcStatusPicture, kIdcStatusMessage, kIdcStatusTitle, kIdcTroubleIcon,
                      kIdcTroubleShootButton, kIdcDocumentLine, kIdcStatusEnd},
                     trace))
        return false;
    const int bottom = ControlRect(Item(kIdcStatusEnd).Handle()).top;
    SetViewRect(RECT{0, 0, Dialog().ClientRect().right, bottom});
    Item(kIdcStatusEnd).Show(SW_HIDE);

    m_Banner.Attach(Item(kIdcStatusBanner).Handle(), CurrentBitmapModule(), resources);
    m_Banner.SetBitmap(kIdbBanner);
    m_Picture.Attach(Item(kIdcStatusPicture).Handle(), CurrentBitmapModule(), resources);
    m_Document.Attach(Item(kIdcDocumentLine).Handle());
    m_hTitleFont.Reset(FontFromDialog(dialog, kTitlePoints));
    if (m_hTitleFont) Item(kIdcStatusTitle).Send(WM_SETFONT, reinterpret_cast<WPARAM>(m_hTitleFont.Get()), TRUE);

    const RECT message = ControlRect(Item(kIdcStatusMessage).Handle());
    m_rcMessage = RECT{message.left, message.top, message.right, message.bottom};
    m_nPictureTop = ControlRect(Item(kIdcStatusPicture).Handle()).top;

    for (const int id : {kIdcStatusBanner, kIdcStatusPicture, kIdcStatusMessage, kIdcStatusTitle, kIdcTroubleIcon,
                         kIdcTroubleShootButton, kIdcDocumentLine, kIdcStatusEnd})
        AddControl(Item(id).Handle());
    ApplyModeControls();
    ApplyTrouble();
    return true;
}

void CStatusView::Release()
{
    m_Banner.Release();
    m_Picture.Release();
}

bool CStatusView::Enable(bool enable)
{
    const bool previous = CDialogViewBase::Enable(enable);
    ApplyModeControls();
    ApplyTrouble();
    return previous;
}

bool CStatusView::Show(bool show)
{
    const bool previous = CDialogViewBase::Show(show);
    // The end marker was added to the view's controls in Initialize, so it is hidden again after
    // the base call. The Apply calls follow so that the mode and the trouble state have the last
    // word.
    Item(kIdcStatusEnd).Show(SW_HIDE);
    ApplyModeControls();
    ApplyTrouble();
    return previous;
}

bool CStatusView::SetMode(int mode)
{
    if (mode > kMaxMode) return false;
    // Mode 2 does not update the document line, so the old name is dropped here and cannot
    // reappear when the mode changes back.
    if (mode != m_iMode) m_Document.SetFullText(L"");
    m_iMode = mode;
    // The start-up rectangles are relative to the view's first origin; the view may have moved since.
    const POINT origin = Origin();
    const RECT view = ViewRect();
    const int dx = origin.x - view.left;
    const int dy = origin.y - view.top;
    const int top = (mode == 2 ? m_nPictureTop : m_rcMessage.top) + dy;
    // Only the top edge depends on the mode; the bottom stays put. With the picture at 20, the
    // message from 60 to 100 and dy 0, mode 2 gives top 20 and height 80, other modes top 60 and
    // height 40.
    Item(kIdcStatusMessage)
        .Move(m_rcMessage.left + dx, top, m_rcMessage.right - m_rcMessage.left, m_rcMessage.bottom + dy - top);
    ApplyModeControls();
    return true;
}

void CStatusView::ApplyModeControls()
{
    const bool document = m_iMode != 2;
    Item(kIdcDocumentLine).Show(m_bShown && document ? SW_SHOW : SW_HIDE);
    Item(kIdcDocumentLine).Enable(m_bEnabled && document);
}

void CStatusView::ApplyTrouble()
{
    const bool offered = m_bTrouble && m_bShown;
    for (const int id : {kIdcTroubleShootButton, kIdcTroubleIcon}) {
        Item(id).Show(offered ? SW_SHOW : SW_HIDE);
        Item(id).Enable(offered && m_bEnabled);
    }
}

void CStatusView::SetViewStatus(const CPrinterStatus* status, const CProgressInfo* job)
{
    TraceScope trace(L"CStatusView::SetViewStatus");
    if (status) {
        std::wstring message;
        status->GetStatusMessage(m_szPrinterName.c_str(), message);
        // m_szMessage starts empty, so without m_bMessageSet an empty first message would leave
        // the dialog template's text standing.
        if (!m_bMessageSet || message != m_szMessage) {
            Item(kIdcStatusMessage).SetText(message);
            m_szMessage = message;
            m_bMessageSet = true;
        }
        std::wstring title;
        if (status->GetTitleId() > 0) LoadResString(title, static_cast<UINT>(status->GetTitleId()), Resources());
        if (title != Item(kIdcStatusTitle).Text()) Item(kIdcStatusTitle).SetText(title);
        m_bTrouble = status->GetType() != 0;
        ApplyTrouble();
        const PictureRow& row = status->Picture();
        if (row.group != 0) m_Picture.SetBitmap(row.group);
        m_Picture.SetBlinkIcon(row.animatedIcon, kPictureWidth, kPictureHeight);
    }
    // A null status leaves the status part as it was, but the document line still follows the job;
    // without a valid job it becomes empty.
    if (m_iMode != 2) m_Document.SetFullText(DocumentName(job));
}

} // namespace vig
