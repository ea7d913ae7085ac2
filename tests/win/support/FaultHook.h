#pragma once
// The communication library stand-in's test hook (sim/bdapi): the function named by
// HKCU\Software\NORVA\SimBDAPI "FaultIn" ends in an access violation from its next call on, a
// real one ("FaultKind" "read") or a raised one ("raise").

#include "TestFiles.h"

#include <windows.h>

#include <cwchar>
#include <vector>

namespace vigtest {

inline void ArmFault(const wchar_t* function, const wchar_t* kind)
{
    constexpr wchar_t kHookKey[] = L"Software\\NORVA\\SimBDAPI";
    const wchar_t* const values[][2] = {{L"FaultIn", function}, {L"FaultKind", kind}};
    for (const auto& value : values)
        ::RegSetKeyValueW(HKEY_CURRENT_USER, kHookKey, value[0], REG_SZ, value[1],
                          static_cast<DWORD>((std::wcslen(value[1]) + 1) * sizeof(wchar_t)));
}

inline void DisarmFault()
{
    constexpr wchar_t kHookKey[] = L"Software\\NORVA\\SimBDAPI";
    ::RegDeleteKeyValueW(HKEY_CURRENT_USER, kHookKey, L"FaultIn");
    ::RegDeleteKeyValueW(HKEY_CURRENT_USER, kHookKey, L"FaultKind");
}

// The kinds this process can tell apart: a real fault and a raised exception, or only the raised
// one where 32-bit code runs under an emulator that misreports hardware faults.
inline std::vector<const wchar_t*> FaultKinds()
{
    if (HardwareFaultsMisreported()) return {L"raise"};
    return {L"read", L"raise"};
}

// The first of them: a real fault wherever one is reported truly.
inline const wchar_t* FaultKind() { return FaultKinds().front(); }

// A fault armed for one function while the object lives (and from Arm on).
class FaultHook {
public:
    FaultHook(const wchar_t* function, const wchar_t* kind) : m_function(function), m_kind(kind) {}
    ~FaultHook() { Disarm(); }
    FaultHook(const FaultHook&) = delete;
    FaultHook& operator=(const FaultHook&) = delete;
    void Arm() { ArmFault(m_function, m_kind); }
    static void Disarm() { DisarmFault(); }

private:
    const wchar_t* m_function;
    const wchar_t* m_kind;
};

} // namespace vigtest
