/*
 * Shows one tip at a time and moves on when the countdown runs out or a new print job starts.
 * Initialize builds the list and puts up a tip; Show(true) starts the timer, whose ticks reach
 * OnTimer through the subclassed text control, and hiding or Release stops it. SetViewStatus
 * stores the remaining print time for the countdown and adds or removes the low-ink tip. Since the
 * list can shrink, m_iNowIndex is checked against its size before use.
 */
#include "window/CTipView.h"

#include "progress/CProgressInfo.h"
#include "resource/ResString.h"
#include "resource/ResourceModule.h"
#include "status/CPrinterStatus.h"
#include "trace/TraceScope.h"
#include "win/WinText.h"

#include <algorithm>

namespace vig {

namespace {

HICON LoadTipIcon(HMODULE resources)
{
    // The bitmap module first, as for every picture of the window; icons of LoadIcon are shared.
    for (const HMODULE module : {CurrentBitmapModule(), static_cast<HMODULE>(resources)})
        if (module)
            if (const HICON icon = ::LoadIconW(module, MAKEINTRESOURCEW(kIdiHint))) return icon;
    return nullptr;
}

} // namespace

LRESULT CTipView::TipText::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_TIMER && wParam == kTimerTip) {
        if (onTimer) onTimer();
        return 0;
    }
    return CSubclassedControl::WindowProc(message, wParam, lParam);
}

bool CTipView::Initialize(HWND dialog, HINSTANCE resources, const ViewNames& names)
{
    TraceScope trace(L"CTipView::Initialize");
    if (!CDialogViewBase::Initialize(dialog, resources, names)) return false;
    if (!HasControls({kIdcTipRule, kIdcTipsButton, kIdcTipText, kIdcTipIcon, kIdcTipHelp, kIdcTipEnd}, trace))
        return false;
    const TipResources tips = BuildTipList([resources](int id, std::u16string& text) {
        std::wstring wide;
        if (!LoadResString(wide, static_cast<UINT>(id), resources)) return false;
        text = ToU16(wide);
        return true;
    });
    m_Tips = tips.tips;
    m_Special = tips.special;
    trace.Print(L"Tips : %d\n", static_cast<int>(m_Tips.size()));

    const int top = ControlRect(Item(kIdcTipRule).Handle()).top;
    const int bottom = ControlRect(Item(kIdcTipEnd).Handle()).top;
    SetViewRect(RECT{0, top, Dialog().ClientRect().right, bottom});
    // The folded view ends where the tip text begins: with the rule at 200 and the text at 230 it
    // is 30 high. A text above the rule gives 0, not a negative height.
    m_nFoldedHeight = std::max<int>(ControlRect(Item(kIdcTipText).Handle()).top - top, 0);
    Item(kIdcTipEnd).Show(SW_HIDE);

    if (const HICON icon = LoadTipIcon(resources)) Item(kIdcTipIcon).Send(STM_SETICON, reinterpret_cast<WPARAM>(icon));
    m_Text.Attach(Item(kIdcTipText).Handle());
    m_Text.onTimer = [this] { OnTimer(); };
    for (const int id : {kIdcTipRule, kIdcTipsButton, kIdcTipText, kIdcTipIcon, kIdcTipHelp})
        AddControl(Item(id).Handle());

    ChangeNextTip();
    m_Countdown.Restart();
    return true;
}

void CTipView::Release() { StopTimer(); }

void CTipView::ShowCurrentTip()
{
    const bool valid = m_iNowIndex >= 0 && static_cast<std::size_t>(m_iNowIndex) < m_Tips.size();
    Item(kIdcTipText)
        .SetText(valid ? ResText(static_cast<UINT>(m_Tips[static_cast<std::size_t>(m_iNowIndex)].textId), Resources())
                       : std::wstring());
}

void CTipView::ChangeNextTip()
{
    TraceScope trace(L"CTipView::ChangeNextTip");
    m_iNowIndex = NextTipIndex(m_iNowIndex, m_Tips.size());
    trace.Print(L"m_iNowIndex = %d\n", m_iNowIndex);
    ShowCurrentTip();
}

void CTipView::OnTimer()
{
    if (m_Countdown.Tick(m_bRemainKnown, m_dwRemainSeconds)) ChangeNextTip();
}

