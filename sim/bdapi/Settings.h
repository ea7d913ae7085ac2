#pragma once
// The mapping file BDAPISIM.INI: which simulated printer a printer name or a port name reaches,
// and the time-out of each call. It is found through the environment variable BDAPISIM_INI, or
// else beside this library. Read at every call that names a printer, so edits apply at once.

#include "wire/Endpoint.h"

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

namespace vigsim::bdapi {

inline constexpr int kKindPort = 0;
inline constexpr int kKindPrinter = 1;

inline constexpr std::uint32_t kDefaultTimeoutMs = 5000;
inline constexpr std::uint32_t kMinTimeoutMs = 100;
inline constexpr std::uint32_t kMaxTimeoutMs = 60000;

std::wstring MappingFilePath();

// The endpoint of a name of that kind ([Printers] for kind 1, [Ports] for kind 0); nullopt when
// the name is missing, too long or maps to no loopback endpoint. Names in the system code page, or
// in UTF-16 (the progress interface's stand-in, sim/progif, looks printers up the same way).
std::optional<wire::Endpoint> FindPrinter(int kind, const char* ansiName);
std::optional<wire::Endpoint> FindPrinter(int kind, const wchar_t* name);

// [Options] Timeout, in ms, kept between kMinTimeoutMs and kMaxTimeoutMs.
std::uint32_t CallTimeoutMs();

} // namespace vigsim::bdapi
