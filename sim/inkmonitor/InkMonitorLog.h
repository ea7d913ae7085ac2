#pragma once
// The ink-monitor stand-in's log: one line per event, UTF-8, appended to the file that the
// environment variable PXINKMON_LOG names, else to PXINKMON.LOG beside the program. Tests read it.

#include <string>

namespace vigsim {

class InkMonitorLog {
public:
    InkMonitorLog();
    // "KEY VALUE": the value with CR, LF and backslashes written as \r, \n and \\.
    void Line(const std::wstring& key, const std::wstring& value) const;

private:
    std::wstring m_path;
};

} // namespace vigsim
