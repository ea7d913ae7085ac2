#pragma once
// The dialogs that open while a job waits for a user action at the printer: the status window hands
// each wait reason to RunWaitDialog, which picks the dialog for it and runs it modally.

#include <windows.h>

#include <string>

namespace vig {

class CProgressMeter;

// What a wait dialog gets from the status window.
struct WaitDialogRequest {
    HWND owner = nullptr;          // the status window
    DWORD waitReason = 0;          // the reason the meter picked
    CProgressMeter* meter = nullptr;
    int connectionType = 0;        // the status channel's connection type (mode word)
    std::wstring printerName;      // the port name when the window monitors a port
    bool byPort = false;           // printerName holds a port name
    std::wstring datFileName;      // the model profile, for the cartridge check
    DWORD jobId = 0;
};

// Results: 1 the condition is solved or no dialog was needed (the reason is cleared); 2 the job was
// stopped or moved on (the reason stays). The cartridge check's wait dialog also ends with 16, no
// decision: its reason is cleared, and the printer is not told to go on.
inline constexpr int kWaitSolved = 1;
inline constexpr int kWaitJobStopped = 2;

// Runs the dialog of the request's reason and gives its result; a reason without a dialog gives 1.
int RunWaitDialog(const WaitDialogRequest& request);

// Whether a double-sided printing dialog runs in this library: only one may at a time.
bool IsDoubleSidedDialogRunning();

} // namespace vig
