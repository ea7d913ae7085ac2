/*
 * Runs one printer's notification-area icon from a window that serves as message target, timer
 * owner and single-instance marker. SetIdentity and Create come before StartUp, which claims the
 * slot in the instance map, reads the settings, loads the icons and menu, and then starts the
 * timers. From then on mouse messages, menu commands and timer ticks either start the launcher
 * through a parameter file or check that the printer still opens. Endings decided here go through
 * a posted WM_CLOSE, so that OnDestroy can release the slot, the icon and the menu in one place.
 */
#include "CMainFrame.h"

#include "StartupEntry.h"
#include "datfile/DriverPaths.h"
#include "launch/LauncherStart.h"
#include "launch/ParameterFile.h"
#include "portable/ParameterText.h"
#include "portable/TrayCommandText.h"
#include "registry/MonitoringSwitch.h"
#include "registry/PrinterKey.h"
#include "registry/PrinterKeyLookup.h"
#include "registry/RegistryKey.h"
#include "registry/SpoolerPrinter.h"
#include "resource/MessageBox.h"
#include "resource/ModulePaths.h"
#include "resource/ResPath.h"
#include "resource/ResourceModule.h"
#include "resource/StartProgram.h"
#include "trace/TrayLog.h"
#include "win/LibraryLoad.h"
#include "win/ProcAddress.h"
#include "win/WinText.h"

#include <shellapi.h>

namespace vig {

namespace {

constexpr UINT kMonitoringCheckMs = 3000;
// szTip holds 128 characters, so 127 leave room for the terminating null.
constexpr std::size_t kTipChars = 127;

using VendiCloseFunction = int(WINAPI*)(LPCWSTR printerName);

// The shell knows an icon by its window and uID together, so adding, modifying and deleting must
// all start from this same pair. The zeroed structure also leaves szTip null-terminated.
NOTIFYICONDATAW IconData(HWND hWnd)
{
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof data;
    data.hWnd = hWnd;
    data.uID = 0;
    return data;
}

} // namespace

CMainFrame::~CMainFrame()
{
    // Done in this body, while the members and the overridden handlers still exist, because
    // destroying the window can bring OnDestroy into play.
    if (m_hWnd) ::DestroyWindow(m_hWnd);
}

bool CMainFrame::RegisterWindowClass(HINSTANCE instance)
{
    WNDCLASSW windowClass{};
    windowClass.style = CS_BYTEALIGNWINDOW;
    windowClass.lpfnWndProc = &CWindowBase::BoundWindowProc;
    windowClass.hInstance = instance;
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(1));
    windowClass.lpszClassName = kTrayWindowClass;
    // A class that is already registered counts as success, so a repeated call does no harm.
    return ::RegisterClassW(&windowClass) != 0 || ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

bool CMainFrame::Create(HINSTANCE instance)
{
    return CreateBound(0, kTrayWindowClass, kTrayWindowTitle, WS_OVERLAPPEDWINDOW | WS_MINIMIZE, CW_USEDEFAULT,
                       CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, instance) != nullptr;
}

bool CMainFrame::SetIdentity(const std::wstring& modelId, const std::wstring& printerName, const std::wstring& portName,
                             const std::wstring& driverName, bool remove, bool iconInstall)
{
    // All four names are checked before the first is stored, so a refused call leaves the previous
    // identity whole.
    if (!FitsPathBuffer(modelId) || !FitsPathBuffer(printerName) || !FitsPathBuffer(portName) ||
        !FitsPathBuffer(driverName))
        return false;
    m_szModelID = modelId;
    m_szPrinterName = printerName;
    m_szPortName = portName;
    m_szDriverName = driverName;
    m_fRemove = remove;
    m_fIconInstall = iconInstall;
    return true;
}

LRESULT CMainFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case kTrayNotifyMessage:
        OnTrayNotify(static_cast<UINT>(lParam));
        return 0;
    case kTrayIconChoiceMessage: {
        bool read = false;
        DWORD choice = ReadIconChoice(read);
        // The registry value wins. The number carried by the message is used only when this
        // instance cannot read one itself.
        if (!read) choice = LOWORD(lParam);
        TrayLogValue(L"CMainFrame::OnIconChoice", static_cast<int>(choice));
        ChangeTrayIcon(choice);
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
        return 0;
    }
    default:
        return CWindowBase::WindowProc(message, wParam, lParam);
    }
}

