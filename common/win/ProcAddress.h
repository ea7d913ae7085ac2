#pragma once
// Functions of a loaded module, looked up by name (or by ordinal through MAKEINTRESOURCEA) and
// typed as the module's contract gives them: GetProcAddress answers a generic function pointer.

#include <windows.h>

namespace vig {

// The function, or null when the module does not export it (or there is no module).
template <typename Fn>
Fn ProcAddress(HMODULE module, const char* name)
{
    if (!module) return nullptr;
    return reinterpret_cast<Fn>(reinterpret_cast<void (*)()>(::GetProcAddress(module, name)));
}

// Sets `fn` to the function; false (and `fn` null) when it is not exported.
template <typename Fn>
bool BindProc(HMODULE module, const char* name, Fn& fn)
{
    fn = ProcAddress<Fn>(module, name);
    return fn != nullptr;
}

// Whether the module exports the function at all.
inline bool ExportsProc(HMODULE module, const char* name) { return module && ::GetProcAddress(module, name); }

} // namespace vig
