#pragma once
// The status part of the status window: the banner, the status picture with its blinking icon, the
// status title and message, the trouble-shooting button with its icon and the current job's document
// line. Mode 1 is the pop-up layout, mode 2 the detail layout (the message starts at the picture's
// top and the document line is gone).

#include "portable/ids/BitmapIds.h"
#include "portable/ids/ControlIds.h"
#include "win/Handles.h"
#include "window/CAnimatedPicture.h"
#include "window/CDialogViewBase.h"
#include "window/CShortenedText.h"

#include <windows.h>

#include <string>

namespace vig {

class CStatusView : public CDialogViewBase {
public:
    static constexpr int kPictureWidth = 111;
    static constexpr int kPictureHeight = 88;
    static constexpr int kMaxMode = 5;

    bool Initialize(HWND dialog, HINSTANCE resources, const ViewNames& names) override;
    void Release() override;
    bool Enable(bool enable) override;
    bool Show(bool show) override;
    void SetViewStatus(const CPrinterStatus* status, const CProgressInfo* job) override;

    // The printer whose status message is shown.
    void SetPrinterName(const std::wstring& printerName) { m_szPrinterName = printerName; }
    // 1 pop-up, 2 detail; modes above 5 are refused (false).
    bool SetMode(int mode);
    int Mode() const { return m_iMode; }
    const CAnimatedPicture& Picture() const { return m_Picture; }

private:
    Window Item(int id) const { return Dialog().Item(id); }
    void ApplyTrouble();
    void ApplyModeControls();

    CAnimatedPicture m_Banner;
    CAnimatedPicture m_Picture;
    CShortenedText m_Document;
    UniqueFont m_hTitleFont;
    std::wstring m_szPrinterName;
    std::wstring m_szMessage;
    bool m_bMessageSet = false;
    int m_iMode = 1;
    bool m_bTrouble = false;
    // The message's start-up rectangle, relative to the view's origin, and the picture's top.
    RECT m_rcMessage{};
    int m_nPictureTop = 0;
};

} // namespace vig
