#pragma once
// The communication library stand-in's test hook (sim/bdapi): the function named by
// HKCU\Software\NORVA\SimBDAPI "FaultIn" ends in an access violation from its next call on, a
// real one ("FaultKind" "read") or a raised one ("raise").

#include "RegistryValues.h"
#include "TestFiles.h"

#include <vector>

namespace vigtest {

inline constexpr wchar_t kFaultHookKey[] = L"Software\\NORVA\\SimBDAPI";

inline void ArmFault(const wchar_t* function, const wchar_t* kind)
{
    WriteString(kFaultHookKey, L"FaultIn", function);
    WriteString(kFaultHookKey, L"FaultKind", kind);
}

inline void DisarmFault()
{
    DeleteValue(kFaultHookKey, L"FaultIn");
    DeleteValue(kFaultHookKey, L"FaultKind");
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
