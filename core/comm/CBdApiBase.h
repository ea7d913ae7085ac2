#pragma once
// The process-wide binding of the communication library: loads it, resolves its functions,
// initialises and releases it, and caches the channel list and the device ID.
//
// Handles come and go on any thread: the reference count changes, and the library is loaded,
// initialised, released and unloaded, only under one lock (m_CsLife), so that a handle made on
// one thread never meets a half-loaded or half-unloaded library made by another.

#include "comm/BdApiFunctions.h"
#include "win/CCsLock.h"
#include "win/Handles.h"

#include <windows.h>

#include <atomic>
#include <string>
#include <vector>

namespace vig {

class CBdApiBase {
public:
    static CBdApiBase& Instance();

    CBdApiBase();
    ~CBdApiBase();
    CBdApiBase(const CBdApiBase&) = delete;
    CBdApiBase& operator=(const CBdApiBase&) = delete;

    // Loads and initialises the library when needed; the result is the enabled flag.
    bool Initialize();
    // Releases and unloads the library once no reference is left.
    void Destroy();

    // A new handle: one reference more, and the library initialised when it is not enabled.
    bool Attach();
    // A handle gone: one reference less (never below 0), and the library unloaded when none is left.
    void Detach();

    // The monitoring session's own reference.
    void AddRef();
    void Release();
    long RefCount() const { return m_lRefCount.load(); }
    bool IsEnabled() const { return m_bEnable.load(); }
    bool IsLoaded() const { return m_hInst.IsValid(); }
    const BdApiFunctions& Functions() const { return m_Fn; }

    // Channel count (the list stays cached) or -1. `list`, when given, receives a copy of the list
    // that the count is of (empty with -1).
    int BDGetAvailableChannel(int kind, const wchar_t* name, std::vector<BYTE>* list = nullptr);
    // Copies of the cached list and of its count, each taken under the list's lock: another thread
    // may fill or drop the cache at any time, so no caller reads the cache itself.
    std::vector<BYTE> ChannelList() const;
    int ChannelCount() const;

    // The device ID; empty on failure. The first one read serves the whole process.
    // `libraryResult`, when given, receives what the library answered: the second call's result,
    // or the first call's when there was no second; 0 for an answer from the cache.
    std::wstring BDGetDeviceID(int kind, const wchar_t* name, int* libraryResult = nullptr);

    // A channel handle, or -1 when the library is not enabled or the name cannot be used.
    int BDOpenChannel(int kind, const wchar_t* name, DWORD channel);

    // Each call into the library, guarded: an exception becomes -99 and a trace line.
    int CallCloseChannel(int handle);
    int CallGetStatus(int handle, BYTE* buffer, DWORD* size);
    int CallReceiveCancel(int handle);
    int CallSend(int handle, const BYTE* bytes, DWORD count);
    int CallReceive(int handle, BYTE* buffer, DWORD* size, DWORD timeoutMs);

    // For tests: forget the device-ID cache (it otherwise lives as long as the process).
    void ClearDeviceIdForTest() { m_szDeviceID.clear(); }

private:
    void LoadLibraryFile();

    // Recursive like every critical section: Attach holds it while Initialize takes it again.
    CCsLock m_CsLife;
    std::atomic<long> m_lRefCount{0};
    UniqueModule m_hInst;
    int m_hBdApi = -1;
    // Set last when the library is ready, so that a thread that sees it also sees the functions.
    std::atomic<bool> m_bEnable{false};
    BdApiFunctions m_Fn;
    std::vector<BYTE> m_ChannelList;
    int m_iChannelCount = -1;
    std::wstring m_szDeviceID;
    // Guards m_ChannelList and m_iChannelCount; taken while m_CsLife is held (Destroy), never the
    // other way round.
    mutable CCsLock m_CsBDGetAvailableChannel;
    CCsLock m_CsBDGetDeviceID;
};

// The name in the system code page, as the library wants it; false when it cannot be converted.
bool ToLibraryName(const wchar_t* name, std::string& out, DWORD& error);

} // namespace vig
