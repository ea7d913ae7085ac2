#pragma once
// The tray program as the tests run it: a separate process of the build's vigtray program (or the
// other architecture's build), started with a command line as the library and the launcher write
// them, and the places where it leaves its traces: the instance map, the user's "Run" key, the
// printer keys and its own log "VGICON.LOG".

#include "win/Handles.h"

#include <windows.h>

#include <functional>
#include <string>

namespace vigtest {

inline constexpr wchar_t kInstanceMap[] = L"VigV5MapFile_Ink";
inline constexpr std::size_t kTraySlotOffset = 1058;
inline constexpr wchar_t kRunKey[] = L"software\\Microsoft\\Windows\\CurrentVersion\\Run";
inline constexpr DWORD kStartMs = 60000;

// This build's tray program, or the other architecture's build (from the sibling build tree).
std::wstring TrayProgramPath(bool otherArchitecture = false);

class TrayProcess {
public:
    // Starts `program` with `arguments` (its command line after the program name), in `folder` when
    // one is given (else in this program's current folder).
    TrayProcess(const std::wstring& program, const std::wstring& arguments, const std::wstring& folder = {});
    // Asks a program that still runs to end, and ends it when it does not.
    ~TrayProcess();
    TrayProcess(const TrayProcess&) = delete;
    TrayProcess& operator=(const TrayProcess&) = delete;

    bool Started() const { return m_process.IsValid(); }
    bool Running() const;
    // True when it ended within `ms`.
    bool WaitExit(DWORD ms = kStartMs) const;
    DWORD ExitCode() const;

private:
    vig::UniqueHandle m_process;
};

// Waits (polling) until `done` holds; false after `ms`.
bool WaitUntil(const std::function<bool()>& done, DWORD ms = kStartMs);

// The tray program's window that the instance map holds for the key (a printer or port name);
// null when none, or when the handle names no window.
HWND TrayWindowOf(const std::wstring& key);
// Waits until a live tray window holds the key's slot.
HWND WaitForTrayWindow(const std::wstring& key, DWORD ms = kStartMs);

// A parameter file in the temporary folder ("N_S" prefix), UTF-16LE without a byte-order mark; the
// full path, or its bare name with `bareName`.
std::wstring WriteParameterFileText(const std::wstring& text, bool bareName = false);
std::wstring TempFolderPath();

// The tray program's log, switched on and emptied for the object's life.
class TrayLogCapture {
public:
    TrayLogCapture();
    ~TrayLogCapture();
    TrayLogCapture(const TrayLogCapture&) = delete;
    TrayLogCapture& operator=(const TrayLogCapture&) = delete;
    std::wstring Text() const;
    bool Has(const std::wstring& text) const { return Text().find(text) != std::wstring::npos; }

private:
    std::wstring m_path;
    bool m_hadSwitch = false;
    DWORD m_switch = 0;
};

} // namespace vigtest
