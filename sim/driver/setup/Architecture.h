#pragma once
// The two driver architectures a package is installed for. A process asks the spooler in its own
// environment, so the 64-bit and the 32-bit product each need the driver in theirs.

#include "Bitness.h"

#include <cstdint>

namespace vigsim {

struct Architecture {
    const wchar_t* environment; // the spooler's environment name
    const wchar_t* name;        // for messages
    std::uint16_t machine;      // what the binaries must be built for
    const wchar_t* buildFolder; // the build tree that makes its binaries (CMake preset name)
    const wchar_t* option;      // the command-line option naming its binary folder
    Bitness bitness;            // which of the package's binaries it receives
};

inline constexpr Architecture kX64{L"Windows x64", L"64-bit", 0x8664, L"win64", L"--bin64", Bitness::Bit64};
inline constexpr Architecture kX86{L"Windows NT x86", L"32-bit", 0x014c, L"win32", L"--bin32", Bitness::Bit32};

constexpr const Architecture& OwnArchitecture() noexcept { return sizeof(void*) == 8 ? kX64 : kX86; }
constexpr const Architecture& OtherArchitecture() noexcept { return sizeof(void*) == 8 ? kX86 : kX64; }

} // namespace vigsim