void CMainFrame::OnDestroy()
{
    TrayLog(L"WM_DESTROY");
    TrayLog(L"CMainFrame::CheckUtyCall");
    // The worker uses this window's call object: the window ends after the call.
    if (m_UtyCall.CheckUtyCall()) m_UtyCall.WaitUtyCall();
    // This is the member function, not the Win32 call of the same name: the window is already
    // going, and what remains is to give back what it holds.
    DestroyWindow();
    ::PostQuitMessage(0);
}

void CMainFrame::OnClose()
{
    TrayLog(L"WM_CLOSE");
    // Default handling of WM_CLOSE destroys the window, which leads on to OnDestroy, where the
    // cleanup is.
    Default();
}

// Only the menu's extra items are drawn here (the id of a menu is 0).
void CMainFrame::OnMeasureItem(int id, MEASUREITEMSTRUCT& item)
{
    if (id != 0) {
        Default();
        return;
    }
    // The overload without an id does the measuring for the extra menu items.
    OnMeasureItem(item);
}

void CMainFrame::OnDrawItem(int id, const DRAWITEMSTRUCT& item)
{
    if (id != 0) {
        Default();
        return;
    }
    OnDrawItem(item);
}

void CMainFrame::OnCommand(int id, UINT)
{
    const auto command = static_cast<UINT>(id);
    if (command == kIdmOpenStatus)
        OpenLauncherWindow(false);
    else if (command == kIdmOpenPreferences)
        OpenLauncherWindow(true);
    else if (command >= 920 && command <= 999)
        OnUniAux(id);
}

// Sets `read` to tell a stored 0 from a missing value, since both return 0. It is also called
// before LoadRegSet has filled m_szPrinterKey, and then looks the key up for itself.
DWORD CMainFrame::ReadIconChoice(bool& read) const
{
    read = false;
    std::wstring path = m_szPrinterKey;
    if (path.empty() && !FindPrinterKey(m_szPrinterName, m_szPortName, path)) return 0;
    RegistryKey key(HKEY_CURRENT_USER, path);
    if (!key.Open()) return 0;
    const DWORD choice = key.ReadNumber(L"TrayIconSelected");
    read = choice != RegistryKey::kNoNumber;
    return read ? choice : 0;
}

int CMainFrame::StartUp()
{
    TrayLog(L"CMainFrame::StartUp");
    // The texts are set first because DuplicationChk can already need one of them for an error
    // box.
    m_szCaption = L"NORVA Vigil 3";
    m_szStatusError = L"\r\nUnable to open Printer Status window for this printer.";
    m_szPreferencesError = L"\r\nUnable to open Monitoring Preferences window for this printer.";
    m_szNoMemory = L"Insufficient memory.";
    m_szNoFile = L"Could not find specified file.";

    if (DuplicationChk() == 0) return 0;
    // Reaching this point with the remove switch means no other instance held the slot, so there
    // is nothing to stop. The slot just claimed is given back; a running instance would have been
    // sent WM_CLOSE by DuplicationChk.
    if (m_fRemove) {
        m_Map.ClearSlot(Key(), kTrayKind);
        m_bSlotHeld = false;
        return 0;
    }
    if (IsMonitoringSwitchedOff(m_szPrinterName)) {
        TrayLog(L"Vig is invalid.");
        return -1;
    }
    const DriverIdentity id{m_szDriverName, m_szModelID, m_szPrinterName};
    // The path must be known before LoadRegSet, which falls back to this file when the printer has
    // no usable registry key.
    if (!GetProfilePath(id, m_szDatPath)) return -1;
    TrayLogPair(L"m_szDatPath", m_szDatPath.c_str());
    // The order matters: LoadRegSet finds the resource path that LoadResDll loads from.
    if (!LoadRegSet() || !LoadResDll()) return -1;
    if (!AddTrayIcon()) return 0;
    BuildMenu();
    AddExMenu();
    // The icons and bitmaps stay; the modules are not needed any more.
    SetCurrentResourceModule(nullptr);
    m_hBmpModule.Reset();
    m_hResModule.Reset();

    // The value is used as a timer period in milliseconds. Zero, which is also the result for a
    // missing entry, means no periodic printer check.
    m_nEndTime = ::GetPrivateProfileIntW(m_szModelID.c_str(), L"TrayIconEndTime", 0, m_szDatPath.c_str());
    if (m_nEndTime != 0) ::SetTimer(m_hWnd, kTimerPrinterCheck, m_nEndTime, nullptr);
    ::SetTimer(m_hWnd, kTimerMonitoringCheck, kMonitoringCheckMs, nullptr);
    return 1;
}

