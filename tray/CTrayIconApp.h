#pragma once
// The tray program's start and message loop: the command line, the printer identity, the driver's
// user-data library, the main window and its start-up.

#include <windows.h>

#include <string>

namespace vig {

class CTrayIconApp {
public:
    // The exit code: the last quit message's, 0 when start-up ends the program.
    int Run(HINSTANCE instance, const std::wstring& commandLine);

private:
    int InitInstance(HINSTANCE instance, const std::wstring& commandLine);
};

} // namespace vig
