#pragma once
// The driver's user-data session of one export call: opened for the printer at the start, closed
// at every exit.

#include <string>

namespace vig {

class UsrDatSession {
public:
    explicit UsrDatSession(const std::wstring& printerName);
    ~UsrDatSession();
    UsrDatSession(const UsrDatSession&) = delete;
    UsrDatSession& operator=(const UsrDatSession&) = delete;

    // False when the session could not be opened (on a system where it applies).
    bool Opened() const noexcept { return m_iResult >= 0; }

private:
    int m_iResult = -1;
};

} // namespace vig
