/*
 * Starts the tray program as a separate process and observes it from outside, through its process
 * handle, the window handle in the shared instance map and its log file. Tests usually construct a
 * TrayProcess, wait for its window by printer or port name, and then post messages to that window.
 * The waits for a window poll through WaitUntil. A log capture must exist before the process
 * starts, because the program reads the log switch then.
 */
#include "TrayProcess.h"

#include "InstanceMapTestSupport.h"
#include "RegistryValues.h"
#include "TestFiles.h"

#include <shlobj.h>

#include <gtest/gtest.h>

namespace vigtest {

std::wstring TrayProgramPath(bool otherArchitecture)
{
    const bool is64 = sizeof(void*) == 8;
    if (!otherArchitecture) return ProgramDir() + (is64 ? L"\\vigtray.exe" : L"\\vigtray32.exe");
    // build/win64/bin <-> build/win32/bin
    std::wstring dir = ProgramDir();
    const std::wstring own = is64 ? L"\\win64\\bin" : L"\\win32\\bin";
    const std::wstring other = is64 ? L"\\win32\\bin" : L"\\win64\\bin";
    // The last match is replaced, so a 64-bit build in C:\b\win64\bin gets
    // C:\b\win32\bin\vigtray32.exe. A folder without that ending stays as it is.
    const std::size_t at = dir.rfind(own);
    if (at != std::wstring::npos) dir.replace(at, own.size(), other);
    return dir + (is64 ? L"\\vigtray32.exe" : L"\\vigtray.exe");
}

namespace {

BOOL CALLBACK CloseWindowOfProcess(HWND window, LPARAM processId)
{
    DWORD owner = 0;
    ::GetWindowThreadProcessId(window, &owner);
    if (owner == static_cast<DWORD>(processId)) ::PostMessageW(window, WM_CLOSE, 0, 0);
    // TRUE keeps the enumeration going, since a process can own several top-level windows.
    return TRUE;
}

} // namespace

TrayProcess::TrayProcess(const std::wstring& program, const std::wstring& arguments, const std::wstring& folder)
{
    // CreateProcessW may write into the command line, so it gets a modifiable buffer.
    std::wstring commandLine = L"\"" + program + L"\" " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    // Wine's process start now and then fails with ERROR_INTERNAL_ERROR on a loaded machine; a second
    // start then succeeds.
    bool started = false;
    for (int attempt = 0; attempt < 2 && !started; ++attempt) {
        started = ::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                   folder.empty() ? nullptr : folder.c_str(), &startup, &info) != FALSE;
        // Any other error is final and gets no second attempt.
        if (!started && ::GetLastError() != ERROR_INTERNAL_ERROR) break;
    }
    if (!started) {
        ADD_FAILURE() << "cannot start the tray program, error " << ::GetLastError();
        return;
    }
    ::CloseHandle(info.hThread);
    m_process.Reset(info.hProcess);
}

TrayProcess::~TrayProcess()
{
    if (!Running()) return;
    // Its window ends the program; the map tells which window is this process's.
    ::EnumWindows(&CloseWindowOfProcess, static_cast<LPARAM>(::GetProcessId(m_process.Get())));
    if (!WaitExit(20000)) ::TerminateProcess(m_process.Get(), 99);
    // TerminateProcess returns before the process is gone; this wait keeps it from overlapping the
    // next test.
    WaitExit(10000);
}

bool TrayProcess::Running() const { return m_process && ::WaitForSingleObject(m_process.Get(), 0) == WAIT_TIMEOUT; }

bool TrayProcess::WaitExit(DWORD ms) const
{
    // A process that never started counts as ended, so a failed start does not cost the whole
    // timeout.
    return !m_process || ::WaitForSingleObject(m_process.Get(), ms) == WAIT_OBJECT_0;
}

DWORD TrayProcess::ExitCode() const
{
    // Use this after WaitExit has succeeded: a process still running yields STILL_ACTIVE (259).
    DWORD code = 0;
    ::GetExitCodeProcess(m_process.Get(), &code);
    return code;
}

bool WaitUntil(const std::function<bool()>& done, DWORD ms)
{
    // The condition is tested before the deadline, so it runs at least once even with 0 ms.
    const ULONGLONG end = ::GetTickCount64() + ms;
    while (!done()) {
        if (::GetTickCount64() > end) return false;
        ::Sleep(50);
    }
    return true;
}

HWND TrayWindowOf(const std::wstring& key)
{
    const long long value = SlotValue(kInstanceMap, key, kTraySlotOffset);
    if (value == 0 || value == -1) return nullptr;
    // The slot is 64 bits wide in both builds; a 32-bit build keeps the low half, which holds all
    // the significant bits of a window handle.
    const HWND window = reinterpret_cast<HWND>(static_cast<INT_PTR>(value));
    return ::IsWindow(window) ? window : nullptr;
}

HWND WaitForTrayWindow(const std::wstring& key, DWORD ms)
{
    HWND window = nullptr;
    WaitUntil([&] { return (window = TrayWindowOf(key)) != nullptr; }, ms);
    return window;
}

std::wstring TempFolderPath()
{
    wchar_t folder[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, folder);
    return folder;
}

std::wstring WriteParameterFileText(const std::wstring& text, bool bareName)
{
    wchar_t path[MAX_PATH] = {};
    // With 0 as the unique number, Windows picks a free name and creates the empty file, which
    // reserves it.
    if (::GetTempFileNameW(TempFolderPath().c_str(), L"N_S", 0, path) == 0) {
        ADD_FAILURE() << "no temporary file";
        return {};
    }
    std::string bytes;
    for (wchar_t c : text) {
        // Low byte first: L'/' (0x002F) is written as 2F 00.
        bytes.push_back(static_cast<char>(c & 0xFF));
        bytes.push_back(static_cast<char>((c >> 8) & 0xFF));
    }
    WriteBytes(path, bytes);
    const std::wstring full = path;
    return bareName ? full.substr(full.rfind(L'\\') + 1) : full;
}

namespace {

constexpr wchar_t kTrayLogKey[] = L"SOFTWARE\\NORVA\\VIG3";

} // namespace

TrayLogCapture::TrayLogCapture()
{
    wchar_t folder[MAX_PATH] = {};
    ::SHGetFolderPathW(nullptr, CSIDL_COMMON_APPDATA, nullptr, SHGFP_TYPE_CURRENT, folder);
    m_path = std::wstring(folder) + L"\\NORVA\\VIG3\\VGICON.LOG";
    MakeDirs(m_path.substr(0, m_path.rfind(L'\\')));
    ::DeleteFileW(m_path.c_str());
    // The earlier value, or its absence, is remembered so that the destructor can restore exactly
    // that state.
    const auto old = ReadDword(kTrayLogKey, L"N_SIC");
    m_hadSwitch = old.has_value();
    m_switch = old.value_or(0);
    WriteDword(kTrayLogKey, L"N_SIC", 1);
}

TrayLogCapture::~TrayLogCapture()
{
    if (m_hadSwitch) WriteDword(kTrayLogKey, L"N_SIC", m_switch);
    else DeleteValue(kTrayLogKey, L"N_SIC");
}

std::wstring TrayLogCapture::Text() const
{
    const std::vector<unsigned char> bytes = ReadBytes(m_path);
    // Each byte becomes one character, so searches are reliable for ASCII text.
    return std::wstring(bytes.begin(), bytes.end());
}

} // namespace vigtest
