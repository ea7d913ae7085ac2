#pragma once
// A handle on the process-wide binding: the first one loads the library, the last one gone unloads
// it (unless a monitoring session holds its own reference).

#include "comm/CBdApiBase.h"

#include <string>

namespace vig {

class CBdApi {
public:
    CBdApi();
    virtual ~CBdApi();
    CBdApi(const CBdApi&) = delete;
    CBdApi& operator=(const CBdApi&) = delete;

    bool IsEnable() const { return m_pBase && m_pBase->IsEnabled(); }
    CBdApiBase* Base() const { return m_pBase; }

    int BDCloseChannel(int handle);
    int BDGetStatus(int handle, BYTE* buffer, DWORD* size);
    int BDReceiveCancel(int handle);
    int BDSend(int handle, const BYTE* bytes, DWORD count);
    int BDReceive(int handle, BYTE* buffer, DWORD* size, DWORD timeoutMs);

    // The device ID of a printer (kept in this handle); empty when the name is null.
    const std::wstring& GetDeviceID(int kind, const wchar_t* name);

private:
    CBdApiBase* m_pBase = nullptr;
    std::wstring m_szDeviceID;
};

} // namespace vig
