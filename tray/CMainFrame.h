#pragma once
// The tray program's single hidden window: the printer's icon in the notification area, its menu
// (the resource module's menu 801 and the extra items of the driver's "Menu" description), the
// monitoring and printer checks, and the end of the program when the printer goes, monitoring is
// switched off for it or another instance asks.

#include "CUtyCall.h"
#include "instance/CInstanceMap.h"
#include "portable/TrayResourceIds.h"
#include "trace/TrayLogSink.h"
#include "ui/CWindowBase.h"
#include "win/Handles.h"

#include <windows.h>

#include <array>
#include <string>

namespace vig {

inline constexpr wchar_t kTrayWindowClass[] = L"TrayIconWClass";
inline constexpr wchar_t kTrayWindowTitle[] = L"VIG3 TrayIcon";
inline constexpr UINT kTrayNotifyMessage = WM_USER + 100;     // 1124
inline constexpr UINT kTrayIconChoiceMessage = WM_USER + 200; // 1224

class CMainFrame : public CWindowBase {
public:
    CMainFrame() noexcept : CWindowBase(L"CMainFrame::WindowProc", Kind::Window) {}
    ~CMainFrame() override;

    static bool RegisterWindowClass(HINSTANCE instance);
    // The hidden main window; false when it cannot be created.
    bool Create(HINSTANCE instance);

    // Each name at most 259 characters, else false.
    bool SetIdentity(const std::wstring& modelId, const std::wstring& printerName, const std::wstring& portName,
                     const std::wstring& driverName, bool remove, bool iconInstall);

    // 1 run, 0 end quietly, -1 end and withdraw the log-on entry.
    int StartUp();

protected:
    // The tray icon's and the icon choice's messages; the rest goes to the typed handlers.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnCommand(int id, UINT code) override;
    void OnTimer(UINT_PTR id) override;
    void OnDrawItem(int id, const DRAWITEMSTRUCT& item) override;
    void OnMeasureItem(int id, MEASUREITEMSTRUCT& item) override;
    void OnClose() override;
    void OnDestroy() override;

private:
    int DuplicationChk();
    bool LoadRegSet();
    bool LoadResDll();
    bool AddTrayIcon();
    void ChangeTrayIcon(DWORD choice);
    bool BuildMenu();
    void OnTrayNotify(UINT mouseMessage);
    void OpenLauncherWindow(bool preferences);
    bool StartVIGExe(const std::wstring& launcher, bool preferences);
    static bool StartExe(const std::wstring& commandLine, const std::wstring& program);
    bool ChkDelPrn();
    void DestroyWindow();
    void Close(const wchar_t* trace);
    void ShowError(const std::wstring& text) const;
    void RefreshPortName();
    std::wstring Key() const { return m_szPrinterName.empty() ? m_szPortName : m_szPrinterName; }
    DWORD ReadIconChoice(bool& read) const;

    // The extra items (TrayExtraMenu.cpp).
    void AddExMenu();
    void OnUniAux(int id);
    void OnMeasureItem(MEASUREITEMSTRUCT& item) const;
    void OnDrawItem(const DRAWITEMSTRUCT& item) const;
    std::wstring MenuValue(int id) const;
    std::wstring GetDepExeName() const;
    bool IsEnableInkOrder() const;
    bool IsInkOrderMenu(int id, const std::wstring& depExe) const;
    bool GetDriverUpdateExeName(std::wstring& fileName, std::wstring& folder) const;
    bool IsDriverUpdateMenu(int id) const;
    bool IsRtlOS() const;

    std::wstring m_szPortName, m_szModelID, m_szPrinterName, m_szDriverName, m_szPrinterKey;
    std::wstring m_szCaption, m_szStatusError, m_szPreferencesError, m_szNoMemory, m_szNoFile;
    std::wstring m_szDatPath, m_szResPath;
    bool m_fRemove = false;
    bool m_fIconInstall = false;

    UniqueModule m_hResModule;
    UniqueModule m_hBmpModule; // null: bitmaps come from the resource module
    std::array<UniqueIcon, 3> m_Icons;
    DWORD m_dwIconChoice = 0;
    bool m_bIconAdded = false;

    struct ExtraItem {
        int id = 0;
        UniqueBitmap bitmap;
        std::wstring text;
    };
    UniqueMenu m_hMenuBar; // menu 801; its first pop-up is the tray menu
    HMENU m_hPopup = nullptr;
    std::array<ExtraItem, 79> m_ExtraItems;
    int m_nDriverUpdateId = 0;
    bool m_bRtl = false;

    UINT m_nEndTime = 0;
    TrayLogSink m_TraceSink;
    CInstanceMap m_Map;
    bool m_bSlotHeld = false;
    CUtyCall m_UtyCall;
};

} // namespace vig
