/*
 * Turns the trace log on over an emptied file and reads it back, in two ways. TraceCapture flips
 * the switch inside this process, while the LibraryLog functions set a registry value that a
 * library loaded later will read.
 */
#include "TraceCapture.h"

#include "RegistryValues.h"
#include "TestFiles.h"
#include "trace/TraceScope.h"

#include <windows.h>

namespace vigtest {

TraceCapture::TraceCapture() : m_path(vig::TraceScope::LogPath())
{
    // The log is written only into an existing folder.
    MakeDirs(m_path.substr(0, m_path.rfind(L'\\')));
    ::DeleteFileW(m_path.c_str());
    vig::TraceScope::SetSwitchForTest(true);
}

TraceCapture::~TraceCapture()
{
    vig::TraceScope::SetSwitchForTest(false);
    ::DeleteFileW(m_path.c_str());
}

std::wstring TraceCapture::Text() const
{
    // The log starts with a byte-order mark.
    return U16LE(ReadBytes(m_path), 2);
}

int TraceCapture::Count(const std::wstring& text) const
{
    const std::wstring log = Text();
    int count = 0;
    // The search resumes behind each hit, so overlaps are not counted: "aa" occurs twice in
    // "aaaa". `text` must not be empty, or the search would never advance.
    for (std::size_t at = log.find(text); at != std::wstring::npos; at = log.find(text, at + text.size())) ++count;
    return count;
}

void LibraryLogOnAtLoad()
{
    WriteDword(L"Software\\Norva\\VIG3", L"log", 1);
    const std::wstring log = vig::TraceScope::LogPath();
    MakeDirs(log.substr(0, log.rfind(L'\\')));
    ::DeleteFileW(log.c_str());
}

void LibraryLogOff()
{
    DeleteValue(L"Software\\Norva\\VIG3", L"log");
    ::DeleteFileW(vig::TraceScope::LogPath().c_str());
}

} // namespace vigtest
