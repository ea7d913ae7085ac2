#pragma once
// The one-shot status query: loads the communication library on its own (never the process-wide
// binding), checks the printer's model, opens the first usable status channel, reads one reply into
// a buffer that the caller owns, and unloads the library again. One instance per call, on the stack.

#include "comm/BdApiFunctions.h"
#include "win/Handles.h"

#include <windows.h>

#include <string>

namespace vig {

// Results of the query besides reply sizes (above 0), 0 and the library's own negative results.
enum : int {
    kQueryNoName = -50,
    kQueryNoBufferPointer = -51,
    kQueryNoDriver = -52,
    kQueryNoLibrary = -53,
    kQueryMissingFunction = -54,
    kQueryNoChannel = -55,
    kQueryNoMemory = -56,
    kQueryOtherModel = -57,
    kQueryNoThread = -58,
    kQueryException = kBdException,
};

class CGetPrinterStatus {
public:
    CGetPrinterStatus() = default;
    ~CGetPrinterStatus();
    CGetPrinterStatus(const CGetPrinterStatus&) = delete;
    CGetPrinterStatus& operator=(const CGetPrinterStatus&) = delete;

    // The reply's size with the reply in a new GlobalAlloc buffer at *buffer (the caller's from the
    // moment it is allocated, also when the query fails afterwards), or a result code.
    int ProcMain(const std::wstring& printerName, BYTE** buffer);

private:
    int StartProc(const std::wstring& printerName);
    bool LoadBdapi(const std::wstring& printerName);
    int CheckModelID(const std::wstring& printerName);
    int SelectChannel(const std::wstring& printerName);
    int GetPrnStatus(int handle, BYTE** buffer);
    void EndProc(int handle);

    // The seven functions the query uses; the others stay null.
    BdApiFunctions m_Fn;

    DWORD m_dwChannel = 0;
    WORD m_wMode = 0;
    UniqueModule m_hBdapi;
    bool m_bInitialized = false; // BDInitialize succeeded and BDRelease is still owed
};

} // namespace vig
