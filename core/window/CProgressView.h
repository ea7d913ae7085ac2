#pragma once
// The printing part of the status window: the banner, the printing animation, the document name,
// the sheets, the remaining time, the progress bar, the paper, and the stop, pause, ink-order and
// launcher buttons. It shows the job snapshot it is handed.

#include "window/CAnimatedPicture.h"
#include "window/CDialogViewBase.h"
#include "window/CIconButton.h"
#include "window/CProgressBar.h"
#include "window/CShortenedText.h"
#include "progress/portable/JobRecord.h"

#include <windows.h>

#include <array>
#include <cstdint>
#include <string>

namespace vig {

class CProgressView : public CDialogViewBase {
public:
    static constexpr int kBannerId = 378;
    static constexpr int kDocumentId = 300;
    static constexpr int kSheetsId = 301;
    static constexpr int kRemainingId = 302;
    static constexpr int kAnimationId = 304;
    static constexpr int kBarId = 305;
    static constexpr int kPaperId = 306;
    static constexpr int kStopId = 308;  // IDC_PRNSTOP_BTN
    static constexpr int kPauseId = 309; // IDC_PRNPAUSE_BTN
    static constexpr int kInkOrderId = 389;
    static constexpr int kLauncherId = 411;
    static constexpr int kTopId = 379;
    static constexpr int kEndId = 216; // the tip view's rule
    static constexpr int kBannerBitmap = 595;
    static constexpr std::array<int, 3> kAnimationBitmaps = {589, 590, 591};
    static constexpr UINT kSheetsFormat = 1700;
    static constexpr UINT kMinutesFormat = 1702;
    static constexpr UINT kSecondsFormat = 1703;
    static constexpr UINT kPaperSizeLabel = 1500;
    static constexpr UINT kMediaTypeLabel = 1560;
    static constexpr UINT kPauseCaption = 1602;
    static constexpr UINT kResumeCaption = 1603;
    static constexpr std::uint32_t kJobPaused = 0x10;

    bool Initialize(HWND dialog, HINSTANCE resources, const ViewNames& names) override;
    void Release() override;
    bool Show(bool show) override;
    void SetViewStatus(const CPrinterStatus* status, const CProgressInfo* job) override;
    bool OnDrawItem(int controlId, const DRAWITEMSTRUCT* draw) override;

    void SetInkOrderOffered(bool offered);
    void DisableStop() const { Item(kStopId).Enable(false); }
    void DisablePause() const { Item(kPauseId).Enable(false); }
    const CProgressBar& Bar() const { return m_bar; }

private:
    Window Item(int id) const { return Dialog().Item(id); }
    void ShowPaper(const JobRecord& record);

    CAnimatedPicture m_banner;
    CAnimatedPicture m_animation;
    CProgressBar m_bar;
    CShortenedText m_document;
    CIconButton m_inkOrder;
    bool m_bInkOrderOffered = false;
    std::uint32_t m_dwJobId = 0;
    bool m_bPaperKnown = false;
    std::array<std::uint16_t, 3> m_paperIds{};
};

} // namespace vig
