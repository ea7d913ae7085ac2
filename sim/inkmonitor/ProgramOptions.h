#pragma once
// How the driver programs' stand-ins that call into the status-monitor library (the ink monitor, the
// ink-order pop-up) take their options: those of the command line, then those of the parameter file
// that "/FU" names (UTF-16LE, read up to its first zero unit, at most 64 KiB), which the program owns
// and deletes once read. Logged as "start", "file" and "text" lines (InkMonitorLog.h).

#include "InkMonitorLog.h"
#include "OptionText.h"

#include <string>
#include <vector>

namespace vigsim {

struct ProgramOptions {
    std::vector<LauncherOption> options;
    std::wstring fileName; // as "/FU" gave it; empty without one
    std::u16string fileText;
};

// False when "/FU" names a file that cannot be read (logged "outcome parameter file not read: FILE").
bool ReadProgramOptions(const std::wstring& commandLine, const InkMonitorLog& log, ProgramOptions& read);

std::wstring WideText(std::u16string_view text);
// The value of the last option of that name; empty when it is not there.
std::wstring OptionValue(const std::vector<LauncherOption>& options, std::u16string_view name);

} // namespace vigsim