// Returns 1 when this instance has the slot and may go on, 0 when it must end. In the second case
// a running instance has been told what to do, or an error has been shown.
int CMainFrame::DuplicationChk()
{
    TrayLog(L"CMainFrame::DuplicationChk : start");
    m_Map.SetTraceSink(&m_TraceSink);
    // Starts as neither 0 nor 1, so a map that cannot be opened ends in the error box below.
    int result = 2;
    HWND other = nullptr;
    if (m_Map.Open(InstanceMapName(m_szPrinterName, m_szDriverName)))
        result = MultiExecuteCheck(m_Map, Key(), kTrayKind, m_hWnd, &other);
    if (result == 0) {
        // Remembered so that DestroyWindow clears only a slot this instance claimed, not one
        // belonging to another.
        m_bSlotHeld = true;
        return 1;
    }
    if (result == 1) {
        if (m_fRemove) {
            TrayLog(L"Post WM_CLOSE");
            ::PostMessageW(other, WM_CLOSE, 0, 0);
        } else {
            bool read = false;
            // Whether the read succeeded is not looked at here: a failed one sends 0, and the
            // receiver prefers its own registry value anyway.
            const DWORD choice = ReadIconChoice(read);
            ::PostMessageW(other, kTrayIconChoiceMessage, 0, static_cast<LPARAM>(choice & 0xFFFF));
        }
        return 0;
    }
    ShowError(m_szNoMemory);
    return 0;
}

// Takes the icon settings from the printer's registry key, or from the profile file when that key
// is missing or cannot be opened. False, for a disabled icon or no resource path, makes StartUp
// return -1.
bool CMainFrame::LoadRegSet()
{
    TrayLog(L"CMainFrame::LoadRegSet");
    if (!FindPrinterKey(m_szPrinterName, m_szPortName, m_szPrinterKey)) {
        // A printer without its key yet: the driver's status-monitor library registers it.
        bool network = false;
        bool created = false;
        GetPrinterKey(m_szPrinterName, m_szPortName, m_szModelID, network, m_szPrinterKey, created);
    }
    RegistryKey key(HKEY_CURRENT_USER, m_szPrinterKey);
    if (!m_szPrinterKey.empty() && key.Open()) {
        m_dwIconChoice = key.ReadNumber(L"TrayIconSelected", 0);
        const DWORD enable = key.ReadNumber(L"TrayIconEnable");
        // With the key present, a missing enable value counts as disabled, just like 0; the
        // profile file is not asked in that case.
        if (enable == 0 || enable == RegistryKey::kNoNumber) return false;
    } else {
        m_dwIconChoice = ::GetPrivateProfileIntW(m_szModelID.c_str(), L"TrayIconSelected", 0, m_szDatPath.c_str());
        if (::GetPrivateProfileIntW(m_szModelID.c_str(), L"TrayIconEnable", 0, m_szDatPath.c_str()) == 0) return false;
    }
    return GetResPath({m_szDriverName, m_szModelID, m_szPrinterName}, m_szResPath);
}

bool CMainFrame::LoadResDll()
{
    TrayLog(L"CMainFrame::LoadResDll");
    m_hResModule = LoadResourceModule(m_szResPath);
    if (!m_hResModule) {
        ShowError(m_szNoFile);
        return false;
    }
    // Stays current while StartUp builds the menu; StartUp clears it before releasing the module.
    SetCurrentResourceModule(m_hResModule.Get());
    std::wstring bmpPath;
    // The bitmap library is optional: without it m_hBmpModule stays null and the icons come from
    // the resource module.
    if (GetBmpDllPath({m_szDriverName, m_szModelID, m_szPrinterName}, bmpPath))
        m_hBmpModule = LoadResourceModule(bmpPath);
    return true;
}

