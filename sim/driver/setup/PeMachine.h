#pragma once
// The machine a Windows program or library is built for, read from the start of its file, so a
// 64-bit library never lands in the 32-bit driver directory or the other way round.
// Text and bytes only; no Windows headers.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace vigsim {

inline constexpr std::uint16_t kMachineI386 = 0x014c;
inline constexpr std::uint16_t kMachineAmd64 = 0x8664;

// How many bytes of the file's start PeMachine needs at most.
inline constexpr std::size_t kPeHeadBytes = 4096;

// The file header's machine number; nullopt when the bytes are not the start of a PE image whose
// header lies within them.
std::optional<std::uint16_t> PeMachine(std::string_view head) noexcept;

} // namespace vigsim
