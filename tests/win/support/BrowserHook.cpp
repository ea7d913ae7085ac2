/*
 * Points Wine's browser setting at the script named by VIG_BROWSER_HOOK and reads back the
 * addresses that script recorded. The constructor settles both paths, removes an earlier record
 * and then writes the setting. Opened parses the record afresh on each call, and WaitForOpened
 * repeats that while messages are pumped.
 */
#include "BrowserHook.h"

#include "TestFiles.h"

#include "win/MessagePump.h"

#include <cstdlib>

namespace vigtest {

namespace {

// Drive Z: is the Linux root.
std::wstring WindowsPath(const std::wstring& linuxPath)
{
    // The path must be absolute: /tmp/hook.sh becomes Z:\tmp\hook.sh.
    std::wstring path = L"Z:" + linuxPath;
    for (wchar_t& c : path)
        if (c == L'/') c = L'\\';
    return path;
}

std::wstring ScriptPath()
{
    const char* script = std::getenv("VIG_BROWSER_HOOK");
    if (!script || *script == '\0') return {};
    const std::string text(script);
    return std::wstring(text.begin(), text.end());
}

} // namespace

// m_record is computed from m_script, so m_script must stay declared before it.
BrowserHook::BrowserHook()
    : m_script(ScriptPath()), m_record(m_script.empty() ? std::wstring() : WindowsPath(m_script) + L".opened"),
      m_browsers(L"Software\\Wine\\WineBrowser", L"Browsers")
{
    if (m_script.empty()) return;
    ::DeleteFileW(m_record.c_str());
    m_browsers.SetString(m_script);
}

bool BrowserHook::Ready(std::string& error) const
{
    // The result is read off the error text, so the caller must pass it in empty.
    if (m_script.empty()) error = "VIG_BROWSER_HOOK names no browser hook script";
    else if (!Exists(WindowsPath(m_script))) error = "the browser hook script is missing";
    return error.empty();
}

std::vector<std::wstring> BrowserHook::Opened() const
{
    std::vector<std::wstring> opened;
    if (m_record.empty()) return opened;
    const std::vector<unsigned char> bytes = ReadBytes(m_record);
    std::wstring line;
    for (unsigned char byte : bytes) {
        if (byte == '\n') {
            // An address counts once its newline is there, so a line still being written is left
            // out.
            opened.push_back(line);
            line.clear();
        } else {
            line.push_back(byte);
        }
    }
    return opened;
}

bool BrowserHook::WaitForOpened(std::size_t count, DWORD ms) const
{
    return vig::PumpMessagesUntil([&] { return Opened().size() >= count; }, ms);
}

} // namespace vigtest
