#pragma once
// The maintenance utilities that tray menu items run directly: a call into an export of the driver's
// utility library on a worker thread. One call at a time per printer, across processes, through a
// named semaphore; the main window asks whether a call runs before it checks the printer or ends.

#include "win/Handles.h"
#include "win/WorkerThread.h"

#include <windows.h>

#include <string>

namespace vig {

class CUtyCall {
public:
    CUtyCall() = default;
    CUtyCall(const CUtyCall&) = delete;
    CUtyCall& operator=(const CUtyCall&) = delete;

    // True when the menu command names the model's utility library ("UTILITY" of the model section
    // of the model profile, which the install script's "Profile" names).
    static bool IsUtyCallMenu(const std::wstring& driverName, const std::wstring& printerName,
                              const std::wstring& modelId, const std::wstring& menuCommand);

    // Starts the call "LIBRARY /U<code>" for the printer, or does nothing while one runs.
    void StartUtyCall(const std::wstring& printerName, const std::wstring& menuCommand);

    // True while a call runs, in this process or another (for this object's printer).
    bool CheckUtyCall() const;
    // Waits without limit until no call runs.
    void WaitUtyCall() const;

private:
    void UtyCallMain();

    // The texts passed to the utility function: the printer name and three that stay empty.
    wchar_t m_szPrinterName[MAX_PATH] = {};
    wchar_t m_szEmpty1[MAX_PATH] = {};
    wchar_t m_szEmpty2[MAX_PATH] = {};
    wchar_t m_szEmpty3[MAX_PATH] = {};
    wchar_t m_szLibraryPath[MAX_PATH] = {};
    int m_nFunction = 0;
    UniqueHandle m_hSemaphore;
    // Last, so that a running call is waited for before the buffers it uses go.
    WorkerThread m_Worker;
};

} // namespace vig
