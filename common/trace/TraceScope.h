#pragma once
// The library's nested trace, "VIG4.LOG": one scope per traced call, indented by the process-wide depth.
// Switched off (the default) a scope does nothing at all.

#include <windows.h>

#include <cstdint>
#include <string>

namespace vig {

class TraceScope {
public:
    explicit TraceScope(const wchar_t* functionName);
    ~TraceScope();
    TraceScope(const TraceScope&) = delete;
    TraceScope& operator=(const TraceScope&) = delete;

    // printf-style with the platform's wide conventions ("%s" is a wide string); formats end in "\n".
    void Print(const wchar_t* format, ...);

    // Reads the per-user switch; called once when the library loads.
    static void ReadSwitch();
    static bool IsOn();
    // For tests: set the switch directly and supply the tick count (null restores the system's).
    static void SetSwitchForTest(bool on);
    static void SetTickSourceForTest(DWORD (*tick)());
    static std::uint32_t Depth();

    // The log's path: common application data + "\NORVA\VIG3\VIG4.LOG", or "C:\VIG4.LOG".
    static std::wstring LogPath();

private:
    void WriteLine(const std::wstring& message) const;

    std::wstring m_szLogPath; // empty while the switch is off
    DWORD m_dwProcessId = 0;
    DWORD m_dwThreadId = 0;
};

} // namespace vig
