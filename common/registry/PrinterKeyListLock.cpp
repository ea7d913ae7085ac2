#include "registry/PrinterKeyListLock.h"

namespace vig {

namespace {

// A registration takes milliseconds; a holder that keeps it this long is stuck, and registering
// unguarded beats failing the caller.
constexpr DWORD kWaitMs = 10000;

} // namespace

PrinterKeyListLock::PrinterKeyListLock() : m_hMutex(::CreateMutexW(nullptr, FALSE, kPrinterKeyListMutexName))
{
    if (!m_hMutex) return;
    const DWORD wait = ::WaitForSingleObject(m_hMutex.Get(), kWaitMs);
    // An abandoned mutex is owned now; the lists it guarded are consistent key by key.
    m_bHeld = wait == WAIT_OBJECT_0 || wait == WAIT_ABANDONED;
}

PrinterKeyListLock::~PrinterKeyListLock()
{
    if (m_bHeld) ::ReleaseMutex(m_hMutex.Get());
}

} // namespace vig
