#pragma once
// The log of the driver programs' stand-ins that call into the status-monitor library (the ink
// monitor, the ink-order pop-up): one line per event, UTF-8, appended to the file that an environment
// variable names (PXINKMON_LOG for the ink monitor), else to a file beside the program (PXINKMON.LOG).
// Tests read it.

#include <string>

namespace vigsim {

class InkMonitorLog {
public:
    InkMonitorLog();
    InkMonitorLog(const wchar_t* environmentName, const wchar_t* fileName);
    // "KEY VALUE": the value with CR, LF and backslashes written as \r, \n and \\.
    void Line(const std::wstring& key, const std::wstring& value) const;

private:
    std::wstring m_path;
};

} // namespace vigsim
