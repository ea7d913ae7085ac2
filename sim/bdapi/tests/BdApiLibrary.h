#pragma once
// BDAPI.DLL loaded from this program's folder, with its twelve functions looked up by name.

#include <windows.h>

#include <string>
#include <vector>

namespace vigsim::test {

struct BdApiLibrary {
    using Initialize = int(WINAPI*)();
    using GetDeviceId = int(WINAPI*)(int, const char*, char*, DWORD*);
    using GetChannels = int(WINAPI*)(int, const char*, BYTE*, DWORD*);
    using OpenChannel = int(WINAPI*)(int, const char*, DWORD);
    using OnHandle = int(WINAPI*)(int);
    using SetOption = int(WINAPI*)(int, DWORD, void*, DWORD);
    using GetOption = int(WINAPI*)(int, DWORD, void*, DWORD*);
    using GetStatus = int(WINAPI*)(int, BYTE*, DWORD*);
    using Receive = int(WINAPI*)(int, BYTE*, DWORD*, DWORD);
    using Send = int(WINAPI*)(int, const BYTE*, DWORD);

    static const char* const kNames[12];

    BdApiLibrary();
    ~BdApiLibrary();
    BdApiLibrary(const BdApiLibrary&) = delete;
    BdApiLibrary& operator=(const BdApiLibrary&) = delete;

    bool Loaded() const;
    FARPROC Find(const char* name) const;

    // The size protocol of the callers: first without a buffer, then with size + 1 zeroed bytes.
    // Returns the second result (or the first when it was not -4); out gets *size bytes.
    int DeviceId(int kind, const char* name, std::string& out) const;
    int Channels(int kind, const char* name, std::vector<BYTE>& out) const;
    int Status(int handle, std::vector<BYTE>& out) const;
    int ReceiveReply(int handle, DWORD timeoutMs, std::vector<BYTE>& out) const;

    HMODULE module = nullptr;
    Initialize BDInitialize = nullptr;
    Initialize BDRelease = nullptr;
    GetDeviceId BDGetDeviceID = nullptr;
    GetChannels BDGetAvailableChannel = nullptr;
    OpenChannel BDOpenChannel = nullptr;
    OnHandle BDCloseChannel = nullptr;
    SetOption BDSetOption = nullptr;
    GetOption BDGetOption = nullptr;
    OnHandle BDReceiveCancel = nullptr;
    GetStatus BDGetStatus = nullptr;
    Receive BDReceive = nullptr;
    Send BDSend = nullptr;
};

} // namespace vigsim::test
