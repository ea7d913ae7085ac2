#pragma once
// Serialises changes to the printer lists between the processes of one session.
//
// A registration runs a clean-up that deletes keys without a "Name". Another process may have just
// created a key and not yet written its "Name": without this lock the clean-up could delete that key
// under it, after its read-back of "Setting" already succeeded, and the printer's key would be lost.

#include "win/Handles.h"

namespace vig {

// Session-wide name of the lock; every process that changes the printer lists takes it.
inline constexpr wchar_t kPrinterKeyListMutexName[] = L"VIG_PRINTER_KEY_LISTS";

class PrinterKeyListLock {
public:
    PrinterKeyListLock();
    ~PrinterKeyListLock();
    PrinterKeyListLock(const PrinterKeyListLock&) = delete;
    PrinterKeyListLock& operator=(const PrinterKeyListLock&) = delete;

    // False when the lock could not be had in time; the caller then goes on without it.
    bool IsHeld() const { return m_bHeld; }

private:
    UniqueHandle m_hMutex;
    bool m_bHeld = false;
};

} // namespace vig
