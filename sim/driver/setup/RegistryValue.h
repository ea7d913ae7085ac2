#pragma once
// One registry value a package writes, as a package.ini line gives it:
//   Value = KEY PATH | VALUE NAME | sz:TEXT
//   Value = KEY PATH | VALUE NAME | dword:NUMBER     (decimal, or hexadecimal after "0x")
// The key path is relative to the section's root and must name a key under "Software\NORVA\": a
// package writes nowhere else. Text only; no Windows headers.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vigsim {

enum class RegistryType { String, Dword };

struct RegistryValue {
    std::string key;  // e.g. "Software\NORVA\BDAPIInfo"
    std::string name; // never empty: a package does not write a key's default value
    RegistryType type = RegistryType::String;
    std::string text;         // for String
    std::uint32_t number = 0; // for Dword
};

inline constexpr std::string_view kRegistryKeyPrefix = "Software\\NORVA\\";
inline constexpr std::size_t kMaxRegistryKey = 255;
inline constexpr std::size_t kMaxRegistryValueName = 255;
inline constexpr std::size_t kMaxRegistryText = 1024;

// Reads the text right of "Value ="; on failure `error` says what is wrong (without a line number).
bool ParseRegistryValue(std::string_view line, RegistryValue& out, std::string& error);

// The parent of a key path ("A\B\C" -> "A\B"); empty when it has one component.
std::string_view ParentKey(std::string_view key) noexcept;

} // namespace vigsim
