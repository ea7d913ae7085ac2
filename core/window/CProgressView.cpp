/*
 * Fills the printing part of the status window from a job snapshot. Initialize must come first,
 * since it attaches the pictures, the bar and the document name to their dialog controls. Each
 * SetViewStatus then copies the job record and refreshes the texts, the bar and the buttons from
 * it, while Show starts and stops the animation. The ink-order button depends on both being shown
 * and being offered, so Show and SetInkOrderOffered each set it.
 */
#include "window/CProgressView.h"

#include "progress/CProgressInfo.h"
#include "resource/ResString.h"
#include "resource/ResourceModule.h"
#include "trace/TraceScope.h"
#include "win/WinText.h"
#include "window/portable/NumberFormat.h"

#include <algorithm>

namespace vig {

namespace {

std::wstring WideJobText(const char16_t (&text)[kJobTextUnits]) { return ToWide(JobText(text)); }

// Loads the format text from the resources and puts the numbers into it, going through UTF-16 text
// because FormatNumbers works on that.
std::wstring FormatResource(UINT id, HMODULE module, std::initializer_list<std::int64_t> numbers)
{
    std::wstring format;
    LoadResString(format, id, module);
    return ToWide(FormatNumbers(ToU16(format), numbers));
}

} // namespace

bool CProgressView::Initialize(HWND dialog, HINSTANCE resources, const ViewNames& names)
{
    TraceScope trace(L"CProgressView::Initialize");
    if (!CDialogViewBase::Initialize(dialog, resources, names)) return false;
    const int ids[] = {kIdcProgressBanner,   kIdcDocumentName, kIdcSheets,     kIdcRemainingTime, kIdcPrintingAnimation,
                       kIdcProgressBar,      kIdcPaper,        kIdcStopButton, kIdcPauseButton,   kIdcProgressInkOrder,
                       kIdcProgressLauncher, kIdcButtonsEnd,   kIdcTipRule};
    if (!HasControls({kIdcProgressBanner, kIdcDocumentName, kIdcSheets, kIdcRemainingTime, kIdcPrintingAnimation,
                      kIdcProgressBar, kIdcPaper, kIdcStopButton, kIdcPauseButton, kIdcProgressInkOrder,
                      kIdcProgressLauncher, kIdcButtonsEnd, kIdcTipRule},
                     trace))
        return false;
    // The view spans the full dialog width, from the marker's top edge down to the tip rule's top
    // edge. Both controls serve here only as measuring points.
    const int top = ControlRect(Item(kIdcButtonsEnd).Handle()).top;
    const int bottom = ControlRect(Item(kIdcTipRule).Handle()).top;
    SetViewRect(RECT{0, top, Dialog().ClientRect().right, bottom});

    m_Banner.Attach(Item(kIdcProgressBanner).Handle(), CurrentBitmapModule(), resources);
    m_Banner.SetBitmap(kIdbBanner);
    m_Animation.Attach(Item(kIdcPrintingAnimation).Handle(), CurrentBitmapModule(), resources);
    m_Animation.SetBitmap(kIdbPrinting[0]);
    m_Bar.Attach(Item(kIdcProgressBar).Handle());
    m_Document.Attach(Item(kIdcDocumentName).Handle());
    m_InkOrder.Initialize(Item(kIdcProgressInkOrder).Handle(), resources);

    for (const int id : ids)
        if (id != kIdcButtonsEnd && id != kIdcTipRule) AddControl(Item(id).Handle());
    // The tip view's rule and the marker at the top belong to no view's controls: the marker stays
    // hidden, the rule moves with the tips.
    Item(kIdcButtonsEnd).Show(SW_HIDE);
    return true;
}

void CProgressView::Release()
{
    m_Banner.Release();
    m_Animation.Release();
}

bool CProgressView::Show(bool show)
{
    const bool previous = CDialogViewBase::Show(show);
    // Comes after the base class has shown or hidden the view's controls, this button among them;
    // earlier, a button that is not offered would be brought back.
    Item(kIdcProgressInkOrder).Show(show && m_bInkOrderOffered ? SW_SHOW : SW_HIDE);
    // The printing animation runs only while it can be seen.
    if (show)
        m_Animation.SetBitmapList({kIdbPrinting.begin(), kIdbPrinting.end()});
    else
        m_Animation.SetBitmapList({});
    return previous;
}

void CProgressView::SetInkOrderOffered(bool offered)
{
    m_bInkOrderOffered = offered;
    Item(kIdcProgressInkOrder).Show(m_bShown && offered ? SW_SHOW : SW_HIDE);
}

bool CProgressView::OnDrawItem(int controlId, const DRAWITEMSTRUCT* draw)
{
    return controlId == kIdcProgressInkOrder && m_InkOrder.Draw(draw);
}

void CProgressView::SetViewStatus(const CPrinterStatus*, const CProgressInfo* job)
{
    TraceScope trace(L"CProgressView::SetViewStatus");
    // Without a valid job the controls keep what they showed last.
    if (!job || !job->IsValid()) return;
    JobRecord record{};
    job->GetProgressData(record, 1);

    m_Document.SetFullText(WideJobText(record.szDocument));
    Item(kIdcSheets).SetText(FormatResource(kIdsSheets, Resources(), {record.dwSheets[0], record.dwSheets[1]}));
    ShowPaper(record);

    std::wstring remaining;
    // From 60 seconds on, whole minutes are shown, rounded down: 119 gives 1 minute and 59 gives
    // 59 seconds. An unknown time leaves the text empty and so wipes the previous one.
    if (record.dwRemainTimeKnown != 0) {
        if (record.dwRemainTime >= 60)
            remaining = FormatResource(kIdsMinutesLeft, Resources(), {record.dwRemainTime / 60});
        else
            remaining = FormatResource(kIdsSecondsLeft, Resources(), {record.dwRemainTime});
    }
    Item(kIdcRemainingTime).SetText(remaining);

    // The record's counts are unsigned; a total beyond the signed range counts as none.
    const auto total = static_cast<std::int32_t>(record.dwProgressTotal);
    // A count of 0xFFFFFFFF, for example, turns into -1 here and is caught by the checks below.
    const auto done = static_cast<std::int32_t>(record.dwProgressDone);
    if (total < 1) {
        m_Bar.SetRange(0, 100);
        m_Bar.SetPos(0);
    } else {
        m_Bar.SetRange(0, total);
        // A negative count leaves the bar at its last position, though the range is already the
        // new one.
        if (done >= 0) m_Bar.SetPos(done);
    }

    // Stop and pause, once disabled, stay so for the rest of the job; only a different job id
    // enables them again. The id is noted even while the view is disabled, so enabling the view
    // later does not make the same job look new.
    if (record.dwJobId != m_dwJobId) {
        m_dwJobId = record.dwJobId;
        if (m_bEnabled) {
            Item(kIdcStopButton).Enable(true);
            Item(kIdcPauseButton).Enable(true);
        }
    }
    // The pause button doubles as resume, depending on the paused bit of the job status. The
    // caption is set only when it differs, which spares a repaint on every status, and a missing
    // resource text leaves the old caption.
    const std::wstring pause = ResText((record.dwJobStatus & kJobPaused) ? kIdsResume : kIdsPause, Resources());
    if (!pause.empty() && pause != Item(kIdcPauseButton).Text()) Item(kIdcPauseButton).SetText(pause);
}

void CProgressView::ShowPaper(const JobRecord& record)
{
    const std::array<std::uint16_t, 3> ids = {record.wPaperId[0], record.wPaperId[1], record.wPaperId[2]};
    // The paper ids stand for the whole text: while all three are unchanged, nothing is loaded or
    // compared. The flag is needed because a first record with ids 0, 0, 0 would otherwise equal
    // the initial array.
    if (m_bPaperKnown && ids == m_PaperIds) return;
    m_PaperIds = ids;
    m_bPaperKnown = true;
    const std::wstring text = ResText(kIdsMediaType, Resources()) + L" : " + WideJobText(record.szMediaType) + L"\r\n" +
                              ResText(kIdsPaperSize, Resources()) + L" : " + WideJobText(record.szPaperSize) + L"\r\n";
    const Window paper = Item(kIdcPaper);
    // Different ids can still give the same text, and then the control is left alone.
    if (text == paper.Text()) return;
    paper.SetText(text);
    ::HideCaret(paper.Handle());
}

} // namespace vig
