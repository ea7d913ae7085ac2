#pragma once
// The library's exported functions, as its callers declare them. All strings are UTF-16.

#include <windows.h>

extern "C" {

// Fills a printer's per-user defaults from the model profile. 0 done, 1 no identity or no printer
// key, 4 the notification defaults could not be written.
int WINAPI PrSetRegDefaultValue(LPCWSTR PrinterName, LPCWSTR DriverName, LPCWSTR PortName, LPCWSTR ModelID,
                                LPCWSTR DatFileName);

// Sets the process's printer identity and nothing else. 0 when it could be set, else 1.
int WINAPI PrReleaseRegistry(LPCWSTR PrinterName, LPCWSTR DriverName, LPCWSTR PortName, LPCWSTR ModelID);

} // extern "C"
