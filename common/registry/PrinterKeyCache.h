#pragma once
// Where the key of a session's printer was last found, so that each status poll can open it
// straight away rather than search the printer list for it. Safe across threads.

#include "registry/PrinterKeyPaths.h"

#include <mutex>
#include <string>

namespace vig {

class PrinterKeyCache {
public:
    // The path remembered for `target`; empty when there is none.
    std::wstring PathOf(const PrinterKeyTarget& target) const;
    void Remember(const PrinterKeyTarget& target, const std::wstring& path);
    void Forget();

private:
    mutable std::mutex m_Lock;
    PrinterKeyTarget m_Target;
    std::wstring m_szPath; // empty: nothing remembered
};

} // namespace vig
