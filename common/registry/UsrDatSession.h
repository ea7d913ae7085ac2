#pragma once
// The driver's user-data session of one call: opened for the printer or its driver at the start,
// closed at every exit.

#include "registry/UsrDatRegistry.h"

#include <string>

namespace vig {

class UsrDatSession {
public:
    // By printer name.
    explicit UsrDatSession(const std::wstring& printerName);
    // By printer or driver name (UsrDatRegistry::Kind); a session already open counts as opened.
    UsrDatSession(UsrDatRegistry::Kind kind, const std::wstring& name);
    ~UsrDatSession();
    UsrDatSession(const UsrDatSession&) = delete;
    UsrDatSession& operator=(const UsrDatSession&) = delete;

    // False when the session could not be opened (on a system where it applies).
    bool Opened() const noexcept { return m_iResult >= 0; }

private:
    int m_iResult = -1;
};

} // namespace vig
