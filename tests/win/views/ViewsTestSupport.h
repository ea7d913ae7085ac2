#pragma once
// What the view tests share: the simulated driver's English and German resource modules and its
// bitmap module, the status window's dialog 102 made from one of them as a plain dialog with the
// view composite initialised on it, and status records and job snapshots made to order.

#include "progress/CProgressInfo.h"
#include "status/CPrinterStatus.h"
#include "window/CDialogView.h"

#include "win/Handles.h"

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>

namespace viewtest {

inline constexpr wchar_t kPrinter[] = L"Office Ink 100";
inline constexpr wchar_t kPort[] = L"USB001";
inline constexpr wchar_t kUserKey[] = L"Software\\NORVA\\VIG3\\ViewsTest\\Office Ink 100";

// The modules beside the test program, loaded once for the program.
struct Modules {
    HMODULE english = nullptr;
    HMODULE german = nullptr;
    HMODULE bitmaps = nullptr;
};
const Modules& LoadedModules();

// Dialog 102 of `resources` at the screen's top-left corner, white as the status window paints it,
// with a CDialogView initialised on it (support button offered, ink ordering offered). The module is
// the current resource module while the object lives.
class ViewsDialog {
public:
    explicit ViewsDialog(HMODULE resources);
    ~ViewsDialog();
    ViewsDialog(const ViewsDialog&) = delete;
    ViewsDialog& operator=(const ViewsDialog&) = delete;

    bool Ready() const { return m_bReady; }
    HWND Handle() const { return m_window.Get(); }
    HWND Item(int id) const { return ::GetDlgItem(m_window.Get(), id); }
    vig::CDialogView& Views() { return m_views; }

private:
    static INT_PTR CALLBACK Procedure(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

    vig::CDialogView m_views;
    HMODULE m_hPreviousModule = nullptr;
    vig::UniqueWindow m_window;
    bool m_bReady = false;
};

// A status record as the status table would make it.
struct StatusSpec {
    int statusNo = 5;
    int titleId = 0;
    int detailId = 0;
    int mainButton = 1600;
    int subButton = 0;
    int value = 0;              // the reset-command flag
    DWORD troubleType = 0;      // 0: no trouble-shooting
    int pictureGroup = 511;
    int animatedIcon = 0;
    bool inkData = false;       // a parsed reply with ink levels
    std::uint32_t warningBits = 0;
    std::uint32_t inkStateBits = 0;
};
std::unique_ptr<vig::CPrinterStatus> MakeStatus(const StatusSpec& spec);

// A valid job snapshot.
struct JobSpec {
    std::uint32_t jobId = 7;
    std::wstring document = L"Quarterly report.docx";
    std::uint32_t done = 0;
    std::uint32_t total = 0;
    std::uint32_t sheetsDone = 0;
    std::uint32_t sheetsAll = 0;
    bool remainKnown = false;
    std::uint32_t remainSeconds = 0;
    std::uint32_t status = 0;
    std::wstring mediaType = L"Plain paper";
    std::wstring paperSize = L"A4";
    std::uint16_t paperIds[3] = {1, 2, 3};
};
vig::CProgressInfo MakeJob(const JobSpec& spec);

// WS_VISIBLE of the control itself (its parent may be hidden).
bool StyleVisible(HWND control);
// The system menu item's state (MF_GRAYED set or not).
bool MenuItemEnabled(HWND window, UINT command);

} // namespace viewtest
