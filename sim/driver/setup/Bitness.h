#pragma once
// The two builds a package's binaries come from; each fills the driver directory of its own
// architecture. Text only; no Windows headers.

namespace vigsim {

enum class Bitness { Bit64, Bit32 };

inline constexpr Bitness kBitnesses[] = {Bitness::Bit64, Bitness::Bit32};

} // namespace vigsim
