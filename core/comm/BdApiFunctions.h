#pragma once
// The communication library's functions, looked up by name; all use the WINAPI convention.

#include "comm/portable/BdApiResults.h"

#include <windows.h>

namespace vig {

using PFN_BDInitialize = int(WINAPI*)();
using PFN_BDRelease = int(WINAPI*)();
using PFN_BDGetDeviceID = int(WINAPI*)(int kind, const char* name, char* buffer, DWORD* size);
using PFN_BDGetAvailableChannel = int(WINAPI*)(int kind, const char* name, BYTE* buffer, DWORD* size);
using PFN_BDOpenChannel = int(WINAPI*)(int kind, const char* name, DWORD channel);
using PFN_BDCloseChannel = int(WINAPI*)(int handle);
using PFN_BDSetOption = int(WINAPI*)(int handle, DWORD option, void* value, DWORD size);
using PFN_BDGetOption = int(WINAPI*)(int handle, DWORD option, void* value, DWORD* size);
using PFN_BDReceiveCancel = int(WINAPI*)(int handle);
using PFN_BDGetStatus = int(WINAPI*)(int handle, BYTE* buffer, DWORD* size);
using PFN_BDReceive = int(WINAPI*)(int handle, BYTE* buffer, DWORD* size, DWORD timeoutMs);
using PFN_BDSend = int(WINAPI*)(int handle, const BYTE* bytes, DWORD count);

// Addressing kinds.
inline constexpr int kAddressByPort = 0;
inline constexpr int kAddressByPrinter = 1;

struct BdApiFunctions {
    PFN_BDInitialize BDInitialize = nullptr;
    PFN_BDRelease BDRelease = nullptr;
    PFN_BDGetDeviceID BDGetDeviceID = nullptr;
    PFN_BDGetAvailableChannel BDGetAvailableChannel = nullptr;
    PFN_BDOpenChannel BDOpenChannel = nullptr;
    PFN_BDCloseChannel BDCloseChannel = nullptr;
    PFN_BDSetOption BDSetOption = nullptr;
    PFN_BDGetOption BDGetOption = nullptr;
    PFN_BDReceiveCancel BDReceiveCancel = nullptr;
    PFN_BDGetStatus BDGetStatus = nullptr;
    PFN_BDReceive BDReceive = nullptr;
    PFN_BDSend BDSend = nullptr;

    // Resolves all twelve by name; false (and all null) unless every one is exported.
    bool Resolve(HMODULE module);
    // The seven of the one-shot status query (BDInitialize, BDRelease, BDGetAvailableChannel,
    // BDOpenChannel, BDCloseChannel, BDGetStatus, BDGetDeviceID); false (and all null) unless each
    // is exported.
    bool ResolveQuerySet(HMODULE module);
    void Clear() { *this = BdApiFunctions{}; }
};

} // namespace vig
