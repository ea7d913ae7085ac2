#pragma once
// The printing part of the status window: the banner, the printing animation, the document name,
// the sheets, the remaining time, the progress bar, the paper, and the stop, pause, ink-order and
// launcher buttons. It shows the job snapshot it is handed.

#include "portable/ids/BitmapIds.h"
#include "portable/ids/ControlIds.h"
#include "portable/ids/StringIds.h"
#include "progress/portable/JobRecord.h"
#include "window/CAnimatedPicture.h"
#include "window/CDialogViewBase.h"
#include "window/CIconButton.h"
#include "window/CProgressBar.h"
#include "window/CShortenedText.h"

#include <windows.h>

#include <array>
#include <cstdint>
#include <string>

namespace vig {

class CProgressView : public CDialogViewBase {
public:
    static constexpr std::uint32_t kJobPaused = 0x10;

    bool Initialize(HWND dialog, HINSTANCE resources, const ViewNames& names) override;
    void Release() override;
    bool Show(bool show) override;
    void SetViewStatus(const CPrinterStatus* status, const CProgressInfo* job) override;
    bool OnDrawItem(int controlId, const DRAWITEMSTRUCT* draw) override;

    void SetInkOrderOffered(bool offered);
    void DisableStop() const { Item(kIdcStopButton).Enable(false); }
    void DisablePause() const { Item(kIdcPauseButton).Enable(false); }
    const CProgressBar& Bar() const { return m_Bar; }

private:
    Window Item(int id) const { return Dialog().Item(id); }
    void ShowPaper(const JobRecord& record);

    CAnimatedPicture m_Banner;
    CAnimatedPicture m_Animation;
    CProgressBar m_Bar;
    CShortenedText m_Document;
    CIconButton m_InkOrder;
    bool m_bInkOrderOffered = false;
    std::uint32_t m_dwJobId = 0;
    bool m_bPaperKnown = false;
    std::array<std::uint16_t, 3> m_PaperIds{};
};

} // namespace vig