bool CMainFrame::AddTrayIcon()
{
    const HMODULE pictures = m_hBmpModule ? m_hBmpModule.Get() : m_hResModule.Get();
    for (std::size_t i = 0; i < m_Icons.size(); ++i)
        m_Icons[i].Reset(
            static_cast<HICON>(::LoadImageW(pictures, MAKEINTRESOURCEW(kIdiTrayIcons[i]), IMAGE_ICON, 16, 16, 0)));
    NOTIFYICONDATAW data = IconData(m_hWnd);
    data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    data.uCallbackMessage = kTrayNotifyMessage;
    // A choice outside the three icons falls back to the first: 2 gives m_Icons[2], 5 gives
    // m_Icons[0].
    data.hIcon = m_Icons[m_dwIconChoice < 3 ? m_dwIconChoice : 0].Get();
    const std::wstring tip = Key().substr(0, kTipChars);
    tip.copy(data.szTip, tip.size());
    m_bIconAdded = ::Shell_NotifyIconW(NIM_ADD, &data) != FALSE;
    TrayLogValue(L"Shell_NotifyIcon(NIM_ADD)", m_bIconAdded ? 1 : 0);
    return m_bIconAdded;
}

void CMainFrame::ChangeTrayIcon(DWORD choice)
{
    // Kept even when no icon is shown.
    m_dwIconChoice = choice;
    if (!m_bIconAdded) return;
    NOTIFYICONDATAW data = IconData(m_hWnd);
    data.uFlags = NIF_ICON;
    data.hIcon = m_Icons[choice < 3 ? choice : 0].Get();
    ::Shell_NotifyIconW(NIM_MODIFY, &data);
}

void CMainFrame::OnTrayNotify(UINT mouseMessage)
{
    // Mouse movement over the icon would flood the log.
    if (mouseMessage != WM_MOUSEMOVE) TrayLogValue(L"CMainFrame::OnTrayNotify", static_cast<int>(mouseMessage));
    if (mouseMessage == WM_LBUTTONDBLCLK) {
        // With the icon-install switch the printer is not checked at all. Otherwise a false result
        // means ChkDelPrn has already removed the printer's entries, and only closing is left.
        if (m_fIconInstall || ChkDelPrn())
            OpenLauncherWindow(false);
        else
            Close(L"Post WM_CLOSE(1)");
        return;
    }
    if (mouseMessage != WM_RBUTTONDOWN) return;
    if (!m_fIconInstall && !ChkDelPrn()) {
        Close(L"Post WM_CLOSE(2)");
        return;
    }
    ::SetForegroundWindow(m_hWnd);
    ::SetFocus(m_hWnd);
    // The high bit of GetKeyState means the key is down. Ctrl, Shift and Space held together
    // during a right click end the program instead of opening the menu.
    if ((::GetKeyState(VK_CONTROL) & 0x8000) && (::GetKeyState(VK_SHIFT) & 0x8000) &&
        (::GetKeyState(VK_SPACE) & 0x8000)) {
        Close(L"Post WM_CLOSE(3)");
        return;
    }
    // StartUp does not stop when BuildMenu fails, so there may be no menu to show.
    if (!m_hPopup) return;
    POINT cursor{};
    ::GetCursorPos(&cursor);
    ::TrackPopupMenu(m_hPopup, TPM_RIGHTBUTTON, cursor.x, cursor.y, 0, m_hWnd, nullptr);
    // Lets the menu close when the user clicks elsewhere next time.
    ::PostMessageW(m_hWnd, WM_NULL, 0, 0);
}

void CMainFrame::OpenLauncherWindow(bool preferences)
{
    std::wstring launcher;
    const bool found =
        GetDriverFilePath(L"N_SRUN", L"VGRUN01.EXE", {m_szDriverName, m_szModelID, m_szPrinterName}, launcher);
    if (!found || !StartVIGExe(launcher, preferences)) ShowError(preferences ? m_szPreferencesError : m_szStatusError);
}

