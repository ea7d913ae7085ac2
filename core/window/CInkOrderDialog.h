#pragma once
// The ink-order dialog (template 140 of the driver's resource module): a picture, a red headline,
// the reminder's main message, a gauge and cartridge texts per ink (refreshed from the printer when
// the reminder brought no levels), a check box that keeps reminders on, and three buttons: buy now
// (the ordering page, the dialog stays), remind me later (the stored levels go down to the next
// border) and cancel (reminders are suppressed until the status window starts again). A modeless
// dialog with its own loop, on the caller's thread; it ends with 2.
//
// Virtual operations after the modeless dialog base's: OnInitDialog, OnBuyNowBtn, OnRemindMeLater,
// OnCancel.

#include "order/CInkOrderInfo.h"
#include "ui/CModelessDialog.h"
#include "window/CSectorGraph.h"

#include "win/Handles.h"

#include <windows.h>

#include <array>
#include <string>

namespace vig {

class CInkOrderDialog : public CModelessDialog {
public:
    // The dialog's end code (and its loop's quit code).
    static constexpr int kEnded = 2;

    CInkOrderDialog(HINSTANCE resources, order::CInkOrderInfo info) noexcept;

    // Read by tests through the window: whether the last refresh from the printer succeeded.
    bool Refreshed() const noexcept { return m_bRefreshed; }

protected:
    BOOL OnInit() override;
    void OnCommand(int id, UINT code) override;
    void OnDrawItem(int id, const DRAWITEMSTRUCT& item) override;
    HBRUSH OnCtlColor(HDC dc, HWND control, UINT message) override;
    void OnClose() override;

    virtual BOOL OnInitDialog();
    virtual void OnBuyNowBtn();
    virtual void OnRemindMeLater();
    virtual void OnCancel();

private:
    // 1 when the attached printer is the reminder's model (device ID "MDL:").
    int CheckModelID();
    // The levels, codes and cartridge texts from one status reply of the printer: 1 or 0.
    int RefreshFromPrinter();
    void SetUpPicture();
    void SetUpFonts();
    void DrawGaugeArea();
    void DrawGaugeLevels();
    void SendGauge(HWND gauge, int command, int type, int level, int state, int flag);
    void SaveCheckBox();
    std::wstring PrinterKeyPath() const;
    void EndDialog();

    order::CInkOrderInfo m_Info;
    std::array<bool, order::kReminderInks> m_bSecondText{};
    bool m_bRefreshed = false;
    bool m_bRefreshTried = false;
    UniqueBitmap m_hPicture;
    UniqueFont m_hHeadlineFont;
    UniqueFont m_hBuyNowFont;
    UniqueBrush m_hBuyNowBrush;
    CSectorGraph m_Dial;
};

} // namespace vig
