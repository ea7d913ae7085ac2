#pragma once
// The library's exported functions, as its callers declare them. All strings are UTF-16 except the
// printer name of PrGetPrinterStatus.

#include <windows.h>

extern "C" {

// Fills a printer's per-user defaults from the model profile. 0 done, 1 no identity or no printer
// key, 4 the notification defaults could not be written.
int WINAPI PrSetRegDefaultValue(LPCWSTR PrinterName, LPCWSTR DriverName, LPCWSTR PortName, LPCWSTR ModelID,
                                LPCWSTR DatFileName);

// Sets the process's printer identity and nothing else. 0 when it could be set, else 1.
int WINAPI PrReleaseRegistry(LPCWSTR PrinterName, LPCWSTR DriverName, LPCWSTR PortName, LPCWSTR ModelID);

// Opens the process's monitoring session on a printer. pJobInfo: the printing side's job attribute
// block, or null. 0 session open, 1 not opened (a job printing to a port file opens none).
int WINAPI PrMonitoringStart(HWND hMonWnd, LPCWSTR PrinterName, LPCWSTR DriverName, LPCWSTR PortName,
                             LPCWSTR ModelID, LPCWSTR DatFileName, LPCWSTR ResourceName, LPVOID pJobInfo);

// Finds and opens the session printer's status channel; its number goes to *pdwChannel (0 until one
// is chosen). 0 open, 1 failure.
int WINAPI PrGetChannel(LPDWORD pdwChannel);

// 1 when the printer's device ID names the session's model, 2 when it names another, 0 undecided.
int WINAPI PrCheckModelID(void);

// The polling interval in seconds for the channel, or -1; *pbNetwork: 1 for a network channel.
int WINAPI PrGetTimerValue(DWORD dwChannel, LPDWORD pbNetwork);

// One poll: fetches, classifies and stores the printer's status. 1 with status numbers, 0 when the
// printer had no status, -1 on failure.
int WINAPI PrGetStatus(int iEnableGetStatusErr, LPDWORD pbPopup, LPDWORD pbSoundPlay, LPDWORD bPrinting,
                       LPINT pnRealStatusNo, LPINT pnSimpleStatusNo);

// Closes the session. 0 closed, 1 the communication library could not be bound.
int WINAPI PrMonitoringEnd(void);

// One status reply of a printer, without a session. *ppBuffer receives a buffer (reply, then a zero
// byte) that is the caller's even when the call fails afterwards; release it with
// PrReleasePrinterStatus. The reply's size, 0 when the printer had no status, -50 to -58 or -99 for
// the query's own failures, other negative values from the communication library.
// PrinterName: in the system code page.
int WINAPI PrGetPrinterStatus(LPCSTR PrinterName, LPBYTE* ppBuffer);

// The same on a thread of its own. pbGenuine: null, or a byte that receives the genuine-cartridge
// flag (0 unknown, 1 not genuine, 2 genuine).
int WINAPI PrGetPrinterStatus2(LPCWSTR PrinterName, LPBYTE* ppBuffer, LPBYTE pbGenuine);

// Frees a buffer of PrGetPrinterStatus or PrGetPrinterStatus2; null is ignored.
void WINAPI PrReleasePrinterStatus(LPBYTE pBuffer);

} // extern "C"
