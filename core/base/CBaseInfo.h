#pragma once
// The printer identity of the process: one per loaded library, overwritten by every export that
// receives an identity; every part of the library reads the current printer from here.
//
// Exports may rewrite it on one thread while a worker reads it on another: readers take a
// snapshot (a copy made under the lock), and a writer builds the new identity apart and replaces
// the old one under the same lock, so that no reader ever sees half of each.

#include "base/PrinterIdentity.h"
#include "win/CCsLock.h"

#include <string>

namespace vig {

class CBaseInfo {
public:
    static CBaseInfo& Instance();

    CBaseInfo() = default;
    CBaseInfo(const CBaseInfo&) = delete;
    CBaseInfo& operator=(const CBaseInfo&) = delete;

    // A consistent copy of the current identity.
    PrinterIdentity Snapshot() const;
    // -1 identity not usable; 0 identity set without a resource module; 1 with one.
    int IsEnablePrnInfo() const;

    // Replaces the identity; the result is the new IsEnablePrnInfo.
    int SetPrinterInformation(const wchar_t* printerName, const wchar_t* driverName, const wchar_t* portName,
                              const wchar_t* modelId, const wchar_t* datFileName, const wchar_t* resourceName,
                              int* keyCreated = nullptr);

    // The printer of an ink query, in place of the whole identity: its names and the driver files
    // found for it; the port name is left empty (the printer name addresses it).
    void SetQueryContext(const std::wstring& printer, const std::wstring& driver, const std::wstring& model,
                         const std::wstring& datFile, const std::wstring& resource);

    // For tests of code that reads the identity: sets the four names and nothing else.
    void SetIdentityForTest(const std::wstring& printer, const std::wstring& driver, const std::wstring& port,
                            const std::wstring& model);

private:
    int Publish(const PrinterIdentity& identity);

    // Held only while the identity is copied or replaced.
    mutable CCsLock m_csLock;
    // Held by a writer from start to end, so that two writers do not build on the same old identity.
    CCsLock m_csWriteLock;
    PrinterIdentity m_Identity;
};

} // namespace vig