// The printer may have been moved to another port since the start. When the query fails or the
// name is too long, the known port name stays.
void CMainFrame::RefreshPortName()
{
    PrinterSummary summary;
    if (QueryPrinterSummary(m_szPrinterName, summary) && FitsPathBuffer(summary.portName))
        m_szPortName = summary.portName;
}

bool CMainFrame::StartVIGExe(const std::wstring& launcher, bool preferences)
{
    TrayLog(L"CMainFrame::StartVIGExe");
    RefreshPortName();
    TrayLogPair(L"m_szPrinterName", m_szPrinterName.c_str());
    TrayLogPair(L"m_szPortName", m_szPortName.c_str());
    TrayLogPair(L"m_szModelID", m_szModelID.c_str());
    // One option per line, in the order P, O, M; the last line is "/E" for the preferences window
    // and empty for the status window.
    std::u16string text = LengthOption(u"P", ToU16(m_szPrinterName)) + u"\n" + LengthOption(u"O", ToU16(m_szPortName)) +
                          u"\n" + LengthOption(u"M", ToU16(m_szModelID)) + u"\n" + (preferences ? u"/E" : u"");
    TrayLogPair(L"CmdLine", ToWide(text).c_str());
    // The terminating null is made part of the text handed to the file, and is added after the
    // text has been logged.
    text.push_back(u'\0');
    std::wstring file;
    if (!WriteParameterFile(ToWide(text), file, false)) return false;
    const std::wstring commandLine = LauncherCommandLine(launcher, file);
    if (!StartExe(commandLine, launcher)) {
        // After a successful start the file is left in place for the launcher; after a failed one
        // nobody would read it, so it is removed here.
        DeleteParameterFile(file);
        return false;
    }
    return true;
}

bool CMainFrame::StartExe(const std::wstring& commandLine, const std::wstring& program)
{
    TrayLogPair(L"CMainFrame::StartExe : lpszCmdLine", commandLine.c_str());
    // The program is named apart: its path in the command line is not quoted.
    return StartProgram(commandLine, program);
}

void CMainFrame::OnTimer(UINT_PTR id)
{
    TrayLogValue(L"CMainFrame::OnTimer ID", static_cast<int>(id));
    // Neither check runs during a utility call. The timers have not been stopped at this point, so
    // the next tick tries again.
    if (m_UtyCall.CheckUtyCall()) {
        TrayLog(L"return utility executing");
        return;
    }
    // Each check stops its own timer first and sets it again only if the program goes on, so ticks
    // do not pile up during a slow check.
    if (id == kTimerMonitoringCheck) {
        TrayLog(L"CMainFrame::OnTimer : Mask check");
        ::KillTimer(m_hWnd, kTimerMonitoringCheck);
        if (!IsMonitoringSwitchedOff(m_szPrinterName)) {
            ::SetTimer(m_hWnd, kTimerMonitoringCheck, kMonitoringCheckMs, nullptr);
            return;
        }
        // The result does not matter, as the window closes either way; the call is made for the
        // cleanup it does when the printer is gone.
        ChkDelPrn();
        Close(L"Post WM_CLOSE(1)");
    } else if (id == kTimerPrinterCheck) {
        TrayLog(L"CMainFrame::OnTimer : Printer check");
        ::KillTimer(m_hWnd, kTimerPrinterCheck);
        if (m_fIconInstall || ChkDelPrn()) {
            if (m_nEndTime != 0) ::SetTimer(m_hWnd, kTimerPrinterCheck, m_nEndTime, nullptr);
            return;
        }
        Close(L"Post WM_CLOSE(2)");
    }
}

