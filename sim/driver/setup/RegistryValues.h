#pragma once
// The package's registry values in the registry: set on install, deleted again on uninstall. Machine
// values go into both views of HKEY_LOCAL_MACHINE, because 32-bit processes read the 32-bit one.

#include "RegistryValue.h"

#include <windows.h>

#include <vector>

namespace vigsim {

struct RegistryPlace {
    HKEY root;
    REGSAM view;         // KEY_WOW64_64KEY, KEY_WOW64_32KEY, or 0 where the root has one view
    const wchar_t* name; // for messages
};

inline const RegistryPlace kMachine64View{HKEY_LOCAL_MACHINE, KEY_WOW64_64KEY, L"HKLM (64-bit view)"};
inline const RegistryPlace kMachine32View{HKEY_LOCAL_MACHINE, KEY_WOW64_32KEY, L"HKLM (32-bit view)"};
// The user's hive has no 32-bit view of "Software".
inline const RegistryPlace kCurrentUser{HKEY_CURRENT_USER, 0, L"HKCU"};

// Creates missing keys and sets each value, replacing what is there.
void WriteRegistryValues(const RegistryPlace& place, const std::vector<RegistryValue>& values);

struct RemovedRegistry {
    unsigned values = 0;
    unsigned keys = 0;
};

// Deletes exactly these values (missing ones are no error), then each of their keys and its parents
// that is left without values and sub-keys, up to and including "Software\NORVA".
RemovedRegistry RemoveRegistryValues(const RegistryPlace& place, const std::vector<RegistryValue>& values);

} // namespace vigsim
