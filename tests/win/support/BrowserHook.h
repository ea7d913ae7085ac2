#pragma once
// What Wine was asked to open in a web browser. Wine hands web addresses to the programs that
// HKCU\Software\Wine\WineBrowser "Browsers" names; for the life of this object that is the test
// run's hook script (VIG_BROWSER_HOOK, a Linux path), which appends each address to a record
// beside itself. Nothing is opened for real.

#include "RegistryValues.h"

#include <windows.h>

#include <string>
#include <vector>

namespace vigtest {

class BrowserHook {
public:
    BrowserHook();
    BrowserHook(const BrowserHook&) = delete;
    BrowserHook& operator=(const BrowserHook&) = delete;

    // False (with the reason) when the test run names no hook script.
    bool Ready(std::string& error) const;
    // The addresses opened so far, oldest first.
    std::vector<std::wstring> Opened() const;
    // Waits until at least `count` addresses were opened; false after `ms`.
    bool WaitForOpened(std::size_t count, DWORD ms) const;

private:
    std::wstring m_script; // Linux path
    std::wstring m_record; // Windows path of the record
    ScopedRegValue m_browsers;
};

} // namespace vigtest
