/*
 * Reads a function name from the registry at each call and, when it matches the caller's own, ends
 * that call in an access violation; without the value it does nothing.
 */
#include "FaultHook.h"

#include <windows.h>

#include <array>
#include <string>

namespace vigsim::bdapi {
namespace {

constexpr const wchar_t* kHookKey = L"Software\\NORVA\\SimBDAPI";

std::wstring ReadHookValue(const wchar_t* name)
{
    std::array<wchar_t, 64> value{};
    // The size leaves out one character: at most 63 of the 64 are written, and the last stays
    // zero.
    DWORD size = sizeof value - sizeof(wchar_t);
    if (::RegGetValueW(HKEY_CURRENT_USER, kHookKey, name, RRF_RT_REG_SZ, nullptr, value.data(), &size) != ERROR_SUCCESS)
        return {};
    return value.data();
}

// RaiseException can return when a handler continues execution; ExitProcess then keeps the promise
// of noreturn.
[[noreturn]] void RaiseViolation()
{
    ::RaiseException(EXCEPTION_ACCESS_VIOLATION, 0, 0, nullptr);
    ::ExitProcess(EXCEPTION_ACCESS_VIOLATION);
}

} // namespace

void FaultIfAsked(const wchar_t* function)
{
    const std::wstring target = ReadHookValue(L"FaultIn");
    if (target.empty() || ::CompareStringOrdinal(target.c_str(), -1, function, -1, TRUE) != CSTR_EQUAL) return;
    if (::CompareStringOrdinal(ReadHookValue(L"FaultKind").c_str(), -1, L"raise", -1, TRUE) == CSTR_EQUAL)
        RaiseViolation();
    // A volatile read through a pointer the compiler cannot see is null: the read really happens.
    volatile int* volatile nowhere = nullptr;
    const int value = *nowhere;
    static_cast<void>(value);
}

} // namespace vigsim::bdapi