void CTipView::StartTimer()
{
    m_bTimer = ::SetTimer(Item(kIdcTipText).Handle(), kTimerTip, kTimerInterval, nullptr) != 0;
}

void CTipView::StopTimer()
{
    if (m_bTimer && m_Text.Handle()) ::KillTimer(m_Text.Handle(), kTimerTip);
    m_bTimer = false;
}

bool CTipView::Show(bool show)
{
    const bool previous = m_bShown;
    m_bShown = show;
    for (const int id : {kIdcTipRule, kIdcTipsButton}) Item(id).Show(show ? SW_SHOW : SW_HIDE);
    ApplyDisplay();
    // The m_bTimer test keeps a repeated Show(true) from restarting the countdown. Hiding resets
    // the index to -1, so a view shown again makes a new choice, while the first Show keeps the
    // tip that Initialize put up.
    if (show && !m_bTimer) {
        if (m_iNowIndex < 0) ChangeNextTip();
        m_Countdown.Restart();
        StartTimer();
    } else if (!show) {
        StopTimer();
        m_iNowIndex = -1;
    }
    return previous;
}

bool CTipView::Enable(bool enable)
{
    const bool previous = m_bEnabled;
    m_bEnabled = enable;
    for (const int id : {kIdcTipRule, kIdcTipsButton}) Item(id).Enable(enable);
    ApplyDisplay();
    return previous;
}

void CTipView::SetDisplay(bool display)
{
    m_bDisplay = display;
    ApplyDisplay();
}

void CTipView::ApplyDisplay()
{
    // Folding hides the text, the icon and the help button but not the rule and the tips button,
    // which has to stay reachable for unfolding.
    const bool shown = m_bShown && m_bDisplay;
    for (const int id : {kIdcTipText, kIdcTipHelp, kIdcTipIcon}) {
        Item(id).Show(shown ? SW_SHOW : SW_HIDE);
        Item(id).Enable(m_bDisplay && m_bEnabled);
    }
}

void CTipView::GetSize(int& width, int& height) const
{
    CDialogViewBase::GetSize(width, height);
    if (!m_bDisplay) height = m_nFoldedHeight;
}

void CTipView::SetViewStatus(const CPrinterStatus* status, const CProgressInfo* job)
{
    TraceScope trace(L"CTipView::SetViewStatus");
    // Without a valid job the tip list and the remaining time keep their last values, even when
    // the status has changed.
    if (!job || !job->IsValid()) return;
    JobRecord record{};
    job->GetProgressData(record, 1);

    const bool inkData = status && status->HasReply() && status->Buff().byInkCount > 0;
    if (inkData && m_Special) {
        const StatusBuff& buff = status->Buff();
        const auto special = std::find(m_Tips.begin(), m_Tips.end(), *m_Special);
        // The special tip goes only when both words are zero and joins only for a low-ink bit:
        // warning 0x10 & 0x11111111 is not 0 and adds it once, while 0x20 gives 0 and leaves the
        // list alone.
        if (buff.dwWarningBits == 0 && buff.dwInkStateBits == 0) {
            // If the last entry was the current one, m_iNowIndex now equals the size, and there is
            // no help topic until the next change.
            if (special != m_Tips.end()) m_Tips.erase(special);
        } else if ((buff.dwWarningBits & kLowInkWarnings) != 0 && special == m_Tips.end()) {
            m_Tips.push_back(*m_Special);
        }
    }

    // The first status just records its job. With ids 5, 6, 0, 6 the tip changes at the first 6
    // and again at the last one: 0 does not change it but is still remembered.
    if (m_bFirstStatusSeen && record.dwJobId != m_dwLastJobId && record.dwJobId != 0) {
        ChangeNextTip();
        m_Countdown.Restart();
    }
    m_bFirstStatusSeen = true;
    m_dwLastJobId = record.dwJobId;
    m_bRemainKnown = record.dwRemainTimeKnown != 0;
    m_dwRemainSeconds = record.dwRemainTime;
}

std::wstring CTipView::CurrentHelpContext() const
{
    if (m_iNowIndex < 0 || static_cast<std::size_t>(m_iNowIndex) >= m_Tips.size()) return {};
    return ResText(static_cast<UINT>(m_Tips[static_cast<std::size_t>(m_iNowIndex)].helpId), Resources());
}

} // namespace vig
