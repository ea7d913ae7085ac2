/*
 * Uses the existence of a named mutex, not its ownership, as a system-wide try-lock, and remembers
 * the holder's thread so that a release from another thread does nothing.
 */
#include "api/BdApiUseLock.h"

#include "win/Handles.h"

namespace vig {

namespace {

constexpr wchar_t kMutexName[] = L"VIGPIC_MUTEX_BDAPI";

UniqueHandle g_hMutex;
DWORD g_dwOwnerThread = 0;

} // namespace

bool TakeBdApiUseLock(DWORD threadId)
{
    // Whoever created the mutex holds the lock; its mere existence means busy.
    if (UniqueHandle existing{::OpenMutexW(SYNCHRONIZE, FALSE, kMutexName)}) return false;
    UniqueHandle created{::CreateMutexW(nullptr, FALSE, kMutexName)};
    // Another process may create the mutex between the open and this call; ERROR_ALREADY_EXISTS
    // tells the later one that it lost.
    if (!created || ::GetLastError() == ERROR_ALREADY_EXISTS) return false;
    g_hMutex = std::move(created);
    g_dwOwnerThread = threadId;
    return true;
}

void ReleaseBdApiUseLock(DWORD threadId)
{
    if (!g_hMutex || threadId != g_dwOwnerThread) return;
    ::ReleaseMutex(g_hMutex.Get());
    g_hMutex.Reset();
    g_dwOwnerThread = 0;
}

} // namespace vig