// True while the printer can be opened or a utility call is running. Otherwise it removes the
// log-on entries and the printer's registry key, tells the driver's library, and returns false, so
// a call to this check can change the registry.
bool CMainFrame::ChkDelPrn()
{
    TrayLog(L"CMainFrame::ChkDelPrn");
    if (m_UtyCall.CheckUtyCall()) return true;
    TrayLog(L"enter : NV_OpenPrinter");
    UniquePrinter printer;
    PRINTER_DEFAULTSW defaults = {nullptr, nullptr, PRINTER_ACCESS_USE};
    // An empty name is not passed to OpenPrinterW and counts as not opened.
    const bool opened = !m_szPrinterName.empty() && ::OpenPrinterW(const_cast<wchar_t*>(m_szPrinterName.c_str()),
                                                                   printer.Put(), &defaults) != FALSE;
    TrayLog(L"exit : NV_OpenPrinter");
    TrayLogValue(L"result", opened ? 1 : 0);
    if (opened) return true;

    if (m_hWnd) ::KillTimer(m_hWnd, kTimerPrinterCheck);
    TrayLog(L"Delete Reg HKCU\\run");
    // Must match the name the log-on entry was stored under: the printer name, or the port name
    // when there is none.
    const std::wstring valueName = Key();
    DelOldIconRegFile(valueName);
    {
        RegistryKey run(HKEY_CURRENT_USER, kRunKeyPath, KEY_ALL_ACCESS);
        if (run.Open()) ::RegDeleteValueW(run.Handle(), valueName.c_str());
    }
    std::wstring path;
    if (FindPrinterKey(m_szPrinterName, m_szPortName, path)) {
        // Splits the path into parent key and last part, so that the parent is opened and the
        // whole subtree deleted from it: "A\B\C" opens "A\B" and deletes "C". A path without a
        // backslash deletes nothing.
        const std::size_t slash = path.rfind(L'\\');
        RegistryKey list(HKEY_CURRENT_USER, path.substr(0, slash), KEY_ALL_ACCESS);
        if (slash != std::wstring::npos && list.Open()) list.DeleteSubKeyTree(path.substr(slash + 1));
    }
    TrayLog(L"get smart vendi dll name");
    std::wstring vendi;
    if (GetDriverKeyString(L"SMRT_VENDI", m_szDriverName, L"", vendi)) {
        // A bare name is the driver's own file: it is taken from the install folder, never searched for.
        std::wstring installPath;
        if (vendi.find(L'\\') == std::wstring::npos && GetInstallPath({m_szDriverName, m_szModelID, L""}, installPath))
            vendi = installPath + vendi;
        TrayLogPair(L"load smart vendi dll", vendi.c_str());
        // The library is unloaded at the end of this block, so the function pointer must not be
        // kept beyond it.
        const UniqueModule library(LoadLibraryFromPath(vendi));
        if (const auto close = ProcAddress<VendiCloseFunction>(library.Get(), "FY07VendiCloseExW")) {
            TrayLog(L"call smart vendi api");
            TrayLogValue(L"result", close(m_szPrinterName.c_str()));
        }
    }
    return false;
}

// Called from OnDestroy while m_hWnd is still usable for the timers and the icon. The flags are
// reset as each thing is released, so a second call would not clear the slot or delete the icon
// again.
void CMainFrame::DestroyWindow()
{
    TrayLog(L"CMainFrame::DestroyWindow");
    ::KillTimer(m_hWnd, kTimerMonitoringCheck);
    if (m_bSlotHeld) m_Map.ClearSlot(Key(), kTrayKind);
    m_bSlotHeld = false;
    m_Map.Close();
    if (m_bIconAdded) {
        NOTIFYICONDATAW data = IconData(m_hWnd);
        ::Shell_NotifyIconW(NIM_DELETE, &data);
        m_bIconAdded = false;
    }
    // The pop-up belongs to the menu bar and goes with it, so the handle is only dropped, not
    // destroyed.
    m_hPopup = nullptr;
    m_hMenuBar.Reset();
    ::KillTimer(m_hWnd, kTimerPrinterCheck);
    // A last look at the printer, so that its entries are also removed when it disappeared between
    // two checks.
    ChkDelPrn();
}

// Posts rather than sends, so the handler that asked for the end returns before the window is
// destroyed. The trace text tells the log which path asked.
void CMainFrame::Close(const wchar_t* trace)
{
    TrayLog(trace);
    ::PostMessageW(m_hWnd, WM_CLOSE, 0, 0);
}

void CMainFrame::ShowError(const std::wstring& text) const
{
    ShowMessageBox(m_hWnd, text.c_str(), m_szCaption.c_str(), MB_OK | MB_ICONEXCLAMATION);
}

} // namespace vig
