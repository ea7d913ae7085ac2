/*
 * Ties a reference on the shared CBdApiBase to an object's lifetime: the constructor attaches, the
 * destructor detaches, and the calls between are forwarded with their results unchanged.
 */
#include "comm/CBdApi.h"

#include "trace/TraceScope.h"

namespace vig {

// The result of Attach is dropped, so a failed load shows only in IsEnable; the reference is
// counted all the same.
CBdApi::CBdApi() : m_pBase(&CBdApiBase::Instance()) { m_pBase->Attach(); }

CBdApi::~CBdApi()
{
    if (m_pBase) m_pBase->Detach();
}

int CBdApi::BDCloseChannel(int handle) { return m_pBase ? m_pBase->CallCloseChannel(handle) : kBdNoBase; }

int CBdApi::BDGetStatus(int handle, BYTE* buffer, DWORD* size)
{
    return m_pBase ? m_pBase->CallGetStatus(handle, buffer, size) : kBdNoBase;
}

int CBdApi::BDReceiveCancel(int handle) { return m_pBase ? m_pBase->CallReceiveCancel(handle) : kBdNoBase; }

int CBdApi::BDSend(int handle, const BYTE* bytes, DWORD count)
{
    return m_pBase ? m_pBase->CallSend(handle, bytes, count) : kBdNoBase;
}

int CBdApi::BDReceive(int handle, BYTE* buffer, DWORD* size, DWORD timeoutMs)
{
    return m_pBase ? m_pBase->CallReceive(handle, buffer, size, timeoutMs) : kBdNoBase;
}

// The reference returned points into this object, and the next call replaces its text.
const std::wstring& CBdApi::GetDeviceID(int kind, const wchar_t* name)
{
    m_szDeviceID.clear();
    if (name && m_pBase) m_szDeviceID = m_pBase->BDGetDeviceID(kind, name);
    return m_szDeviceID;
}

} // namespace vig
