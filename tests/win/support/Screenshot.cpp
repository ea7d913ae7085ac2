#include "Screenshot.h"

#include "TestFiles.h"

#include "win/Handles.h"
#include "win/MessagePump.h"

#include <windows.h>

#include <cstdlib>

namespace vigtest {

namespace {

std::wstring LinuxOutputDir()
{
    const char* dir = std::getenv("VIG_TEST_OUTPUT_DIR");
    if (!dir || !*dir) return {};
    const std::string text(dir);
    return std::wstring(text.begin(), text.end());
}

// The same Linux path as Wine shows it.
std::wstring WindowsPathOf(const std::wstring& linuxPath)
{
    std::wstring path = L"Z:" + linuxPath;
    for (wchar_t& c : path)
        if (c == L'/') c = L'\\';
    return path;
}

} // namespace

std::wstring TestOutputDir()
{
    const std::wstring dir = LinuxOutputDir();
    if (dir.empty()) return {};
    MakeDirs(WindowsPathOf(dir));
    return WindowsPathOf(dir);
}

std::wstring SaveScreenshot(const std::wstring& fileName, std::string& error)
{
    const std::wstring dir = LinuxOutputDir();
    if (dir.empty()) {
        error = "VIG_TEST_OUTPUT_DIR names no folder for the screenshot";
        return {};
    }
    MakeDirs(WindowsPathOf(dir));
    const std::wstring shot = dir + L"/" + fileName;
    const std::wstring shotOnWindows = WindowsPathOf(shot);
    ::DeleteFileW(shotOnWindows.c_str());
    // ImageMagick, a Linux program, which Wine starts as it is (without a process handle to wait on):
    // it writes beside the final name (in PNG, which the extension no longer says) and renames when
    // done, so a file under the final name is whole.
    const std::wstring part = shot + L".part";
    std::wstring command =
        L"/bin/sh -c \"import -window root 'png:" + part + L"' && mv '" + part + L"' '" + shot + L"'\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!::CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        error = "cannot start ImageMagick's import, error " + std::to_string(::GetLastError());
        return {};
    }
    const vig::UniqueHandle processHandle(process.hProcess);
    const vig::UniqueHandle threadHandle(process.hThread);
    if (!vig::PumpMessagesUntil([&] { return Exists(shotOnWindows); }, 30000)) {
        error = "no screenshot at " + std::string(shot.begin(), shot.end());
        return {};
    }
    return shotOnWindows;
}

} // namespace vigtest
