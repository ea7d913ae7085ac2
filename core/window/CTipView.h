#pragma once
// The tips of the printing window: a tip text that changes every 15 seconds while the view is shown,
// the tips button that folds the tips away, the help button for the current tip's topic and the tip
// icon. A special tip (ink running low) joins the list while a status warns of low ink.

#include "portable/ids/ControlIds.h"
#include "portable/ids/IconIds.h"
#include "portable/ids/TimerIds.h"
#include "ui/CSubclassedControl.h"
#include "window/CDialogViewBase.h"
#include "window/portable/TipRules.h"

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vig {

class CTipView : public CDialogViewBase {
public:
    static constexpr UINT kTimerInterval = 3000; // milliseconds
    // Bit 0 of every ink slot's warning nibble.
    static constexpr std::uint32_t kLowInkWarnings = 0x11111111;

    bool Initialize(HWND dialog, HINSTANCE resources, const ViewNames& names) override;
    void Release() override;
    bool Enable(bool enable) override;
    bool Show(bool show) override;
    // Folded: to the top of the tip text; else to the end marker.
    void GetSize(int& width, int& height) const override;
    void SetViewStatus(const CPrinterStatus* status, const CProgressInfo* job) override;

    // Whether the tips are unfolded ("DisplayTips").
    void SetDisplay(bool display);
    bool Display() const { return m_bDisplay; }
    // Moves to the next tip and shows it.
    void ChangeNextTip();
    // One tick of the tip timer (timer 1 of the tip text).
    void OnTimer();

    int CurrentIndex() const { return m_iNowIndex; }
    const std::vector<TipEntry>& Tips() const { return m_Tips; }
    // The help-context text of the current tip; empty without a tip.
    std::wstring CurrentHelpContext() const;
    bool TimerRunning() const { return m_bTimer; }

private:
    // The tip text control, taken over for its timer.
    class TipText : public CSubclassedControl {
    public:
        std::function<void()> onTimer;

    protected:
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    };

    Window Item(int id) const { return Dialog().Item(id); }
    void ApplyDisplay();
    void StartTimer();
    void StopTimer();
    void ShowCurrentTip();

    TipText m_Text;
    bool m_bDisplay = true;
    std::vector<TipEntry> m_Tips;
    std::optional<TipEntry> m_Special;
    int m_iNowIndex = -1;
    TipCountdown m_Countdown;
    bool m_bTimer = false;
    std::uint32_t m_dwLastJobId = 0;
    bool m_bFirstStatusSeen = false;
    bool m_bRemainKnown = false;
    std::uint32_t m_dwRemainSeconds = 0;
    int m_nFoldedHeight = 0;
};

} // namespace vig
